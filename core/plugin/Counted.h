// The framework's one reference count and the one pointer that holds a count.
//
// Every shared record and holder (handle records, UI containers, host-reference holders, text
// holders, JSON nodes) declares its count as a `RefCount` member where its layout puts it, so the
// count keeps its place beside the record's other fields. A count is born 1: the reference of the
// one who made the object. That first reference is handed to a `CountedPtr` with `adopt`, or kept
// and given back by hand where a record's owner is a plain pointer member. Counts are plain
// integers: everything counted lives on the host's main thread.
#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

namespace qen {
namespace utils {

class RefCount {
 public:
  RefCount() = default;
  // A copied object is a new object: it starts with its own first reference.
  RefCount(const RefCount&) noexcept {}
  RefCount& operator=(const RefCount&) noexcept { return *this; }

  void retain() noexcept { ++value_; }
  // Drops one reference; true when none is left (a count at or below zero).
  bool release() noexcept { return --value_ <= 0; }
  // Whether only one reference is left.
  bool isLast() const noexcept { return value_ <= 1; }
  int32_t value() const noexcept { return value_; }
  operator int32_t() const noexcept { return value_; }

 private:
  int32_t value_ = 1;
};

static_assert(sizeof(RefCount) == sizeof(int32_t) && alignof(RefCount) == alignof(int32_t),
              "a count keeps the layout of the signed 32-bit field it stands for");
static_assert(std::is_standard_layout<RefCount>::value, "a count is a plain field");

// How a `CountedPtr` counts an object: through its `count` member, deleting it when the last
// reference goes.
struct DeleteAtZero {
  template <class T>
  static void retain(T* object) noexcept {
    object->count.retain();
  }
  template <class T>
  static void release(T* object) {
    if (object->count.release()) delete object;  // the last reference deletes the object
  }
};

// For objects whose own `retain` and `release` count them (and unregister or delete them at zero).
struct OwnCount {
  template <class T>
  static void retain(T* object) noexcept {
    object->retain();
  }
  template <class T>
  static void release(T* object) {
    object->release();
  }
};

// Holds one reference of a counted object, or nothing. Copies share the object with one more
// reference; the last holder's release goes through `Policy`. The size of one pointer.
template <class T, class Policy = DeleteAtZero>
class CountedPtr {
 public:
  CountedPtr() noexcept = default;
  CountedPtr(std::nullptr_t) noexcept {}

  // Takes over a reference the caller already holds (a new object's first one); null stays null.
  static CountedPtr adopt(T* object) noexcept {
    CountedPtr held;
    held.object_ = object;
    return held;
  }
  // Holds one more reference of `object`; null stays null.
  static CountedPtr share(T* object) noexcept {
    if (object) Policy::retain(object);
    return adopt(object);
  }

  CountedPtr(const CountedPtr& other) noexcept : object_(other.object_) {
    if (object_) Policy::retain(object_);
  }
  CountedPtr(CountedPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  CountedPtr& operator=(const CountedPtr& other) {
    CountedPtr(other).swap(*this);
    return *this;
  }
  CountedPtr& operator=(CountedPtr&& other) {
    CountedPtr(std::move(other)).swap(*this);
    return *this;
  }
  ~CountedPtr() { reset(); }

  // Gives the reference back; null afterwards.
  void reset() {
    if (T* object = std::exchange(object_, nullptr)) Policy::release(object);
  }
  // Hands the reference to the caller without giving it back; null afterwards.
  T* detach() noexcept { return std::exchange(object_, nullptr); }
  void swap(CountedPtr& other) noexcept { std::swap(object_, other.object_); }

  T* get() const noexcept { return object_; }
  T* operator->() const noexcept { return object_; }
  T& operator*() const noexcept { return *object_; }
  explicit operator bool() const noexcept { return object_ != nullptr; }
  friend bool operator==(const CountedPtr& a, const CountedPtr& b) noexcept { return a.object_ == b.object_; }
  friend bool operator!=(const CountedPtr& a, const CountedPtr& b) noexcept { return a.object_ != b.object_; }

 private:
  T* object_ = nullptr;
};

}  // namespace utils
}  // namespace qen
