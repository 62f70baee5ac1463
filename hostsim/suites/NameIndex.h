// Positions of a host table's entries by name, for tables whose entries may share or change a
// name: a look-up gives the first entry (in table order) that has the name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>

namespace hostsim {

template <class Key>
class NameIndex {
 public:
  static constexpr size_t kNone = SIZE_MAX;

  void add(const Key& key, size_t position) { positions_[key].insert(position); }
  void remove(const Key& key, size_t position) {
    const auto found = positions_.find(key);
    if (found == positions_.end()) return;
    found->second.erase(position);
    if (found->second.empty()) positions_.erase(found);
  }
  // The first position under the name; kNone for none.
  size_t first(const Key& key) const {
    const auto found = positions_.find(key);
    return found == positions_.end() ? kNone : *found->second.begin();
  }

 private:
  std::map<Key, std::set<size_t>> positions_;
};

}  // namespace hostsim
