/*
 * Computes bounds, applies matrices, measures paths and relinks art in the paint order over trees
 * of HostArt. Bounds and transformation follow one pattern: the art's own geometry is handled
 * first, then each piece reached by HostArtwork::nextInside with the art as its bound. Own
 * geometry is the three points of every segment plus the four corners of a nonzero box. An Extent
 * folds these through growBox into one rectangle whose top holds the larger v. Placement checks
 * its target before unlinking, so a refused call leaves the art where it was.
 */
#include "hostsim/suites/ArtGeometry.h"

#include <algorithm>
#include <cmath>

namespace hostsim {

void growBox(HostRealRect& box, bool& any, const HostRealPoint& p) {
  // The first point makes a box of zero size at itself; growing from the initial zero box would
  // stretch it to the origin. For example, (5,5) then (7,3) gives left 5, right 7, top 5, bottom
  // 3.
  if (!any) {
    box = HostRealRect{p.h, p.v, p.h, p.v};
    any = true;
    return;
  }
  box.left = std::min(box.left, p.h);
  box.right = std::max(box.right, p.h);
  // v grows upward here, so top keeps the largest v and bottom the smallest.
  box.top = std::max(box.top, p.v);
  box.bottom = std::min(box.bottom, p.v);
}

namespace {

HostRealPoint mapped(const HostRealMatrix* matrix, const HostRealPoint& p) {
  // A null matrix leaves points as they are, so artBounds without a matrix gives the untransformed
  // box.
  if (!matrix) return p;
  // Affine map h' = a*h + c*v + tx, v' = b*h + d*v + ty; with a = d = 1, b = c = 0 and tx = 10,
  // (2,3) becomes (12,3).
  return HostRealPoint{matrix->a * p.h + matrix->c * p.v + matrix->tx, matrix->b * p.h + matrix->d * p.v + matrix->ty};
}

// An all-zero rectangle counts as no box, so it adds no corners and is not transformed.
bool hasBox(const HostRealRect& box) { return box.left != 0 || box.top != 0 || box.right != 0 || box.bottom != 0; }

// The running box of the points added.
struct Extent {
  bool any = false;
  HostRealRect box{0.0, 0.0, 0.0, 0.0};
  void add(const HostRealPoint& p) { growBox(box, any, p); }
};

void addOwnGeometry(const HostArt& art, const HostRealMatrix* matrix, Extent& extent) {
  for (const HostPathSegment& segment : art.segments)
    for (const HostRealPoint& p : {segment.p, segment.in, segment.out}) extent.add(mapped(matrix, p));
  // All four corners are mapped, so a rotated box is bounded by all its turned corners, not by two
  // of them.
  if (hasBox(art.box))
    for (const HostRealPoint& corner :
         {HostRealPoint{art.box.left, art.box.top}, HostRealPoint{art.box.right, art.box.top},
          HostRealPoint{art.box.left, art.box.bottom}, HostRealPoint{art.box.right, art.box.bottom}})
      extent.add(mapped(matrix, corner));
}

void transformOwn(HostArt& art, const HostRealMatrix& matrix) {
  // Each segment is copied out, mapped and written back with set rather than changed in place.
  for (size_t i = 0; i < art.segments.size(); ++i) {
    HostPathSegment segment = art.segments[i];
    segment.p = mapped(&matrix, segment.p);
    segment.in = mapped(&matrix, segment.in);
    segment.out = mapped(&matrix, segment.out);
    art.segments.set(i, segment);
  }
  // The box is rebuilt through an Extent, which keeps it axis-aligned with top above bottom even
  // when the matrix rotates or flips it.
  if (hasBox(art.box)) {
    Extent extent;
    addOwnGeometry(art, &matrix, extent);
    art.box = extent.box;
  }
}

}  // namespace

bool artBounds(const HostArt& art, const HostRealMatrix* matrix, HostRealRect& out) {
  Extent extent;
  addOwnGeometry(art, matrix, extent);
  for (const HostArt* inside = art.firstChild; inside; inside = HostArtwork::nextInside(*inside, art))
    addOwnGeometry(*inside, matrix, extent);
  // When nothing was added, out is the zero rectangle the Extent starts with; the result tells
  // this apart from real geometry at the origin.
  out = extent.box;
  return extent.any;
}

void transformArt(HostArt& art, const HostRealMatrix& matrix) {
  transformOwn(art, matrix);
  for (HostArt* inside = art.firstChild; inside; inside = HostArtwork::nextInside(*inside, art))
    transformOwn(*inside, matrix);
}

double pathArea(const HostArt& path) {
  const PathSegments& s = path.segments;
  double twice = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const HostRealPoint a = s[i].p;
    // The index wraps to the first anchor, so the closing side always counts here. Anchors (0,0),
    // (2,0), (2,1), (0,1) sum to 0 + 2 + 2 + 0 = 4, area 2. No anchors leave the loop unrun and
    // give 0.
    const HostRealPoint b = s[(i + 1) % s.size()].p;
    twice += a.h * b.v - b.h * a.v;
  }
  return twice / 2;
}

double pathLength(const HostArt& path) {
  const PathSegments& s = path.segments;
  double length = 0;
  // An open path of n anchors has n - 1 sides, a closed one n. Anchors (0,0), (3,0), (3,4) measure
  // 3 + 4 = 7 open and 12 closed, adding the side of 5.
  const size_t sides = s.size() < 2 ? 0 : (path.closed ? s.size() : s.size() - 1);
  for (size_t i = 0; i < sides; ++i)
    length += std::hypot(s[(i + 1) % s.size()].p.h - s[i].p.h, s[(i + 1) % s.size()].p.v - s[i].p.v);
  return length;
}

bool placeArt(HostArtwork& artwork, HostArt& art, int16_t paintOrder, HostArt* prep) {
  // Orders 5 and 6 without prep take the current layer's group as prep and become 3 (first child)
  // or 4 (null, the end).
  if (!prep && (paintOrder == 5 || paintOrder == 6)) {
    if (!artwork.currentLayer) return false;
    prep = artwork.currentLayer->group;
    paintOrder = paintOrder == 5 ? 3 : 4;
  }
  // Art cannot be placed relative to itself or to anything inside it, which would make a cycle.
  if (!prep || prep == &art) return false;
  for (const HostArt* up = prep->parent; up; up = up->parent)
    if (up == &art) return false;  // into itself
  switch (paintOrder) {
    case 1:
    case 2:
      // Orders 1 and 2 put the art into prep's parent next to prep: 1 passes prep, 2 prep's next
      // sibling.
      if (!prep->parent) return false;  // beside a layer's group
      HostArtwork::unlinkArt(art);
      artwork.insertArt(art, *prep->parent, paintOrder == 1 ? prep : prep->nextSibling);
      return true;
    case 3:
    case 4:
      HostArtwork::unlinkArt(art);
      // Orders 3 and 4 put the art inside prep: 3 passes its first child, 4 null.
      artwork.insertArt(art, *prep, paintOrder == 3 ? prep->firstChild : nullptr);
      return true;
    default: return false;
  }
}

}  // namespace hostsim
