#include "core/host/PluginData.h"

#include <cmath>
#include <ctime>
#include <memory>

#include "core/art/aipDocumentState.h"
#include "core/art/aipDocumentView.h"
#include "core/art/aipLayer.h"
#include "core/geometry/NumericUtils.h"
#include "core/host/BasePlugin.h"
#include "core/host/HostBlock.h"
#include "core/host/IllustratorApp.h"
#include "core/host/MessageRecordCopies.h"
#include "core/host/SuitePointers.h"
#include "core/host/aipAnnotator.h"
#include "core/host/aipNotifier.h"
#include "core/host/aipTimer.h"
#include "core/plugin/Constants.h"
#include "core/plugin/OwningContainers.h"
#include "platform/host/AIAnnotatorDrawerSuite.h"
#include "platform/host/HostMessageNames.h"
#include "qen_plat/Sources/qenplatString.h"

namespace qen {
namespace aip {

namespace {

const char kDocumentChangedNotifier[] = "AI Document Changed Notifier";
const char kCurrentLayerNotifier[] = "AI Current Layer Notifier";
const char kLayerOptionsNotifier[] = "AI Layer Options Notifier";

// Notifiers delivered while no document is open.
const char* const kApplicationNotifiers[] = {
    "AI Current Language Changed Notifier",
    "AI UI Brightness Changed Notifier",
    "AI Application Activated Notifier",
    "AI Application Deactivated Notifier",
    "AI Art Symbol List Changed Notifier",
    "AI All Plug-ins Started Notifier",
    "AI Art Custom Color Changed Notifier",
    "AI Edit Transparency Notifier",
    "AI Art Symbol Set Changed Notifier",
    "AI Art Symbol Set Detailed Change Notifier",
    "AI Begin Import CompFont Notifier",
    "AI Begin Import Styles Notifier",
    "AI Color Calibration Changed Notifier",
    "AI Document Closed Notifier",
    "AI End Import CompFont Notifier",
    "AI End Import Styles Notifier",
    "AI Font List Changed Notifier",
    "AI Launch Project Bridge Notifier",
    "AI Menu Changed Notifier",
    "AI Metadata Sync Notifier",
    "AI Named Style List Changed Notifier",
    "AI Paint Style Fill Stroke Changed Notifier",
    "AI Paint Style Gradient Stop Changed Notifier",
    "AI All Plug-ins Stopping Notifier",
    "AI Preference Changed Notifier",
    "AI Swatch Library Changed Notifier",
    "AI Tool Selected Notifier",
    "AI Tool Deselected Notifier",
    "AI Tool Clear State Notifier",
    "AI Tool Title Changed Notifier",
    "AI Tool Tooltip Changed Notifier",
    "AI Tool Changed Notifier",
    "AI User Tool Changed Notifier",
};

// Never looked up or removed by type, never removed by name.
bool isProtectedNotifierType(const std::string& type) {
  return type == "AI Application Started Notifier" || type == "AI Application Shutdown Notifier";
}

// The registration name of the framework's own notifier of `type` (document changed or current
// layer), or "" for other types.
std::string ownNotifierName(const std::string& type) {
  const char* prefix = type == kDocumentChangedNotifier ? kDocChangedNotifierName
                       : type == kCurrentLayerNotifier  ? kCurrentLayerNotifierName
                                                        : nullptr;
  const BasePlugin* plugin = BasePlugin::instance();
  if (!prefix || !plugin) return std::string();
  return prefix + utils::replaceAll(plugin->fileName(), " ", "_");
}

// True for the registration names of the notifiers the framework's layers hand to the plug-in data
// and own through it; every other notifier belongs to whoever made it (the notifier fan-out).
bool isFrameworkNotifierName(const std::string& name) {
  const BasePlugin* plugin = BasePlugin::instance();
  if (!plugin) return false;
  const std::string suffix = utils::replaceAll(plugin->fileName(), " ", "_");
  for (const char* prefix : {kAppStartedNotifierName, kAppShutdownNotifierName, kDocChangedNotifierName,
                             kCurrentLayerNotifierName, kUIThemeChangedNotifierName})
    if (name == prefix + suffix) return true;
  return false;
}

DocumentState* currentDocument() {
  IllustratorApp* app = IllustratorApp::instance();
  return app ? app->currentDocument() : nullptr;
}

HostDocumentHandle currentDocumentHandle() {
  DocumentState* document = currentDocument();
  return document ? document->documentHandle() : nullptr;
}

// The host handle of the current document's current layer; null without either.
HostLayerHandle currentLayerHandle() {
  DocumentState* document = currentDocument();
  Layer* layer = document ? document->currentLayer() : nullptr;
  return layer ? layer->hostLayer() : nullptr;
}

// Notifications that fire only in a certain state of the current document.
bool meetsFiringCondition(const std::string& type) {
  if (type == kLayerOptionsNotifier) return currentLayerHandle() != nullptr;
  if (type != "AI Document View Changed Notifier") return true;
  DocumentState* document = currentDocument();
  return document && document->viewCount() > 0 && document->currentView();
}

}  // namespace

// One dispatch in progress. A nested dispatch keeps the enclosing message aside, in storage of its
// depth that later nested dispatches reuse, and puts it back when it ends, however it ends, so the
// enclosing callback keeps its own record copy.
class PluginData::Level {
 public:
  explicit Level(PluginData& data) : data_(data), depth_(data.depth_) {
    if (depth_ > 0) {
      if (data.enclosing_.size() < depth_) data.enclosing_.resize(depth_);
      Enclosing& enclosing = data.enclosing_[depth_ - 1];
      enclosing.message = data.current_;
      enclosing.rule = data.currentRule_;
      enclosing.pair = data.currentPair_;
      data.current_.record = nullptr;
    } else {
      data.freeMessageRecord();
    }
    ++data.depth_;
  }
  ~Level() {
    --data_.depth_;
    if (depth_ == 0) return;
    data_.freeMessageRecord();
    const Enclosing& enclosing = data_.enclosing_[depth_ - 1];
    data_.current_ = enclosing.message;
    data_.currentRule_ = enclosing.rule;
    data_.currentPair_ = enclosing.pair;
  }
  Level(const Level&) = delete;
  Level& operator=(const Level&) = delete;

 private:
  PluginData& data_;
  const size_t depth_;
};

PluginData::PluginData(HostPluginRef pluginRef, const SPBasicSuite* basic) {
  toolMessage_.d = HostMessageHeader{kHostCheckWord, pluginRef, nullptr, basic};
  toolMessage_.pressure = 127;
  toolMessage_.stylusWheel = 127;
  toolMessage_.event = new HostToolEvent{};
  toolMessage_.event->time = static_cast<int32_t>(std::time(nullptr));
  for (const char* name : kApplicationNotifiers) applicationNotifiers_.insert(name);
}

PluginData::~PluginData() {
  freeMessageRecord();
  delete toolMessage_.event;  // the last tool message owns its event
  toolMessage_.event = nullptr;
  utils::deleteValues(callbacks_);
  // What other layers made and left here is the plug-in data's to delete.
  utils::deleteValues(notifiers_);
  utils::deleteValues(timers_);
  utils::deleteValues(annotators_);
  blockFreeHolder(toolMessage_.blocks);
}

// --- Dispatch --------------------------------------------------------------------------------

int PluginData::dispatch(const std::string& caller, const std::string& selector, void* record) {
  return dispatch(MessagePair(caller, selector), record);
}

int PluginData::dispatch(const MessagePair& pair, void* record) {
  Level level(*this);
  if (!pair.lasting || currentPair_ != &pair) {
    current_.caller = pair.caller;
    current_.selector = pair.selector;
    currentPair_ = pair.lasting ? &pair : nullptr;
  }
  current_.record = copyRecord(pair, record);
  currentRule_ = current_.record ? pair.rule : nullptr;
  trackView();
  if (pair.tool && record) trackTool(*static_cast<const HostToolMessage*>(record));
  switch (pair.route) {
    case MessagePair::ToAnnotator: return routeAnnotation(record);
    case MessagePair::ToTimer: return routeTimer(record);
    case MessagePair::ToNotifier: return routeNotification(record);
    case MessagePair::ToCallback: break;
  }

  utils::Callback* callback = callbackOf(pair);
  if (!callback) return 1;
  callback->execute();
  // Nested messages have put this message's copy back by now.
  const RecordCopyRule* rule = pair.rule;
  if (record && current_.record && rule && rule->writeBack) rule->writeBack(current_.record, record, pair.selector);
  return 0;
}

// Annotations follow the current view: when its origin or far corner moves, every view's annotations
// are redrawn.
void PluginData::trackView() {
  DocumentState* document = currentDocument();
  DocumentView* view = document ? document->currentView() : nullptr;
  if (!view) return;
  const HostRealRect host = view->hostBoundsInCurrentDocument();
  // Bounds the host answered last time have not moved since.
  if (host.left == lastHostViewBounds_.left && host.top == lastHostViewBounds_.top &&
      host.right == lastHostViewBounds_.right && host.bottom == lastHostViewBounds_.bottom)
    return;
  lastHostViewBounds_ = host;
  const ArtboardRect bounds(host);
  const ArtboardRect& last = lastViewBounds_;
  auto near = [](double a, double b) { return utils::isNearlyEqual(a, b, 0.1); };
  if (near(bounds.origin.x, last.origin.x) && near(bounds.origin.y, last.origin.y) &&
      near(bounds.origin.x + bounds.size.width, last.origin.x + last.size.width) &&
      near(bounds.origin.y + bounds.size.height, last.origin.y + last.size.height))
    return;
  lastViewBounds_ = bounds;
  Annotator::invalidateInAllViews();
}

// Annotations also follow the tool: a change of tool, or a cursor that moved, redraws them.
void PluginData::trackTool(const HostToolMessage& record) {
  const ArtboardPoint cursor(record.cursor);
  if (record.tool != lastTool_) {
    lastTool_ = record.tool;
    Annotator::invalidateInAllViews();
    return;
  }
  if (std::fabs(cursor.x - lastCursor_.x) >= 0.001 || std::fabs(cursor.y - lastCursor_.y) >= 0.001) {
    lastCursor_ = cursor;
    Annotator::invalidateInAllViews();
  }
}

int PluginData::routeAnnotation(void* record) {
  if (!record || !currentDocumentHandle()) return 0;
  const auto& annotation = *static_cast<const HostAnnotatorMessage*>(record);
  if (annotation.draw && annotation.rectCount < 1) return 0;
  Annotator* annotator = nullptr;
  if (!annotators_.get(annotation.annotator, annotator) || !annotator) return 1;
  if (!annotation.draw) {
    Annotator::invalidateInAllViews();
    return 0;
  }
  const AIAnnotatorDrawerSuite* drawing = hostSuite<AIAnnotatorDrawerSuite>();
  if (!annotation.view || !annotation.drawer) return 0;

  // The drawer is current while the annotator draws, however the drawing ends; an annotation drawn
  // from inside another gets the enclosing drawer back afterwards.
  struct CurrentDrawer {
    CurrentDrawer(HostAnnotatorDrawer& slot, HostAnnotatorDrawer drawer) : slot(slot), enclosing(slot) {
      slot = drawer;
    }
    ~CurrentDrawer() { slot = enclosing; }
    HostAnnotatorDrawer& slot;
    const HostAnnotatorDrawer enclosing;
  } current(drawer_, annotation.drawer);
  Annotator::setDrawerFont(0);
  Annotator::setDrawerColor(Color::black());
  if (drawing) QEN_HOST_CALL(drawing, SetLineWidth, annotation.drawer, 1.0);
  annotator->draw();
  if (drawing) QEN_HOST_CALL(drawing, SetLineWidth, annotation.drawer, 1.0);
  return 0;
}

int PluginData::routeTimer(void* record) {
  if (!record) return 0;
  Timer* timer = nullptr;
  if (!timers_.get(static_cast<const HostTimerMessage*>(record)->timer, timer) || !timer || !timer->isActive())
    return 1;
  timer->fire();
  return 0;
}

int PluginData::routeNotification(void* record) {
  if (!record) return 0;
  const auto& message = *static_cast<const HostNotifierMessage*>(record);
  notification_.notifier = message.notifier;
  notification_.type = message.type ? message.type : "";
  notification_.data = nullptr;
  const std::string& type = notification_.type;

  const HostDocumentHandle document = currentDocumentHandle();
  if (!document && !applicationNotifiers_.contains(type)) {
    lastDocument_ = nullptr;
    return 0;
  }
  if (type == kDocumentChangedNotifier) {
    if (lastDocument_ && lastDocument_ == document) return 0;
    lastDocument_ = document;
  }
  if (type == kCurrentLayerNotifier) {
    const HostLayerHandle layer = currentLayerHandle();
    if (!layer || layer == lastLayer_) return 0;
    lastLayer_ = layer;
  }

  Notifier* notifier = nullptr;
  if (!notifiers_.get(message.notifier, notifier) || !notifier) return 1;
  if (!meetsFiringCondition(type)) return 0;
  notifier->fire();
  return 0;
}

// --- Message callbacks -------------------------------------------------------------------------

utils::Callback* PluginData::findCallback(const MessagePair& pair) {
  utils::Callback* callback = nullptr;
  if (!callbacks_.get({pair.caller, pair.selector}, callback)) callback = nullptr;
  if (pair.lasting) {
    callbackPair_ = &pair;
    callback_ = callback;
  }
  return callback;
}

void PluginData::addMessageCallback(const std::string& caller, const std::string& selector, utils::Callback* callback) {
  callbackPair_ = nullptr;
  utils::Callback* previous = nullptr;
  if (callbacks_.get({caller, selector}, previous)) {
    callbacks_.remove({caller, selector});
    if (previous != callback) delete previous;  // the map owns its callbacks
  }
  callbacks_.insert({caller, selector}, callback);
}

utils::Callback* PluginData::removeMessageCallback(const std::string& caller, const std::string& selector,
                                                   utils::Callback*) {
  callbackPair_ = nullptr;
  utils::Callback* removed = nullptr;
  if (!callbacks_.get({caller, selector}, removed)) return nullptr;
  callbacks_.remove({caller, selector});
  return removed;
}

// --- Notifiers ---------------------------------------------------------------------------------

bool PluginData::addNotifier(Notifier* notifier) {
  if (!notifier) return false;
  const std::string type = notifier->type();
  // A displaced notifier of the framework's own stops receiving notifications, so that the document
  // and layer filters only ever see the registered one; one made elsewhere stays its maker's.
  auto retire = [notifier](Notifier* displaced) {
    if (!displaced || displaced == notifier || !isFrameworkNotifierName(displaced->name())) return;
    displaced->deactivate();
    delete displaced;  // the plug-in data owns the framework's own notifiers
  };
  retire(removeNotifierByName(notifier->name()));
  if (!isProtectedNotifierType(type)) retire(removeNotifierByType(type));
  utils::Map<HostNotifierHandle, Notifier*>::iterator ignored;
  return notifiers_.insert(notifier->handle(), notifier, ignored);
}

Notifier* PluginData::removeNotifierByName(const std::string& name) {
  for (auto& entry : notifiers_.items()) {
    Notifier* notifier = entry.second;
    if (!notifier || notifier->name() != name) continue;
    const std::string type = notifier->type();
    if (isProtectedNotifierType(type)) return nullptr;
    notifiers_.remove(entry.first);
    restoreOwnNotifier(type, name);
    return notifier;
  }
  return nullptr;
}

Notifier* PluginData::removeNotifierByType(const std::string& type) {
  if (isProtectedNotifierType(type)) return nullptr;
  Notifier* notifier = findNotifierByType(type);
  if (!notifier) return nullptr;
  const std::string name = notifier->name();
  notifiers_.remove(notifier->handle());
  restoreOwnNotifier(type, name);
  return notifier;
}

Notifier* PluginData::findNotifierByType(const std::string& type) const {
  if (isProtectedNotifierType(type)) return nullptr;
  for (const auto& entry : notifiers_.items())
    if (entry.second && entry.second->type() == type) return entry.second;
  return nullptr;
}

void PluginData::restoreOwnNotifier(const std::string& type, const std::string& leavingName) {
  const std::string ownName = ownNotifierName(type);
  if (ownName.empty() || ownName == leavingName) return;
  auto own = std::make_unique<Notifier>(ownName, type, nullptr);
  if (addNotifier(own.get())) own.release();  // now the plug-in data's
}

// --- Timers ------------------------------------------------------------------------------------

namespace {

// Takes the first object of that name out of a map by host handle and returns it, or null.
template <class Handle, class Object>
Object* removeByName(utils::Map<Handle, Object*>& objects, const std::string& name) {
  for (auto& entry : objects.items()) {
    Object* object = entry.second;
    if (!object || object->name() != name) continue;
    objects.remove(entry.first);
    return object;
  }
  return nullptr;
}

}  // namespace

// A timer of the same name gives way but is not deleted: timers belong to the records that made them.
void PluginData::addTimer(Timer* timer) {
  if (!timer) return;
  removeTimerByName(timer->name());
  timers_.insert(timer->handle(), timer);
}

Timer* PluginData::removeTimerByName(const std::string& name) { return removeByName(timers_, name); }

// --- Annotators --------------------------------------------------------------------------------

void PluginData::addAnnotator(Annotator* annotator) {
  if (!annotator) return;
  removeAnnotatorByName(annotator->name());
  annotators_.insert(annotator->handle(), annotator);
}

Annotator* PluginData::removeAnnotatorByName(const std::string& name) { return removeByName(annotators_, name); }

// --- Record copies -----------------------------------------------------------------------------

void* PluginData::copyMessageRecord(const std::string& caller, const std::string& selector, const void* record) {
  return copyRecord(MessagePair(caller, selector), record);
}

void* PluginData::copyRecord(const MessagePair& pair, const void* record) {
  if (!record || !pair.rule) return nullptr;
  void* copy = pair.rule->copy(record, pair.selector);
  if (pair.tool) {
    const auto& tool = *static_cast<const HostToolMessage*>(record);
    copyToolFields(tool, toolMessage_);
    delete toolMessage_.event;  // the last tool message owns its event
    toolMessage_.event = copyToolEvent(tool, pair.selector);
  }
  return copy;
}

void PluginData::freeMessageRecord() {
  if (!current_.record) return;
  if (currentRule_) currentRule_->free(current_.record, current_.selector);
  current_.record = nullptr;
  currentRule_ = nullptr;
}

void PluginData::writeBackMessageRecord(const std::string& caller, const std::string& selector, void* record) {
  if (!record || !current_.record || caller != current_.caller || selector != current_.selector) return;
  const RecordCopyRule* rule = recordCopyRule(caller, selector);
  if (rule && rule->writeBack) rule->writeBack(current_.record, record, selector);
}

}  // namespace aip
}  // namespace qen
