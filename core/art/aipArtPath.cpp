/*
 * Reads a host path's segments as scaled artboard points, groups them into bezier pieces (wrapping
 * round to segment 0 on closed paths), measures the path, and tests points against it with a
 * winding count. Every query goes back to the host through the path suite with the wrapped art's
 * handle, and nothing is cached, so segment count and closed state are fetched again on each call.
 * Containment splits each cubic piece in half recursively, counts signed crossings of a ray toward
 * smaller x, and then applies the even-odd rule. Lengths and stroke width come back multiplied by
 * the document scale, and areas by its square.
 */
#include "core/art/aipArtPath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/art/aipArt.h"
#include "core/art/aipBezier.h"
#include "core/art/aipDocumentState.h"
#include "core/geometry/NumericUtils.h"
#include "core/geometry/aipArtboardRect.h"
#include "core/host/SuitePointers.h"

namespace qen {
namespace aip {

namespace {

// Resolution placed in the style record before the host fills it.
const double kDefaultResolution = 800.0;

HostPathStyle preparedPathStyle() {
  HostPathStyle style{};
  style.fillColor.kind = kHostNoneColor;
  style.strokeColor.kind = kHostNoneColor;
  style.resolution = kDefaultResolution;
  return style;
}

const double kCurveTolerance = 0.01;
// A one-segment path winds only around points this close to its anchor.
const double kSingleAnchorTolerance = 1e-6;
// At this depth a piece is replaced by its chord, which bounds the recursion.
const int kMaxCrossingDepth = 40;

struct Piece {
  ArtboardPoint p0, p1, p2, p3;
};

// Signed crossings of the chord P0-P3 with the ray from p toward smaller x: 2 for a crossing, 1
// where the ray touches an end point.
int32_t chordCrossing(const ArtboardPoint& p0, const ArtboardPoint& p3, const ArtboardPoint& p) {
  const double x0 = p0.x, y0 = p0.y, x1 = p3.x, y1 = p3.y;
  if (y0 == y1) return 0;
  int32_t weight = 0;
  if (y0 < y1 && p.y >= y0 && p.y <= y1) weight = 2;
  if (y0 > y1 && p.y >= y1 && p.y <= y0) weight = -2;
  if (!weight) return 0;
  // Touching an end halves the weight, so two chords meeting at that end sum to one crossing
  // instead of two: the shared vertex of two upward chords gives 1 + 1 = 2.
  if (p.y == y0 || p.y == y1) weight /= 2;
  if (x0 > p.x && x1 > p.x) return 0;
  if (p.x > std::max(x0, x1)) return weight;
  // x of the chord at height p.y. E.g. the chord (0,0)–(10,10) and p (7,5): xc = 10 +
  // (−10)(−5)/(−10) = 5, and 7 > 5 gives weight 2.
  const double xc = x1 + (x0 - x1) * (p.y - y1) / (y0 - y1);
  return p.x > xc ? weight : 0;
}

// Flat within `tolerance`: the control points run strictly one way along the chord and lie within
// the tolerance of it.
bool isFlat(const Piece& c, double tolerance) {
  const ArtboardPoint d = c.p3 - c.p0;
  const double norm = std::hypot(d.x, d.y);
  const ArtboardPoint u(d.x / norm, d.y / norm);
  const double k0 = c.p0.dot(u), k1 = c.p1.dot(u), k2 = c.p2.dot(u), k3 = c.p3.dot(u);
  const bool monotone = (k0 < k1 && k1 < k2 && k2 < k3) || (k0 > k1 && k1 > k2 && k2 > k3);
  if (!monotone) return false;
  auto across = [&](const ArtboardPoint& q) { return q.x * u.y - q.y * u.x; };
  return std::fabs(across(c.p1) - across(c.p3)) < tolerance && std::fabs(across(c.p2) - across(c.p3)) < tolerance;
}

// Returns twice the signed crossings of the ray toward smaller x with cubic `c`, halving the curve
// recursively.
int32_t crossings(const Piece& c, const ArtboardPoint& p, int depth) {
  const double ymin = std::min({c.p0.y, c.p1.y, c.p2.y, c.p3.y});
  const double ymax = std::max({c.p0.y, c.p1.y, c.p2.y, c.p3.y});
  // A curve lies inside the box of its control points, so p outside its vertical span cannot be
  // crossed.
  if (p.y < ymin || p.y > ymax) return 0;
  const double xmin = std::min({c.p0.x, c.p1.x, c.p2.x, c.p3.x});
  const double xmax = std::max({c.p0.x, c.p1.x, c.p2.x, c.p3.x});
  // The whole box lies right of p, out of the ray's reach.
  if (p.x < xmin) return 0;
  // Wholly left of p, the curve's signed count depends only on its end heights, so the chord gives
  // it exactly; at the depth cap the chord stands for the curve.
  if (p.x > xmax || depth >= kMaxCrossingDepth) return chordCrossing(c.p0, c.p3, p);
  const double extent = std::fabs(xmin) + std::fabs(xmax) + std::fabs(ymin) + std::fabs(ymax);
  if (extent == 0) return 0;
  // The tolerance grows with the coordinates: a box over x 0..100 and y 0..100 gives extent 200
  // and tolerance 5e-6.
  const double tolerance = extent / 40000000.0;
  // A piece whose ends meet has no chord direction, so only a tiny box ends its subdivision.
  if (c.p0.x == c.p3.x && c.p0.y == c.p3.y) {
    if (xmax - xmin < tolerance && ymax - ymin < tolerance) return chordCrossing(c.p0, c.p3, p);
  } else if (isFlat(c, tolerance)) {
    return chordCrossing(c.p0, c.p3, p);
  }
  // Split at t = 0.5: m is the curve's midpoint, and the two halves trace the same curve as `c`.
  const ArtboardPoint m = (c.p0 + c.p1 * 3 + c.p2 * 3 + c.p3) * 0.125;
  const Piece first{c.p0, (c.p0 + c.p1) * 0.5, (c.p0 + c.p1 * 2 + c.p2) * 0.25, m};
  const Piece second{m, (c.p1 + c.p2 * 2 + c.p3) * 0.25, (c.p2 + c.p3) * 0.5, c.p3};
  return crossings(second, p, depth + 1) + crossings(first, p, depth + 1);
}

}  // namespace

PathSegPoint::PathSegPoint() {}

PathSegPoint::PathSegPoint(const PathSegPoint& other)
    : anchor(other.anchor), in(other.in), out(other.out), corner(other.corner) {}

PathSegPoint::~PathSegPoint() {}

// Points are copied in host units; readSegments applies the document scale afterwards.
PathSegPoint& PathSegPoint::fromHostSegment(const HostPathSegment& host) {
  anchor.setFromHostRealPoint(host.p);
  in.setFromHostRealPoint(host.in);
  out.setFromHostRealPoint(host.out);
  corner = host.corner != 0;
  return *this;
}

PathSegPoint& PathSegPoint::assign(const PathSegPoint& other) {
  anchor = other.anchor;
  in = other.in;
  out = other.out;
  corner = other.corner;
  return *this;
}

HostPathSegment PathSegPoint::toHostSegment() const {
  HostPathSegment host{};
  host.p = anchor.toHostRealPoint();
  host.in = in.toHostRealPoint();
  host.out = out.toHostRealPoint();
  host.corner = corner ? 1 : 0;
  return host;
}

bool PathSegPoint::curvesTo(const PathSegPoint& next) const {
  return !(out.isNearlyEqual(anchor, kCurveTolerance) && next.in.isNearlyEqual(next.anchor, kCurveTolerance));
}

ArtPath::ArtPath(const Art* art) : art_(art) {
  hostSuite<AIPathStyleSuite>();
  hostSuite<AIPathSuite>();
}

ArtPath::~ArtPath() {}

int16_t ArtPath::segmentCount() const {
  const AIPathSuite* paths = hostSuite<AIPathSuite>();
  int16_t count = 0;
  if (!paths || !art_ || !QEN_HOST_CALL(paths, GetPathSegmentCount, art_->hostHandle(), &count)) return 0;
  return count;
}

bool ArtPath::isClosed() const {
  const AIPathSuite* paths = hostSuite<AIPathSuite>();
  uint8_t closed = 0;
  return paths && art_ && QEN_HOST_CALL(paths, GetPathClosed, art_->hostHandle(), &closed) && closed;
}

bool ArtPath::isGuide() const {
  const AIPathSuite* paths = hostSuite<AIPathSuite>();
  uint8_t guide = 0;
  return paths && art_ && QEN_HOST_CALL(paths, GetPathGuide, art_->hostHandle(), &guide) && guide;
}

int16_t ArtPath::pieceCount() const {
  const int16_t count = segmentCount();
  if (count <= 0) return 0;
  return isClosed() ? count : static_cast<int16_t>(count - 1);
}

void ArtPath::readSegments(int16_t start, int16_t count, PathSegPoint* out) const {
  const AIPathSuite* paths = hostSuite<AIPathSuite>();
  const int16_t n = segmentCount();
  if (!paths || !art_ || !out || n <= 0) return;
  // start is clamped to 0..n−1 and count to what is left: e.g. n 5, start 7, count 3 become start
  // 4, count 1.
  start = static_cast<int16_t>(utils::clampInt(start, 0, n - 1));
  // Never past the last segment, whatever the caller asked for.
  count = static_cast<int16_t>(utils::clampInt(count, 0, n - start));
  if (count == 0) return;
  std::vector<HostPathSegment> records(static_cast<size_t>(count));
  if (!QEN_HOST_CALL(paths, GetPathSegments, art_->hostHandle(), start, count, records.data())) return;
  const double scale = currentDocumentScale();
  for (int16_t i = 0; i < count; ++i) {
    PathSegPoint& point = out[i].fromHostSegment(records[static_cast<size_t>(i)]);
    // Anchors and both control points are scaled; corner is not touched.
    point.anchor *= scale;
    point.in *= scale;
    point.out *= scale;
  }
}

void ArtPath::readPieces(int16_t start, int16_t count, PathSegPoint* out) const {
  const bool closed = isClosed();
  const int16_t n = pieceCount();
  if (n <= 0 || !out) return;
  // Only a closed path accepts −1. The caller's `out` must hold count + 1 points after clamping.
  start = static_cast<int16_t>(utils::clampInt(start, closed ? -1 : 0, n - 1));
  count = start == -1 ? 1 : static_cast<int16_t>(utils::clampInt(count, 1, n - start));
  // Open paths, and closed ranges that end before the closing piece, need only count + 1
  // consecutive segments.
  if (start >= 0 && (!closed || start + count < n)) {
    readSegments(start, static_cast<int16_t>(count + 1), out);
    return;
  }
  // Over the closing piece: the segments wrap round to segment 0.
  if (start == -1) start = static_cast<int16_t>(n - 1);
  std::vector<PathSegPoint> all(static_cast<size_t>(n));
  readSegments(0, n, all.data());
  for (int16_t i = 0; i <= count; ++i) out[i] = all[static_cast<size_t>((start + i) % n)];
}

Bezier* ArtPath::bezier(int16_t index) const {
  const int16_t n = pieceCount();
  if (n <= 0) return nullptr;
  // Only too-high indices are lowered here; a negative one is clamped by readPieces to −1 (the
  // closing piece) on closed paths and to 0 on open ones.
  if (index > n - 1) index = static_cast<int16_t>(n - 1);
  PathSegPoint ends[2];
  readPieces(index, 1, ends);
  return new Bezier(ends[0], ends[1]);
}

int32_t ArtPath::windingNumber(const ArtboardPoint& p) const {
  const int16_t n = segmentCount();
  if (n < 1) return 0;
  std::vector<PathSegPoint> points(static_cast<size_t>(n));
  readSegments(0, n, points.data());
  // A single anchor has no pieces; only points at it count as wound once.
  if (n == 1) return points[0].anchor.isNearlyEqual(p, kSingleAnchorTolerance) ? 1 : 0;
  // The closing piece from the last segment back to segment 0 is added only for closed paths.
  const int16_t pieces = isClosed() ? n : static_cast<int16_t>(n - 1);
  int32_t sum = 0;
  for (int16_t i = 0; i < pieces; ++i) {
    const PathSegPoint& a = points[static_cast<size_t>(i)];
    const PathSegPoint& b = points[static_cast<size_t>((i + 1) % n)];
    sum += crossings(Piece{a.anchor, a.out, b.in, b.anchor}, p, 0);
  }
  // Full crossings were counted 2 and end touches 1, so halving gives whole windings.
  return sum / 2;
}

bool ArtPath::contains(const ArtboardPoint& p) const {
  // The bounds test rejects far points before any segments are read.
  if (!art_ || segmentCount() <= 0 || !art_->bounds().containsPoint(p)) return false;
  return std::abs(windingNumber(p)) % 2 == 1;
}

double ArtPath::area() const {
  const AIPathSuite* paths = hostSuite<AIPathSuite>();
  double area = 0;
  if (!paths || !art_ || !QEN_HOST_CALL(paths, GetPathArea, art_->hostHandle(), &area)) return 0;
  const double scale = currentDocumentScale();
  // The host's area is in squared host units, so the scale is applied twice: scale 2 turns 25 into
  // 100.
  return area * scale * scale;
}

double ArtPath::length() const {
  const AIPathSuite* paths = hostSuite<AIPathSuite>();
  double length = 0;
  if (!paths || !art_ || !QEN_HOST_CALL(paths, GetPathLength, art_->hostHandle(), 0.01f, &length)) return 0;
  return length * currentDocumentScale();
}

HostPathStyle ArtPath::pathStyle() const {
  HostPathStyle style = preparedPathStyle();
  const AIPathStyleSuite* suite = hostSuite<AIPathStyleSuite>();
  if (!suite || !art_) return style;
  int32_t extra = 0;
  QEN_HOST_CALL(suite, GetPathStyle, art_->hostHandle(), &style, &extra);
  // The width is scaled whether or not the host call succeeded.
  style.width *= currentDocumentScale();
  return style;
}

}  // namespace aip
}  // namespace qen
