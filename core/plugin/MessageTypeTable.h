// The table of host (caller, selector) pairs and their message types, both ways.
#pragma once

#include <cstdint>
#include <string>

#include "core/host/MessagePair.h"

namespace qen {
namespace core {

// A message type: one of the host's (caller, selector) pairs by code (10 to 960 in steps of 10, and
// 81). 0 is no type; -10 is a custom message, a pair the table does not know.
enum MessageType : int32_t {
  CustomMessageType = -10,
  NoMessageType = 0,
  AnnotatorDrawMessageType = 20,
  AnnotatorInvalidateMessageType = 30,
  MenuGoMessageType = 270,
  MenuUpdateMessageType = 280,
  NotifyMessageType = 290,
  TimerGoMessageType = 540,
};

// The code of a custom message.
constexpr int32_t kCustomMessageType = CustomMessageType;

// True, with the pair's code in `type`, when the pair has a message type; false with `type` left as
// it was otherwise, and while the core globals record can't be reached. The first lookup of a
// plug-in fills the record's map.
bool buildMessageTypeMap(const std::string& caller, const std::string& selector, int32_t& type);

// The pair of a code, made once and lasting, for callers that pass it on without copying.
struct MessageTypeNames : aip::MessagePair {
  MessageTypeNames(int32_t type, const char* caller, const char* selector)
      : MessagePair(caller, selector, true), type(type) {}
  int32_t type;
};

constexpr int kMessageTypeCount = 97;

// The place of one of the 97 codes in code order (10 to 80, 81, 90 to 960); -1 for every other value.
inline int messageTypeIndex(int32_t type) {
  constexpr int32_t kBetween = 81;
  if (type == kBetween) return kBetween / 10;
  if (type < 10 || type > 960 || type % 10 != 0) return -1;
  return type / 10 - (type < kBetween ? 1 : 0);
}

// The pair of one of the 97 codes; null for every other value.
const MessageTypeNames* messageTypeNames(int32_t type);

// The pair of a code: true with both strings replaced for each of the 97 codes; false with both
// left as they were for every other value.
bool callerSelectorForMessageType(int32_t type, std::string& caller, std::string& selector);

}  // namespace core
}  // namespace qen
