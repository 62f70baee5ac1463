/*
 * Defines the framework's client hooks pluginSetup and pluginDestroy for test programs. Each one
 * counts its calls in TestClient's statics and runs the test's hook when one is set; setup answers
 * true when none is. reset() clears the hooks and counters.
 */
#include "tests/support/TestClient.h"

#include "core/plugin/Plugin.h"

namespace testsupport {

std::function<bool(qen::core::Plugin*)> TestClient::onSetup;
std::function<void(qen::core::Plugin*)> TestClient::onDestroy;
int TestClient::setupCalls = 0;
int TestClient::destroyCalls = 0;

void TestClient::reset() {
  onSetup = nullptr;
  onDestroy = nullptr;
  setupCalls = 0;
  destroyCalls = 0;
}

}  // namespace testsupport

namespace qen {
namespace core {

bool pluginSetup(Plugin* plugin) {
  ++testsupport::TestClient::setupCalls;
  return testsupport::TestClient::onSetup ? testsupport::TestClient::onSetup(plugin) : true;
}

void pluginDestroy(Plugin* plugin) {
  ++testsupport::TestClient::destroyCalls;
  if (testsupport::TestClient::onDestroy) testsupport::TestClient::onDestroy(plugin);
}

}  // namespace core
}  // namespace qen
