// A plug-in library for the unload tests: when it is set up it starts an asynchronous GET of the
// URL in QEN_TEST_PLUGIN_URL, and it drops the request when it is destroyed.
#include <cstdlib>
#include <memory>

#include "core/plugin/Plugin.h"
#include "qen_plat/Sources/qenplatInternetGET.h"

namespace qen {
namespace core {

namespace {
std::unique_ptr<plat::InternetGET> gRequest;
}  // namespace

bool pluginSetup(Plugin*) {
  if (const char* url = std::getenv("QEN_TEST_PLUGIN_URL")) {
    gRequest = std::make_unique<plat::InternetGET>(url, nullptr, nullptr, true);
    gRequest->run();
  }
  return true;
}

void pluginDestroy(Plugin*) { gRequest.reset(); }

}  // namespace core
}  // namespace qen
