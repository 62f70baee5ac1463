#include "core/plugin/IntPluginSubclass.h"

#include "core/host/FrameworkGlobals.h"
#include "core/plugin/Dispatcher.h"
#include "core/plugin/IntCoreGlobals.h"
#include "core/plugin/Plugin.h"

namespace qen {
namespace core {

__IntPluginSubclass::__IntPluginSubclass(HostPluginRef pluginRef, const std::string& name)
    : pui::BasePlugin(pluginRef, name) {
  pui::BasePlugin::setInstance(this);
  aip::FrameworkGlobals* globals = aip::existingFrameworkGlobals();
  if (globals && globals->uiPluginData) globals->uiPluginData->coreGlobals = createCoreGlobals();
}

__IntPluginSubclass::~__IntPluginSubclass() {
  startupLog("Cleaning up all intermediate plugin registered callbacks");
  Callback** owned[] = {&startupCallback,   &postStartupCallback, &shutdownCallback, &uiBrightnessChangedCallback,
                        &preShutdownCallback, &menuGoHook,        &menuUpdateHook,   &preSelectHook,
                        &postSelectHook,    &preReselectHook,     &postReselectHook, &preDeselectHook,
                        &postDeselectHook,  &preTrackCursorHook,  &postTrackCursorHook, &preMouseDownHook,
                        &postMouseDownHook, &preMouseDragHook,    &postMouseDragHook, &preMouseUpHook,
                        &postMouseUpHook,   &preDecreaseDiameterHook, &postDecreaseDiameterHook,
                        &preIncreaseDiameterHook, &postIncreaseDiameterHook, &preEditOptionsHook,
                        &postEditOptionsHook};
  for (Callback** field : owned) {
    delete *field;
    *field = nullptr;
  }
}

void __IntPluginSubclass::storeCallback(Callback*& field, const Callback& callback) {
  Callback* copy = callback.clone();
  delete field;
  field = copy;
}

void __IntPluginSubclass::run(Callback* callback) {
  if (callback) callback->execute();
}

int32_t __IntPluginSubclass::startup() {
  coreStartupRunning = 1;
  const int32_t result = pui::BasePlugin::startup();
  run(startupCallback);
  coreStartupRunning = 0;
  coreStartupDone = 1;
  return result;
}

int32_t __IntPluginSubclass::postStartup() {
  corePostStartupRunning = 1;
  const int32_t result = pui::BasePlugin::postStartup();
  run(postStartupCallback);
  corePostStartupRunning = 0;
  corePostStartupDone = 1;
  return result;
}

int32_t __IntPluginSubclass::preShutdown() {
  corePreShutdownRunning = 1;
  run(preShutdownCallback);
  const int32_t result = pui::BasePlugin::preShutdown();
  corePreShutdownRunning = 0;
  corePreShutdownDone = 1;
  return result;
}

int32_t __IntPluginSubclass::shutdown() {
  coreShutdownRunning = 1;
  run(shutdownCallback);
  if (Plugin* plugin = Plugin::instance(); plugin && plugin->data) {
    delete plugin->data->dispatcher;
    plugin->data->dispatcher = nullptr;
  }
  const int32_t result = pui::BasePlugin::shutdown();
  coreShutdownRunning = 0;
  coreShutdownDone = 1;
  return result;
}

bool __IntPluginSubclass::isStartupRunning() const { return coreStartupRunning || pui::BasePlugin::isStartupRunning(); }
bool __IntPluginSubclass::startupDone() const { return coreStartupDone && pui::BasePlugin::startupDone(); }
bool __IntPluginSubclass::isPostStartupRunning() const {
  return corePostStartupRunning || pui::BasePlugin::isPostStartupRunning();
}
bool __IntPluginSubclass::postStartupDone() const { return corePostStartupDone && pui::BasePlugin::postStartupDone(); }
bool __IntPluginSubclass::isPreShutdownRunning() const {
  return corePreShutdownRunning || pui::BasePlugin::isPreShutdownRunning();
}
bool __IntPluginSubclass::preShutdownDone() const { return corePreShutdownDone && pui::BasePlugin::preShutdownDone(); }
bool __IntPluginSubclass::isShutdownRunning() const { return coreShutdownRunning || pui::BasePlugin::isShutdownRunning(); }
bool __IntPluginSubclass::shutdownDone() const { return coreShutdownDone && pui::BasePlugin::shutdownDone(); }

}  // namespace core
}  // namespace qen
