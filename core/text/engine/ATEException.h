// The exception a failed text-engine call raises, carrying the engine's code.
#pragma once

#include <cstdint>
#include <exception>

#include "platform/host/HostTypes.h"

namespace ATE {

class Exception : public std::exception {
 public:
  explicit Exception(int32_t code) : code_(code) {}
  int32_t code() const noexcept { return code_; }

 private:
  int32_t code_;
};

// The code raised for a call into a text-engine suite the host did not provide.
constexpr int32_t kSuiteUnavailable = static_cast<int32_t>(hostFourCC("S!Fd"));

[[noreturn]] void throwException(int32_t code);

}  // namespace ATE
