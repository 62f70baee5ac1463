// The core globals record reached inline through the framework globals and the UI plug-in data,
// for paths that reach it at every step.
#pragma once

#include "core/host/FrameworkGlobals.h"
#include "core/plugin/IntCoreGlobals.h"
#include "qen_pui/Sources/qenpuiBasePlugin.h"

namespace qen {
namespace core {

// The record when the framework globals and the UI plug-in data lead to it, else null.
inline __IntCoreGlobals* reachCoreGlobals() {
  aip::FrameworkGlobals* framework = aip::existingFrameworkGlobals();
  pui::UIPluginData* ui = framework ? framework->uiPluginData : nullptr;
  return ui ? ui->coreGlobals : nullptr;
}

}  // namespace core
}  // namespace qen
