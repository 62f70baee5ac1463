/*
 * Wraps each host message record in a message object whose payload is a type-specific data block
 * made by the constructor. The base constructor stores the record and marks the message valid only
 * when the record is non-null and the subclass's type check passes. Each subclass decodes the host
 * record into its block only when the message is valid, so on invalid messages the accessors read
 * the block's defaults. renew lets the record-only messages point the same payload at a new type
 * and record.
 */
#include "core/plugin/Message.h"

#include "core/geometry/aipArtboardPoint.h"
#include "core/host/SuitePointers.h"

namespace qen {
namespace core {

namespace {

// The host's 0-255 reading; its neutral 127 is taken as exactly one half.
double unitReading(int16_t value) { return value == 127 ? 0.5 : value / 255.0; }

// A zero reading gives a default Angle, and any other value gives an angle in degrees.
Angle degrees(int16_t value) { return value == 0 ? Angle() : Angle(value, kDegrees); }

// Only shift, option and control are translated; other host modifier bits are dropped, and a null
// event gives no keys.
uint32_t modifierFlags(const HostToolEvent* event) {
  if (!event) return 0;
  uint32_t keys = 0;
  if (event->modifiers & kHostToolShiftKey) keys |= ShiftModifierKey;
  if (event->modifiers & kHostToolOptionKey) keys |= OptionModifierKey;
  if (event->modifiers & kHostToolControlKey) keys |= ControlModifierKey;
  return keys;
}

// The notifier types whose notifications carry data the framework decodes.
const int32_t kArtObjectsChangedNotifier = ArtObjectsChangedNotifierType;
const int32_t kArtSymbolSetChangedNotifier = 80;

// This reinterprets the untyped host record; each caller checks validity, or the record itself,
// before calling, so it is never null here.
template <class Record>
const Record& recordOf(void* record) {
  return *static_cast<const Record*>(record);
}

}  // namespace

// A null record makes the message invalid whatever `valid` says.
Message::Message(__IntMsgData* payload, void* record, bool valid) : payload(payload) {
  payload->record = record;
  payload->valid = valid && record;
}

// Only type, record and validity change; fields a subclass decoded earlier keep their old values.
void Message::renew(int32_t type, void* record, bool valid) {
  payload->type = type;
  payload->record = record;
  payload->valid = valid && record;
}

Message::~Message() = default;

void* Message::hostRecord() const { return isValid() ? payload->record : nullptr; }

// Each record-only message checks its type against its own family set, both when it is built and
// on renew.
#define QEN_DEFINE_RECORD_MESSAGE(Class, Data, family) \
  Class::Class(int32_t type, void* record) : Message(new Data(type), record, family.contains(type)) {} \
  void Class::renew(int32_t type, void* record) { Message::renew(type, record, family.contains(type)); }
QEN_RECORD_MESSAGES(QEN_DEFINE_RECORD_MESSAGE)
#undef QEN_DEFINE_RECORD_MESSAGE

LiveEffectMessage::LiveEffectMessage(int32_t type, void* record)
    : Message(new __IntLiveEffectMsgData(type), record, kHostLiveEffectMessages.contains(type)) {}

// This form is valid only for the single code passed in, not for the whole live-effect family.
LiveEffectMessage::LiveEffectMessage(int32_t type, void* record, int32_t code)
    : Message(new __IntLiveEffectMsgData(type), record, type == code) {}

AnnotatorMessage::AnnotatorMessage(const Annotator* annotator, int32_t type, void* record)
    : Message(new __IntAnnotatorMsgData(type), record, kHostAnnotatorMessages.contains(type)) {
  if (!isValid()) return;
  const HostAnnotatorMessage& host = recordOf<HostAnnotatorMessage>(record);
  __IntAnnotatorMsgData& decoded = data<__IntAnnotatorMsgData>();
  // A null annotator or drawer leaves the data's default in place.
  if (annotator) decoded.annotator = *annotator;
  decoded.firstFlag = host.firstFlag != 0;
  decoded.secondFlag = host.secondFlag != 0;
  decoded.view = makeDocumentView(host.view);
  if (host.drawer) decoded.drawer = host.drawer;
  // Host rects give edges; each becomes origin plus size, so left 10, top 20, right 50, bottom 80
  // gives width 40 and height 60. A null list gives no rects.
  for (int32_t i = 0; host.updateRects && i < host.rectCount; ++i) {
    const HostRealRect& r = host.updateRects[i];
    decoded.updateRects.pushBack(Rect(r.left, r.top, r.right - r.left, r.bottom - r.top));
  }
}

const Annotator& AnnotatorMessage::annotator() const { return data<__IntAnnotatorMsgData>().annotator; }
HostAnnotatorDrawer AnnotatorMessage::drawer() const { return data<__IntAnnotatorMsgData>().drawer; }
const DocumentView& AnnotatorMessage::view() const { return data<__IntAnnotatorMsgData>().view; }
bool AnnotatorMessage::firstFlag() const { return data<__IntAnnotatorMsgData>().firstFlag; }
bool AnnotatorMessage::secondFlag() const { return data<__IntAnnotatorMsgData>().secondFlag; }
const utils::Vector<Rect>& AnnotatorMessage::updateRects() const { return data<__IntAnnotatorMsgData>().updateRects; }

namespace {
// File format messages make sure the artboard range suite is held before anything else.
int32_t acquireArtboardRangeSuite(int32_t type) {
  // Called from the member initializer, so the suite is fetched before the payload is built.
  aip::hostSuite<AIArtboardRangeSuite>();
  return type;
}
bool isFileFormatCode(int32_t type) { return type == 81 || kHostFileFormatMessages.contains(type); }
}  // namespace

FileFormatMessage::FileFormatMessage(int32_t type, void* record)
    : Message(new __IntFileFormatMsgData(acquireArtboardRangeSuite(type)), record,
              isFileFormatCode(type) && record && recordOf<HostFileFormatMessage>(record).fileFormat) {
  if (isValid())
    data<__IntFileFormatMsgData>().fileFormat = FileFormat(recordOf<HostFileFormatMessage>(record).fileFormat);
}

const FileFormat& FileFormatMessage::fileFormat() const { return data<__IntFileFormatMsgData>().fileFormat; }

MenuMessage::MenuMessage(const MenuItem* item, int32_t type, void* record)
    : Message(new __IntMenuMsgData(type), record, kHostMenuMessages.contains(type)) {
  // The copy shares the item's registered record, so the callback stored for that item can be
  // reached from the message.
  if (isValid() && item) data<__IntMenuMsgData>().menuItem = *item;
}

// An invalid message gives null rather than an empty handle.
MenuItem* MenuMessage::menuItem() const { return isValid() ? &data<__IntMenuMsgData>().menuItem : nullptr; }

__IntNotifyMsgData::~__IntNotifyMsgData() = default;

NotifyMessage::NotifyMessage(const Notifier* notifier, int32_t type, void* record)
    : Message(new __IntNotifyMsgData(type), record, type == NotifyMessageType) {
  if (!isValid() || !notifier) return;
  __IntNotifyMsgData& decoded = data<__IntNotifyMsgData>();
  decoded.notifier = *notifier;
  void* hostData = recordOf<HostNotifierMessage>(record).notifyData;
  // Only these two notifier types get a decoded notification; every other type, an invalid message
  // or a null notifier leaves it null.
  switch (static_cast<int32_t>(decoded.notifier.type())) {
    case kArtObjectsChangedNotifier:
      decoded.notification.reset(new ArtObjectsChangedNotification(kArtObjectsChangedNotifier, hostData));
      break;
    case kArtSymbolSetChangedNotifier:
      decoded.notification.reset(new ArtSymbolSetChangedNotification(kArtSymbolSetChangedNotifier, hostData));
      break;
    default: break;
  }
}

const Notifier& NotifyMessage::notifier() const { return data<__IntNotifyMsgData>().notifier; }
const Notification* NotifyMessage::notification() const { return data<__IntNotifyMsgData>().notification.get(); }

CustomArtMessage::CustomArtMessage(int32_t type, void* record)
    : Message(new __IntPluginGroupMsgData(type), record, kHostPluginGroupMessages.contains(type)) {
  // "Disallow Art Type" (440) and "Show Contents" (490) carry no art.
  if (isValid() && type != 440 && type != 490)
    data<__IntPluginGroupMsgData>().art = recordOf<HostPluginGroupMessage>(record).art;
}

HostArtHandle CustomArtMessage::art() const { return data<__IntPluginGroupMsgData>().art; }

TimerMessage::TimerMessage(const Timer* timer, int32_t type, void* record)
    : Message(new __IntTimerMsgData(type), record, type == TimerGoMessageType) {
  if (isValid() && timer) data<__IntTimerMsgData>().timer = *timer;
}

const Timer& TimerMessage::timer() const { return data<__IntTimerMsgData>().timer; }

ToolMessage::ToolMessage(const Tool* tool, int32_t type, void* record)
    : Message(new __IntToolMsgData(type), record, kHostToolMessages.contains(type)) {
  if (!isValid()) return;
  const HostToolMessage& host = recordOf<HostToolMessage>(record);
  __IntToolMsgData& decoded = data<__IntToolMsgData>();
  if (tool) decoded.tool = *tool;
  decoded.toolHandle = host.tool;
  // The host cursor is converted through the host-side point type into the public one.
  decoded.cursor = ArtboardPoint(aip::ArtboardPoint(host.cursor));
  decoded.pressure = unitReading(host.pressure);
  decoded.stylusWheel = unitReading(host.stylusWheel);
  decoded.tilt = degrees(host.tilt);
  decoded.bearing = degrees(host.bearing);
  decoded.rotation = degrees(host.rotation);
  decoded.modifierKeys = modifierFlags(host.event);
}

const Tool& ToolMessage::tool() const { return data<__IntToolMsgData>().tool; }
HostToolHandle ToolMessage::toolHandle() const { return data<__IntToolMsgData>().toolHandle; }
ArtboardPoint ToolMessage::cursor() const { return data<__IntToolMsgData>().cursor; }
double ToolMessage::pressure() const { return data<__IntToolMsgData>().pressure; }
double ToolMessage::stylusWheel() const { return data<__IntToolMsgData>().stylusWheel; }
Angle ToolMessage::tilt() const { return data<__IntToolMsgData>().tilt; }
Angle ToolMessage::bearing() const { return data<__IntToolMsgData>().bearing; }
Angle ToolMessage::rotation() const { return data<__IntToolMsgData>().rotation; }
uint32_t ToolMessage::modifierKeys() const { return data<__IntToolMsgData>().modifierKeys; }

CustomMessage::CustomMessage(const std::string& caller, const std::string& selector, int32_t type, void* record)
    : Message(new __IntCustomMsgData(type), record, false) {
  if (type != CustomMessageType) return;
  __IntCustomMsgData& decoded = data<__IntCustomMsgData>();
  decoded.valid = true;
  decoded.caller = caller;
  decoded.selector = selector;
}

std::string CustomMessage::caller() const { return data<__IntCustomMsgData>().caller; }
std::string CustomMessage::selector() const { return data<__IntCustomMsgData>().selector; }

}  // namespace core
}  // namespace qen
