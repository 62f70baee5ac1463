/*
 * Implements the host-facing base of the plug-in. Construction sets up the framework record, the
 * startup suites, the app singleton, the localizer and the timer window. Startup locks the plug-in
 * in the host, sets its name, and registers notifiers and message bindings that route host menu
 * and tool messages to virtual handlers. Shutdown tears these down and unlocks the plug-in. Each
 * lifecycle step keeps running and done flags through a scoped guard, and tool messages reach the
 * selected framework tool after its cursor is snapped.
 */
#include "core/host/BasePlugin.h"

#include <cstring>

#include "core/art/aipDocumentState.h"
#include "core/geometry/aipArtboardPoint.h"
#include "core/host/FrameworkGlobals.h"
#include "core/host/HostFilePath.h"
#include "core/host/HostString.h"
#include "core/host/IllustratorApp.h"
#include "core/host/PluginData.h"
#include "core/host/PluginResources.h"
#include "core/host/Suite.h"
#include "core/host/SuitePointers.h"
#include "core/host/TimerWindow.h"
#include "core/host/aipBaseTool.h"
#include "core/host/aipMenuItem.h"
#include "core/host/aipNotifier.h"
#include "core/plugin/Constants.h"
#include "platform/host/AICursorSnapSuite.h"
#include "platform/host/AIDocumentViewSuite.h"
#include "platform/host/AIFilePathSuite.h"
#include "platform/host/AIPluginSuite.h"
#include "platform/host/AIUndoSuite.h"
#include "platform/host/HostMessageNames.h"
#include "platform/host/SPAccessSuite.h"
#include "platform/host/SPPluginsSuite.h"
#include "platform/win/WinModule.h"
#include "qen_plat/Sources/qenplatInternetGET.h"
#include "qen_plat/Sources/qenplatInternetPOST.h"
#include "qen_plat/Sources/qenplatLocalizer.h"
#include "qen_plat/Sources/qenplatString.h"

namespace qen {
namespace aip {

namespace {

// Set only by the first constructor and cleared only by that object's destructor, so later
// instances never replace it.
BasePlugin* gInstance = nullptr;
const char kStartupLog[] = "StartupLog";

// Marks a lifecycle step running for its duration; on every way out it ends running and done.
class StepFlags {
 public:
  StepFlags(uint8_t& running, uint8_t& done) : running_(running), done_(done) { running_ = 1; }
  ~StepFlags() {
    running_ = 0;
    done_ = 1;
  }

 private:
  uint8_t& running_;
  uint8_t& done_;
};

// A message binding whose action calls a handler through the virtual table.
utils::Callback* binding(BasePlugin* plugin, void (BasePlugin::*handler)()) {
  return new utils::__Callback<BasePlugin>(plugin, handler);
}

HostFilePath pluginFilePath(HostPluginRef pluginRef) {
  HostFileSpec spec;
  // Zeroed so the spec is defined even when the suite is missing or the call fails.
  std::memset(&spec, 0, sizeof spec);
  if (const SPPluginsSuite* plugins = hostSuite<SPPluginsSuite>())
    QEN_HOST_CALL(plugins, GetPluginFileSpecification, pluginRef, &spec);
  return HostFilePath::fromFileSpec(spec);
}

}  // namespace

BasePlugin::BasePlugin(HostPluginRef pluginRef, const std::string& name) {
  if (!gInstance) gInstance = this;
  // Made first, because the suite registry and the handle maps live in it.
  frameworkGlobals();
#define QEN_ACQUIRE_SUITE(Type, Name, Version) hostSuite<Type>();
  // Acquires each suite of the startup list now, through the same hostSuite lookup the rest of the
  // code uses.
  QEN_HOST_STARTUP_SUITES(QEN_ACQUIRE_SUITE)
#undef QEN_ACQUIRE_SUITE
  pluginRef_ = pluginRef;
  name_ = name;
  // Creates the app singleton and reads its UI scale factor once; shutdown destroys the singleton.
  IllustratorApp::create()->uiScaleFactor();
  // Owned by the plug-in from here on: shutdown deletes it and clears the global.
  auto* localizer = new Localizer();
  setGlobalLocalizer(localizer);
  TimerWindow::create();
  addAlertButtonLabels(*localizer);
}

BasePlugin::~BasePlugin() {
  startupLog("Cleaning up globals");
  // Also drops any suite holders still listed, which happens when shutdown could not unlock.
  deleteFrameworkGlobals();
  startupLog("Setting base plugin instance to NULL");
  if (gInstance == this) gInstance = nullptr;
}

BasePlugin* BasePlugin::instance() { return gInstance; }

void* BasePlugin::moduleHandle() const {
  // Its address lies inside this module's image, so the memory region that holds it tells which
  // module the code was loaded from.
  static const char anchor = 0;
  MEMORY_BASIC_INFORMATION region{};
  if (VirtualQuery(&anchor, &region, sizeof region) == 0) return nullptr;
  WCHAR fileName[520];
  // The allocation base is returned only when Windows also resolves it as a loaded module; the
  // file name itself is not used.
  if (GetModuleFileNameW(static_cast<HMODULE>(region.AllocationBase), fileName, 520) == 0) return nullptr;
  return region.AllocationBase;
}

HostPluginRef BasePlugin::pluginRef() const { return pluginRef_; }

std::string BasePlugin::filePath() const { return hostStringToUtf8(pluginFilePath(pluginRef_).fullPath(0)); }

std::string BasePlugin::fileName() const {
  HostFilePath path = HostFilePath::fromHostString(utf8ToHostString(filePath()), 0, 0);
  return hostStringToUtf8(path.fileName(0));
}

bool BasePlugin::pluginFileQuery() const { return pluginFilePath(pluginRef_).pathFlag() != 0; }

std::string BasePlugin::name() const { return name_; }

void BasePlugin::setName(const std::string& name) {
  // The copy is skipped when name_ itself is passed, which pushes the stored name to the host
  // again.
  if (&name != &name_) name_ = name;
  // The host takes the name in its own encoding, not UTF-8.
  const std::string encoded = utf8ToHostString(name_).toEncoded(0);
  if (const SPPluginsSuite* plugins = hostSuite<SPPluginsSuite>())
    QEN_HOST_CALL(plugins, SetPluginName, pluginRef_, encoded.c_str());
}

int32_t BasePlugin::hostOptions() const {
  int32_t options = 0;
  if (const AIPluginSuite* suite = hostSuite<AIPluginSuite>())
    QEN_HOST_CALL(suite, GetPluginOptions, pluginRef_, &options);
  return options;
}

void BasePlugin::setHostOptions(int32_t options) {
  if (const AIPluginSuite* suite = hostSuite<AIPluginSuite>())
    QEN_HOST_CALL(suite, SetPluginOptions, pluginRef_, options);
}

PluginData* BasePlugin::pluginData() {
  // Made lazily, so a call after shutdown makes a fresh one.
  if (!pluginData_) pluginData_ = new PluginData(pluginRef_, basicSuite());
  return pluginData_;
}

int32_t BasePlugin::startup() {
  // Done is set on every return, including the 1000 and 1001 returns.
  StepFlags step(startupRunning_, startupDone_);
  startupLog("Beginning base plugin startup");
  startupLog("Locking plugin (to prevent unloading)");
  // The lock comes before anything is registered, so a refused lock returns with nothing to undo.
  if (!lock()) {
    startupLog("Locking plugin failed");
    return 1000;
  }
  startupLog("Plugin locked");
  if (!name_.empty()) {
    startupLog("Setting plugin name");
    const std::string encoded = utf8ToHostString(name_).toEncoded(0);
    const SPPluginsSuite* plugins = hostSuite<SPPluginsSuite>();
    // On this failure the lock taken above stays held.
    if (!plugins || !QEN_HOST_CALL(plugins, SetPluginName, pluginRef_, encoded.c_str())) {
      startupLog("Setting plugin name failed");
      return 1001;
    }
  }
  startupLog("Subscribing to post-startup and pre-shutdown notifiers");
  // Notifier names carry the plug-in file's name: for example, "My Tools.aip" gives the suffix
  // "My_Tools.aip", so each plug-in file registers distinct names.
  const std::string suffix = notifierNameSuffix();
  pluginData()->addNotifier(new Notifier(kAppStartedNotifierName + suffix, "AI Application Started Notifier", nullptr));
  pluginData()->addNotifier(
      new Notifier(kAppShutdownNotifierName + suffix, "AI Application Shutdown Notifier", nullptr));

  startupLog("Subscribing to required messages");
  pluginData()->addMessageCallback(kHostCallerMenu, kHostSelectorGo, binding(this, &BasePlugin::menuGo));
  pluginData()->addMessageCallback(kHostCallerSPInterface, kHostSelectorAbout, binding(this, &BasePlugin::menuGo));
  pluginData()->addMessageCallback(kHostCallerMenu, kHostSelectorUpdate, binding(this, &BasePlugin::menuUpdate));

  startupLog("Subscribing to tool messages");
  const std::pair<const char*, void (BasePlugin::*)()> toolBindings[] = {
      {kHostSelectorEditOptions, &BasePlugin::toolEditOptions},
      {kHostSelectorTrackCursor, &BasePlugin::toolTrackCursor},
      {kHostSelectorMouseDown, &BasePlugin::toolMouseDown},
      {kHostSelectorMouseDrag, &BasePlugin::toolMouseDrag},
      {kHostSelectorMouseUp, &BasePlugin::toolMouseUp},
      {kHostSelectorSelect, &BasePlugin::toolSelect},
      {kHostSelectorDeselect, &BasePlugin::toolDeselect},
      {kHostSelectorReselect, &BasePlugin::toolReselect},
      {kHostSelectorIncreaseDiameter, &BasePlugin::toolIncreaseDiameter},
      {kHostSelectorDecreaseDiameter, &BasePlugin::toolDecreaseDiameter},
  };
  // Each selector in the table is bound to its virtual handler, so a subclass override receives
  // the message.
  for (const auto& toolBinding : toolBindings)
    pluginData()->addMessageCallback(kHostCallerTool, toolBinding.first, binding(this, toolBinding.second));

  startupLog("Subscribing to document and layer changed notifiers");
  pluginData()->addNotifier(new Notifier(kDocChangedNotifierName + suffix, "AI Document Changed Notifier", nullptr));
  pluginData()->addNotifier(new Notifier(kCurrentLayerNotifierName + suffix, "AI Current Layer Notifier", nullptr));
  startupLog("Ending base plugin startup");
  return 0;
}

int32_t BasePlugin::postStartup() {
  StepFlags step(postStartupRunning_, postStartupDone_);
  startupLog("Beginning base plugin post-startup");
  startupLog("Ending base plugin post-startup");
  return 0;
}

int32_t BasePlugin::preShutdown() {
  StepFlags step(preShutdownRunning_, preShutdownDone_);
  startupLog("Beginning base plugin pre-shutdown");
  startupLog("Stopping all pending HTTP GET callbacks");
  // Stopped here, before shutdown deletes the localizer, the app singleton and the dispatcher.
  plat::stopPendingGETCallbacks();
  startupLog("Stopping all pending HTTP POST callbacks");
  plat::stopPendingPOSTCallbacks();
  startupLog("Ending base plugin pre-shutdown");
  return 0;
}

int32_t BasePlugin::shutdown() {
  StepFlags step(shutdownRunning_, shutdownDone_);
  startupLog("Beginning base plugin shutdown");
  if (FrameworkGlobals* globals = existingFrameworkGlobals()) {
    startupLog("Cleaning up menu items");
    deleteRegisteredMenuItems(*globals);
    startupLog("Cleaning up tools");
    for (auto it = globals->toolsByHandle.items().begin(); it != globals->toolsByHandle.items().end();) {
      BaseTool* tool = it->second;
      // The iterator moves on before the delete, because destroying the tool removes its own entry
      // from the map.
      ++it;
      delete tool;  // the globals own the tools; each leaves the map as it goes
    }
    globals->toolsByHandle.clear();
  }
  startupLog("Cleaning up localizer and Illustrator singletons");
  // The localizer is deleted and then the global is cleared, so the global never points at a freed
  // localizer.
  delete globalLocalizer();  // the plug-in owns the global localizer
  setGlobalLocalizer(nullptr);
  IllustratorApp::destroy();
  startupLog("Cleaning up event dispatcher");
  delete pluginData_;  // made on first request, owned until here
  pluginData_ = nullptr;
  startupLog("Unlocking the plugin (to allow unloading)");
  // On failure the suites stay acquired and 4000 is returned; the destructor later abandons their
  // holders.
  if (!unlock()) {
    startupLog("Unlocking plugin failed");
    return 4000;
  }
  startupLog("Plugin unlocked");
  startupLog("Cleaning up all suites");
  releaseAllSuites();
  startupLog("Ending base plugin shutdown");
  return 0;
}

bool BasePlugin::isStartupRunning() const { return startupRunning_; }
bool BasePlugin::startupDone() const { return startupDone_; }
bool BasePlugin::isPostStartupRunning() const { return postStartupRunning_; }
bool BasePlugin::postStartupDone() const { return postStartupDone_; }
bool BasePlugin::isPreShutdownRunning() const { return preShutdownRunning_; }
bool BasePlugin::preShutdownDone() const { return preShutdownDone_; }
bool BasePlugin::isShutdownRunning() const { return shutdownRunning_; }
bool BasePlugin::shutdownDone() const { return shutdownDone_; }

bool BasePlugin::lock() {
  // Nested locks only add to the count; the host is asked only on the first one.
  ++lockCount;
  if (lockCount != 1) return true;
  const SPAccessSuite* access = hostSuite<SPAccessSuite>();
  if (access && QEN_HOST_CALL(access, AcquirePlugin, pluginRef_, &accessRef)) return true;
  // A lock the host refused is not held: shut-down must not expect to unlock it.
  --lockCount;
  return false;
}

bool BasePlugin::unlock() {
  // Only the call that brings the count back to 0 asks the host to release the plug-in.
  if (--lockCount != 0) return true;
  const SPAccessSuite* access = hostSuite<SPAccessSuite>();
  const bool released = access && QEN_HOST_CALL(access, ReleasePlugin, accessRef);
  // Cleared whether or not the host released it.
  accessRef = nullptr;
  return released;
}

void BasePlugin::menuGo() {
  FrameworkGlobals* globals = existingFrameworkGlobals();
  // pluginData_ is read directly, so a menu message never creates the dispatcher.
  if (!globals || !pluginData_) return;
  const void* record = pluginData_->currentMessage().record;
  if (!record) return;
  // The current message record is read as a menu message, and its menu item handle picks the
  // registered item to run.
  runRegisteredMenuItem(*globals, static_cast<const HostMenuMessage*>(record)->menuItem);
}

void BasePlugin::menuUpdate() {}

BaseTool* BasePlugin::currentHostTool() const { return currentHostTool_; }

void BasePlugin::undoChanges() {
  if (const AIUndoSuite* undo = hostSuite<AIUndoSuite>()) QEN_HOST_CALL0(undo, UndoChanges);
}

bool BasePlugin::readResource(uint32_t type, const std::string& name, char** data, uint32_t* size) const {
  // Type 0 or an empty name is refused before any lookup; lookups by name pass id 0, and lookups
  // by id pass an empty name.
  if (type == 0 || name.empty()) return false;
  return readPluginResource(*this, type, 0, name, data, size);
}

bool BasePlugin::readResource(uint32_t type, int16_t id, char** data, uint32_t* size) const {
  if (type == 0 || id == 0) return false;
  return readPluginResource(*this, type, id, std::string(), data, size);
}

std::ostream* BasePlugin::logStream(const std::string& name) const {
  // The map is made on the first registration; until then every lookup returns null.
  if (!namedLogs) return nullptr;
  auto found = namedLogs->find(name);
  return found == namedLogs->end() ? nullptr : found->second;
}

void BasePlugin::registerLog(const std::string& name, std::ostream* stream) {
  if (!namedLogs) namedLogs = std::make_unique<std::map<std::string, std::ostream*>>();
  // emplace keeps the stream that was registered first under a name; registering the same name
  // again changes nothing.
  namedLogs->emplace(name, stream);
}

void BasePlugin::toolSelect() {
  FrameworkGlobals* globals = existingFrameworkGlobals();
  if (!globals) return;
  // Cleared first, so a tool handle that is not in the map leaves no tool selected.
  currentHostTool_ = nullptr;
  BaseTool* tool = nullptr;
  if (globals->toolsByHandle.get(pluginData()->toolMessage().tool, tool)) currentHostTool_ = tool;
}

void BasePlugin::toolDeselect() {
  if (currentHostTool_) currentHostTool_->deselect();
  currentHostTool_ = nullptr;
}

void BasePlugin::toolReselect() {}

void BasePlugin::toolMouseUp() {
  if (!currentHostTool_) return;
  // Asks the host to undo changes before the tool finishes, whether or not any drag happened.
  undoChanges();
  syncToolCursor();
  currentHostTool_->mouseUp();
  dragCount = 0;
}

void BasePlugin::toolMouseDown() {
  if (!currentHostTool_) return;
  syncToolCursor();
  currentHostTool_->mouseDown();
}

void BasePlugin::toolMouseDrag() {
  if (!currentHostTool_) return;
  // The first drag after a mouse-up undoes nothing; each later drag asks the host to undo changes
  // before the tool handles it.
  if (dragCount > 0) undoChanges();
  syncToolCursor();
  currentHostTool_->mouseDrag();
  ++dragCount;
}

void BasePlugin::toolTrackCursor() {
  if (!currentHostTool_) return;
  syncToolCursor();
  currentHostTool_->trackCursor();
}

void BasePlugin::toolIncreaseDiameter() {
  if (currentHostTool_) currentHostTool_->increaseDiameter();
}

void BasePlugin::toolDecreaseDiameter() {
  if (currentHostTool_) currentHostTool_->decreaseDiameter();
}

void BasePlugin::toolEditOptions() {
  if (currentHostTool_) currentHostTool_->editOptions();
}

void BasePlugin::syncToolCursor() {
  const AIDocumentViewSuite* views = hostSuite<AIDocumentViewSuite>();
  HostDocumentViewHandle view = nullptr;
  // Only the first document view is tracked; with no view, the tool's snapped point is left as it
  // was.
  if (!views || !QEN_HOST_CALL(views, GetNthDocumentView, 0, &view) || !view) return;
  const double scale = currentDocumentScale();

  const AICursorSnapSuite* snap = hostSuite<AICursorSnapSuite>();
  if (!snap) return;
  // Smart guides in this view gate the AF, L and PM options and the trailing part, while G depends
  // on its option alone. With all four options at 1, smart guides on give "AFGLPM v i o" and smart
  // guides off give "G".
  const bool smart = snap->UseSmartGuides(view) != 0;
  std::string control;
  if (smart && snapOptionAF) control += "AF";
  if (snapOptionG) control += "G";
  if (smart) {
    if (snapOptionL) control += "L";
    if (snapOptionPM) control += "PM";
    control += " v i o";
  }
  // The cursor and event that get snapped come from the last tool message received.
  const HostToolMessage& message = pluginData()->toolMessage();
  HostRealPoint point{0.0, 0.0};
  QEN_HOST_CALL(snap, Track, view, &message.cursor, message.event, control.c_str(), &point);
  // Scaled by the document scale: for example, a snapped (10, 4) at scale 2 reaches the tool as
  // (20, 8).
  point.h *= scale;
  point.v *= scale;
  currentHostTool_->setSnappedCursorPoint(ArtboardPoint(point));
}

void BasePlugin::startupLog(const std::string& line) const {
  if (std::ostream* log = logStream(kStartupLog)) {
    *log << line << "\n";
    // Flushed after each line so every step is written out before the next one starts.
    log->flush();
  }
}

std::string BasePlugin::notifierNameSuffix() const { return utils::replaceAll(fileName(), " ", "_"); }

}  // namespace aip
}  // namespace qen
