// A path's segments, handed out as values. Straight corners (anchor, in and out on one point,
// corner set), what nearly every imported path is made of, are kept as their anchor points alone:
// 16 bytes a segment instead of 56. The first segment that is not turns the list into full
// segments for good.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <variant>
#include <vector>

#include "platform/host/AIPathSuite.h"

namespace hostsim {

class PathSegments {
 public:
  class const_iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = HostPathSegment;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = HostPathSegment;

    const_iterator(const PathSegments& segments, size_t index) : segments_(&segments), index_(index) {}
    const HostPathSegment operator*() const { return (*segments_)[index_]; }
    const_iterator& operator++() {
      ++index_;
      return *this;
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.index_ == b.index_; }
    friend bool operator!=(const const_iterator& a, const const_iterator& b) { return a.index_ != b.index_; }

   private:
    const PathSegments* segments_;
    size_t index_;
  };

  PathSegments() = default;
  PathSegments(std::initializer_list<HostPathSegment> segments) { assign(segments.begin(), segments.end()); }
  PathSegments(const std::vector<HostPathSegment>& segments) { assign(segments.begin(), segments.end()); }

  size_t size() const;
  bool empty() const { return size() == 0; }
  // A value, const so that assigning to it does not compile: set() replaces a segment.
  const HostPathSegment operator[](size_t index) const;
  const_iterator begin() const { return const_iterator(*this, 0); }
  const_iterator end() const { return const_iterator(*this, size()); }

  void push_back(const HostPathSegment& segment);
  // Replaces segment `index`.
  void set(size_t index, const HostPathSegment& segment);
  void clear() { storage_ = Points(); }
  // Gives back the capacity past the segments held.
  void shrink_to_fit();

 private:
  using Points = std::vector<HostRealPoint>;
  using Full = std::vector<HostPathSegment>;

  template <class It>
  void assign(It from, It to) {
    for (; from != to; ++from) push_back(*from);
    shrink_to_fit();
  }
  // Turns the list into full segments.
  Full& full();

  std::variant<Points, Full> storage_;
};

}  // namespace hostsim
