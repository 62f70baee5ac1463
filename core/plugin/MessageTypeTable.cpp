#include "core/plugin/MessageTypeTable.h"

#include "core/plugin/IntCoreGlobals.h"
#include "core/plugin/MessageTypeList.h"

namespace qen {
namespace core {

bool buildMessageTypeMap(const std::string& caller, const std::string& selector, int32_t& type) {
  __IntCoreGlobals* globals = coreGlobals();
  if (!globals) return false;
  if (!globals->messageTypesFilled) {
    globals->messageTypesFilled = 1;
#define QEN_INSERT_MESSAGE_TYPE(code, callerText, selectorText) \
  globals->messageTypes.insert({callerText, selectorText}, static_cast<MessageType>(code));
    QEN_MESSAGE_TYPES(QEN_INSERT_MESSAGE_TYPE)
#undef QEN_INSERT_MESSAGE_TYPE
  }
  MessageType found = NoMessageType;
  if (!globals->messageTypes.get({caller, selector}, found)) return false;
  type = found;
  return true;
}

bool callerSelectorForMessageType(int32_t type, std::string& caller, std::string& selector) {
  switch (type) {
#define QEN_MESSAGE_TYPE_CASE(code, callerText, selectorText) \
  case code:                                                  \
    caller = callerText;                                      \
    selector = selectorText;                                  \
    return true;
    QEN_MESSAGE_TYPES(QEN_MESSAGE_TYPE_CASE)
#undef QEN_MESSAGE_TYPE_CASE
    default:
      return false;
  }
}

}  // namespace core
}  // namespace qen
