// One step of a walker over siblings that keeps the object behind, the current one and the one
// ahead, each owned unless it is the walk's start object.
#pragma once

namespace qen {
namespace aip {

// Moves one place towards `ahead`: behind ← current ← ahead, and the new object ahead is
// `fetch(current)`. Nothing happens with neither a current object nor one ahead.
template <class T, class Fetch>
void stepWalk(const T* start, T*& behind, T*& current, T*& ahead, Fetch fetch) {
  if (!current && !ahead) return;
  T* dropped = behind;
  behind = current;
  current = ahead;
  ahead = current ? fetch(*current) : nullptr;
  if (dropped != start) delete dropped;
}

}  // namespace aip
}  // namespace qen
