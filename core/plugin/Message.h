// Message objects: the framework's typed view of one host call. Each keeps its message type code and
// the host's record and, for some families, the record's fields decoded into framework values. A
// message is valid when its code belongs to its family and it has a record (the file format family
// also needs a file format handle, the custom message needs only its code); an invalid message
// reports type 0 and no record.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/art/DocumentView.h"
#include "core/art/FileFormat.h"
#include "core/geometry/Angle.h"
#include "core/geometry/ArtboardPoint.h"
#include "core/geometry/Rect.h"
#include "core/geometry/RecycledBlocks.h"
#include "core/plugin/Annotator.h"
#include "core/plugin/Containers.h"
#include "core/plugin/MenuItem.h"
#include "core/plugin/MessageTypeTable.h"
#include "core/plugin/Notification.h"
#include "core/plugin/Notifier.h"
#include "core/plugin/NotifierTypeTable.h"
#include "core/plugin/Timer.h"
#include "core/plugin/Tool.h"
#include "platform/host/HostMessagePairs.h"
#include "platform/host/HostMessages.h"
#include "qen_plat/Sources/qenplatSystem.h"

namespace qen {
namespace core {

// The payload every message family derives its own from.
struct __IntMsgData : aip::RecycledObject {
  explicit __IntMsgData(int32_t type) : type(type) {}
  virtual ~__IntMsgData() = default;

  bool valid = false;
  int32_t type;
  void* record = nullptr;
};

class Message : public aip::RecycledObject {
 public:
  virtual ~Message();
  Message(const Message&) = delete;
  Message& operator=(const Message&) = delete;

  // The message type code; 0 when the message is not valid.
  virtual MessageType type() const { return isValid() ? static_cast<MessageType>(payload->type) : NoMessageType; }
  // The host's record; null when the message is not valid, and once the dispatch that gave it is over.
  virtual void* hostRecord() const;
  // Forgets the host's record, whose call has returned; what the message decoded stays.
  void forgetHostRecord() {
    if (payload) payload->record = nullptr;
  }

 protected:
  // Takes the payload, stores the record in it and marks it valid when `valid` holds.
  Message(__IntMsgData* payload, void* record, bool valid);
  // Gives the payload another code and record, as the constructor would.
  void renew(int32_t type, void* record, bool valid);

  template <class Data>
  Data& data() const {
    return *static_cast<Data*>(payload.get());
  }
  bool isValid() const { return payload && payload->valid; }

 private:
  std::unique_ptr<__IntMsgData> payload;
};

// X(class, payload, family): the families whose record is kept but not decoded, with their codes
// (HostMessagePairs.h).
#define QEN_RECORD_MESSAGES(X) \
  X(ActionMessage, __IntActionMsgData, kHostActionMessages) \
  X(ClipboardMessage, __IntClipboardMsgData, kHostClipboardMessages) \
  X(FilterMessage, __IntFilterMsgData, kHostFilterMessages) \
  X(LayerListMessage, __IntLayerListMsgData, kHostLayerListMessages) \
  X(ObjectSetMessage, __IntObjectSetMsgData, kHostObjectSetMessages) \
  X(PreferencesMessage, __IntPrefsMsgData, kHostPreferencesMessages) \
  X(ToolboxMessage, __IntToolboxMsgData, kHostToolboxMessages) \
  X(TransformAgainMessage, __IntTransformAgainMsgData, kHostTransformAgainMessages) \
  X(WorkspaceMessage, __IntWorkspaceMsgData, kHostWorkspaceMessages) \
  X(PluginMessage, __IntPluginMsgData, kHostPluginMessages) \
  X(AdapterMessage, __IntAdapterMsgData, kHostAdapterMessages) \
  X(PropertiesMessage, __IntPropsMsgData, kHostPropertiesMessages)

#define QEN_DECLARE_RECORD_MESSAGE(Class, Data, family) \
  struct Data : __IntMsgData { \
    using __IntMsgData::__IntMsgData; \
  }; \
  class Class : public Message { \
   public: \
    Class(int32_t type, void* record); \
    /* The message as built anew for the code and record. */ \
    void renew(int32_t type, void* record); \
  };
QEN_RECORD_MESSAGES(QEN_DECLARE_RECORD_MESSAGE)
#undef QEN_DECLARE_RECORD_MESSAGE

// Live effects: one class per selector over one payload.
struct __IntLiveEffectMsgData : __IntMsgData {
  using __IntMsgData::__IntMsgData;
};

class LiveEffectMessage : public Message {
 public:
  // Valid for the family's codes.
  LiveEffectMessage(int32_t type, void* record);

 protected:
  // Valid for `code` alone.
  LiveEffectMessage(int32_t type, void* record, int32_t code);
};

// X(class, code)
#define QEN_LIVE_EFFECT_MESSAGES(X) \
  X(LiveEffectEditParamsMessage, 170) \
  X(LiveEffectGoMessage, 180) \
  X(LiveEffectInterpolateMessage, 190) \
  X(LiveEffectInputMessage, 200) \
  X(LiveEffectConvertColorSpaceMessage, 210) \
  X(LiveEffectScaleParamsMessage, 220) \
  X(LiveEffectMergeMessage, 230) \
  X(LiveEffectGetSVGFilterMessage, 240) \
  X(LiveEffectAdjustColorsMessage, 250) \
  X(LiveEffectIsCompatibleMessage, 260)

#define QEN_DECLARE_LIVE_EFFECT_MESSAGE(Class, code) \
  class Class : public LiveEffectMessage { \
   public: \
    Class(int32_t type, void* record) : LiveEffectMessage(type, record, code) {} \
  };
QEN_LIVE_EFFECT_MESSAGES(QEN_DECLARE_LIVE_EFFECT_MESSAGE)
#undef QEN_DECLARE_LIVE_EFFECT_MESSAGE

struct __IntAnnotatorMsgData : __IntMsgData {
  using __IntMsgData::__IntMsgData;
  Annotator annotator;
  HostAnnotatorDrawer drawer = nullptr;
  DocumentView view;
  bool firstFlag = false;
  bool secondFlag = false;
  utils::Vector<Rect> updateRects;
};

class AnnotatorMessage : public Message {
 public:
  AnnotatorMessage(const Annotator* annotator, int32_t type, void* record);

  // The framework annotator the message is for; empty when the message is not valid.
  const Annotator& annotator() const;
  HostAnnotatorDrawer drawer() const;
  // The view to draw in.
  const DocumentView& view() const;
  bool firstFlag() const;
  bool secondFlag() const;
  // The rectangles to draw, in the host's order; origin (left, top), size (right - left, bottom - top).
  const utils::Vector<Rect>& updateRects() const;
};

struct __IntFileFormatMsgData : __IntMsgData {
  using __IntMsgData::__IntMsgData;
  // Empty unless the message is valid.
  FileFormat fileFormat;
};

class FileFormatMessage : public Message {
 public:
  FileFormatMessage(int32_t type, void* record);
  // The format the message concerns, made from the record's handle.
  const FileFormat& fileFormat() const;
};

struct __IntMenuMsgData : __IntMsgData {
  using __IntMsgData::__IntMsgData;
  MenuItem menuItem;
};

// The framework objects a message is built for are shared with it: the message holds a handle on
// the same record.
class MenuMessage : public Message {
 public:
  MenuMessage(const MenuItem* item, int32_t type, void* record);
  // The item the message is about; null when the message is not valid.
  MenuItem* menuItem() const;
};

struct __IntNotifyMsgData : __IntMsgData {
  using __IntMsgData::__IntMsgData;
  ~__IntNotifyMsgData() override;
  Notifier notifier;
  // The decoded notification data of the notifier types that carry some; null for the others.
  std::unique_ptr<Notification> notification;
};

// One attached notifier's view of a notification.
class NotifyMessage : public Message {
 public:
  NotifyMessage(const Notifier* notifier, int32_t type, void* record);
  const Notifier& notifier() const;
  // By the notifier's type: an ArtObjectsChangedNotification (11) or ArtSymbolSetChangedNotification
  // (80) decoded from the record's notification data; null for the other types.
  const Notification* notification() const;
};

struct __IntPluginGroupMsgData : __IntMsgData {
  using __IntMsgData::__IntMsgData;
  HostArtHandle art = nullptr;
};

class CustomArtMessage : public Message {
 public:
  CustomArtMessage(int32_t type, void* record);
  // The record's art; null for codes 440 and 490, which carry none.
  HostArtHandle art() const;
};

struct __IntTimerMsgData : __IntMsgData {
  using __IntMsgData::__IntMsgData;
  Timer timer;
};

class TimerMessage : public Message {
 public:
  TimerMessage(const Timer* timer, int32_t type, void* record);
  const Timer& timer() const;
};

struct __IntToolMsgData : __IntMsgData {
  using __IntMsgData::__IntMsgData;
  Tool tool;
  HostToolHandle toolHandle = nullptr;
  ArtboardPoint cursor;
  double pressure = 0.5;
  double stylusWheel = 0.5;
  Angle tilt;
  Angle bearing;
  Angle rotation;
  uint32_t modifierKeys = 0;
};

class ToolMessage : public Message {
 public:
  ToolMessage(const Tool* tool, int32_t type, void* record);

  // The framework tool the message is for; empty unless the host tool has one.
  const Tool& tool() const;
  // The record's host tool; null when the message is not valid.
  HostToolHandle toolHandle() const;
  // The host's cursor with y pointing down.
  ArtboardPoint cursor() const;
  // 0 to 1; the host's neutral 127 reads as exactly 0.5.
  double pressure() const;
  double stylusWheel() const;
  Angle tilt() const;
  Angle bearing() const;
  Angle rotation() const;
  // ModifierKey flags.
  uint32_t modifierKeys() const;
};

struct __IntCustomMsgData : __IntMsgData {
  using __IntMsgData::__IntMsgData;
  std::string caller;
  std::string selector;
};

// A host call whose pair has no message type; its record may be null.
class CustomMessage : public Message {
 public:
  CustomMessage(const std::string& caller, const std::string& selector, int32_t type, void* record);
  std::string caller() const;
  std::string selector() const;
};

}  // namespace core
}  // namespace qen
