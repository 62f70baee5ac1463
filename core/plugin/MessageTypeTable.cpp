#include "core/plugin/MessageTypeTable.h"

namespace qen {
namespace core {

bool buildMessageTypeMap(const std::string&, const std::string&, int32_t&) { return false; }

}  // namespace core
}  // namespace qen
