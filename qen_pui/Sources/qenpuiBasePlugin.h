// The UI layer of the plug-in object, between the host layer and the core's intermediate layer.
#pragma once

#include <string>

#include "core/host/BasePlugin.h"

namespace qen {
namespace core {
struct __IntCoreGlobals;
}
namespace pui {

// The plug-in-wide record of the UI implementation; reached through the framework globals.
struct UIPluginData {
  core::__IntCoreGlobals* coreGlobals = nullptr;
};

class BasePlugin : public aip::BasePlugin {
 public:
  BasePlugin(HostPluginRef pluginRef, const std::string& name);
  ~BasePlugin() override;

  // The UI base plug-in of the process once the intermediate layer is constructed, or null.
  static BasePlugin* instance();

 protected:
  static void setInstance(BasePlugin* plugin);
};

// The UI plug-in data when the framework globals hold it, else null.
UIPluginData* uiPluginData();

}  // namespace pui
}  // namespace qen
