// The plug-in's message dispatcher: turns each host message into a typed message and runs the
// callbacks registered for it.
#pragma once

#include <cstdint>
#include <string>

namespace qen {
namespace core {

class Dispatcher {
 public:
  // Results: 0 taken, 10 not taken, 20 unsupported code or no record, 30 refused (nested).
  enum Result : int32_t { Taken = 0, NotTaken = 10, Unsupported = 20, Refused = 30 };

  Dispatcher() = default;
  virtual ~Dispatcher() = default;

  virtual int32_t dispatchMessage(int32_t messageType, void* record);
  virtual int32_t dispatchCustomMessage(const std::string& caller, const std::string& selector, void* record);
};

}  // namespace core
}  // namespace qen
