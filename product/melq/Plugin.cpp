#include "product/melq/Plugin.h"

#include <cstdlib>

#include "core/plugin/Callback.h"
#include "core/plugin/Plugin.h"
#include "qen_plat/Sources/qenplatDebugStream.h"

namespace melq {

namespace {
Plugin* gProduct = nullptr;
}

Plugin::Plugin(qen::core::Plugin* corePlugin) : corePlugin_(corePlugin) {}

void Plugin::onStartup() {}

void Plugin::onPostStartup() {}

void Plugin::onPreShutdown() {}

void Plugin::onShutdown() {}

Plugin* productPlugin() { return gProduct; }

}  // namespace melq

namespace qen {
namespace core {

bool pluginSetup(Plugin* plugin) {
  using Bound = __Callback<melq::Plugin>;
  // Diagnostics: with QEN_STARTUP_LOG set, the lifecycle log goes to the debugger output.
  if (std::getenv("QEN_STARTUP_LOG")) plugin->registerLog("StartupLog", &utils::debugStream);
  melq::gProduct = new melq::Plugin(plugin);
  plugin->setStartupCallback(Bound(melq::gProduct, &melq::Plugin::onStartup));
  plugin->setPostStartupCallback(Bound(melq::gProduct, &melq::Plugin::onPostStartup));
  plugin->setPreShutdownCallback(Bound(melq::gProduct, &melq::Plugin::onPreShutdown));
  plugin->setShutdownCallback(Bound(melq::gProduct, &melq::Plugin::onShutdown));
  return true;
}

void pluginDestroy(Plugin*) {
  delete melq::gProduct;
  melq::gProduct = nullptr;
}

}  // namespace core
}  // namespace qen
