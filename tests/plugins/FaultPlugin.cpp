// A plug-in library that fails as it starts, as QEN_TEST_PLUGIN_FAULT says when it is set up:
// "setup" makes its pluginSetup return false, "crash" ends the process there, "hang" waits there
// until a signal ends the process.
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "core/plugin/Plugin.h"
#include "platform/host/PluginPropertyList.h"

namespace {

__attribute__((section("qenres.5049504c.16000."), used)) const std::array<uint8_t, kPluginPropertyListSize>
    kPluginPropertyList = makeHostPluginPropertyList("Fault");

}  // namespace

namespace qen {
namespace core {

bool pluginSetup(Plugin*) {
  const char* fault = std::getenv("QEN_TEST_PLUGIN_FAULT");
  if (fault && std::strcmp(fault, "crash") == 0) {
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);  // the crash leaves no core file behind
    std::abort();
  }
  if (fault && std::strcmp(fault, "hang") == 0)
    for (;;) ::pause();
  return !fault || std::strcmp(fault, "setup") != 0;
}

void pluginDestroy(Plugin*) {}

}  // namespace core
}  // namespace qen
