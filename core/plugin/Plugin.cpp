/*
 * Forwards each operation of the plug-in handle to the intermediate layer in `data`, answering
 * null, empty, 0 or false when there is no layer. Each of the four lifecycle steps raises a
 * running flag on entry and swaps it for a done flag on exit. Startup subscribes the layer's
 * document and font handlers through the dispatcher before the client's callback runs. Shutdown
 * deletes the dispatcher before handing off to the layer.
 */
#include "core/plugin/Plugin.h"

#include "core/host/HostString.h"
#include "core/host/IllustratorApp.h"
#include "core/host/SuitePointers.h"
#include "core/plugin/Dispatcher.h"
#include "core/plugin/IntCoreGlobals.h"
#include "core/plugin/IntPluginSubclass.h"
#include "core/plugin/MenuItem.h"
#include "core/plugin/Notifier.h"
#include "core/ui/ModalDialog.h"
#include "core/ui/RadioButton.h"
#include "platform/host/AIPluginGroupSuite.h"
#include "platform/host/AIPreferenceSuite.h"
#include "platform/host/AIUndoSuite.h"

namespace qen {
namespace core {

// Deletes only the intermediate layer; the dispatcher pointer beside it is left alone because
// shutdown deletes it.
__IntPluginData::~__IntPluginData() {
  delete intermediate;  // the record's one owned layer
  intermediate = nullptr;
}

// With a null reference neither the layer nor the dispatcher is made, so layers() and dispatcher()
// stay null for the object's life and every method takes its neutral branch.
Plugin::Plugin(HostPluginRef pluginRef, const std::string& name) : data(std::make_unique<__IntPluginData>()) {
  if (!pluginRef) return;
  data->intermediate = new __IntPluginSubclass(pluginRef, name);
  data->dispatcher = new Dispatcher();
}

Plugin::~Plugin() = default;

HostPluginRef Plugin::pluginRef() const { return layers() ? layers()->pluginRef() : nullptr; }

std::string Plugin::filePath() const { return layers() ? layers()->filePath() : std::string(); }

std::string Plugin::fileName() const { return layers() ? layers()->fileName() : std::string(); }

std::string Plugin::name() const { return layers() ? layers()->name() : std::string(); }

void Plugin::setName(const std::string& name) {
  if (layers()) layers()->setName(name);
}

// The public options are bits 1 and 2 of the host options, so a host value of 6 reads back as 3.
int32_t Plugin::options() const { return layers() ? (layers()->hostOptions() >> 1) & 3 : 0; }

void Plugin::setOptions(int32_t options) {
  // Keeps the low two bits of `options` and shifts them up one place, so 3 is stored as 6 and 5 as
  // 2. The host value is replaced whole, so its other bits end up 0.
  if (layers()) layers()->setHostOptions((options & 3) * 2);
}

Tool* Plugin::currentTool() const { return layers() ? &layers()->currentTool : nullptr; }

void Plugin::undoChanges() {
  if (layers()) layers()->undoChanges();
}

bool Plugin::setUndoContext(int32_t code) {
  // Only 10, 20 and 30 pass, and code / 10 - 1 turns them into the host's 0, 1 and 2.
  if (!layers() || (code != 10 && code != 20 && code != 30)) return false;
  const AIUndoSuite* undo = aip::hostSuite<AIUndoSuite>();
  return undo && QEN_HOST_CALL(undo, SetUndoContext, code / 10 - 1);
}

void Plugin::setUndoText(const std::string& undoText, const std::string& redoText) {
  const AIUndoSuite* undo = layers() ? aip::hostSuite<AIUndoSuite>() : nullptr;
  if (!undo) return;
  const aip::HostString undoString = aip::utf8ToHostString(undoText);
  const aip::HostString redoString = aip::utf8ToHostString(redoText);
  QEN_HOST_CALL(undo, SetUndoTextUS, undoString.handle(), redoString.handle());
}

namespace {
// Moves a resource read by the host layer into the caller's vector.
bool takeResource(bool found, char* data, uint32_t size, std::vector<uint8_t>& out) {
  // The buffer is freed whether or not the lookup succeeded, so `out` is untouched on failure and
  // nothing the layer allocated outlives the call.
  if (found) out.assign(data, data + size);
  delete[] data;
  return found;
}
}  // namespace

bool Plugin::readResource(uint32_t type, const std::string& name, std::vector<uint8_t>& out) const {
  if (!layers()) return false;
  char* data = nullptr;
  uint32_t size = 0;
  return takeResource(layers()->readResource(type, name, &data, &size), data, size, out);
}

bool Plugin::readResource(uint32_t type, int16_t id, std::vector<uint8_t>& out) const {
  if (!layers()) return false;
  char* data = nullptr;
  uint32_t size = 0;
  return takeResource(layers()->readResource(type, id, &data, &size), data, size, out);
}

// Each expansion makes a getter and setter pair for one of the layer's snap fields, storing 1 or 0
// and reading false when there is no layer.
#define QEN_SNAP_OPTION(getter, setter, field) \
  bool Plugin::getter() const { return layers() && layers()->field; } \
  void Plugin::setter(bool on) { \
    if (layers()) layers()->field = on ? 1 : 0; \
  }
QEN_SNAP_OPTION(snapOptionAF, setSnapOptionAF, snapOptionAF)
QEN_SNAP_OPTION(snapOptionL, setSnapOptionL, snapOptionL)
QEN_SNAP_OPTION(snapOptionPM, setSnapOptionPM, snapOptionPM)
QEN_SNAP_OPTION(snapOptionG, setSnapOptionG, snapOptionG)
#undef QEN_SNAP_OPTION

#define QEN_PHASE_QUERY(query, layerQuery) \
  bool Plugin::query() const { return layers() && layers()->layerQuery(); }
QEN_PHASE_QUERY(isStartupRunning, isStartupRunning)
QEN_PHASE_QUERY(isStartupDone, startupDone)
QEN_PHASE_QUERY(isPostStartupRunning, isPostStartupRunning)
QEN_PHASE_QUERY(isPostStartupDone, postStartupDone)
QEN_PHASE_QUERY(isPreShutdownRunning, isPreShutdownRunning)
QEN_PHASE_QUERY(isPreShutdownDone, preShutdownDone)
QEN_PHASE_QUERY(isShutdownRunning, isShutdownRunning)
QEN_PHASE_QUERY(isShutdownDone, shutdownDone)
#undef QEN_PHASE_QUERY

std::ostream* Plugin::logStream(const std::string& name) const {
  return layers() ? layers()->logStream(name) : nullptr;
}

void Plugin::registerLog(const std::string& name, std::ostream* stream) {
  if (layers()) layers()->registerLog(name, stream);
}

namespace {
// The plug-in's own handle sharing the client's object; made before the old one goes, so that
// storing the stored handle again keeps it.
template <class Handle>
void storeHandle(std::unique_ptr<Handle>& field, const Handle& handle) {
  field = std::make_unique<Handle>(handle);
}
}  // namespace

// Answers the plug-in's own stored handle, not the dialog passed to the setter; null until the
// setter has run.
ModalDialog* Plugin::aboutDialog() const { return layers() ? layers()->aboutDialog.get() : nullptr; }

void Plugin::setAboutDialog(const ModalDialog& dialog) {
  if (layers()) storeHandle(layers()->aboutDialog, dialog);
}

ModalDialog* Plugin::prefsDialog() const { return layers() ? layers()->prefsDialog.get() : nullptr; }

void Plugin::setPrefsDialog(const ModalDialog& dialog) {
  if (layers()) storeHandle(layers()->prefsDialog, dialog);
}

MenuItem* Plugin::aboutMenuItem() const { return layers() ? layers()->aboutMenuItem.get() : nullptr; }

void Plugin::setAboutMenuItem(const MenuItem& item) {
  if (layers()) storeHandle(layers()->aboutMenuItem, item);
}

MenuItem* Plugin::prefsMenuItem() const { return layers() ? layers()->prefsMenuItem.get() : nullptr; }

void Plugin::setPrefsMenuItem(const MenuItem& item) {
  if (layers()) storeHandle(layers()->prefsMenuItem, item);
}

// Makes one getter and setter per entry of QEN_PLUGIN_CALLBACKS; the getter answers the stored
// callback while the layer keeps ownership of it.
#define QEN_DEFINE_PLUGIN_CALLBACK(getter, setter) \
  Callback* Plugin::getter() const { return layers() ? layers()->getter.get() : nullptr; } \
  void Plugin::setter(const Callback& callback) { \
    if (layers()) __IntPluginSubclass::storeCallback(layers()->getter, callback); \
  }
QEN_PLUGIN_CALLBACKS(QEN_DEFINE_PLUGIN_CALLBACK)
#undef QEN_DEFINE_PLUGIN_CALLBACK

namespace {

// The host application's 25.1 needs its fast exit turned off.
void applyFastExitWorkaround() {
  aip::IllustratorApp* app = aip::IllustratorApp::instance();
  // Only that exact major and minor pair gets the preference change; any other version, or no app
  // object, returns at once.
  if (!app || app->appMajorVersion() != 25 || app->appMinorVersion() != 1) return;
  if (const AIPreferenceSuite* preferences = aip::hostSuite<AIPreferenceSuite>())
    QEN_HOST_CALL(preferences, PutBooleanPreference, nullptr, "AiFastExit", 0);
}

// Attaches a notifier of that type whose callback runs one of the intermediate layer's handlers; the
// dispatcher keeps its own copy.
void attachLayerNotifier(Dispatcher* dispatcher, NotifierType type, __IntPluginSubclass& layers,
                         void (__IntPluginSubclass::*handler)()) {
  // The callback holds a plain pointer to the layer, so the dispatcher's copy must go before the
  // layer does, and shutdown's order keeps that.
  const Notifier notifier(type, __Callback<__IntPluginSubclass>(&layers, handler));
  if (dispatcher) dispatcher->addNotifier(&notifier);
}

void registerCustomArtGroup(__IntPluginSubclass& layers, __IntCoreGlobals& globals) {
  const AIPluginGroupSuite* groups = aip::hostSuite<AIPluginGroupSuite>();
  if (!groups) return;
  // A plug-in named Foo registers the group "Foo Custom Art"; the same C string serves as both the
  // name argument and the data record's string.
  const std::string groupName = layers.name() + " Custom Art";
  const HostPluginGroupData data{1, 0, groupName.c_str()};
  QEN_HOST_CALL(groups, AddPluginGroup, layers.pluginRef(), groupName.c_str(), &data, 4096, &globals.customArtGroup);
}

}  // namespace

// The lower layers' start-up codes 1000 to 1009 become 1000 to 1090; anything else 0.
int32_t mapStartupResult(int32_t result) { return result >= 1000 && result <= 1009 ? 1000 + (result - 1000) * 10 : 0; }

int32_t Plugin::startup() {
  __IntPluginSubclass* layers = this->layers();
  // An object without a layer reports 0 and runs no step, so every phase flag stays false.
  if (!layers) return 0;
  layers->startupLog("Beginning qen_core plugin startup");
  layers->startupRunning = 1;
  layers->startupLog("Passing startup event to intermediate plugin");
  // The layer's result is kept and mapped on every exit path: 1003 from the layer gives 1030, and
  // anything outside 1000 to 1009 gives 0.
  const int32_t result = layers->startup();
  // Both suites are looked up here, ahead of the fast-exit change and the group registration
  // below; their answers are dropped.
  aip::hostSuite<AIPluginGroupSuite>();
  aip::hostSuite<AIPreferenceSuite>();
  applyFastExitWorkaround();
  __IntCoreGlobals* globals = coreGlobals();
  // Without the core globals record the step ends here, with no notifiers, no font cache, no
  // custom art group and no client callback. The running flag stays raised and the done flag is
  // never set.
  if (!globals) {
    layers->startupLog("qen_core plugin globals appear to be missing");
    return mapStartupResult(result);
  }
  layers->startupLog("Subscribing to document open/close notifiers");
  attachLayerNotifier(dispatcher(), DocumentOpenedNotifierType, *layers, &__IntPluginSubclass::docOpenedHandler);
  attachLayerNotifier(dispatcher(), DocumentAboutToCloseNotifierType, *layers, &__IntPluginSubclass::docClosedHandler);
  layers->startupLog("Subscribing to font list changed notifier");
  attachLayerNotifier(dispatcher(), FontListChangedNotifierType, *layers, &__IntPluginSubclass::fontListChangedHandler);
  layers->startupLog("Building cached platform font list");
  // Called directly so the cached font list exists before the client's callback below runs.
  layers->fontListChangedHandler();
  layers->startupLog("Registering generic plugin custom art group");
  registerCustomArtGroup(*layers, *globals);
  layers->startupLog("Passing startup event to client of qen_core plugin");
  // The client's callback runs last, after every framework subscription and registration, so it
  // can rely on them.
  __IntPluginSubclass::run(layers->startupCallback);
  layers->startupRunning = 0;
  layers->startupDone_ = 1;
  layers->startupLog("Ending qen_core plugin startup");
  return mapStartupResult(result);
}

int32_t Plugin::postStartup() {
  __IntPluginSubclass* layers = this->layers();
  if (!layers) return 0;
  layers->startupLog("Beginning qen_core plugin post-startup");
  layers->postStartupRunning = 1;
  layers->startupLog("Passing post-startup event to intermediate plugin");
  // The layer's own post-startup runs before the client's callback, and its result is not used;
  // the step always returns 0.
  layers->postStartup();
  layers->startupLog("Passing post-startup event to client of qen_core plugin");
  __IntPluginSubclass::run(layers->postStartupCallback);
  layers->postStartupRunning = 0;
  layers->postStartupDone_ = 1;
  layers->startupLog("Ending qen_core plugin post-startup");
  return 0;
}

int32_t Plugin::preShutdown() {
  __IntPluginSubclass* layers = this->layers();
  if (!layers) return 0;
  layers->startupLog("Beginning qen_core plugin pre-shutdown");
  layers->preShutdownRunning = 1;
  layers->startupLog("Passing pre-shutdown event to client of qen_core plugin");
  // The client's callback runs before either dialog is destroyed, so it can still reach both.
  __IntPluginSubclass::run(layers->preShutdownCallback);
  if (layers->aboutDialog) {
    layers->startupLog("Cleaning up \"about\" dialog");
    // The plug-in keeps its handle after destroying the dialog, so aboutDialog() still answers a
    // non-null pointer afterwards.
    layers->aboutDialog->destroy();
  }
  if (layers->prefsDialog) {
    layers->startupLog("Cleaning up prefs dialog");
    layers->prefsDialog->destroy();
  }
  // Groups and their selected buttons keep each other alive until then.
  clearRadioGroupSelections();
  layers->startupLog("Passing pre-shutdown event to intermediate plugin");
  layers->preShutdown();
  layers->preShutdownRunning = 0;
  layers->preShutdownDone_ = 1;
  layers->startupLog("Ending qen_core plugin pre-shutdown");
  return 0;
}

int32_t Plugin::shutdown() {
  __IntPluginSubclass* layers = this->layers();
  if (!layers) return 0;
  layers->startupLog("Beginning qen_core plugin shutdown");
  layers->shutdownRunning = 1;
  layers->startupLog("Passing shutdown event to client of qen_core plugin");
  __IntPluginSubclass::run(layers->shutdownCallback);
  if (layers->aboutMenuItem) {
    layers->startupLog("Cleaning up \"about\" menu item");
    // This only takes the item out of the host; the plug-in's handle to it stays stored.
    layers->aboutMenuItem->removeFromHost();
  }
  if (layers->prefsMenuItem) {
    layers->startupLog("Cleaning up prefs menu item");
    layers->prefsMenuItem->removeFromHost();
  }
  layers->startupLog("Cleaning up event dispatcher");
  delete data->dispatcher;  // shut-down owns the dispatcher's end; the record does not touch it
  // From here dispatcher() answers null, so later host messages reach no notifier and the layer's
  // shutdown runs without a dispatcher.
  data->dispatcher = nullptr;
  layers->startupLog("Passing shutdown event to intermediate plugin");
  const int32_t result = layers->shutdown();
  layers->shutdownRunning = 0;
  layers->shutdownDone_ = 1;
  layers->startupLog("Ending qen_core plugin shutdown");
  // Only 4000 from the layer is passed on; every other result becomes 0.
  return result == 4000 ? result : 0;
}

}  // namespace core
}  // namespace qen
