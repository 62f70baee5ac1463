// The path view of an implementation art: its segments and bezier pieces in artboard coordinates
// times the document scale, its measures, and whether a point lies inside it. The art keeps its
// host handle after disposal, so the host is still asked with it.
#pragma once

#include <cstdint>

#include "core/geometry/aipArtboardPoint.h"
#include "platform/host/AIPathStyleSuite.h"
#include "platform/host/AIPathSuite.h"

namespace qen {
namespace aip {

class Art;
class Bezier;

// One segment of a path: its anchor, the control point of the piece ending here (`in`) and of the
// piece starting here (`out`).
class PathSegPoint {
 public:
  PathSegPoint();
  PathSegPoint(const PathSegPoint& other);
  virtual ~PathSegPoint();

  // Each point as an artboard point of the host's; no scale applied.
  virtual PathSegPoint& fromHostSegment(const HostPathSegment& host);
  virtual PathSegPoint& assign(const PathSegPoint& other);
  virtual HostPathSegment toHostSegment() const;
  // False only when this point's `out` and the next point's `in` both lie on their anchors (within
  // 0.01): the piece between them is straight.
  virtual bool curvesTo(const PathSegPoint& next) const;

  PathSegPoint& operator=(const PathSegPoint& other) { return assign(other); }

  ArtboardPoint anchor;
  ArtboardPoint in;
  ArtboardPoint out;
  bool corner = false;
};

class ArtPath {
 public:
  // Borrows the art. Acquires the path style and path suites when not yet held.
  explicit ArtPath(const Art* art);
  virtual ~ArtPath();
  ArtPath(const ArtPath&) = delete;
  ArtPath& operator=(const ArtPath&) = delete;

  // The host's record, stroke width in document units; what the host does not fill keeps the
  // prepared values (no paint, none colours, resolution 800).
  virtual HostPathStyle pathStyle() const;
  // 0 or false when the host fails.
  virtual int16_t segmentCount() const;
  virtual bool isClosed() const;
  virtual bool isGuide() const;
  // A closed path has a piece per segment, an open one a piece fewer.
  virtual int16_t pieceCount() const;
  // Segments from `start` (clamped into the path) into `out`, at most `count` and never past the
  // last segment; `out` is left as it is when the host fails.
  virtual void readSegments(int16_t start, int16_t count, PathSegPoint* out) const;
  // The segment points bounding `count` pieces from `start` (count + 1 points); on a closed path
  // start -1 names the closing piece, and a range over the closing piece wraps to segment 0.
  virtual void readPieces(int16_t start, int16_t count, PathSegPoint* out) const;
  // A new bezier of piece `index` (lowered to the last piece), owned by the caller; null for a path
  // without pieces.
  virtual Bezier* bezier(int16_t index) const;
  // Measures in document units (the area signed as the host gives it); 0 when the host fails.
  virtual double area() const;
  virtual double length() const;
  // How often the path winds around the point, with sign.
  virtual int32_t windingNumber(const ArtboardPoint& p) const;
  // Inside the art's bounds and an odd winding number: the even-odd rule, whatever the style says.
  virtual bool contains(const ArtboardPoint& p) const;

 private:
  const Art* art_;
};

}  // namespace aip
}  // namespace qen
