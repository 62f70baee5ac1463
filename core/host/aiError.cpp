/*
 * Implements the host-call exception; the message pointer is stored and copied as given, so its
 * string must outlive every Error.
 */
#include "core/host/aiError.h"

namespace ai {

Error::Error(int32_t code, const char* message) : code_(code), message_(message) {}

Error::Error(const Error& other) = default;

Error::~Error() = default;

const char* Error::what() const noexcept { return message_ ? message_ : "AI Exception "; }

int32_t Error::code() const noexcept { return code_; }

}  // namespace ai
