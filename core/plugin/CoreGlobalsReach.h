// The core globals record reached inline through the framework globals and the UI plug-in data,
// for paths that reach it at every step.
#pragma once

#include <cassert>

#include "core/host/FrameworkGlobals.h"
#include "core/plugin/IntCoreGlobals.h"
#include "qen_pui/Sources/qenpuiBasePlugin.h"

namespace qen {
namespace core {

// The record when the framework globals and the UI plug-in data lead to it, else null, walked
// link by link.
inline __IntCoreGlobals* walkToCoreGlobals() {
  aip::FrameworkGlobals* framework = aip::existingFrameworkGlobals();
  pui::UIPluginData* ui = framework ? framework->uiPluginData : nullptr;
  return ui ? ui->coreGlobals : nullptr;
}

namespace detail {
// Where the walk ends, kept by refreshCoreGlobalsReach.
extern __IntCoreGlobals* gReachedCoreGlobals;
}  // namespace detail

// Walks the links again; whoever makes or breaks one (the framework globals, their UI plug-in data
// or its core globals pointer) calls this right after.
void refreshCoreGlobalsReach();

// The record when the framework globals and the UI plug-in data lead to it, else null: one load.
inline __IntCoreGlobals* reachCoreGlobals() {
  assert(detail::gReachedCoreGlobals == walkToCoreGlobals() && "a link changed without refreshCoreGlobalsReach");
  return detail::gReachedCoreGlobals;
}

}  // namespace core
}  // namespace qen
