// Attributes by offset, in offset order, in one vector: a text run holds a handful, where a map's
// node would take 80 bytes for each. Offers the map operations the text engine and its tests use;
// inserting an offset moves the attributes after it, so a reference to one lasts until the next
// insertion.
#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

namespace hostsim {

template <class Attribute>
class AttributeMap {
 public:
  using value_type = std::pair<int, Attribute>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  iterator begin() { return items_.begin(); }
  iterator end() { return items_.end(); }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }
  bool empty() const { return items_.empty(); }
  size_t size() const { return items_.size(); }

  iterator find(int offset) { return found(items_, offset); }
  const_iterator find(int offset) const { return found(items_, offset); }
  size_t count(int offset) const { return find(offset) != end() ? 1 : 0; }
  const Attribute& at(int offset) const {
    const const_iterator found = find(offset);
    if (found == end()) throw std::out_of_range("no attribute at this offset");
    return found->second;
  }
  // The attribute at `offset`, inserted unassigned when there is none.
  Attribute& operator[](int offset) {
    const iterator at = lowerBound(items_, offset);
    if (at != items_.end() && at->first == offset) return at->second;
    return items_.insert(at, value_type(offset, Attribute()))->second;
  }
  size_t erase(int offset) {
    const iterator found = find(offset);
    if (found == items_.end()) return 0;
    items_.erase(found);
    return 1;
  }

 private:
  // The first item at or past `offset`, of the items const or not.
  template <class Items>
  static auto lowerBound(Items& items, int offset) {
    return std::lower_bound(items.begin(), items.end(), offset,
                            [](const value_type& item, int wanted) { return item.first < wanted; });
  }
  // The item at `offset`, else the end.
  template <class Items>
  static auto found(Items& items, int offset) {
    const auto at = lowerBound(items, offset);
    return at != items.end() && at->first == offset ? at : items.end();
  }

  std::vector<value_type> items_;
};

}  // namespace hostsim
