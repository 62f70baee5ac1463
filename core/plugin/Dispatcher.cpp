#include "core/plugin/Dispatcher.h"

namespace qen {
namespace core {

int32_t Dispatcher::dispatchMessage(int32_t, void* record) { return record ? NotTaken : Unsupported; }

int32_t Dispatcher::dispatchCustomMessage(const std::string&, const std::string&, void* record) {
  return record ? NotTaken : Unsupported;
}

}  // namespace core
}  // namespace qen
