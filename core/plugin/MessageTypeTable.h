// The table of host (caller, selector) pairs and their message types.
#pragma once

#include <cstdint>
#include <string>

namespace qen {
namespace core {

// The code of a custom message: a pair the table does not know.
constexpr int32_t kCustomMessageType = -10;

// Looks the pair up; true and the code when it has a message type.
bool buildMessageTypeMap(const std::string& caller, const std::string& selector, int32_t& code);

}  // namespace core
}  // namespace qen
