// Compact storage of the JSON node: byte strings that keep short ones inline, and lists of pointers
// sized to what they hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// Blocks of one size for objects made and dropped by the million, in slabs of 64 KiB aligned to
// their size, each with a header near its start (at one of 16 places, so that the headers of many
// slabs do not compete for the same cache sets). Each slab keeps its own free blocks and a thread
// hands out blocks from one slab until it has none, so that what is made together lies together
// however it was freed. A slab belongs to the thread that made it; a block freed by another thread
// goes on that thread's loose list. Slabs are kept for the life of the process (listed, so that
// they stay reachable) and never returned.
template <size_t BlockSize>
class BlockPool {
  static_assert(BlockSize >= sizeof(void*) && BlockSize % alignof(void*) == 0, "blocks hold an aligned link");

 public:
  static constexpr size_t slabSize = 64 * 1024;

  // Null when memory runs out.
  static void* allocate() noexcept {
    Local& local = threadLocal();
    Slab* slab = local.current;
    for (;;) {
      if (slab) {
        void* block = slab->take();
        if (block) {
          ++local.held;
          return block;
        }
      }
      slab = local.partial;
      if (slab) {
        local.partial = slab->nextPartial;
        slab->listed = false;
      } else if (Link* loose = local.loose) {
        local.loose = loose->next;
        ++local.held;
        return loose;
      } else if (!(slab = newSlab(local))) {
        return nullptr;
      }
      local.current = slab;
    }
  }

  static void deallocate(void* block) noexcept {
    Local& local = threadLocal();
    Link* link = static_cast<Link*>(block);
    --local.held;
    Slab* slab = slabOf(block);
    if (slab->owner != &local) {
      link->next = local.loose;
      local.loose = link;
      return;
    }
    slab->give(link);
    if (slab != local.current && !slab->listed) {
      slab->listed = true;
      slab->nextPartial = local.partial;
      local.partial = slab;
    }
  }

  // Blocks this thread has taken and not given back (negative when it freed others' blocks).
  static ptrdiff_t blocksHeld() noexcept { return threadLocal().held; }

 private:
  struct Link {
    Link* next;
  };
  struct Local;
  // Blocks are handed out from the free list, then from the untouched rest in address order; a slab
  // whose blocks have all come back starts again from its first block.
  struct Slab {
    Link* free;
    char* untouched;
    char* first;
    char* end;
    Slab* nextPartial;
    Local* owner;
    size_t used;
    bool listed;

    void* take() {
      void* block = free;
      if (block) {
        free = free->next;
      } else if (untouched != end) {
        block = untouched;
        untouched += BlockSize;
      } else {
        return nullptr;
      }
      ++used;
      return block;
    }

    void give(Link* link) {
      if (--used == 0) {
        free = nullptr;
        untouched = first;
        return;
      }
      link->next = free;
      free = link;
    }
  };
  struct Local {
    // The slab blocks come from, slabs with free blocks, and blocks of other threads' slabs.
    Slab* current;
    Slab* partial;
    Link* loose;
    ptrdiff_t held;
  };

  static constexpr size_t headerPlaces = 16, headerSpacing = 64, firstBlock = headerPlaces * headerSpacing;
  static_assert(sizeof(Slab) <= headerSpacing, "a header fits its place");

  static Slab* slabOf(const void* block) noexcept {
    const uintptr_t base = reinterpret_cast<uintptr_t>(block) & ~uintptr_t{slabSize - 1};
    return reinterpret_cast<Slab*>(base + base / slabSize % headerPlaces * headerSpacing);
  }

  static Local& threadLocal() noexcept {
    thread_local Local local{nullptr, nullptr, nullptr, 0};
    return local;
  }

  static Slab* newSlab(Local& local) noexcept {
    struct FreeSlab {
      void operator()(void* slab) const { std::free(slab); }
    };
    static std::mutex lock;
    static std::vector<std::unique_ptr<void, FreeSlab>> slabs;
    std::lock_guard<std::mutex> hold(lock);
    std::unique_ptr<void, FreeSlab> memory(std::aligned_alloc(slabSize, slabSize));
    if (!memory) return nullptr;
    try {
      if (slabs.size() == slabs.capacity()) slabs.reserve(2 * slabs.size() + 16);
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
    char* base = static_cast<char*>(memory.get());
    slabs.push_back(std::move(memory));
    char* first = base + firstBlock;
    char* end = first + (slabSize - firstBlock) / BlockSize * BlockSize;
    Slab* slab = new (slabOf(base)) Slab{nullptr, first, first, end, nullptr, &local, 0, false};
    return slab;
  }
};

// A growable list of pointer-sized slots holding exactly what it was given or room to grow by half;
// room for up to four or eight slots comes from pools. Growth that finds no memory is refused, not
// thrown.
template <class Slot>
class SlotList {
 public:
  SlotList() noexcept = default;
  SlotList(const SlotList&) = delete;
  SlotList& operator=(const SlotList&) = delete;
  ~SlotList() { release(data_, capacity_); }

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
  using SmallPool = BlockPool<4 * sizeof(Slot)>;
  using MediumPool = BlockPool<8 * sizeof(Slot)>;

  static void release(Slot* data, uint32_t capacity) {
    if (!data) return;
    if (capacity == 4)
      SmallPool::deallocate(data);
    else if (capacity == 8)
      MediumPool::deallocate(data);
    else
      std::free(data);
  }

  bool reserve(uint32_t capacity) {
    if (capacity <= capacity_) return true;
    if (capacity <= 8) capacity = capacity <= 4 ? 4 : 8;
    Slot* grown;
    if (capacity_ > 8) {
      grown = static_cast<Slot*>(std::realloc(data_, static_cast<size_t>(capacity) * sizeof(Slot)));
    } else {
      grown = static_cast<Slot*>(capacity == 4   ? SmallPool::allocate()
                                 : capacity == 8 ? MediumPool::allocate()
                                                 : std::malloc(static_cast<size_t>(capacity) * sizeof(Slot)));
      if (grown && size_) std::memcpy(static_cast<void*>(grown), data_, size_ * sizeof(Slot));
      if (grown) release(data_, capacity_);
    }
    if (!grown) return false;
    data_ = grown;
    capacity_ = capacity;
    return true;
  }

  Slot* data_ = nullptr;
  uint32_t size_ = 0;
  uint32_t capacity_ = 0;
};

}  // namespace json
}  // namespace qen
