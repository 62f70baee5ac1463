// The work shared by every file's check, done before the checks are forked: afterwards the plug-in's
// library is loaded and the process has one thread again (the text engine's own has ended), so that
// it still forks.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "hostsim/preflight/JobRunner.h"
#include "hostsim/preflight/WarmUp.h"

namespace {

TEST(PreflightWarmUp, LoadsThePluginAndLeavesAProcessThatStillForks) {
  hostsim::preflight::warmUpChecks(QEN_PLUGIN_FILE);
  void* loaded = dlopen(QEN_PLUGIN_FILE, RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
  EXPECT_NE(loaded, nullptr);
  if (loaded) dlclose(loaded);
  EXPECT_EQ(hostsim::preflight::threadCount(), 1u);
}

}  // namespace
