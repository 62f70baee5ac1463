// A test with an in-memory host whose plug-in is the framework linked into the test program.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "hostsim/Host.h"
#include "platform/host/HostMessages.h"
#include "tests/support/TestClient.h"

extern "C" HostErr PluginMain(const char* caller, const char* selector, void* message);

namespace testsupport {

// Forgets every host suite table the framework holds, and the framework globals.
void forgetHostSuites();

class HostFixture : public ::testing::Test {
 protected:
  HostFixture();
  ~HostFixture() override;
  // Shuts the plug-in down before the test's own members go.
  void TearDown() override;

  // Starts the plug-in; false when the entry point made no plug-in object.
  bool startPlugin();
  // Shuts the plug-in down when it is running.
  void stopPlugin();
  // Turns the host's main-thread loop, 1 ms of host clock at a time, until `done` holds; false
  // after ten seconds of real time without.
  bool pumpUntil(const std::function<bool()>& done);

  std::unique_ptr<hostsim::Host> host;
};

}  // namespace testsupport
