// A plug-in shut down and unloaded while one of its requests waits on a stalled server: the
// request's worker must not run the unloaded library's code afterwards.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "hostsim/Host.h"
#include "hostsim/web/LocalHttpServer.h"

namespace {

using hostsim::HttpReply;
using hostsim::LocalHttpServer;

TEST(InternetUnload, ARequestRunningAtShutDownEndsBeforeTheLibraryIsUnloaded) {
  LocalHttpServer server;
  HttpReply stall;
  stall.stall = true;
  server.route("/stall", stall);
  setenv("QEN_TEST_PLUGIN_URL", server.url("/stall").c_str(), 1);

  hostsim::Host host;
  void* library = dlopen(QEN_HTTP_TEST_PLUGIN, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  auto entry = reinterpret_cast<HostPluginMainProc>(dlsym(library, "PluginMain"));
  ASSERT_NE(entry, nullptr);
  host.attach(entry, "HTTP test plug-in");
  host.startup();
  host.postStartup();
  ASSERT_TRUE(server.waitForRequests(1));
  ASSERT_EQ(server.requests().size(), 1u);

  host.preShutdown();
  host.shutdown();
  // The worker is stopped, not waited out: the server never answers.
  EXPECT_EQ(dlclose(library), 0);
  EXPECT_EQ(dlopen(QEN_HTTP_TEST_PLUGIN, RTLD_NOW | RTLD_NOLOAD), nullptr) << "the library stayed loaded";
  unsetenv("QEN_TEST_PLUGIN_URL");

  // Releasing the stalled answer now reaches no unloaded code; the host carries on.
  server.stop();
  host.advanceClock(200);
  EXPECT_EQ(host.outstandingAcquisitions(), 0);
}

}  // namespace
