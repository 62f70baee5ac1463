/*
 * Maps between host pairs and message codes both ways. Lookup by pair goes through a map in the
 * core globals, filled on first use. Lookup by code indexes a fixed array built from the same
 * list.
 */
#include "core/plugin/MessageTypeTable.h"

#include "core/plugin/IntCoreGlobals.h"
#include "core/plugin/MessageTypeList.h"

namespace qen {
namespace core {

bool buildMessageTypeMap(const std::string& caller, const std::string& selector, int32_t& type) {
  __IntCoreGlobals* globals = coreGlobals();
  if (!globals) return false;
  // The flag is set once, so the list is inserted only on the first call that reaches the globals.
  if (!globals->messageTypesFilled) {
    globals->messageTypesFilled = 1;
#define QEN_INSERT_MESSAGE_TYPE(code, callerText, selectorText) \
  globals->messageTypes.insert({callerText, selectorText}, static_cast<MessageType>(code));
    QEN_MESSAGE_TYPES(QEN_INSERT_MESSAGE_TYPE)
#undef QEN_INSERT_MESSAGE_TYPE
  }
  MessageType found = NoMessageType;
  // A pair missing from the list returns false and leaves type as the caller passed it.
  if (!globals->messageTypes.get({caller, selector}, found)) return false;
  type = found;
  return true;
}

namespace {

// In code order: 10 to 80 in steps of 10, then 81, then 90 to 960.
const MessageTypeNames kNames[] = {
#define QEN_MESSAGE_TYPE_NAMES(code, callerText, selectorText) {code, callerText, selectorText},
    QEN_MESSAGE_TYPES(QEN_MESSAGE_TYPE_NAMES)
#undef QEN_MESSAGE_TYPE_NAMES
};
static_assert(sizeof(kNames) / sizeof(kNames[0]) == kMessageTypeCount, "the codes 10 to 960 in steps of 10, and 81");

}  // namespace

// For example, 81 gives index 8, and 85 gives -1 and so null.
const MessageTypeNames* messageTypeNames(int32_t type) {
  const int index = messageTypeIndex(type);
  return index < 0 ? nullptr : &kNames[index];
}

bool callerSelectorForMessageType(int32_t type, std::string& caller, std::string& selector) {
  const MessageTypeNames* names = messageTypeNames(type);
  if (!names) return false;
  caller = names->caller;
  selector = names->selector;
  return true;
}

}  // namespace core
}  // namespace qen
