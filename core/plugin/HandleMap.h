// A map from handles (pointers or integers) to values in one open-addressed table, for registries
// that gain and lose an entry at every step of a walk: finding, adding and removing an entry take a
// few probes and no allocation while the table has room. Unordered; the null handle is a key like
// any other. Offers the operations registries use of Map.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace qen {
namespace utils {

template <class K, class V>
class HandleMap {
  static_assert(std::is_pointer<K>::value || std::is_integral<K>::value, "keys are handles");

 public:
  // False and `out` untouched when the key is missing.
  bool get(const K& key, V& out) const {
    if (key == K()) {
      if (hasNull_) out = nullValue_;
      return hasNull_;
    }
    const Slot* slot = find(key);
    if (slot) out = slot->value;
    return slot != nullptr;
  }
  bool contains(const K& key) const { return key == K() ? hasNull_ : find(key) != nullptr; }
  // Keeps the old value of a present key; false then.
  bool insert(const K& key, const V& value) {
    bool inserted = false;
    findOrInsert(key, value, inserted);
    return inserted;
  }
  // The value stored under `key`, inserting `value` there when the key is missing (then `inserted`
  // is true); one probe. The reference holds until the map next changes.
  V& findOrInsert(const K& key, const V& value, bool& inserted) {
    if (key == K()) {
      inserted = !hasNull_;
      if (inserted) nullValue_ = value;
      hasNull_ = true;
      return nullValue_;
    }
    if (full()) grow();
    const size_t at = slotFor(key);
    inserted = slots_[at].key == K();
    if (!inserted) return slots_[at].value;
    slots_[at] = Slot{key, value};
    ++used_;
    return slots_[at].value;
  }
  bool remove(const K& key) {
    if (key == K()) {
      const bool had = hasNull_;
      hasNull_ = false;
      nullValue_ = V();
      return had;
    }
    if (!used_) return false;
    const size_t at = slotFor(key);
    if (slots_[at].key == K()) return false;
    erase(at);
    return true;
  }
  // Removes the entry of `key` only when it holds `value`; one probe.
  bool removeIfHolds(const K& key, const V& value) {
    if (key == K()) return hasNull_ && nullValue_ == value && remove(key);
    if (!used_) return false;
    const size_t at = slotFor(key);
    if (slots_[at].key == K() || !(slots_[at].value == value)) return false;
    erase(at);
    return true;
  }
  // Room for `count` entries in all before the table next grows: at most one rehash.
  void reserve(size_t count) {
    size_t size = slots_.empty() ? 64 : slots_.size();
    while (2 * count > size) size *= 2;
    if (size != slots_.size()) resize(size);
  }
  size_t size() const { return used_ + (hasNull_ ? 1 : 0); }
  bool isEmpty() const { return size() == 0; }
  void clear() {
    slots_.clear();
    slots_.shrink_to_fit();
    used_ = 0;
    limit_ = 0;
    mask_ = 0;
    shift_ = 64;
    hasNull_ = false;
    nullValue_ = V();
  }

 private:
  struct Slot {
    K key = K();
    V value = V();
  };

  static uint64_t bitsOf(const K& key) {
    if constexpr (std::is_pointer<K>::value)
      return reinterpret_cast<uintptr_t>(key);
    else
      return static_cast<uint64_t>(key);
  }
  // Fibonacci hashing: the top bits of the product, so aligned handles spread over the table.
  size_t home(const K& key) const { return static_cast<size_t>((bitsOf(key) * 0x9E3779B97F4A7C15ull) >> shift_); }
  size_t next(size_t at) const { return (at + 1) & mask_; }
  // True when one more entry would fill more than half the table (always for an empty table).
  bool full() const { return used_ >= limit_; }

  // The slot holding `key` (not null), else the free slot that ends its probe run; only for a
  // table with slots.
  size_t slotFor(const K& key) const {
    size_t at = home(key);
    while (slots_[at].key != K() && !(slots_[at].key == key)) at = next(at);
    return at;
  }
  const Slot* find(const K& key) const {
    if (!used_) return nullptr;
    const Slot& slot = slots_[slotFor(key)];
    return slot.key == K() ? nullptr : &slot;
  }

  // Empties the slot at `gap`; a probe run going on past it is closed up.
  void erase(size_t gap) {
    if (slots_[next(gap)].key != K())
      closeUp(gap);
    else
      slots_[gap] = Slot();
    --used_;
  }
  // Moves later entries of the probe run back into the gap so that no probe stops short of them,
  // then empties the last slot moved from. Apart: most runs end at the gap.
  [[gnu::noinline]] void closeUp(size_t gap) {
    for (size_t at = next(gap); slots_[at].key != K(); at = next(at)) {
      if (((at - home(slots_[at].key)) & mask_) >= ((at - gap) & mask_)) {
        slots_[gap] = slots_[at];
        gap = at;
      }
    }
    slots_[gap] = Slot();
  }

  // Doubles the table (64 slots at first).
  void grow() { resize(slots_.empty() ? 64 : 2 * slots_.size()); }

  // A table of `size` slots (a power of two) with every entry placed anew.
  void resize(size_t size) {
    std::vector<Slot> old(size);
    old.swap(slots_);
    mask_ = size - 1;
    limit_ = size / 2;
    shift_ = 64;
    for (size_t size = slots_.size(); size > 1; size >>= 1) --shift_;
    for (const Slot& slot : old) {
      if (slot.key == K()) continue;
      size_t at = home(slot.key);
      while (slots_[at].key != K()) at = next(at);
      slots_[at] = slot;
    }
  }

  std::vector<Slot> slots_;  // a power of two of them, at most half used; key null: free
  size_t used_ = 0;
  size_t limit_ = 0;     // the entries the table holds before it grows: half its slots
  size_t mask_ = 0;      // slots less one; 0 with no table
  unsigned shift_ = 64;  // 64 less the table's bits
  bool hasNull_ = false;
  V nullValue_ = V();
};

}  // namespace utils
}  // namespace qen
