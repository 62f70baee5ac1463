/*
 * Hit-tests artwork against a point and keeps the result for later queries. hitTest walks the art
 * tree depth first and drops locked or hidden art, and any art whose bounds, grown by the
 * tolerance, miss the point. Groups, compound paths and meshes recurse into their children and
 * plugin groups into their result art. Paths go through testPath, while placed, raster, text and
 * symbol art hit as fill. Inside a clip group a hit must also fall within the masks of the
 * outermost clip group. record keeps a clone of the hit art, from which segment, bezier, t and the
 * text range under the point are derived on demand.
 */
#include "core/art/aipHitData.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "core/art/aipArt.h"
#include "core/art/aipArtPath.h"
#include "core/art/aipBezier.h"
#include "core/art/aipDocumentState.h"
#include "core/art/aipDocumentView.h"
#include "core/geometry/aipArtboardRect.h"
#include "core/geometry/geoAngle.h"
#include "core/host/ErrorReport.h"
#include "core/host/IllustratorApp.h"
#include "core/text/aipTextArt.h"
#include "core/text/aipTextRange.h"
#include "core/text/engine/ATEException.h"
#include "platform/host/HostArt.h"

namespace qen {
namespace aip {

namespace {

// All three point requests together; testPath skips the anchor and handle scan when none of them
// is asked for.
constexpr int32_t kPointRequests = kHitRequestAnchors | kHitRequestInHandles | kHitRequestOutHandles;
// The start value of every nearest-distance search and of unfound points, so any real distance
// beats it.
const double kFar = 3.4028234663852886e38;
// The t reported for a hit on the first anchor of an open path, and kLastAnchorT for the last one.
const double kFirstAnchorT = 9.999999999999999e-05;
const double kLastAnchorT = 0.9999;
// The fine scan's step in t; a whole range of 1 would take 100000 steps, so bisection narrows it
// first.
const double kScanStep = 9.999999999999999e-06;
// halfBounds widens a flat side to this, so a box around a horizontal or vertical half is never
// flat.
const double kMinimumExtent = 1e-6;
// The length of the helper line along the normal; only its direction matters, because the crossing
// is taken with the piece's line.
const double kNormalReach = 10;

bool isAnchorOrHandle(int32_t type) { return type == kHitAnchor || type == kHitInHandle || type == kHitOutHandle; }

// A 10 by 4 box grown by 2 becomes 14 by 8, its origin moved 2 back on both axes.
ArtboardRect grown(const ArtboardRect& box, double by) {
  ArtboardRect out(box);
  out.origin = ArtboardPoint(box.origin.x - by, box.origin.y - by);
  out.size = Size(box.size.width + 2 * by, box.size.height + 2 * by);
  return out;
}

// Closed extents on both axes.
bool overlaps(const ArtboardRect& a, const ArtboardRect& b) {
  // Orders the two edges so that a negative size still gives low before high: origin 5 with size
  // -3 spans 2 to 5.
  const auto span = [](double origin, double size, double& low, double& high) {
    low = std::min(origin, origin + size);
    high = std::max(origin, origin + size);
  };
  double al, ar, at, ab, bl, br, bt, bb;
  span(a.origin.x, a.size.width, al, ar);
  span(a.origin.y, a.size.height, at, ab);
  span(b.origin.x, b.size.width, bl, br);
  span(b.origin.y, b.size.height, bt, bb);
  // Edges that only touch count as overlapping.
  return al <= br && bl <= ar && at <= bb && bt <= ab;
}

// The curve's point at t, by its own polynomial.
ArtboardPoint pointOf(const Bezier& curve, double t) {
  const double u = 1 - t;
  // Cubic Bernstein weights; at t 0.5 they are 1/8, 3/8, 3/8 and 1/8.
  const double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
  const ArtboardPoint p0 = curve.startPoint(), p1 = curve.controlPoint1(), p2 = curve.controlPoint2(),
                      p3 = curve.endPoint();
  return ArtboardPoint(b0 * p0.x + b1 * p1.x + b2 * p2.x + b3 * p3.x, b0 * p0.y + b1 * p1.y + b2 * p2.y + b3 * p3.y);
}

// The box of a half's points, no side thinner than the minimum extent.
ArtboardRect halfBounds(const Bezier& half) {
  ArtboardRect box = half.bounds();
  if (std::fabs(box.size.width) <= kMinimumExtent) box.size.width = kMinimumExtent;
  if (std::fabs(box.size.height) <= kMinimumExtent) box.size.height = kMinimumExtent;
  return box;
}

// A piece's nearest point; found stays false and point stays far when nothing lies within the
// tolerance.
struct SegmentHit {
  bool found = false;
  ArtboardPoint point{kFar, kFar};
  double t = 0;
};

// A curved piece: bisection towards the part meeting the hit square, then a fine scan for the
// nearest point within the tolerance.
SegmentHit curvedPieceHit(const Bezier& piece, const ArtboardPoint& query, const ArtboardRect& square,
                          double tolerance) {
  SegmentHit hit;
  // low and high bound the t range of `current` within the original piece, and middle is its
  // midpoint.
  double low = 0, middle = 0.5, high = 1;
  double length = piece.length();
  std::unique_ptr<Bezier> current(new Bezier(piece));
  // Halves until the remaining arc is at most four tolerances long, or until the t range is
  // narrower than 1e-6.
  while (length > 4 * tolerance && high - low > 1e-6) {
    Bezier* first = nullptr;
    Bezier* second = nullptr;
    current->split(0.5, first, second);
    std::unique_ptr<Bezier> firstHalf(first), secondHalf(second);
    if (!firstHalf || !secondHalf) return hit;
    // The two halves together measure `current`, so the break below keeps the range that was just
    // split.
    length = firstHalf->length() + secondHalf->length();
    if (length <= 4 * tolerance) break;
    ArtboardRect inFirst, inSecond;
    const bool meetsFirst = halfBounds(*firstHalf).intersection(square, inFirst);
    const bool meetsSecond = halfBounds(*secondHalf).intersection(square, inSecond);
    if (!meetsFirst && !meetsSecond) return hit;
    // Keeps the half whose overlap with the square has the larger area, and the second half on a
    // tie: overlap areas 2 and 5 pick the second.
    const bool takeFirst = meetsFirst && (!meetsSecond || std::fabs(inFirst.size.width * inFirst.size.height) >
                                                              std::fabs(inSecond.size.width * inSecond.size.height));
    if (takeFirst) {
      high = middle;
      current = std::move(firstHalf);
    } else {
      low = middle;
      current = std::move(secondHalf);
    }
    middle = (low + high) * 0.5;
  }
  // The loop can end this way only when the t range became too narrow first, and that counts as no
  // hit.
  if (length > 4 * tolerance) return hit;
  double best = kFar;
  // Points outside the tolerance are passed over, and the first point inside that is no nearer
  // than the best so far ends the scan.
  for (double t = low; t < high; t += kScanStep) {
    const ArtboardPoint at = pointOf(piece, t);
    const double distance = at.distanceTo(query);
    if (distance > tolerance) continue;
    if (distance >= best) break;
    best = distance;
    hit.found = true;
    hit.point = at;
    hit.t = t;
  }
  return hit;
}

// A straight piece: where the normal through the query meets the piece's line.
SegmentHit straightPieceHit(const Bezier& piece, const ArtboardPoint& query, double tolerance) {
  SegmentHit hit;
  const ArtboardPoint start = piece.startPoint(), end = piece.endPoint();
  ArtboardPoint crossing;
  // Uses the normal at the middle, which on a straight piece is the same all along it.
  if (!lineIntersection(query, query.pointAt(kNormalReach, piece.normalAngle(0.5)), start, end, crossing) ||
      crossing.distanceTo(query) > tolerance)
    return hit;
  hit.found = true;
  hit.point = crossing;
  // Before the start point the arc length is negative: parameter 0.
  const double along = (crossing - start).dot(end - start) < 0 ? -1 : crossing.distanceTo(start);
  hit.t = piece.parameterAtLength(along);
  return hit;
}

// The outermost clip group between the art and its layer's group; null when there is none.
Art* outermostClipGroup(const Art& art) {
  // Climbs parents until one answers hostEntry148 and keeps the last clip group seen, so the
  // highest clip group below that stop wins.
  std::unique_ptr<Art> clip;
  std::unique_ptr<Art> up(art.parent());
  while (up && !up->hostEntry148()) {
    std::unique_ptr<Art> next(up->parent());
    if (up->isClipGroup()) clip = std::move(up);
    up = std::move(next);
  }
  // Ownership passes to the caller; every other ancestor object is freed as the climb moves on.
  return clip.release();
}

// A mask path inside a compound path that is a mask itself is tested through the compound.
bool insideMaskCompound(const Art& mask, const Art& clipGroup) {
  std::unique_ptr<Art> up(mask.parent());
  // Stops at the clip group, so compounds above it do not count.
  while (up && !up->equals(&clipGroup)) {
    if (up->hostType() == kHostCompoundPathArt && up->hasAttributes(kHostArtClipMask)) return true;
    up.reset(up->parent());
  }
  return false;
}

// Every mask of the outermost clip group around the art holds the point.
bool passesClipCheck(const Art& art, const ArtboardPoint& point, double tolerance) {
  std::unique_ptr<Art> clipGroup(outermostClipGroup(art));
  if (!clipGroup) return true;
  const HostMatchingArtSpec specs[] = {{kHostPathArt, 0, kHostArtClipMask, kHostArtClipMask},
                                       {kHostCompoundPathArt, 0, kHostArtClipMask, kHostArtClipMask},
                                       {kHostTextFrameArt, 0, kHostArtClipMask, kHostArtClipMask}};
  // Path, compound path and text frame art inside the clip group whose clip-mask attribute is set.
  std::unique_ptr<utils::Vector<Art*>> masks(clipGroup->matchingArtInside(specs, 3));
  if (!masks) return true;
  bool inside = true;
  // Every mask is taken into a unique_ptr so that each one is freed; once one mask misses, the
  // remaining masks are no longer tested.
  for (size_t i = 0; i < masks->size(); ++i) {
    const std::unique_ptr<Art> mask(masks->at(i));
    if (inside && !(mask->hostType() == kHostPathArt && insideMaskCompound(*mask, *clipGroup)))
      inside = HitData::pointInsideMask(mask.get(), point, tolerance);
  }
  return inside;
}

}  // namespace

HitData::HitData() {}

// Deep copy: the art is cloned and the bezier duplicated, while the text range is shared with one
// more reference, which the destructor releases.
HitData::HitData(const HitData& other)
    : request_(other.request_),
      hit_(other.hit_),
      type_(other.type_),
      point_(other.point_),
      art_(other.art_ ? other.art_->clone() : nullptr),
      pointIndex_(other.pointIndex_),
      segmentIndex_(other.segmentIndex_),
      t_(other.t_),
      bezier_(other.bezier_ ? std::make_unique<Bezier>(*other.bezier_) : nullptr),
      textRange_(retainShared(other.textRange_)) {}

HitData::~HitData() { releaseHolder(textRange_); }

int32_t HitData::request() const { return request_; }
// Both the flag and the art are needed, so a reset object never reports a hit.
bool HitData::isHit() const { return hit_ && art_; }
int32_t HitData::hitType() const { return type_; }
Art* HitData::art() const { return art_.get(); }

int32_t HitData::segmentIndex() const {
  if (!isHit()) return -1;
  // For an anchor or handle hit this is the point index, for a segment hit the piece index.
  if (isAnchorOrHandle(type_)) return pointIndex_;
  return type_ == kHitSegment ? segmentIndex_ : -1;
}

int32_t HitData::bezierIndex() const {
  if (!isHit()) return -1;
  if (type_ == kHitSegment) return segmentIndex_;
  if (!isAnchorOrHandle(type_)) return -1;
  ArtPath path(art_.get());
  // A bezier starts at each anchor except the last anchor of an open path, which only ends one: on
  // an open path of 4 points index 3 gives bezier 2, and on a closed path it gives 3, the closing
  // piece.
  if (path.isClosed() || pointIndex_ < path.segmentCount() - 1) return pointIndex_;
  return pointIndex_ - 1;
}

double HitData::tValue() const {
  if (!isHit()) return 0;
  if (type_ == kHitSegment) return t_;
  if (!isAnchorOrHandle(type_)) return 0;
  ArtPath path(art_.get());
  if (path.isClosed()) return 0;
  // Only the two end anchors of an open path get a t just inside their piece; middle anchors and
  // closed paths answer 0.
  if (pointIndex_ == 0) return kFirstAnchorT;
  return pointIndex_ == path.segmentCount() - 1 ? kLastAnchorT : 0;
}

ArtboardPoint HitData::point() const { return point_; }

Bezier* HitData::bezier() {
  // Rebuilt from the recorded art on every call, so a pointer from an earlier call is no longer
  // valid.
  bezier_.reset();
  if (isHit()) bezier_.reset(ArtPath(art_.get()).bezier(static_cast<int16_t>(bezierIndex())));
  return bezier_.get();
}

bool HitData::getPoint(ArtboardPoint& out) const {
  if (!isHit()) return false;
  out = point_;
  return true;
}

bool HitData::getPointOfType(int32_t type, ArtboardPoint& out) const { return type == type_ && getPoint(out); }

void HitData::reset() {
  art_.reset();
  bezier_.reset();
  releaseHolder(textRange_);
  request_ = 0;
  hit_ = false;
  type_ = 0;
  point_ = ArtboardPoint();
  pointIndex_ = 0;
  segmentIndex_ = 0;
  t_ = 0;
}

void HitData::record(const Art& art, int32_t request, int32_t type, const ArtboardPoint& at, int16_t pointIndex,
                     int16_t segmentIndex, double t) {
  // Resetting first releases the held text range and bezier, so textRange works out the new hit
  // afresh.
  reset();
  request_ = request;
  hit_ = true;
  type_ = type;
  point_ = at;
  art_.reset(art.clone());
  pointIndex_ = pointIndex;
  segmentIndex_ = segmentIndex;
  // Only a segment hit keeps a t; other types store 0.
  t_ = type == kHitSegment ? t : 0;
}

bool HitData::hitTest(const Art* art, const ArtboardPoint& point, int32_t request, double tolerance,
                      bool insideClipGroup) {
  // A null, locked or hidden art is never hit, and nor are its children.
  if (!art || art->isLocked() || art->isHidden()) return false;
  // With tolerance 2, a point 1.5 outside the box still passes this test.
  if (!grown(art->bounds(), tolerance).containsPoint(point)) return false;
  // Once inside a clip group the flag stays set for all descendants.
  if (!insideClipGroup) insideClipGroup = art->isClipGroup();
  switch (art->hostType()) {
    case kHostGroupArt:
    case kHostCompoundPathArt:
    // Children are tested in sibling order, and the first one that hits ends the search.
    case kHostMeshArt: return testChildren(art->firstChild(), point, request, tolerance, insideClipGroup);
    case kHostPluginGroupArt: return testChildren(art->pluginResultArt(), point, request, tolerance, insideClipGroup);
    case kHostPathArt: return testPath(*art, point, request, tolerance, insideClipGroup);
    case kHostPlacedArt:
    case kHostRasterArt:
    case kHostTextFrameArt:
    case kHostSymbolArt:
      if (insideClipGroup && !passesClipCheck(*art, point, tolerance)) return false;
      // Fill hits record the query point itself.
      record(*art, request, kHitFill, point, 0, 0, 0);
      return true;
    default: return false;
  }
}

bool HitData::testChildren(Art* first, const ArtboardPoint& point, int32_t request, double tolerance,
                           bool insideClipGroup) {
  // Each sibling is owned in turn and freed when the next one is fetched.
  std::unique_ptr<Art> child(first);
  while (child) {
    if (hitTest(child.get(), point, request, tolerance, insideClipGroup)) return true;
    child.reset(child->nextSibling());
  }
  return false;
}

bool HitData::testPath(const Art& art, const ArtboardPoint& point, int32_t request, double tolerance,
                       bool insideClipGroup) {
  ArtPath path(&art);
  if (path.isGuide() && !(request & kHitRequestGuides)) return false;
  const int16_t count = path.segmentCount();
  // A negative count reads as an empty path.
  std::vector<PathSegPoint> points(static_cast<size_t>(std::max<int16_t>(count, 0)));
  if (count > 0) path.readSegments(0, count, points.data());

  // The nearest anchor and handles within the tolerance; a retracted handle never counts.
  struct Candidate {
    ArtboardPoint at{kFar, kFar};
    double distance = kFar;
    int16_t index = 0;
    bool found = false;
    void offer(const ArtboardPoint& p, double d, int16_t i, double tolerance) {
      // Strictly less: on an equal distance the earlier point keeps the place.
      if (d < tolerance && d < distance) *this = Candidate{p, d, i, true};
    }
  } anchor, in, out;
  if (request & kPointRequests) {
    for (int16_t i = 0; i < count; ++i) {
      const PathSegPoint& each = points[static_cast<size_t>(i)];
      if (request & kHitRequestAnchors) anchor.offer(each.anchor, each.anchor.distanceTo(point), i, tolerance);
      // A handle within the tolerance of its anchor counts as retracted.
      if ((request & kHitRequestInHandles) && each.in.distanceTo(each.anchor) >= tolerance)
        in.offer(each.in, each.in.distanceTo(point), i, tolerance);
      if ((request & kHitRequestOutHandles) && each.out.distanceTo(each.anchor) >= tolerance)
        out.offer(each.out, each.out.distanceTo(point), i, tolerance);
    }
  }

  SegmentHit segment;
  int16_t segmentIndex = 0;
  // Segments are tried only when no anchor is found, so an anchor beats the segment under it.
  if (!anchor.found && (request & kHitRequestSegments)) {
    const ArtboardRect square(point.x - tolerance, point.y - tolerance, point.x + tolerance, point.y + tolerance);
    // An open path of n points has n - 1 pieces; a closed one has n, the modulo joining the last
    // point back to point 0.
    const int16_t pieces = count <= 0 ? 0 : (path.isClosed() ? count : static_cast<int16_t>(count - 1));
    // The first piece with a hit ends the loop, even when a later piece lies nearer.
    for (int16_t i = 0; i < pieces && !segment.found; ++i) {
      const Bezier piece(points[static_cast<size_t>(i)], points[static_cast<size_t>((i + 1) % count)]);
      if (!overlaps(piece.bounds(), square)) continue;
      segment = piece.isCurved() ? curvedPieceHit(piece, point, square, tolerance)
                                 : straightPieceHit(piece, point, tolerance);
      segmentIndex = i;
    }
  }
  // A fill hit needs a fill paint and the point inside the path.
  const bool fill = (request & kHitRequestFill) && path.pathStyle().fillPaint && path.contains(point);

  // Nearest wins; on equal distances out handle, in handle, anchor, segment in that order.
  int32_t type = 0;
  ArtboardPoint chosen(kFar, kFar);
  int16_t pointIndex = 0;
  const auto consider = [&](bool found, const ArtboardPoint& at, int32_t candidateType, int16_t index) {
    if (found && at.distanceTo(point) < chosen.distanceTo(point)) {
      chosen = at;
      type = candidateType;
      pointIndex = index;
    }
  };
  consider(out.found, out.at, kHitOutHandle, out.index);
  consider(in.found, in.at, kHitInHandle, in.index);
  consider(anchor.found, anchor.at, kHitAnchor, anchor.index);
  // The segment's piece index goes to record separately, as segmentIndex.
  consider(segment.found, segment.point, kHitSegment, 0);
  // Nothing near the outline: only a painted fill containing the point can still hit, at the query
  // point itself.
  if (!type) {
    if (!fill) return false;
    type = kHitFill;
    chosen = point;
  }
  // The clip check comes after the choice, so a path outside its masks is not hit at all and the
  // search moves on to the next sibling.
  if (insideClipGroup && !passesClipCheck(art, point, tolerance)) return false;
  record(art, request, type, chosen, pointIndex, type == kHitSegment ? segmentIndex : 0, segment.t);
  return true;
}

bool HitData::pointInsideMask(const Art* art, const ArtboardPoint& point, double tolerance) {
  if (!art) return false;
  switch (art->hostType()) {
    case kHostPathArt: return ArtPath(art).contains(point);
    case kHostCompoundPathArt: {
      std::unique_ptr<Art> child(art->firstChild());
      for (; child; child.reset(child->nextSibling()))
        if (ArtPath(child.get()).contains(point)) return true;
      return false;
    }
    // A text mask is judged by its bounds grown by the tolerance.
    case kHostTextFrameArt: return grown(art->bounds(), tolerance).containsPoint(point);
    // Other art types never exclude a point.
    default: return true;
  }
}

}  // namespace aip
}  // namespace qen

namespace qen {
namespace aip {

namespace {

constexpr int32_t kExpandText = 2;
constexpr int32_t kEverythingButGuides = static_cast<int32_t>(0xFFFEFFFF);
constexpr int16_t kPlaceAbove = 1;
const double kOutlinePixels = 2;
// The start value of the nearest-centre search.
const double kFarDistance = 1.7976931348623157e308;

// The view's tolerance of two pixels in document units; a view without a usable zoom counts as 1.
double outlineTolerance(DocumentState& document) {
  DocumentView* view = document.currentView();
  const double zoom = view ? view->zoom() : 0;
  // With zoom 4 the two pixels are 0.5 document units; a zero, negative or infinite zoom gives 2.
  return zoom > 0 && std::isfinite(zoom) ? kOutlinePixels / zoom : kOutlinePixels;
}

bool holdsArt(const Art& member, const Art& hit) {
  // A compound path holds the hit when the hit is one of its direct children, since testChildren
  // records the path inside the compound.
  if (member.equals(&hit)) return true;
  if (member.hostType() != kHostCompoundPathArt) return false;
  for (std::unique_ptr<Art> child(member.firstChild()); child; child.reset(child->nextSibling()))
    if (child->equals(&hit)) return true;
  return false;
}

ArtboardPoint centreOf(const ArtboardRect& box) {
  return ArtboardPoint(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
}

// The glyph under `point` among the outlines of a copy of `frame`, numbered from the outline
// group's last member; -1 when there is none. The copy is disposed of on every path.
int32_t glyphUnder(const Art& frame, const ArtboardPoint& point) {
  std::unique_ptr<Art> outlines(frame.duplicate(kPlaceAbove, &frame));
  if (!outlines) return -1;
  // Disposes of the duplicate however the function returns; declared after `outlines`, it runs
  // before the unique_ptr frees the object.
  struct Disposal {
    Art& art;
    ~Disposal() { art.dispose(); }
  } disposal{*outlines};
  // Only a group of outlines can be walked glyph by glyph.
  if (!outlines->expand(kExpandText, 1) || outlines->hostType() != kHostGroupArt) return -1;
  std::unique_ptr<Art> member(outlines->lastChild());
  if (!member) return -1;
  HitData probe;
  IllustratorApp* app = IllustratorApp::instance();
  DocumentState* document = app ? app->currentDocument() : nullptr;
  // Without a current document no hit is tried, and the nearest-centre search below picks the
  // glyph.
  const bool hit =
      document && probe.hitTest(outlines.get(), point, kEverythingButGuides, outlineTolerance(*document), false);
  int32_t glyph = -1;
  double nearest = kFarDistance;
  // Numbers run backwards through priorSibling, so the last child is 0.
  for (int32_t number = 0; member; ++number, member.reset(member->priorSibling())) {
    if (hit) {
      // When the point hits but no member holds the hit art, the loop ends and -1 comes back; the
      // centre search runs only on a miss.
      if (holdsArt(*member, *probe.art())) return number;
      continue;
    }
    // On a miss the member whose box centre lies nearest the point wins.
    const double distance = centreOf(member->bounds()).distanceTo(point);
    if (distance < nearest) {
      nearest = distance;
      glyph = number;
    }
  }
  return glyph;
}

// Whether the UTF-8 character of `length` bytes at `at` draws a glyph.
bool drawsGlyph(const std::string& text, size_t at, size_t length) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[at + i]); };
  if (length == 1) return byte(0) > 0x20 && byte(0) != 0x7F && !(byte(0) >= 0x80 && byte(0) <= 0xA0);
  // Only one-byte and three-byte characters can be found not to draw; two-byte and four-byte ones
  // always count as drawing.
  if (length != 3) return true;
  // Decodes three bytes: E2 80 83 gives 0x2003, which lies in the excluded 0x2000 to 0x200D range,
  // so it draws no glyph.
  const uint32_t code = (byte(0) & 0x0Fu) << 12 | (byte(1) & 0x3Fu) << 6 | (byte(2) & 0x3Fu);
  return !(code >= 0x2000 && code <= 0x200D) && code != 0x2028 && code != 0x2029 && code != 0x202F && code != 0x205F &&
         code != 0x2060 && code != 0x3000;
}

size_t characterLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  // Lead bytes 0xC0 and 0xC1 and continuation bytes count as one-byte characters.
  return lead >= 0xC2 && lead <= 0xDF ? 2 : 1;
}

// The character that draws glyph `glyph`: every character before it without a glyph moves it on.
int32_t characterOfGlyph(const std::string& text, int32_t glyph) {
  int32_t index = glyph;
  size_t at = 0;
  // Walks characters up to `index`, which grows with each character that draws nothing: in "a b",
  // glyph 1 pushes `index` past the space to 2, the 'b'.
  for (int32_t position = 0; at < text.size() && position <= index; ++position) {
    // Clamped so that a cut-off sequence at the end cannot run past the string.
    const size_t length = std::min(characterLength(static_cast<unsigned char>(text[at])), text.size() - at);
    if (!drawsGlyph(text, at, length)) ++index;
    at += length;
  }
  return index;
}

}  // namespace

TextRange* HitData::textRange() {
  // Kept after the first lookup until record or reset releases it.
  if (textRange_) return textRange_;
  if (!isHit() || art_->hostType() != kHostTextFrameArt) return nullptr;
  const int32_t glyph = glyphUnder(*art_, point_);
  // No glyph under or near the point means no range.
  if (glyph < 0) return nullptr;
  try {
    textRange_ = art_->textArt()->textRange();
    if (!textRange_) return nullptr;
    // The result counts characters, not bytes, and the range is narrowed to that one character.
    const int32_t character = characterOfGlyph(textRange_->text("\n"), glyph);
    textRange_->setRange(character, character + 1);
  } catch (const ATE::Exception&) {
    // A text-engine failure is reported and the range released rather than kept.
    reportCaughtException("hit text range");
    releaseHolder(textRange_);
  }
  return textRange_;
}

}  // namespace aip
}  // namespace qen
