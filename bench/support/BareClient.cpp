// The framework's client in the benchmarks that measure the framework alone: it sets up nothing.
#include "core/plugin/Plugin.h"

namespace qen {
namespace core {

bool pluginSetup(Plugin*) { return true; }

void pluginDestroy(Plugin*) {}

}  // namespace core
}  // namespace qen
