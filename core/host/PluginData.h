// The plug-in's host-level message state: the current message with the framework's copy of its host
// record, the callbacks registered per (caller, selector), the host objects that receive messages by
// their host handle, and the host state followed from message to message.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/geometry/aipArtboardRect.h"
#include "core/host/MessagePair.h"
#include "core/plugin/Callback.h"
#include "core/plugin/Containers.h"
#include "platform/host/HostMessages.h"
#include "platform/host/HostTypes.h"

namespace qen {
namespace aip {

class Notifier;
class Timer;
class Annotator;
struct RecordCopyRule;

// The message being handled: its caller and selector and the framework-owned copy of the host's
// record (null when the caller has no copy rule).
struct Message {
  virtual ~Message() = default;
  std::string caller;
  std::string selector;
  void* record = nullptr;
};

// The notification being routed.
struct NotifyData {
  virtual ~NotifyData() = default;
  HostNotifierHandle notifier = nullptr;
  std::string type;
  void* data = nullptr;
};

class PluginData {
 public:
  // The plug-in reference and the basic suite fill the header of the last tool message.
  PluginData(HostPluginRef pluginRef, const SPBasicSuite* basic);
  ~PluginData();
  PluginData(const PluginData&) = delete;
  PluginData& operator=(const PluginData&) = delete;

  // Hands one host message to what is registered for it: 0 when something took it, 1 when nothing
  // did. A message sent while another is being handled becomes the current message for its own
  // duration; the enclosing one is current again afterwards.
  int dispatch(const std::string& caller, const std::string& selector, void* record);
  int dispatch(const MessagePair& pair, void* record);

  // Takes ownership; an earlier callback of the pair is deleted, unless it is this one.
  void addMessageCallback(const std::string& caller, const std::string& selector, utils::Callback* callback);
  // The removed callback, now the caller's, or null. The third argument is not used.
  utils::Callback* removeMessageCallback(const std::string& caller, const std::string& selector,
                                         utils::Callback* callback);

  // Host objects by handle. Objects are owned by the layer that made them; whatever is still here
  // when the plug-in data goes is deleted with it. `remove…` only takes the object out.
  bool addNotifier(Notifier* notifier);
  Notifier* removeNotifierByName(const std::string& name);
  Notifier* removeNotifierByType(const std::string& type);
  Notifier* findNotifierByType(const std::string& type) const;
  void addTimer(Timer* timer);
  Timer* removeTimerByName(const std::string& name);
  // An annotator of the same name gives way (it is not deleted); null does nothing.
  void addAnnotator(Annotator* annotator);
  Annotator* removeAnnotatorByName(const std::string& name);

  const Message& currentMessage() const { return current_; }
  const NotifyData& currentNotification() const { return notification_; }
  // The last "AI Tool" message, with its own copy of the event.
  const HostToolMessage& toolMessage() const { return toolMessage_; }
  // The drawer of the annotation being drawn; null at all other times.
  HostAnnotatorDrawer currentDrawer() const { return drawer_; }

  // The framework's copy of a host record by its caller and selector; null when there is no rule
  // or no record. "AI Tool" copies also refresh the last tool message.
  void* copyMessageRecord(const std::string& caller, const std::string& selector, const void* record);
  // Frees the current copy with the rule that made it.
  void freeMessageRecord();
  // Writes the current copy back into the host's record, when the pair is still the current one.
  void writeBackMessageRecord(const std::string& caller, const std::string& selector, void* record);

 private:
  class Level;

  int routeAnnotation(void* record);
  void trackView();
  int routeTimer(void* record);
  int routeNotification(void* record);
  void trackTool(const HostToolMessage& record);
  void restoreOwnNotifier(const std::string& type, const std::string& leavingName);
  // The pair's callback, remembered for the last lasting pair asked for until the callbacks change.
  utils::Callback* callbackOf(const MessagePair& pair) {
    return pair.lasting && callbackPair_ == &pair ? callback_ : findCallback(pair);
  }
  utils::Callback* findCallback(const MessagePair& pair);
  void* copyRecord(const MessagePair& pair, const void* record);

  utils::Map<std::pair<std::string, std::string>, utils::Callback*> callbacks_;
  utils::Map<HostNotifierHandle, Notifier*> notifiers_;
  utils::Map<HostTimerHandle, Timer*> timers_;
  utils::Map<HostAnnotatorHandle, Annotator*> annotators_;
  Message current_;
  // The rule that made the current copy, which frees it.
  const RecordCopyRule* currentRule_ = nullptr;
  NotifyData notification_;
  HostToolMessage toolMessage_{};
  HostAnnotatorDrawer drawer_ = nullptr;
  utils::Set<std::string> applicationNotifiers_;
  HostDocumentHandle lastDocument_ = nullptr;
  HostLayerHandle lastLayer_ = nullptr;
  ArtboardRect lastViewBounds_;
  // The view bounds the host last answered, scaled: the same answer again cannot have moved.
  HostRealRect lastHostViewBounds_{0.0, 0.0, 0.0, 0.0};
  HostToolHandle lastTool_ = nullptr;
  ArtboardPoint lastCursor_;
  // Nesting depth of dispatch, and the messages of the enclosing dispatches set aside, by depth.
  size_t depth_ = 0;
  struct Enclosing {
    Message message;
    const RecordCopyRule* rule = nullptr;
    const MessagePair* pair = nullptr;
  };
  std::vector<Enclosing> enclosing_;
  // The lasting pair whose caller and selector the current message holds, if known.
  const MessagePair* currentPair_ = nullptr;
  const MessagePair* callbackPair_ = nullptr;
  utils::Callback* callback_ = nullptr;
};

}  // namespace aip
}  // namespace qen
