#include "qen_pui/Sources/qenpuiBasePlugin.h"

#include "core/host/FrameworkGlobals.h"

namespace qen {
namespace pui {

namespace {
BasePlugin* gInstance = nullptr;
}

BasePlugin::BasePlugin(HostPluginRef pluginRef, const std::string& name) : aip::BasePlugin(pluginRef, name) {
  aip::frameworkGlobals().uiPluginData = new UIPluginData();
}

BasePlugin::~BasePlugin() {
  if (aip::FrameworkGlobals* globals = aip::existingFrameworkGlobals()) {
    delete globals->uiPluginData;
    globals->uiPluginData = nullptr;
  }
  if (gInstance == this) gInstance = nullptr;
}

BasePlugin* BasePlugin::instance() { return gInstance; }

void BasePlugin::setInstance(BasePlugin* plugin) { gInstance = plugin; }

UIPluginData* uiPluginData() {
  aip::FrameworkGlobals* globals = aip::existingFrameworkGlobals();
  return globals ? globals->uiPluginData : nullptr;
}

}  // namespace pui
}  // namespace qen
