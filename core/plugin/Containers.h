// The framework's containers: thin classes with a virtual interface over the standard containers,
// so registries and lists can be held by pointer and passed across layers with one set of
// operations. A container never owns what its pointer elements point to.
#pragma once

#include <algorithm>
#include <list>
#include <map>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

namespace qen {
namespace utils {

// The operations Map and Set share, in their order: iterators at both ends and at the smallest
// and largest element, size and clearing.
template <class StorageType>
class __OrderedContainer {
 public:
  using Storage = StorageType;
  using iterator = typename Storage::iterator;
  using const_iterator = typename Storage::const_iterator;

  __OrderedContainer() = default;
  virtual ~__OrderedContainer() = default;

  virtual const_iterator& begin(const_iterator& out) const { return out = items_.begin(); }
  virtual iterator& begin(iterator& out) { return out = items_.begin(); }
  virtual const_iterator& end(const_iterator& out) const { return out = items_.end(); }
  virtual iterator& end(iterator& out) { return out = items_.end(); }
  virtual const_iterator& first(const_iterator& out) const { return out = items_.begin(); }
  virtual iterator& first(iterator& out) { return out = items_.begin(); }
  virtual const_iterator& last(const_iterator& out) const {
    out = items_.end();
    if (!items_.empty()) --out;
    return out;
  }
  virtual iterator& last(iterator& out) {
    out = items_.end();
    if (!items_.empty()) --out;
    return out;
  }
  virtual bool isEmpty() const { return items_.empty(); }
  virtual size_t size() const { return items_.size(); }
  virtual void clear() { items_.clear(); }

  // The standard container, for range-for loops.
  const Storage& items() const { return items_; }
  Storage& items() { return items_; }

 protected:
  Storage items_;
};

// The operations Vector and List share, in their order: iterators at both ends, the first and
// last elements (the container must not be empty), size and clearing.
template <class StorageType>
class __SequenceContainer {
 public:
  using Storage = StorageType;
  using iterator = typename Storage::iterator;
  using const_iterator = typename Storage::const_iterator;
  using value_type = typename Storage::value_type;

  __SequenceContainer() = default;
  virtual ~__SequenceContainer() = default;

  virtual const_iterator& begin(const_iterator& out) const { return out = items_.begin(); }
  virtual iterator& begin(iterator& out) { return out = items_.begin(); }
  virtual const_iterator& end(const_iterator& out) const { return out = items_.end(); }
  virtual iterator& end(iterator& out) { return out = items_.end(); }
  virtual const value_type& first() const { return items_.front(); }
  virtual value_type& first() { return items_.front(); }
  virtual const value_type& last() const { return items_.back(); }
  virtual value_type& last() { return items_.back(); }
  virtual bool isEmpty() const { return items_.empty(); }
  virtual size_t size() const { return items_.size(); }
  virtual void clear() { items_.clear(); }

  const Storage& items() const { return items_; }
  Storage& items() { return items_; }

 protected:
  Storage items_;
};

// Ordered map with unique keys. Inserting a present key keeps the old value.
template <class K, class V>
class Map : public __OrderedContainer<std::map<K, V>> {
  using Base = __OrderedContainer<std::map<K, V>>;
  using Base::items_;

 public:
  using typename Base::const_iterator;
  using typename Base::iterator;
  using value_type = typename Base::Storage::value_type;

  virtual void insert(const K& key, const V& value) {
    iterator ignored;
    insert(key, value, ignored);
  }
  virtual bool insert(const K& key, const V& value, iterator& out) { return insert(value_type(key, value), out); }
  virtual void insert(const value_type& pair) {
    iterator ignored;
    insert(pair, ignored);
  }
  virtual bool insert(const value_type& pair, iterator& out) {
    auto result = items_.insert(pair);
    out = result.first;
    return result.second;
  }
  virtual bool remove(iterator position) {
    const K key = position->first;
    return remove(key);
  }
  virtual bool remove(const K& key) { return items_.erase(key) > 0; }
  virtual bool get(const K& key, V& out) const {
    auto found = items_.find(key);
    if (found == items_.end()) return false;
    out = found->second;
    return true;
  }
  virtual bool find(const K& key, const_iterator& out) const {
    out = items_.find(key);
    return out != items_.end();
  }
  virtual bool find(const K& key, iterator& out) {
    out = items_.find(key);
    return out != items_.end();
  }
  virtual bool contains(const K& key) const { return items_.count(key) > 0; }
};

// Ordered set with unique values.
template <class T>
class Set : public __OrderedContainer<std::set<T>> {
  using Base = __OrderedContainer<std::set<T>>;
  using Base::items_;

 public:
  using typename Base::const_iterator;
  using typename Base::iterator;

  virtual bool insert(const T& value) {
    iterator ignored;
    return insert(value, ignored);
  }
  virtual bool insert(const T& value, iterator& out) {
    auto result = items_.insert(value);
    out = result.first;
    return result.second;
  }
  virtual bool remove(iterator position) {
    const T value = *position;
    return remove(value);
  }
  virtual bool remove(const T& value) { return items_.erase(value) > 0; }
  virtual bool contains(const T& value) const { return items_.count(value) > 0; }
  virtual bool find(const T& value, const_iterator& out) const {
    out = items_.find(value);
    return out != items_.end();
  }
  virtual bool find(const T& value, iterator& out) {
    out = items_.find(value);
    return out != items_.end();
  }
  virtual bool containsValue(const T& value) const { return contains(value); }
};

// Vector in insertion order. `at` and `element` check bounds; `first`, `last` and `popBack` need a
// non-empty vector.
template <class T>
class Vector : public __SequenceContainer<std::vector<T>> {
  using Base = __SequenceContainer<std::vector<T>>;
  using Base::items_;

 public:
  using typename Base::const_iterator;
  using typename Base::iterator;

  virtual void pushBack(const T& value) { items_.push_back(value); }
  virtual void popBack() { items_.pop_back(); }
  virtual const T& at(size_t index) const { return items_.at(index); }
  virtual T& at(size_t index) { return items_.at(index); }
  virtual const T& element(size_t index) const { return items_.at(index); }
  virtual T& element(size_t index) { return items_.at(index); }
  virtual bool contains(const T& value) const { return std::find(items_.begin(), items_.end(), value) != items_.end(); }
  virtual void insert(iterator position, const T& value, iterator& out) { out = items_.insert(position, value); }
  virtual bool removeAt(size_t index) {
    if (index >= items_.size()) return false;
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
  }
  virtual void erase(iterator position, iterator& out) { out = items_.erase(position); }
};

// Doubly linked list in insertion order. `first`, `last`, `popBack` and `popFront` need a
// non-empty list.
template <class T>
class List : public __SequenceContainer<std::list<T>> {
  using Base = __SequenceContainer<std::list<T>>;
  using Base::items_;

 public:
  using typename Base::const_iterator;
  using typename Base::iterator;

  virtual void pushBack(const T& value) { items_.push_back(value); }
  virtual void popBack() { items_.pop_back(); }
  virtual void pushFront(const T& value) { items_.push_front(value); }
  virtual void popFront() { items_.pop_front(); }
  virtual void insert(iterator position, const T& value, iterator& out) { out = items_.insert(position, value); }
  virtual void erase(iterator from, iterator to, iterator& out) { out = items_.erase(from, to); }
  virtual void erase(iterator position, iterator& out) { out = items_.erase(position); }
  virtual void remove(const T& value) { items_.remove(value); }
  virtual bool contains(const T& value) const { return std::find(items_.begin(), items_.end(), value) != items_.end(); }
};

}  // namespace utils
}  // namespace qen
