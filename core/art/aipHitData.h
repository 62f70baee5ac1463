// A hit result: what lies under a point of the artwork (an anchor, a handle, a curve segment, the
// fill or the whole object of an art), where, and at which parameter of which bezier piece. The
// record also runs the framework's own hit test, a walk of the art tree deciding by geometry.
#pragma once

#include <cstdint>
#include <memory>

#include "core/geometry/aipArtboardPoint.h"

namespace qen {
namespace aip {

class Art;
class Bezier;
class TextRange;

// Hit types.
enum HitType : int32_t {
  kHitAnchor = 10,
  kHitInHandle = 20,
  kHitOutHandle = 30,
  kHitSegment = 40,
  kHitFill = 50,
};

// Request bits.
enum HitRequest : int32_t {
  kHitRequestAnchors = 0x1,
  kHitRequestInHandles = 0x2,
  kHitRequestOutHandles = 0x4,
  kHitRequestSegments = 0x8,
  kHitRequestFill = 0x10,
  kHitRequestGuides = 0x10000,
};

class HitData {
 public:
  // No hit.
  HitData();
  // Copies the art with its own copy and the bezier; the copy owns both and takes one more count
  // of the text range.
  HitData(const HitData& other);
  virtual ~HitData();
  HitData& operator=(const HitData&) = delete;

  virtual int32_t request() const;
  // The hit flag is set and there is an art.
  virtual bool isHit() const;
  virtual int32_t hitType() const;
  // Borrowed.
  virtual Art* art() const;
  // Anchor and handle hits answer the point index, segment hits the piece; -1 otherwise. The last
  // anchor of an open path belongs to the piece before it.
  virtual int32_t segmentIndex() const;
  virtual int32_t bezierIndex() const;
  // A segment hit's parameter; near 0 or 1 for the first or last anchor of an open path.
  virtual double tValue() const;
  virtual ArtboardPoint point() const;
  // The piece at bezierIndex of the hit path, rebuilt on every call and kept until the next; null
  // without a hit or a piece.
  virtual Bezier* bezier();
  // The character under a hit on a text frame, found among the frame's glyph outlines; built on
  // the first call and kept (borrowed). Null without a hit on a text frame or on a host error.
  virtual TextRange* textRange();
  // False without a hit (out untouched).
  virtual bool getPoint(ArtboardPoint& out) const;
  virtual bool getPointOfType(int32_t type, ArtboardPoint& out) const;

  // Back to no hit.
  void reset();
  // Tests `art` and everything inside it at `point` (artboard coordinates, document units) for the
  // request bits, within `tolerance`. Fills the record and answers true on a hit; leaves it as it
  // was otherwise.
  bool hitTest(const Art* art, const ArtboardPoint& point, int32_t request, double tolerance, bool insideClipGroup);
  // Whether the point lies inside a clipping mask art.
  static bool pointInsideMask(const Art* art, const ArtboardPoint& point, double tolerance);

 private:
  bool testChildren(Art* first, const ArtboardPoint& point, int32_t request, double tolerance, bool insideClipGroup);
  bool testPath(const Art& art, const ArtboardPoint& point, int32_t request, double tolerance, bool insideClipGroup);
  // Fills the record with a hit.
  void record(const Art& art, int32_t request, int32_t type, const ArtboardPoint& at, int16_t pointIndex,
              int16_t segmentIndex, double t);

  int32_t request_ = 0;
  bool hit_ = false;
  int32_t type_ = 0;
  ArtboardPoint point_;
  std::unique_ptr<Art> art_;
  int16_t pointIndex_ = 0;
  int16_t segmentIndex_ = 0;
  double t_ = 0;
  std::unique_ptr<Bezier> bezier_;
  // Holds one count.
  TextRange* textRange_ = nullptr;
};

}  // namespace aip
}  // namespace qen
