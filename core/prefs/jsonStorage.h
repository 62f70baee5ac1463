// Compact storage of the JSON node: byte strings that keep short ones inline, and lists of pointers
// sized to what they hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

namespace qen {
namespace json {

// A byte string in 16 bytes: up to 15 bytes inline, longer ones in one heap block of their size.
class Text {
 public:
  static constexpr size_t inlineCapacity = 15;

  Text() noexcept { clear(); }
  explicit Text(std::string_view bytes) { assign(bytes); }
  Text(const Text& other) : Text(other.view()) {}
  Text(Text&& other) noexcept {
    std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    other.clear();
  }
  Text& operator=(Text other) noexcept {
    release();
    std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    other.clear();
    return *this;
  }
  ~Text() { release(); }

  std::string_view view() const {
    if (!onHeap()) return std::string_view(reinterpret_cast<const char*>(bytes_), bytes_[tagByte]);
    return std::string_view(heapData(), heapSize());
  }
  std::string str() const { return std::string(view()); }
  bool empty() const { return bytes_[tagByte] == 0; }

 private:
  static constexpr size_t tagByte = 15;
  static constexpr unsigned char heapTag = 0x80;
  static constexpr size_t sizeBytes = 7;

  bool onHeap() const { return bytes_[tagByte] == heapTag; }
  void clear() noexcept { std::memset(bytes_, 0, sizeof bytes_); }

  void assign(std::string_view bytes) {
    clear();
    if (bytes.size() <= inlineCapacity) {
      std::memcpy(bytes_, bytes.data(), bytes.size());
      bytes_[tagByte] = static_cast<unsigned char>(bytes.size());
      return;
    }
    char* data = new char[bytes.size()];
    std::memcpy(data, bytes.data(), bytes.size());
    std::memcpy(bytes_, &data, sizeof data);
    uint64_t size = bytes.size();
    for (size_t i = 0; i < sizeBytes; ++i, size >>= 8) bytes_[sizeof data + i] = static_cast<unsigned char>(size);
    bytes_[tagByte] = heapTag;
  }

  char* heapData() const {
    char* data;
    std::memcpy(&data, bytes_, sizeof data);
    return data;
  }

  size_t heapSize() const {
    uint64_t size = 0;
    for (size_t i = sizeBytes; i-- > 0;) size = (size << 8) | bytes_[sizeof(char*) + i];
    return static_cast<size_t>(size);
  }

  void release() noexcept {
    if (onHeap()) delete[] heapData();
  }

  alignas(8) unsigned char bytes_[16];
};

// A growable list of pointer-sized slots holding exactly what it was given or room to grow by half.
// Growth that finds no memory is refused, not thrown.
template <class Slot>
class SlotList {
 public:
  SlotList() noexcept = default;
  SlotList(const SlotList&) = delete;
  SlotList& operator=(const SlotList&) = delete;
  ~SlotList() { std::free(data_); }

  uint32_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const Slot* begin() const { return data_; }
  const Slot* end() const { return data_ + size_; }
  const Slot& operator[](size_t index) const { return data_[index]; }

  bool insert(uint32_t index, Slot slot) {
    if (size_ == capacity_) {
      const uint64_t grown = capacity_ < 4 ? 4 : capacity_ + uint64_t{capacity_} / 2;
      if (size_ == UINT32_MAX || !reserve(static_cast<uint32_t>(grown > UINT32_MAX ? UINT32_MAX : grown))) return false;
    }
    std::memmove(data_ + index + 1, data_ + index, (size_ - index) * sizeof(Slot));
    data_[index] = slot;
    ++size_;
    return true;
  }
  bool append(Slot slot) { return insert(size_, slot); }

  void erase(uint32_t index) {
    std::memmove(data_ + index, data_ + index + 1, (size_ - index - 1) * sizeof(Slot));
    --size_;
  }

  // Appends `count` slots given as their bytes, with no room to spare when the list was empty.
  bool appendSlots(const void* slots, size_t count) {
    static_assert(sizeof(Slot) == sizeof(uintptr_t), "slots are pointer-sized");
    if (count > UINT32_MAX - size_ || !reserve(static_cast<uint32_t>(size_ + count))) return false;
    if (count) std::memcpy(static_cast<void*>(data_ + size_), slots, count * sizeof(Slot));
    size_ += static_cast<uint32_t>(count);
    return true;
  }

 private:
  bool reserve(uint32_t capacity) {
    if (capacity <= capacity_) return true;
    void* grown = std::realloc(data_, static_cast<size_t>(capacity) * sizeof(Slot));
    if (!grown) return false;
    data_ = static_cast<Slot*>(grown);
    capacity_ = capacity;
    return true;
  }

  Slot* data_ = nullptr;
  uint32_t size_ = 0;
  uint32_t capacity_ = 0;
};

}  // namespace json
}  // namespace qen
