// The plug-in's message dispatcher: turns each host call the entry point passes on into a typed
// message (or a custom message), refuses a nested message of a type already being dispatched, and
// hands the call to the host-level message handling.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/geometry/aipArtboardRect.h"
#include "core/plugin/Containers.h"
#include "core/plugin/NotifierTypeTable.h"
#include "platform/host/HostTypes.h"

namespace qen {
namespace aip {
struct MessagePair;
class Notifier;
class PluginData;
class Timer;
}  // namespace aip
namespace core {

class Annotator;
class Message;
class Notifier;
class Timer;
class ToolMessage;

// The dispatcher's private record.
struct __IntDispatcherData {
  // The one host subscription of a notifier type and the notifiers attached for it.
  struct __NotifierMonolith {
    __NotifierMonolith() = default;
    virtual ~__NotifierMonolith();
    __NotifierMonolith(const __NotifierMonolith&) = delete;
    __NotifierMonolith& operator=(const __NotifierMonolith&) = delete;

    // The host notifier's callback: runs the callback of each enabled attached notifier with its
    // own notify message as the current message (NotifierFanOut.cpp).
    void fanOut();

    std::unique_ptr<aip::Notifier> hostNotifier;
    // The type's vector in `notifiers`, not owned.
    utils::Vector<Notifier*>* notifiers = nullptr;
  };

  // What the artboard polling last saw of one artboard.
  struct __ArtboardStats {
    __ArtboardStats() = default;
    virtual ~__ArtboardStats() = default;
    __ArtboardStats(const __ArtboardStats&) = default;
    __ArtboardStats& operator=(const __ArtboardStats&) = default;

    int32_t index = -1;
    aip::ArtboardRect bounds;
    aip::ArtboardPoint rulerOrigin;
    std::string name;
  };

  __IntDispatcherData();
  // Withdraws the timers and notifiers from the host-level plug-in data and deletes them.
  virtual ~__IntDispatcherData();
  __IntDispatcherData(const __IntDispatcherData&) = delete;
  __IntDispatcherData& operator=(const __IntDispatcherData&) = delete;

  // Artboard polling (ArtboardPolling.cpp). An attached artboard notifier type is polled, making
  // the polling timer on first need and activating it; the last detach of a type stops polling it
  // and, when no type is left, deactivates the timer. The timer's callback is pollArtboards.
  void pollArtboardType(NotifierType type, aip::PluginData& host);
  void unpollArtboardType(NotifierType type);
  void pollArtboards();
  // Withdraws the polling timer from the host-level plug-in data (when there is one) and forgets
  // the snapshot.
  void endArtboardPolling(aip::PluginData* host);

  // The polling timer, null until an artboard type is first polled; the document and active
  // artboard index last seen; the snapshot by artboard index; the polled types.
  aip::Timer* artboardTimer = nullptr;
  HostDocumentHandle artboardDocument = nullptr;
  int32_t activeArtboardIndex = 0;
  utils::Map<int32_t, __ArtboardStats> artboardStats;
  utils::Set<NotifierType> artboardNotifierTypes;

  // Per notifier type, owned copies of the attached notifiers in attach order.
  utils::Map<NotifierType, utils::Vector<Notifier*>*> notifiers;
  utils::Map<NotifierType, __NotifierMonolith*> notifierMonoliths;
  // Owned copies of the framework annotators by name.
  utils::Map<std::string, Annotator*> annotators;
  // The most recent tool message.
  std::unique_ptr<ToolMessage> lastToolMessage;
  // Owned copies of the framework timers by name.
  utils::Map<std::string, Timer*> timers;
  // The message of the latest dispatch, null before any. The dispatch that builds a message owns it
  // while it runs, so a nested dispatch that replaces it never pulls it from under the enclosing one;
  // a message still current when its dispatch is over is kept in `keptMessage` until it is replaced.
  // A pending notify message is made current without being kept.
  Message* currentMessage = nullptr;
  std::unique_ptr<Message> keptMessage;
};

class Dispatcher {
 public:
  // Results: 0 taken (also when the dispatcher is not ready), 10 nothing registered took it,
  // 20 unsupported code or no record, 30 refused because a message of the same type (for
  // notifications, the same notifier type) is being dispatched.
  enum Result : int32_t { Taken = 0, NotTaken = 10, Unsupported = 20, Refused = 30 };

  Dispatcher();
  ~Dispatcher();
  Dispatcher(const Dispatcher&) = delete;
  Dispatcher& operator=(const Dispatcher&) = delete;

  int32_t dispatchMessage(int32_t type, void* record);
  // A pair without a message type; the record may be null. Nests inside any dispatch.
  int32_t dispatchCustomMessage(const std::string& caller, const std::string& selector, void* record);
  int32_t dispatchCustomMessage(const aip::MessagePair& pair, void* record);

  // The message of the latest dispatch, kept until the next outermost dispatch; null before any.
  Message* currentMessage() const;
  ToolMessage* lastToolMessage() const;

  // Notifiers and framework timers (NotifierFanOut.cpp). The dispatcher keeps copies of what it is
  // given. One host subscription serves all notifiers of a type: the first attach makes it and the
  // detach of the last one ends it. `removeNotifier` is false when nothing was ever attached for
  // the type (or the dispatcher is not ready). A timer whose name is registered already, an empty
  // timer, and any timer once shut-down has begun are not taken.
  void addNotifier(const Notifier* notifier);
  bool removeNotifier(const Notifier* notifier);
  void addTimer(const Timer* timer);
  // Keeps a copy of the annotator and lets its implementation receive the host's annotation
  // messages (Annotator.cpp). An empty annotator and one whose name is registered already are not
  // taken; nor is any once the host layer's shut-down has begun.
  void addAnnotator(const Annotator* annotator);

  std::unique_ptr<__IntDispatcherData> data;
};

}  // namespace core
}  // namespace qen
