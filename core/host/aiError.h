// The exception a failed host call raises, carrying the host's error code.
#pragma once

#include <cstdint>
#include <exception>

namespace ai {

class Error : public std::exception {
 public:
  // message: a C string owned elsewhere, or null.
  explicit Error(int32_t code, const char* message = nullptr);
  Error(const Error& other);
  ~Error() override;

  // The message when set, otherwise "AI Exception ".
  const char* what() const noexcept override;
  int32_t code() const noexcept;

 private:
  int32_t code_;
  const char* message_;
};

// Throws Error(result) for a failed host call (a non-zero result).
inline void check(int32_t result) {
  if (result != 0) throw Error(result);
}

}  // namespace ai
