#include "core/plugin/Dispatcher.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "core/host/PluginData.h"
#include "core/host/aipNotifier.h"
#include "core/host/aipTimer.h"
#include "core/plugin/Annotator.h"
#include "core/plugin/CallbackRun.h"
#include "core/plugin/CoreGlobalsReach.h"
#include "core/plugin/HandleFactories.h"
#include "core/plugin/IntCoreGlobals.h"
#include "core/plugin/IntPluginSubclass.h"
#include "core/plugin/Message.h"
#include "core/plugin/MessageTypeTable.h"
#include "core/plugin/NotifierTypeTable.h"
#include "core/plugin/OwningContainers.h"
#include "core/plugin/Plugin.h"

namespace qen {
namespace core {

namespace {

template <class Class>
Message* make(const __IntDispatcherData&, int32_t type, void* record) {
  return new Class(type, record);
}

Message* makeMenuMessage(const __IntDispatcherData&, int32_t type, void* record) {
  const MenuItem item = makeMenuItem(static_cast<const HostMenuMessage*>(record)->menuItem);
  return new MenuMessage(&item, type, record);
}

// Only for a framework timer of the record's host timer.
Message* makeTimerMessage(const __IntDispatcherData& data, int32_t type, void* record) {
  const HostTimerHandle handle = static_cast<const HostTimerMessage*>(record)->timer;
  for (const auto& entry : data.timers.items())
    if (entry.second && entry.second->hostHandle() == handle) return new TimerMessage(entry.second, type, record);
  return nullptr;
}

// Only for a framework annotator of the record's host annotator, the first in name order.
Message* makeAnnotatorMessage(const __IntDispatcherData& data, int32_t type, void* record) {
  const HostAnnotatorHandle handle = static_cast<const HostAnnotatorMessage*>(record)->annotator;
  for (const auto& entry : data.annotators.items())
    if (entry.second && entry.second->hostHandle() == handle) return new AnnotatorMessage(entry.second, type, record);
  return nullptr;
}

// With the framework tool of the record's host tool (empty unless one is registered).
Message* makeToolMessage(const __IntDispatcherData&, int32_t type, void* record) {
  const Tool tool = makeTool(static_cast<const HostToolMessage*>(record)->tool);
  return new ToolMessage(&tool, type, record);
}

// Makes a kept record message of the family over again for another code and record.
template <class Class>
Message* renew(Message& kept, int32_t type, void* record) {
  static_cast<Class&>(kept).renew(type, record);
  return &kept;
}

// The message class of each run of codes; a builder may build nothing, leaving the current message
// as it is. Families whose messages hold nothing but their code and record may renew a kept message
// of theirs instead of building one.
struct Family {
  HostMessageFamily codes;
  Message* (*build)(const __IntDispatcherData& data, int32_t type, void* record);
  Message* (*renew)(Message& kept, int32_t type, void* record);
};

const Family kFamilies[] = {
    {kHostActionMessages, &make<ActionMessage>, &renew<ActionMessage>},
    {kHostAnnotatorMessages, &makeAnnotatorMessage, nullptr},
    {kHostClipboardMessages, &make<ClipboardMessage>, &renew<ClipboardMessage>},
    {kHostFileFormatMessages, &make<FileFormatMessage>, nullptr},
    {kHostFilterMessages, &make<FilterMessage>, &renew<FilterMessage>},
    {kHostLayerListMessages, &make<LayerListMessage>, &renew<LayerListMessage>},
#define QEN_LIVE_EFFECT_FAMILY(Class, code) {{code, code}, &make<Class>, nullptr},
    QEN_LIVE_EFFECT_MESSAGES(QEN_LIVE_EFFECT_FAMILY)
#undef QEN_LIVE_EFFECT_FAMILY
        {kHostMenuMessages, &makeMenuMessage, nullptr},
    {kHostObjectSetMessages, &make<ObjectSetMessage>, &renew<ObjectSetMessage>},
    {kHostPluginGroupMessages, &make<CustomArtMessage>, nullptr},
    {kHostPreferencesMessages, &make<PreferencesMessage>, &renew<PreferencesMessage>},
    {kHostTimerMessages, &makeTimerMessage, nullptr},
    {kHostToolMessages, &makeToolMessage, nullptr},
    {kHostToolboxMessages, &make<ToolboxMessage>, &renew<ToolboxMessage>},
    {kHostTransformAgainMessages, &make<TransformAgainMessage>, &renew<TransformAgainMessage>},
    {kHostWorkspaceMessages, &make<WorkspaceMessage>, &renew<WorkspaceMessage>},
    {kHostPluginMessages, &make<PluginMessage>, &renew<PluginMessage>},
    {kHostAdapterMessages, &make<AdapterMessage>, &renew<AdapterMessage>},
    {kHostPropertiesMessages, &make<PropertiesMessage>, &renew<PropertiesMessage>},
};

// Families are in code order.
const Family* familyOf(int32_t type) {
  const Family* end = kFamilies + sizeof(kFamilies) / sizeof(kFamilies[0]);
  const Family* next = std::upper_bound(kFamilies, end, type,
                                        [](int32_t code, const Family& family) { return code < family.codes.first; });
  if (next == kFamilies) return nullptr;
  const Family* family = next - 1;
  return type <= family->codes.last ? family : nullptr;
}

// What a dispatch needs of a message type: its pair and the family of its message class (none for
// notifications), found once for each type.
struct TypeFacts {
  const MessageTypeNames* names = nullptr;
  const Family* family = nullptr;
};

const TypeFacts* typeFactsOf(int32_t type) {
  static const std::array<TypeFacts, kMessageTypeCount> kFacts = [] {
    std::array<TypeFacts, kMessageTypeCount> facts{};
    for (int32_t code = 0; code <= kHostPropertiesMessages.last; ++code) {
      const int index = messageTypeIndex(code);
      if (index >= 0) facts[static_cast<size_t>(index)] = TypeFacts{messageTypeNames(code), familyOf(code)};
    }
    return facts;
  }();
  const int index = messageTypeIndex(type);
  return index < 0 ? nullptr : &kFacts[static_cast<size_t>(index)];
}

bool isToolMessage(int32_t type) { return kHostToolMessages.contains(type); }

aip::PluginData* hostPluginData() {
  Plugin* plugin = Plugin::instance();
  __IntPluginSubclass* layer = plugin && plugin->data ? plugin->data->intermediate : nullptr;
  return layer ? layer->pluginData() : nullptr;
}

NotifierType notifierTypeOf(void* record) {
  const char* name = static_cast<const HostNotifierMessage*>(record)->type;
  return name ? buildNotifierTypeMap(name) : NoNotifierType;
}

// Whether a message of `type` (for notifications, of `subCode`) is being dispatched.
bool isInProgress(const __IntCoreGlobals& globals, int32_t type, int32_t subCode) {
  if (!globals.messageInProgress) return false;
  for (const auto& entry : globals.messageStack)
    if (entry.first == type && (type != NotifyMessageType || entry.second == subCode)) return true;
  return false;
}

void forgetCurrentMessage(__IntDispatcherData& data) {
  data.currentMessage = nullptr;
  data.keptMessage.reset();
}

// Whether the kept message may be renewed for a message of the family: only the family's builder
// makes messages valid for its codes.
bool isRenewable(const __IntDispatcherData& data, const Family* family) {
  if (!family || !family->renew || !data.keptMessage) return false;
  // The dispatcher keeps only messages of its own classes, none of which overrides `type`.
  const int32_t keptType = data.keptMessage->Message::type();
  return keptType >= family->codes.first && keptType <= family->codes.last;
}

// The host's call has returned: the messages kept past it forget its record.
void forgetHostRecords(__IntDispatcherData& data) {
  if (data.currentMessage) data.currentMessage->forgetHostRecord();
  if (data.lastToolMessage) data.lastToolMessage->forgetHostRecord();
}

// The message one dispatch builds, owned while the dispatch runs. When the dispatch ends, however it
// ends, a message still current is handed to the record, which keeps it until it is replaced; the
// outermost dispatch leaves no host record behind.
class OwnedMessage {
 public:
  OwnedMessage(__IntDispatcherData& data, bool outermost) : data_(data), outermost_(outermost) {}
  ~OwnedMessage() {
    if (message_ && data_.currentMessage == message_.get()) data_.keptMessage = std::move(message_);
    if (outermost_) forgetHostRecords(data_);
  }
  OwnedMessage(const OwnedMessage&) = delete;
  OwnedMessage& operator=(const OwnedMessage&) = delete;

  // A built message becomes the current one, and a kept one that it replaces goes; without one the
  // current message stays.
  Message* makeCurrent(Message* message) {
    if (!message) return nullptr;
    message_.reset(message);
    data_.currentMessage = message;
    data_.keptMessage.reset();
    return message;
  }

  // The family's message for the code and record: the kept message renewed when `renewable` (what
  // isRenewable answers for the family now), else a built one.
  Message* makeCurrent(const Family& family, int32_t type, void* record, bool renewable) {
    if (!renewable) return makeCurrent(family.build(data_, type, record));
    message_ = std::move(data_.keptMessage);
    Message* message = family.renew(*message_, type, record);
    data_.currentMessage = message;
    return message;
  }

 private:
  __IntDispatcherData& data_;
  const bool outermost_;
  std::unique_ptr<Message> message_;
};

// One typed dispatch in progress: marked in the core globals while it lasts and unmarked however it
// ends. The message it builds stays alive until it ends. An outermost dispatch forgets the current
// message, keeping only one that its family may renew.
class DispatchLevel : public OwnedMessage {
 public:
  DispatchLevel(__IntCoreGlobals& globals, __IntDispatcherData& data, int32_t type, int32_t subCode,
                const Family* family)
      : OwnedMessage(data, !globals.messageInProgress),
        globals_(globals),
        enclosingInProgress_(globals.messageInProgress),
        renewable_(isRenewable(data, family)) {
    globals.messageInProgress = 1;
    globals.messageStack.emplace_back(type, subCode);
    if (enclosingInProgress_) return;
    if (renewable_)
      data.currentMessage = nullptr;
    else
      forgetCurrentMessage(data);
  }
  ~DispatchLevel() {
    globals_.messageStack.pop_back();
    globals_.messageInProgress = enclosingInProgress_;
  }

  // The family's message, renewed when the kept message was renewable as the dispatch began.
  Message* makeCurrent(const Family& family, int32_t type, void* record) {
    return OwnedMessage::makeCurrent(family, type, record, renewable_);
  }

 private:
  __IntCoreGlobals& globals_;
  const uint8_t enclosingInProgress_;
  // Nothing changes the kept message between the start of the dispatch and the making of its message.
  const bool renewable_;
};

// The notify messages of one notification: the enclosing notification's list is put aside while it
// runs and back afterwards, so each fan-out pairs its notifiers with its own messages.
class PendingNotifyMessages {
 public:
  explicit PendingNotifyMessages(__IntCoreGlobals& globals) : globals_(globals) {
    enclosing_.swap(globals.pendingNotifyMessages);
  }
  ~PendingNotifyMessages() { globals_.pendingNotifyMessages.swap(enclosing_); }
  PendingNotifyMessages(const PendingNotifyMessages&) = delete;
  PendingNotifyMessages& operator=(const PendingNotifyMessages&) = delete;

 private:
  __IntCoreGlobals& globals_;
  std::vector<std::unique_ptr<NotifyMessage>> enclosing_;
};

// One message per notifier attached for the host notifier of the record, in attach order; the
// fan-out hands message i to notifier i.
void addNotifyMessages(const __IntDispatcherData& data, __IntCoreGlobals& globals, void* record) {
  const HostNotifierHandle handle = static_cast<const HostNotifierMessage*>(record)->notifier;
  for (const auto& entry : data.notifierMonoliths.items()) {
    const __IntDispatcherData::__NotifierMonolith* monolith = entry.second;
    if (!monolith || !monolith->hostNotifier || monolith->hostNotifier->handle() != handle) continue;
    const utils::Vector<Notifier*>* notifiers = monolith->notifiers;
    for (size_t i = 0; notifiers && i < notifiers->size(); ++i) {
      const Notifier* notifier = notifiers->at(i);
      globals.pendingNotifyMessages.push_back(
          notifier ? std::make_unique<NotifyMessage>(notifier, NotifyMessageType, record) : nullptr);
    }
    return;
  }
}

int32_t resultOf(int hostResult) { return hostResult == 1 ? Dispatcher::NotTaken : Dispatcher::Taken; }

}  // namespace

__IntDispatcherData::__NotifierMonolith::~__NotifierMonolith() = default;

__IntDispatcherData::__IntDispatcherData() = default;

__IntDispatcherData::~__IntDispatcherData() {
  endArtboardPolling(hostPluginData());
  if (aip::PluginData* host = hostPluginData()) {
    for (auto& entry : timers.items()) host->removeTimerByName(entry.first);
    utils::deleteValues(timers);
    for (auto& entry : notifiers.items()) utils::deleteValues(*entry.second);
    utils::deleteValues(notifiers);
    for (auto& entry : notifierMonoliths.items())
      if (entry.second->hostNotifier) host->removeNotifierByType(entry.second->hostNotifier->type());
    utils::deleteValues(notifierMonoliths);
    for (auto& entry : annotators.items()) host->removeAnnotatorByName(entry.first);
    utils::deleteValues(annotators);
  }
  lastToolMessage.reset();
  forgetCurrentMessage(*this);
}

Dispatcher::Dispatcher() : data(std::make_unique<__IntDispatcherData>()) {}

Dispatcher::~Dispatcher() = default;

Message* Dispatcher::currentMessage() const { return data ? data->currentMessage : nullptr; }

ToolMessage* Dispatcher::lastToolMessage() const { return data ? data->lastToolMessage.get() : nullptr; }

int32_t Dispatcher::dispatchMessage(int32_t type, void* record) {
  aip::PluginData* host = data ? hostPluginData() : nullptr;
  __IntCoreGlobals* globals = host ? reachCoreGlobals() : nullptr;
  if (!globals) return Taken;
  if (!record) return Unsupported;
  const TypeFacts* facts = typeFactsOf(type);
  if (!facts) return Unsupported;
  const MessageTypeNames& names = *facts->names;
  const int32_t subCode = type == NotifyMessageType ? notifierTypeOf(record) : 0;
  if (isInProgress(*globals, type, subCode)) return Refused;

  const Family* family = facts->family;
  DispatchLevel level(*globals, *data, type, subCode, family);
  // Notifiers and timers that callbacks detach or destroy go once the dispatch is over.
  utils::CallbackRun run;
  if (type == NotifyMessageType) {
    PendingNotifyMessages pending(*globals);
    addNotifyMessages(*data, *globals, record);
    return resultOf(host->dispatch(names, record));
  }

  if (!family) return Unsupported;
  Message* message = level.makeCurrent(*family, type, record);
  if (isToolMessage(type)) {
    data->lastToolMessage.reset();
    data->lastToolMessage.reset(static_cast<ToolMessage*>(makeToolMessage(*data, type, record)));
  }
  if (type == MenuGoMessageType) {
    MenuItem* item = message ? static_cast<MenuMessage*>(message)->menuItem() : nullptr;
    if (item && item->callback()) {
      utils::CallbackRun run;
      item->callback()->execute();
    }
    return Taken;
  }
  return resultOf(host->dispatch(names, record));
}

int32_t Dispatcher::dispatchCustomMessage(const std::string& caller, const std::string& selector, void* record) {
  return dispatchCustomMessage(aip::MessagePair(caller, selector), record);
}

int32_t Dispatcher::dispatchCustomMessage(const aip::MessagePair& pair, void* record) {
  aip::PluginData* host = data ? hostPluginData() : nullptr;
  if (!host) return Taken;
  __IntCoreGlobals* globals = coreGlobals();
  const bool outermost = !globals || !globals->messageInProgress;
  if (outermost) forgetCurrentMessage(*data);
  OwnedMessage message(*data, outermost);
  message.makeCurrent(new CustomMessage(pair.caller, pair.selector, CustomMessageType, record));
  return resultOf(host->dispatch(pair, record));
}

}  // namespace core
}  // namespace qen
