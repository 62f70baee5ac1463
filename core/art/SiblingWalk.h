// One step of a walker over siblings that keeps the object behind, the current one and the one
// ahead, each owned unless it is the walk's start object.
#pragma once

namespace qen {
namespace aip {

// Deletes an object of the walk unless it is the start object, which the walk only borrows.
template <class T>
void dropUnlessStart(const T* start, T* object) {
  if (object != start) delete object;  // the walk owns every object but its start
}

// Moves one place towards `ahead`: behind ← current ← ahead, and the new object ahead is
// `fetch(current)`. Nothing happens with neither a current object nor one ahead.
template <class T, class Fetch>
void stepWalk(const T* start, T*& behind, T*& current, T*& ahead, Fetch fetch) {
  if (!current && !ahead) return;
  T* dropped = behind;
  behind = current;
  current = ahead;
  ahead = current ? fetch(*current) : nullptr;
  dropUnlessStart(start, dropped);
}

// The same step for a walker that asks for a neighbour only when a step needs it: the object ahead
// is fetched first when it is missing, and the new object ahead is left unasked.
template <class T, class Fetch>
void stepLazily(const T* start, T*& behind, T*& current, T*& ahead, Fetch fetch) {
  if (current && !ahead) ahead = fetch(*current);
  stepWalk(start, behind, current, ahead, [](const T&) { return static_cast<T*>(nullptr); });
}

}  // namespace aip
}  // namespace qen
