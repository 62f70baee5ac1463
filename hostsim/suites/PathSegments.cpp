/*
 * Keeps a path's segments in a variant that holds either bare anchor points, while every segment
 * is a straight corner, or full segments once any segment is not. Reads rebuild a straight corner
 * from its point. Writes that are not straight corners go through full(), which converts the list
 * once and never back; only clear() returns to points.
 */
#include "hostsim/suites/PathSegments.h"

#include <cstring>

namespace hostsim {

namespace {

// Bit for bit, so that what is read back is what was stored (-0 included).
bool samePoint(const HostRealPoint& a, const HostRealPoint& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Comparison is bit for bit, so an anchor at (0, -0) with in at (0, 0) is not a straight corner
// and switches the list to full segments.
bool straightCorner(const HostPathSegment& segment) {
  return segment.corner == 1 && segment.reserved == 0 && samePoint(segment.in, segment.p) &&
         samePoint(segment.out, segment.p);
}

}  // namespace

size_t PathSegments::size() const {
  if (const Points* points = std::get_if<Points>(&storage_)) return points->size();
  return std::get<Full>(storage_).size();
}

const HostPathSegment PathSegments::operator[](size_t index) const {
  if (const Points* points = std::get_if<Points>(&storage_)) {
    const HostRealPoint& p = (*points)[index];
    return HostPathSegment{p, p, p, 1, 0};
  }
  return std::get<Full>(storage_)[index];
}

void PathSegments::push_back(const HostPathSegment& segment) {
  Points* points = std::get_if<Points>(&storage_);
  if (points && straightCorner(segment))
    points->push_back(segment.p);
  else
    full().push_back(segment);
}

void PathSegments::set(size_t index, const HostPathSegment& segment) {
  Points* points = std::get_if<Points>(&storage_);
  if (points && straightCorner(segment))
    (*points)[index] = segment.p;
  else
    full()[index] = segment;
}

void PathSegments::shrink_to_fit() {
  std::visit([](auto& segments) { segments.shrink_to_fit(); }, storage_);
}

PathSegments::Full& PathSegments::full() {
  if (const Points* points = std::get_if<Points>(&storage_)) {
    Full segments;
    // The extra slot is for the segment that the calling push_back or set is about to write.
    segments.reserve(points->size() + 1);
    for (const HostRealPoint& p : *points) segments.push_back(HostPathSegment{p, p, p, 1, 0});
    storage_ = std::move(segments);
  }
  return std::get<Full>(storage_);
}

}  // namespace hostsim
