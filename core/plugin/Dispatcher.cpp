#include "core/plugin/Dispatcher.h"

#include <vector>

#include "core/host/PluginData.h"
#include "core/plugin/IntCoreGlobals.h"
#include "core/plugin/IntPluginSubclass.h"
#include "core/plugin/Message.h"
#include "core/plugin/MessageTypeTable.h"
#include "core/plugin/NotifierTypeTable.h"
#include "core/plugin/Plugin.h"

namespace qen {
namespace core {

namespace {

template <class Class>
Message* make(int32_t type, void* record) {
  return new Class(type, record);
}

// The message class of each run of codes. A family without a factory builds its message only for a
// framework object registered under the record's host handle.
struct Family {
  int32_t first;
  int32_t last;
  Message* (*build)(int32_t type, void* record);
};

const Family kFamilies[] = {
    {10, 10, &make<ActionMessage>},
    {20, 30, nullptr},
    {40, 70, &make<ClipboardMessage>},
    {80, 110, &make<FileFormatMessage>},
    {120, 130, &make<FilterMessage>},
    {140, 160, &make<LayerListMessage>},
#define QEN_LIVE_EFFECT_FAMILY(Class, code) {code, code, &make<Class>},
    QEN_LIVE_EFFECT_MESSAGES(QEN_LIVE_EFFECT_FAMILY)
#undef QEN_LIVE_EFFECT_FAMILY
    {270, 280, &make<MenuMessage>},
    {300, 380, &make<ObjectSetMessage>},
    {390, 490, &make<CustomArtMessage>},
    {500, 530, &make<PreferencesMessage>},
    {540, 540, nullptr},
    {550, 670, &make<ToolMessage>},
    {680, 790, &make<ToolboxMessage>},
    {800, 800, &make<TransformAgainMessage>},
    {810, 830, &make<WorkspaceMessage>},
    {840, 860, &make<PluginMessage>},
    {870, 940, &make<AdapterMessage>},
    {950, 960, &make<PropertiesMessage>},
};

const Family* familyOf(int32_t type) {
  for (const Family& family : kFamilies)
    if (type >= family.first && type <= family.last) return &family;
  return nullptr;
}

bool isToolMessage(int32_t type) { return type >= 550 && type <= 670; }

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

// One typed dispatch in progress: marked in the core globals while it lasts and unmarked however it
// ends. The message it builds stays alive until it ends.
class DispatchLevel {
 public:
  DispatchLevel(__IntCoreGlobals& globals, __IntDispatcherData& data, int32_t type, int32_t subCode)
      : globals_(globals), data_(data), enclosingInProgress_(globals.messageInProgress) {
    globals.messageInProgress = 1;
    globals.messageStack.emplace_back(type, subCode);
    if (!enclosingInProgress_) data.currentMessage.reset();
  }
  ~DispatchLevel() {
    globals_.messageStack.pop_back();
    globals_.messageInProgress = enclosingInProgress_;
  }
  DispatchLevel(const DispatchLevel&) = delete;
  DispatchLevel& operator=(const DispatchLevel&) = delete;

  void makeCurrent(Message* message) {
    message_.reset(message);
    data_.currentMessage = message_;
  }

 private:
  __IntCoreGlobals& globals_;
  __IntDispatcherData& data_;
  const uint8_t enclosingInProgress_;
  std::shared_ptr<Message> message_;
};

// The notify messages of one notification: the enclosing notification's list is put aside while it
// runs and back afterwards, so each fan-out pairs its notifiers with its own messages.
class PendingNotifyMessages {
 public:
  explicit PendingNotifyMessages(__IntCoreGlobals& globals) : globals_(globals) {
    enclosing_.swap(globals.pendingNotifyMessages);
  }
  ~PendingNotifyMessages() {
    for (Message* message : globals_.pendingNotifyMessages) delete message;
    globals_.pendingNotifyMessages.swap(enclosing_);
  }
  PendingNotifyMessages(const PendingNotifyMessages&) = delete;
  PendingNotifyMessages& operator=(const PendingNotifyMessages&) = delete;

 private:
  __IntCoreGlobals& globals_;
  std::vector<Message*> enclosing_;
};

int32_t resultOf(int hostResult) { return hostResult == 1 ? Dispatcher::NotTaken : Dispatcher::Taken; }

}  // namespace

__IntDispatcherData::__IntDispatcherData() = default;

__IntDispatcherData::~__IntDispatcherData() = default;

Dispatcher::Dispatcher() : data(new __IntDispatcherData()) {}

Dispatcher::~Dispatcher() {
  delete data;
  data = nullptr;
}

Message* Dispatcher::currentMessage() const { return data ? data->currentMessage.get() : nullptr; }

ToolMessage* Dispatcher::lastToolMessage() const { return data ? data->lastToolMessage.get() : nullptr; }

int32_t Dispatcher::dispatchMessage(int32_t type, void* record) {
  aip::PluginData* host = data ? hostPluginData() : nullptr;
  __IntCoreGlobals* globals = host ? coreGlobals() : nullptr;
  if (!globals) return Taken;
  if (!record) return Unsupported;
  std::string caller, selector;
  if (!callerSelectorForMessageType(type, caller, selector)) return Unsupported;
  const int32_t subCode = type == NotifyMessageType ? notifierTypeOf(record) : 0;
  if (isInProgress(*globals, type, subCode)) return Refused;

  DispatchLevel level(*globals, *data, type, subCode);
  if (type == NotifyMessageType) {
    PendingNotifyMessages pending(*globals);
    return resultOf(host->dispatch(caller, selector, record));
  }

  const Family* family = familyOf(type);
  if (!family) return Unsupported;
  if (family->build) level.makeCurrent(family->build(type, record));
  if (isToolMessage(type)) {
    data->lastToolMessage.reset();
    data->lastToolMessage.reset(new ToolMessage(type, record));
  }
  if (type == MenuGoMessageType) return Taken;
  return resultOf(host->dispatch(caller, selector, record));
}

int32_t Dispatcher::dispatchCustomMessage(const std::string& caller, const std::string& selector, void* record) {
  aip::PluginData* host = data ? hostPluginData() : nullptr;
  if (!host) return Taken;
  __IntCoreGlobals* globals = coreGlobals();
  if (!globals || !globals->messageInProgress) data->currentMessage.reset();
  // Held here as well, so a nested call that replaces it leaves it alive until this one returns.
  const std::shared_ptr<Message> message(new CustomMessage(caller, selector, CustomMessageType, record));
  data->currentMessage = message;
  return resultOf(host->dispatch(caller, selector, record));
}

}  // namespace core
}  // namespace qen
