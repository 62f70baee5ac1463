/*
 * Adds the UI layer to the plug-in's lifecycle. The constructor creates the UIPluginData held in
 * the framework globals, and the destructor deletes it after emptying its window lists. Each
 * lifecycle hook calls the host-layer base first and returns that result unchanged if it is
 * nonzero, skipping its UI work. startup starts the native UI and subscribes uiBrightnessChanged
 * to the theme notifier; preShutdown hides and deletes borderless panels and tears down key
 * monitors; shutdown stops the native UI. uiPluginData() is how other code reaches the record, and
 * it is null before construction and after destruction.
 */
#include "qen_pui/Sources/qenpuiBasePlugin.h"

#include "core/host/FrameworkGlobals.h"
#include "core/host/PluginData.h"
#include "core/host/aipNotifier.h"
#include "core/plugin/Constants.h"
#include "core/plugin/CoreGlobalsReach.h"
#include "platform/win/WinDebug.h"
#include "qen_pui/Sources/qenpuiBorderlessPanel.h"
#include "qen_pui/Sources/qenpuiFloatingDialog.h"
#include "qen_pui/Sources/qenpuiKeyMonitors.h"
#include "qen_pui/Sources/qenpuiListedWindow.h"
#include "qen_pui/Sources/qenpuiModalDialog.h"
#include "qen_pui/Sources/qenpuiNativeUI.h"
#include "qen_pui/Sources/qenpuiPanel.h"

namespace qen {
namespace pui {

namespace {
// Set by the first constructed plug-in only; setInstance can override it, and the destructor
// clears it.
BasePlugin* gInstance = nullptr;

// Does nothing without UI plug-in data.
void hideBorderlessPanels() {
  if (UIPluginData* data = uiPluginData())
    for (BorderlessPanel* panel : data->borderlessPanels.items()) panel->hide();
}

// Each panel takes itself out of the list as it goes.
void deleteBorderlessPanels(UIPluginData& data) {
  // The list owns the pop-up panels.
  while (!data.borderlessPanels.isEmpty()) delete data.borderlessPanels.first();
}
}  // namespace

BasePlugin::BasePlugin(HostPluginRef pluginRef, const std::string& name) : aip::BasePlugin(pluginRef, name) {
  if (!gInstance) gInstance = this;
  // A fresh record per construction; the core's cached reach is then refreshed so it sees the new
  // pointer.
  aip::frameworkGlobals().uiPluginData = new UIPluginData();
  core::refreshCoreGlobalsReach();
}

BasePlugin::~BasePlugin() {
  startupLog("Beginning UI plugin destruction");
  aip::FrameworkGlobals* globals = aip::existingFrameworkGlobals();
  // Skips all cleanup when the globals or the UI data are already gone.
  if (globals && globals->uiPluginData) {
    UIPluginData* data = globals->uiPluginData;
    startupLog("Cleaning up remaining control bars");
    data->controlBars.clear();
    // Modal dialogs still listed at this point only produce a warning, written both to the startup
    // log and to the debugger output.
    if (!data->modalDialogs.isEmpty()) {
      const std::string warning = "WARNING: " + name() +
                                  " - Not all ModalDialog instances have been destructed; "
                                  "this can cause crashing on quit under certain circumstances!";
      startupLog(warning);
      OutputDebugStringA((warning + "\n").c_str());
    }
    startupLog("Cleaning up remaining modal dialogs");
    data->modalDialogs.clear();
    startupLog("Cleaning up remaining borderless panels");
    // Borderless panels are deleted one by one (each unlists itself) before the plain panel list
    // is cleared.
    deleteBorderlessPanels(*data);
    startupLog("Cleaning up remaining panels");
    data->panels.clear();
    startupLog("Cleaning up globals");
    delete data;  // the framework globals' one UI plug-in data
    // Nulling the pointer and refreshing the reach makes uiPluginData() return null, so alerts and
    // other UI calls become no-ops afterwards.
    globals->uiPluginData = nullptr;
    core::refreshCoreGlobalsReach();
  }
  startupLog("Setting UI plugin instance to NULL");
  gInstance = nullptr;
  startupLog("Ending UI plugin destruction");
}

BasePlugin* BasePlugin::instance() { return gInstance; }

void BasePlugin::setInstance(BasePlugin* plugin) { gInstance = plugin; }

int32_t BasePlugin::startup() {
  startupLog("Beginning UI plugin startup");
  startupLog("Passing startup event to base plugin");
  // A failing base startup leaves the native UI unstarted and no theme notifier registered.
  if (const int32_t result = aip::BasePlugin::startup()) {
    startupLog("Base plugin startup failed");
    return result;
  }
  startNativeUI();
  startupLog("Subscribing to UI brightness change notifier");
  auto* callback = new utils::__Callback<BasePlugin>(this, &BasePlugin::uiBrightnessChanged);
  // The notifier name is the theme-changed constant plus this plug-in's suffix; it calls
  // uiBrightnessChanged on this object.
  pluginData()->addNotifier(new aip::Notifier(kUIThemeChangedNotifierName + notifierNameSuffix(),
                                              "AI UI Brightness Changed Notifier", callback));
  return 0;
}

int32_t BasePlugin::postStartup() {
  startupLog("Beginning UI plugin post-startup");
  startupLog("Passing post-startup event to base plugin");
  if (const int32_t result = aip::BasePlugin::postStartup()) {
    startupLog("Base plugin post-startup failed");
    return result;
  }
  startupLog("Ending UI plugin post-startup");
  return 0;
}

int32_t BasePlugin::preShutdown() {
  startupLog("Beginning UI plugin pre-shutdown");
  startupLog("Passing pre-shutdown event to base plugin");
  if (const int32_t result = aip::BasePlugin::preShutdown()) {
    startupLog("Base plugin pre-shutdown failed");
    return result;
  }
  startupLog("Hiding all borderless panels");
  // hideAll hides only pop-ups that have a native dialog; the deletion that follows covers every
  // listed pop-up.
  BorderlessPanel::hideAll();
  if (UIPluginData* data = uiPluginData()) {
    startupLog("Cleaning up borderless panels");
    deleteBorderlessPanels(*data);
    // The delete loop has already emptied the list; clear() leaves it empty either way.
    data->borderlessPanels.clear();
  }
  startupLog("Cleaning up key monitors");
  keyMonitorsTeardown();
  startupLog("Ending UI plugin pre-shutdown");
  return 0;
}

int32_t BasePlugin::shutdown() {
  startupLog("Beginning UI plugin shutdown");
  startupLog("Passing shutdown event to base plugin");
  if (const int32_t result = aip::BasePlugin::shutdown()) {
    startupLog("Base plugin shutdown failed");
    return result;
  }
  startupLog("Cleaning up Windows tooltip");
  // Runs only after a successful base shutdown.
  stopNativeUI();
  return 0;
}

void BasePlugin::toolSelect() {
  // Open pop-ups are hidden before the base layer handles the tool change; toolDeselect does the
  // same.
  hideBorderlessPanels();
  aip::BasePlugin::toolSelect();
}

void BasePlugin::toolDeselect() {
  hideBorderlessPanels();
  aip::BasePlugin::toolDeselect();
}

void BasePlugin::uiBrightnessChanged() {
  startupLog("Adjusting brightness of all control bars");
  // Every open window kind re-reads the theme, in this order: control bars, modal dialogs,
  // floating dialogs, panels, borderless pop-ups.
  ControlBar::refreshAll();
  startupLog("Adjusting brightness of all modal dialogs");
  ModalDialog::refreshAll();
  startupLog("Adjusting brightness of all floating dialogs");
  FloatingDialog::refreshAll();
  startupLog("Adjusting brightness of all panels");
  Panel::refreshAll();
  startupLog("Adjusting brightness of all borderless panels");
  BorderlessPanel::refreshAll();
}

UIPluginData* uiPluginData() {
  aip::FrameworkGlobals* globals = aip::existingFrameworkGlobals();
  return globals ? globals->uiPluginData : nullptr;
}

}  // namespace pui
}  // namespace qen
