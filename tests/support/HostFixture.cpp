/*
 * Sets up and tears down an in-memory host around each test. The constructor clears the test
 * client and captured debug output, then attaches the linked PluginMain. The destructor shuts the
 * plug-in down while the host still exists, destroys the host, and only then clears the
 * framework's suite tables and globals, so no later test sees pointers into a destroyed host.
 * pumpUntil drives the host's clock until a condition holds.
 */
#include "tests/support/HostFixture.h"

#include <chrono>
#include <thread>

#include "core/host/FrameworkGlobals.h"
#include "core/host/SuitePointers.h"
#include "core/plugin/Plugin.h"
#include "platform/win/WinDebug.h"

namespace testsupport {

HostFixture::HostFixture() : host(std::make_unique<hostsim::Host>()) {
  TestClient::reset();
  winstub::clearDebugOutput();
  host->attach(&PluginMain, "MELQ", "/plugins/MELQ Test.aip");
}

HostFixture::~HostFixture() {
  stopPlugin();
  TestClient::reset();
  host.reset();
  forgetHostSuites();
}

void forgetHostSuites() {
  // A plug-in that could not give its suites back leaves tables of a host that is gone.
#define QEN_FORGET_SUITE(Type, Name, Version) qen::aip::suitePointer<Type>().table = nullptr;
  QEN_HOST_SUITES(QEN_FORGET_SUITE)
#undef QEN_FORGET_SUITE
  qen::aip::sSPBasicSuite.table = nullptr;
  qen::aip::deleteFrameworkGlobals();
}

void HostFixture::TearDown() { stopPlugin(); }

bool HostFixture::startPlugin() {
  host->startup();
  return qen::core::Plugin::instance() != nullptr;
}

void HostFixture::stopPlugin() {
  if (qen::core::Plugin::instance()) host->shutdown();
}

}  // namespace testsupport

namespace testsupport {

bool HostFixture::pumpUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    // The condition is checked before each step, so one already true returns at once without
    // moving the clock.
    if (std::chrono::steady_clock::now() > deadline) return false;
    host->advanceClock(1);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

}  // namespace testsupport
