// Sole ownership of one host handle: moved, never copied, disposed of when the owner goes.
#pragma once

#include <utility>

namespace qen {
namespace aip {

template <class Handle, void (*Dispose)(Handle)>
class UniqueHostHandle {
 public:
  UniqueHostHandle() = default;
  ~UniqueHostHandle() { reset(); }
  UniqueHostHandle(UniqueHostHandle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  UniqueHostHandle& operator=(UniqueHostHandle&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
  }
  UniqueHostHandle(const UniqueHostHandle&) = delete;
  UniqueHostHandle& operator=(const UniqueHostHandle&) = delete;

  Handle get() const { return handle_; }
  // The variable itself, for a host call that makes or changes the handle in place.
  Handle* address() { return &handle_; }
  // Disposes of the handle (when set) and empties the owner.
  void reset() {
    if (handle_) Dispose(std::exchange(handle_, nullptr));
  }

 private:
  Handle handle_ = nullptr;
};

}  // namespace aip
}  // namespace qen
