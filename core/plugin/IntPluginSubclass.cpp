/*
 * The intermediate plug-in layer between the UI plug-in base class and the callbacks stored on it.
 * Construction registers the object as the plug-in instance and creates its core globals. Each
 * lifecycle step logs around the base class's step and returns that step's result. Menu,
 * brightness and tool events run the base handler and then stored hooks, with tool events
 * bracketed by a pre hook and a post hook. Tool selection keeps a handle to the current tool so
 * its select, reselect and deselect callbacks can run, and mouse-down stores the cursor for the
 * drag filter.
 */
#include "core/plugin/IntPluginSubclass.h"

#include <initializer_list>

#include "core/art/aipDocumentState.h"
#include "core/art/aipDocumentView.h"
#include "core/host/FrameworkGlobals.h"
#include "core/host/IllustratorApp.h"
#include "core/host/PluginData.h"
#include "core/plugin/CoreGlobalsReach.h"
#include "core/plugin/HandleFactories.h"
#include "core/plugin/IntCoreGlobals.h"
#include "core/plugin/IntToolSubclass.h"
#include "core/plugin/MenuItem.h"
#include "core/ui/ModalDialog.h"

namespace qen {
namespace core {

namespace {

// The lines an intermediate step writes: beginning, passing, failure and ending.
struct StepLines {
  const char* beginning;
  const char* passing;
  const char* failure;
  const char* ending;
};

// `lowerStep` runs the UI layer's step (a qualified, non-virtual call).
template <class LowerStep>
int32_t runStep(__IntPluginSubclass& layer, const StepLines& lines, LowerStep lowerStep) {
  // The beginning and passing lines are both written before the lower step runs; a nonzero result
  // is a failure code, logged and returned unchanged, while 0 logs the ending line.
  layer.startupLog(lines.beginning);
  layer.startupLog(lines.passing);
  if (const int32_t result = lowerStep()) {
    layer.startupLog(lines.failure);
    return result;
  }
  layer.startupLog(lines.ending);
  return 0;
}

}  // namespace

// setInstance runs first; core globals are made only when the framework globals and their UI
// plug-in data already exist, and the reach is recomputed only after the record is stored, so it
// can lead to the new record.
__IntPluginSubclass::__IntPluginSubclass(HostPluginRef pluginRef, const std::string& name)
    : pui::BasePlugin(pluginRef, name) {
  pui::BasePlugin::setInstance(this);
  aip::FrameworkGlobals* globals = aip::existingFrameworkGlobals();
  if (globals && globals->uiPluginData) globals->uiPluginData->coreGlobals = createCoreGlobals();
  refreshCoreGlobalsReach();
}

__IntPluginSubclass::~__IntPluginSubclass() {
  startupLog("Cleaning up all intermediate plugin registered callbacks");
  // In field order: the first callbacks, the dialog and menu item handles, then the rest.
  for (std::unique_ptr<Callback>* field :
       {&startupCallback, &postStartupCallback, &shutdownCallback, &uiBrightnessChangedCallback})
    field->reset();
  aboutDialog.reset();
  prefsDialog.reset();
  aboutMenuItem.reset();
  prefsMenuItem.reset();
  for (std::unique_ptr<Callback>* field : {&preShutdownCallback,      &menuGoHook,
                                           &menuUpdateHook,           &preSelectHook,
                                           &postSelectHook,           &preReselectHook,
                                           &postReselectHook,         &preDeselectHook,
                                           &postDeselectHook,         &preTrackCursorHook,
                                           &postTrackCursorHook,      &preMouseDownHook,
                                           &postMouseDownHook,        &preMouseDragHook,
                                           &postMouseDragHook,        &preMouseUpHook,
                                           &postMouseUpHook,          &preDecreaseDiameterHook,
                                           &postDecreaseDiameterHook, &preIncreaseDiameterHook,
                                           &postIncreaseDiameterHook, &preEditOptionsHook,
                                           &postEditOptionsHook})
    field->reset();
}

// The field owns a clone, so the caller's callback may go away afterwards; any callback stored
// there before is destroyed by the reset.
void __IntPluginSubclass::storeCallback(std::unique_ptr<Callback>& field, const Callback& callback) {
  field.reset(callback.clone());
}

// A null callback is skipped, so hooks that were never stored do nothing.
void __IntPluginSubclass::run(Callback* callback) {
  if (callback) callback->execute();
}

int32_t __IntPluginSubclass::startup() {
  static const StepLines lines{"Beginning intermediate plugin startup", "Passing startup event to UI plugin",
                               "UI plugin startup failed", "Ending intermediate plugin startup"};
  // The qualified call runs the base class's step directly; an unqualified call would dispatch
  // virtually back into this override.
  return runStep(*this, lines, [this] { return pui::BasePlugin::startup(); });
}

int32_t __IntPluginSubclass::postStartup() {
  static const StepLines lines{"Beginning intermediate plugin post-startup", "Passing post-startup event to UI plugin",
                               "UI plugin post-startup failed", "Ending intermediate plugin post-startup"};
  return runStep(*this, lines, [this] { return pui::BasePlugin::postStartup(); });
}

int32_t __IntPluginSubclass::preShutdown() {
  static const StepLines lines{"Beginning intermediate plugin pre-shutdown", "Passing pre-shutdown event to UI plugin",
                               "UI plugin pre-shutdown failed", "Ending intermediate plugin pre-shutdown"};
  return runStep(*this, lines, [this] { return pui::BasePlugin::preShutdown(); });
}

int32_t __IntPluginSubclass::shutdown() {
  static const StepLines lines{"Beginning intermediate plugin shutdown", "Passing shutdown event to UI plugin",
                               "UI plugin shutdown failed", "Ending intermediate plugin shutdown"};
  return runStep(*this, lines, [this] { return pui::BasePlugin::shutdown(); });
}

// A step counts as running while either layer runs it, and as done only once both layers have
// finished it.
bool __IntPluginSubclass::isStartupRunning() const { return startupRunning || pui::BasePlugin::isStartupRunning(); }
bool __IntPluginSubclass::startupDone() const { return startupDone_ && pui::BasePlugin::startupDone(); }
bool __IntPluginSubclass::isPostStartupRunning() const {
  return postStartupRunning || pui::BasePlugin::isPostStartupRunning();
}
bool __IntPluginSubclass::postStartupDone() const { return postStartupDone_ && pui::BasePlugin::postStartupDone(); }
bool __IntPluginSubclass::isPreShutdownRunning() const {
  return preShutdownRunning || pui::BasePlugin::isPreShutdownRunning();
}
bool __IntPluginSubclass::preShutdownDone() const { return preShutdownDone_ && pui::BasePlugin::preShutdownDone(); }
bool __IntPluginSubclass::isShutdownRunning() const { return shutdownRunning || pui::BasePlugin::isShutdownRunning(); }
bool __IntPluginSubclass::shutdownDone() const { return shutdownDone_ && pui::BasePlugin::shutdownDone(); }

void __IntPluginSubclass::menuGo() {
  // The base handler runs before the stored hook.
  pui::BasePlugin::menuGo();
  run(menuGoHook);
}

void __IntPluginSubclass::menuUpdate() {
  pui::BasePlugin::menuUpdate();
  run(menuUpdateHook);
}

void __IntPluginSubclass::uiBrightnessChanged() {
  pui::BasePlugin::uiBrightnessChanged();
  run(uiBrightnessChangedCallback);
}

template <class LowerHandler>
void __IntPluginSubclass::aroundLowerLayer(const std::unique_ptr<Callback>& pre, LowerHandler lowerHandler,
                                           const std::unique_ptr<Callback>& post) {
  // Order is pre hook, lower handler, post hook; a null hook is skipped by run.
  run(pre);
  lowerHandler();
  run(post);
}

void __IntPluginSubclass::toolSelect() {
  aroundLowerLayer(
      preSelectHook,
      [this] {
        pui::BasePlugin::toolSelect();
        // Without a current host tool, the current tool handle and the select callback are left
        // alone; otherwise the handle comes from the host handle and stays empty when no record is
        // registered for it.
        if (!currentHostTool()) return;
        currentTool = makeTool(currentHostTool()->hostHandle());
        runCurrentToolCallback(0);
      },
      postSelectHook);
}

void __IntPluginSubclass::toolDeselect() {
  aroundLowerLayer(
      preDeselectHook,
      [this] {
        pui::BasePlugin::toolDeselect();
        // The deselect callback runs before the handle is cleared, because runCurrentToolCallback
        // finds the tool through currentTool.
        runCurrentToolCallback(2);
        currentTool = Tool();
      },
      postDeselectHook);
}

void __IntPluginSubclass::toolReselect() {
  // Only the current tool's reselect callback runs between the hooks.
  aroundLowerLayer(
      preReselectHook, [this] { runCurrentToolCallback(1); }, postReselectHook);
}

void __IntPluginSubclass::runCurrentToolCallback(int index) {
  // Nothing runs when the handle has no data, no tool, or a tool that is not an __IntToolSubclass;
  // index 0, 1 or 2 picks the select, reselect or deselect callback.
  if (auto* tool = dynamic_cast<__IntToolSubclass*>(currentTool.data ? currentTool.data->tool : nullptr))
    run(tool->callbacks[index]);
}

void __IntPluginSubclass::forgetHostTool(const aip::BaseTool* tool) {
  // Clears the stored host tool only when it is the one being forgotten; a null tool changes
  // nothing.
  if (tool && currentHostTool_ == tool) currentHostTool_ = nullptr;
}

void __IntPluginSubclass::toolTrackCursor() {
  aroundLowerLayer(
      preTrackCursorHook, [this] { pui::BasePlugin::toolTrackCursor(); }, postTrackCursorHook);
}

void __IntPluginSubclass::toolMouseDown() {
  // The cursor is stored before the hooks run, as the origin against which dragWithinTolerance
  // measures later drags.
  lastMouseDownPoint = aip::ArtboardPoint(pluginData()->toolMessage().cursor);
  aroundLowerLayer(
      preMouseDownHook, [this] { pui::BasePlugin::toolMouseDown(); }, postMouseDownHook);
}

void __IntPluginSubclass::toolMouseDrag() {
  // A drag within tolerance is dropped whole: neither the hooks nor the base handler run.
  if (dragWithinTolerance()) return;
  aroundLowerLayer(
      preMouseDragHook, [this] { pui::BasePlugin::toolMouseDrag(); }, postMouseDragHook);
}

void __IntPluginSubclass::toolMouseUp() {
  aroundLowerLayer(
      preMouseUpHook, [this] { pui::BasePlugin::toolMouseUp(); }, postMouseUpHook);
}

void __IntPluginSubclass::toolDecreaseDiameter() {
  aroundLowerLayer(
      preDecreaseDiameterHook, [this] { pui::BasePlugin::toolDecreaseDiameter(); }, postDecreaseDiameterHook);
}

void __IntPluginSubclass::toolIncreaseDiameter() {
  aroundLowerLayer(
      preIncreaseDiameterHook, [this] { pui::BasePlugin::toolIncreaseDiameter(); }, postIncreaseDiameterHook);
}

void __IntPluginSubclass::toolEditOptions() {
  aroundLowerLayer(
      preEditOptionsHook, [this] { pui::BasePlugin::toolEditOptions(); }, postEditOptionsHook);
}

bool __IntPluginSubclass::dragWithinTolerance() {
  aip::IllustratorApp* app = aip::IllustratorApp::instance();
  aip::DocumentState* document = app ? app->currentDocument() : nullptr;
  aip::DocumentView* view = document ? document->currentView() : nullptr;
  if (!view) return true;  // without a view no drag is delivered
  const double zoom = view->zoom();
  // Tolerance is 2 divided by zoom, in artboard units: zoom 4 gives 0.5 and zoom 0.5 gives 4,
  // while a zero zoom gives 0 instead of dividing by zero.
  const double tolerance = zoom != 0.0 ? 2.0 / zoom : 0.0;
  const aip::ArtboardPoint cursor(pluginData()->toolMessage().cursor);
  return cursor.isNearlyEqual(lastMouseDownPoint, tolerance);
}

}  // namespace core
}  // namespace qen
