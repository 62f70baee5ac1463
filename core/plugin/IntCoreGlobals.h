// The per-plug-in store of the core layer: the registries through which every public handle finds
// the one shared record of its host or framework object, the dispatcher's working state, the type
// tables, the platform font cache and the document windows. Reached through the framework globals
// and the UI plug-in data (`coreGlobals()`), never through the plug-in object.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/plugin/Containers.h"
#include "core/plugin/HandleMap.h"
#include "platform/host/HostTypes.h"

struct _t_AIArtStyle;
struct _t_AIAnnotatorOpaque;
struct HWND__;
struct tagLOGFONTW;

namespace qen {
namespace json {
class Node;
}
namespace pui {
class Panel;
}
namespace core {

struct __IntPrefsData;
struct __IntPrefData;
struct __IntRadioGroupContainer;
struct __IntTabOrderContainer;
struct __IntCursorContainer;
struct __IntWidgetContainer;
struct __IntWindowContainer;
struct __IntListEntryContainer;
struct __IntColumnEntryContainer;
struct __IntTreeEntryContainer;
struct __IntTreeColumnEntryContainer;
struct __IntMenuItemContainer;
struct __IntTimerData;
struct __IntLayerData;
struct __IntNotifierContainer;
struct __IntAnnotatorData;
struct __IntArtData;
struct __IntArtboardData;
struct __IntArtStyleData;
struct __IntDocViewData;
struct __IntGradientData;
struct __IntPatternData;
struct __IntToolData;
struct __IntMenuGroupContainer;
struct __IntDispatcherData;
class Message;
class NotifyMessage;

enum MessageType : int32_t;
enum NotifierType : int32_t;
using MessagePairKey = std::pair<std::string, std::string>;

struct __IntCoreGlobals {
  // Frees the cached LOGFONTW copies.
  virtual ~__IntCoreGlobals();

  utils::Map<json::Node*, __IntPrefsData*> prefsRegistry;
  utils::Map<json::Node*, __IntPrefData*> prefRegistry;
  utils::Map<uint32_t, __IntRadioGroupContainer*> radioGroupRegistry;
  utils::Map<uint32_t, __IntTabOrderContainer*> tabOrderRegistry;
  utils::Map<uint32_t, __IntCursorContainer*> cursorRegistry;
  utils::Map<uint32_t, __IntWidgetContainer*> widgetRegistry;
  utils::Map<uint32_t, __IntWindowContainer*> windowRegistry;
  utils::Map<uint32_t, __IntListEntryContainer*> listEntryRegistry;
  utils::Map<uint32_t, __IntColumnEntryContainer*> columnEntryRegistry;
  utils::Map<uint32_t, __IntTreeEntryContainer*> treeEntryRegistry;
  utils::Map<uint32_t, __IntTreeColumnEntryContainer*> treeColumnEntryRegistry;
  utils::Map<HostMenuItemHandle, __IntMenuItemContainer*> menuItemRegistry;
  utils::Map<HostTimerHandle, __IntTimerData*> timerRegistry;
  utils::Map<HostLayerHandle, __IntLayerData*> layerRegistry;
  utils::Map<uint32_t, __IntNotifierContainer*> notifierRegistry;
  utils::Map<HostAnnotatorHandle, __IntAnnotatorData*> annotatorRegistry;
  // Gains and loses an entry at every step of an art walk.
  utils::HandleMap<HostArtHandle, __IntArtData*> artRegistry;
  utils::Map<int32_t, __IntArtboardData*> artboardRegistry;
  utils::Map<_t_AIArtStyle*, __IntArtStyleData*> artStyleRegistry;
  utils::Map<HostDocumentViewHandle, __IntDocViewData*> documentViewRegistry;
  utils::Map<void*, __IntGradientData*> gradientRegistry;
  utils::Map<void*, __IntPatternData*> patternRegistry;
  utils::Map<HostToolHandle, __IntToolData*> toolRegistry;
  utils::Map<HostMenuGroup, __IntMenuGroupContainer*> menuGroupRegistry;

  uint8_t creatingInternetGet = 0;
  std::map<pui::Panel*, uint32_t> panelWindowIds;
  uint8_t messageInProgress = 0;
  int32_t artboardPollCount = 0;
  __IntDispatcherData* dispatcherData = nullptr;
  uint8_t messageTypesFilled = 0;
  utils::Map<MessagePairKey, MessageType> messageTypes;
  std::map<std::string, tagLOGFONTW*> cachedPlatformFonts;
  HostPluginGroupHandle customArtGroup = nullptr;
  // {message type, sub-code} of the dispatches in progress, outermost first.
  std::vector<std::pair<int32_t, int32_t>> messageStack;
  std::vector<std::unique_ptr<NotifyMessage>> pendingNotifyMessages;
  uint8_t notifierTypesFilled = 0;
  utils::Map<std::string, NotifierType> notifierTypes;
  std::map<HostDocumentHandle, HWND__*> documentWindows;
};

// The plug-in's registries record by the name its users know it.
using CoreGlobals = __IntCoreGlobals;

// Makes the record for a new plug-in object. It is never freed: handles released after shut-down
// may still look for it, and find it unreachable.
__IntCoreGlobals* createCoreGlobals();

// The record when the framework globals and the UI plug-in data lead to it, else null.
__IntCoreGlobals* coreGlobals();

}  // namespace core

// X(key, value): the maps of the record, instantiated once (IntCoreGlobalsContainers.cpp) instead of
// in every file that makes or frees the record.
#define QEN_CORE_GLOBALS_MAPS(X) \
  X(json::Node*, core::__IntPrefsData*) \
  X(json::Node*, core::__IntPrefData*) \
  X(uint32_t, core::__IntRadioGroupContainer*) \
  X(uint32_t, core::__IntTabOrderContainer*) \
  X(uint32_t, core::__IntCursorContainer*) \
  X(uint32_t, core::__IntWidgetContainer*) \
  X(uint32_t, core::__IntWindowContainer*) \
  X(uint32_t, core::__IntListEntryContainer*) \
  X(uint32_t, core::__IntColumnEntryContainer*) \
  X(uint32_t, core::__IntTreeEntryContainer*) \
  X(uint32_t, core::__IntTreeColumnEntryContainer*) \
  X(HostMenuItemHandle, core::__IntMenuItemContainer*) \
  X(HostTimerHandle, core::__IntTimerData*) \
  X(HostLayerHandle, core::__IntLayerData*) \
  X(uint32_t, core::__IntNotifierContainer*) \
  X(HostAnnotatorHandle, core::__IntAnnotatorData*) \
  X(int32_t, core::__IntArtboardData*) \
  X(_t_AIArtStyle*, core::__IntArtStyleData*) \
  X(HostDocumentViewHandle, core::__IntDocViewData*) \
  X(void*, core::__IntGradientData*) \
  X(void*, core::__IntPatternData*) \
  X(HostToolHandle, core::__IntToolData*) \
  X(HostMenuGroup, core::__IntMenuGroupContainer*) \
  X(core::MessagePairKey, core::MessageType) \
  X(std::string, core::NotifierType)

#define QEN_CORE_GLOBALS_MAP_INSTANCES(prefix, K, V) \
  prefix template class utils::__OrderedContainer<std::map<K, V>>; \
  prefix template class utils::Map<K, V>;
#define QEN_EXTERN_CORE_GLOBALS_MAP(K, V) QEN_CORE_GLOBALS_MAP_INSTANCES(extern, K, V)
QEN_CORE_GLOBALS_MAPS(QEN_EXTERN_CORE_GLOBALS_MAP)
#undef QEN_EXTERN_CORE_GLOBALS_MAP

}  // namespace qen
