#include "tests/support/HostFixture.h"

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
  qen::aip::sSPBasicSuite.table = nullptr;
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
