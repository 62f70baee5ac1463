/*
 * Keeps a cubic segment as four artboard points and does its heavier work in the host's bezier
 * suite. A host call first turns the points into a HostRealBezier with toHost, dividing by the
 * current document's scale, and loadFromHost brings any result back multiplied by it. Tangents,
 * curvature, the arc tests, bounds and equality are computed locally from the stored points,
 * partly through the PowerForm coefficients. subCurve and lengthBetween each split the curve twice
 * and combine the host's lengths of the parts. Without the suite, host-backed methods answer 0,
 * null or (0, 0).
 */
#include "core/art/aipBezier.h"

#include <array>
#include <cmath>

#include "core/art/aipDocumentState.h"
#include "core/geometry/NumericUtils.h"
#include "core/geometry/geoAngle.h"
#include "core/host/SuitePointers.h"
#include "platform/host/AIRealBezierSuite.h"

namespace qen {
namespace aip {

namespace {

// curvatureAt also uses kPi as a distance: the normal points are placed this far from the anchors,
// and only their direction matters for the intersection.
const double kPi = 3.141592653589793;
const double kHalfPi = 1.5707963267948966;
// The host measures to within this flatness (a single-precision 0.01).
const double kFlatness = static_cast<double>(0.01f);
// Points closer than this on both axes coincide: the double just below 0.0001.
const double kCoincidence = std::nextafter(0.0001, 0.0);
// Control polygon turns smaller than this do not bend the curve.
const double kBendTolerance = 0.01;
// Below this the curve is straight at the parameter.
const double kStraightness = 1e-12;
// How close the walk along the curve must come to the host's point.
const double kWalkReach = 2;
// The arc test allows a deviation of the radius divided by this.
const double kArcDeviationDivisor = 24;
// The circular-arc test samples ten parameters from this fixed first one.
const double kArcProbeStart = 0.07;
// With kArcProbeStart 0.07 the samples fall 0.093 apart, from 0.07 up to 0.907.
const int kArcSamples = 10;

// The suite is fetched on every call; callers treat null as the missing suite.
const AIRealBezierSuite* bezierSuite() { return hostSuite<AIRealBezierSuite>(); }

// Example: -0.2 becomes 0 and 1.5 becomes 1.
double clampParameter(double t) { return utils::clampDouble(t, 0.0, 1.0); }

// Framework coordinates are host coordinates times the current document's scale (1 without one).
HostRealPoint toHostPoint(const ArtboardPoint& p, double scale) {
  // Example: an x of 10 at scale 2 reaches the host as 5.
  HostRealPoint host = p.toHostRealPoint();
  host.h /= scale;
  host.v /= scale;
  return host;
}

ArtboardPoint fromHostPoint(HostRealPoint host, double scale) {
  host.h *= scale;
  host.v *= scale;
  return ArtboardPoint(host);
}

double norm(const ArtboardPoint& v) { return std::sqrt(v.dot(v)); }

geo::Angle radians(double value) { return geo::Angle(value, core::kRadians); }

// The cubic in power form: P(u) = p0 + c1·u + c2·u² + c3·u³.
struct PowerForm {
  // The curve's four coefficients, computed once so at, velocity and acceleration are plain
  // polynomials in u.
  ArtboardPoint p0, c1, c2, c3;

  // Example: collinear points (0,0), (1,0), (2,0), (3,0) give c1 = (3,0) and c2 = c3 = 0, so at(u)
  // = (3u, 0), a line traversed at constant speed.
  PowerForm(const ArtboardPoint& p0, const ArtboardPoint& p1, const ArtboardPoint& p2, const ArtboardPoint& p3)
      : p0(p0), c1((p1 - p0) * 3), c2((p0 - p1 * 2 + p2) * 3), c3(p1 * 3 - p0 - p2 * 3 + p3) {}

  ArtboardPoint at(double u) const { return p0 + c1 * u + c2 * (u * u) + c3 * (u * u * u); }
  // velocity and acceleration are the first and second derivatives of at.
  ArtboardPoint velocity(double u) const { return c1 + c2 * (2 * u) + c3 * (3 * u * u); }
  ArtboardPoint acceleration(double u) const { return c2 * 2 + c3 * (6 * u); }
};

// Whether the polygon turns at `corner` coming from `from` towards `next`: the two directions
// taken over the same distance end more than kBendTolerance apart.
bool turnsAt(const ArtboardPoint& from, const ArtboardPoint& corner, const ArtboardPoint& next) {
  // Both legs use the distance from `from` to `corner`, so the same angle counts as a turn sooner
  // when that first leg is longer.
  const double d = from.distanceTo(corner);
  const ArtboardPoint incoming(d, from.angleTo(corner));
  const ArtboardPoint outgoing(d, corner.angleTo(next));
  return !incoming.isNearlyEqual(outgoing, kBendTolerance);
}

// The parameter near u whose point lies within kWalkReach of `target`, found by walking from the
// start about one unit of arc length a step. The walk always advances and ends at 1.
double walkToPoint(const PowerForm& curve, double u, const ArtboardPoint& target) {
  // Parameters at or outside the open interval (0, 1) come back unchanged; otherwise u only gates
  // the walk, which starts from the curve's beginning.
  if (!(0 < u && u < 1)) return u;
  double s = 0;
  // A start speed below 1 would make the first steps crawl, so the walk starts at sqrt(1/|c2|),
  // capped at 1. Example: |c2| = 4 starts it at 0.5.
  if (curve.c1.dot(curve.c1) < 1) {
    const double c2 = norm(curve.c2);
    if (c2 > 0) s = utils::minOf(std::sqrt(1 / c2), 1.0);
  }
  while (curve.at(s).distanceTo(target) >= kWalkReach) {
    const double speed = norm(curve.velocity(s));
    // Stepping by 1/speed in u moves about one unit along the curve; a zero speed jumps straight
    // to 1.
    const double next = speed > 0 ? s + 1 / speed : 1.0;
    // Also stops when the step does not advance, such as with an infinite speed, so the loop
    // always ends.
    if (!(next > s) || next > 1) return 1.0;
    s = next;
  }
  return s;
}

}  // namespace

Bezier::Bezier() { holdSuite(); }

// Reads the other curve through its virtual accessors, so an overriding subclass's points are
// copied.
Bezier::Bezier(const Bezier& other)
    : start_(other.startPoint()),
      control1_(other.controlPoint1()),
      control2_(other.controlPoint2()),
      end_(other.endPoint()) {}

// Host points are taken at scale 1, with no document scale applied.
Bezier::Bezier(const HostRealBezier& host) {
  holdSuite();
  setFromHostBezier(host);
}

Bezier::~Bezier() {}

void Bezier::holdSuite() { bezierSuite(); }

ArtboardPoint Bezier::startPoint() const { return start_; }

ArtboardPoint Bezier::controlPoint1() const { return control1_; }

ArtboardPoint Bezier::controlPoint2() const { return control2_; }

ArtboardPoint Bezier::endPoint() const { return end_; }

HostRealBezier Bezier::toHost(double scale) const {
  return HostRealBezier{toHostPoint(start_, scale), toHostPoint(control1_, scale), toHostPoint(control2_, scale),
                        toHostPoint(end_, scale)};
}

void Bezier::loadFromHost(const HostRealBezier& host, double scale) {
  set(fromHostPoint(host.p0, scale), fromHostPoint(host.p1, scale), fromHostPoint(host.p2, scale),
      fromHostPoint(host.p3, scale));
}

// The host edits the converted copy in place, and that copy is loaded back at the same scale.
// Without the suite the points stay as they were and 0 is returned.
uint16_t Bezier::reshape(const ArtboardPoint& p, double t) {
  const AIRealBezierSuite* suite = bezierSuite();
  if (!suite) return 0;
  const double scale = currentDocumentScale();
  HostRealBezier curve = toHost(scale);
  const HostRealPoint through = toHostPoint(p, scale);
  const uint16_t flags = suite->Reshape(&curve, &through, clampParameter(t));
  loadFromHost(curve, scale);
  return flags;
}

// The host's Split is not checked for an error, so this is true whenever the suite exists.
bool Bezier::splitParts(double t, Bezier& first, Bezier& second) const {
  const AIRealBezierSuite* suite = bezierSuite();
  if (!suite) return false;
  const double scale = currentDocumentScale();
  const HostRealBezier curve = toHost(scale);
  HostRealBezier before{};
  HostRealBezier after{};
  suite->Split(&curve, clampParameter(t), &before, &after);
  first.loadFromHost(before, scale);
  second.loadFromHost(after, scale);
  return true;
}

void Bezier::split(double t, Bezier*& first, Bezier*& second) const {
  // Cleared first so callers see two nulls when the split fails.
  first = second = nullptr;
  Bezier before;
  Bezier after;
  if (!splitParts(t, before, after)) return;
  first = new Bezier(before);
  second = new Bezier(after);
}

// Ordering the parameters makes subCurve(0.8, 0.2) equal to subCurve(0.2, 0.8). fromLo runs from
// lo to the end and toHi from the start to hi, so their outer anchors are the points at lo and hi.
Bezier* Bezier::subCurve(double t1, double t2) const {
  const double lo = clampParameter(utils::minOf(t1, t2));
  const double hi = clampParameter(utils::maxOf(t1, t2));
  Bezier beforeLo, fromLo, toHi, afterHi;
  if (!splitParts(lo, beforeLo, fromLo) || !splitParts(hi, toHi, afterHi)) return nullptr;
  const double between = lengthBetween(lo, hi);
  // A handle keeps its direction and is shortened by the share of its part's arc length that
  // remains; a part of no length leaves no handle.
  auto shortened = [between](const ArtboardPoint& anchor, const ArtboardPoint& handle, const Bezier& part) {
    const double partLength = part.length();
    // Example: a handle 3 long on a part 10 long, with 4 of arc between lo and hi, gets reach 1.2.
    const double reach = partLength > 0 ? anchor.distanceTo(handle) * between / partLength : 0.0;
    return anchor.pointAt(reach, anchor.angleTo(handle));
  };
  Bezier* piece = new Bezier();
  piece->set(fromLo.start_, shortened(fromLo.start_, fromLo.control1_, fromLo),
             shortened(toHi.end_, toHi.control2_, toHi), toHi.end_);
  return piece;
}

ArtboardPoint Bezier::pointAtParameter(double t) const {
  const AIRealBezierSuite* suite = bezierSuite();
  if (!suite) return ArtboardPoint();
  const double scale = currentDocumentScale();
  const HostRealBezier curve = toHost(scale);
  HostRealPoint point{0, 0};
  // The host's point is scaled back to artboard units; without the suite the result is (0, 0).
  suite->PointAtParameter(&curve, clampParameter(t), &point);
  return fromHostPoint(point, scale);
}

double Bezier::length() const {
  const AIRealBezierSuite* suite = bezierSuite();
  if (!suite) return 0;
  const double scale = currentDocumentScale();
  const HostRealBezier curve = toHost(scale);
  // The host measures in host units, so the result is scaled back. Example: a host length of 50 at
  // scale 2 is 100.
  return suite->Length(&curve, kFlatness) * scale;
}

double Bezier::lengthBetween(double t1, double t2) const {
  const double total = length();
  const double lo = clampParameter(utils::minOf(t1, t2));
  const double hi = clampParameter(utils::maxOf(t1, t2));
  Bezier beforeLo, fromLo, toHi, afterHi;
  if (!splitParts(lo, beforeLo, fromLo) || !splitParts(hi, toHi, afterHi)) return 0;
  // Example: total 10, with 3 before lo and 2 after hi, gives 5. Without the suite length() and
  // this both answer 0.
  return total - beforeLo.length() - afterHi.length();
}

double Bezier::parameterAtLength(double length) const {
  // Out-of-range lengths are answered before any host call; a length exactly equal to the total
  // still goes to the host.
  if (length < 0) return 0;
  const double total = this->length();
  if (length > total) return 1;
  const AIRealBezierSuite* suite = bezierSuite();
  if (!suite) return 0;
  const double scale = currentDocumentScale();
  const HostRealBezier curve = toHost(scale);
  double t = 0;
  // Both lengths go in host units. Example: length 5 of total 10 at scale 2 reach the host as 2.5
  // of 5.
  suite->ParameterAtLength(&curve, length / scale, total / scale, kFlatness, &t);
  return t;
}

void Bezier::setFromHostBezier(const HostRealBezier& host) { loadFromHost(host, 1.0); }

void Bezier::set(const ArtboardPoint& start, const ArtboardPoint& control1, const ArtboardPoint& control2,
                 const ArtboardPoint& end) {
  start_ = start;
  control1_ = control1;
  control2_ = control2;
  end_ = end;
}

geo::Angle Bezier::tangentAngle(double t) const {
  t = clampParameter(t);
  // At an end the direction comes from the nearest handle that does not coincide with its anchor,
  // so a retracted handle falls back to the other control point.
  if (t == 0) return start_.angleTo(start_.isNearlyEqual(control1_, kCoincidence) ? control2_ : control1_);
  if (t == 1) return (control2_.isNearlyEqual(end_, kCoincidence) ? control1_ : control2_).angleTo(end_);
  const double s = 1 - t;
  const ArtboardPoint point =
      start_ * (s * s * s) + control1_ * (3 * t * s * s) + control2_ * (3 * t * t * s) + end_ * (t * t * t);
  // The derivative divided by 3: only its direction matters for the angle.
  const ArtboardPoint direction =
      (control1_ - start_) * (s * s) + (control2_ - control1_) * (2 * t * s) + (end_ - control2_) * (t * t);
  return point.angleTo(point + direction);
}

geo::Angle Bezier::normalAngle(double t) const { return tangentAngle(t) + radians(kHalfPi); }

bool Bezier::isCurved() const {
  // First tests the turn at control1 unless that handle is retracted, then the turn at control2
  // seen from the end. Example: four collinear points give false.
  if (!start_.isNearlyEqual(control1_, kBendTolerance) && turnsAt(start_, control1_, control2_)) return true;
  if (control2_.isNearlyEqual(end_, kBendTolerance)) return false;
  return turnsAt(end_, control2_, control1_);
}

bool Bezier::radiusAt(double t, double& radius) const {
  // Keeps only the radius; the centre is computed and discarded.
  ArtboardPoint centre;
  return curvatureAt(t, radius, centre);
}

bool Bezier::centerAt(double t, ArtboardPoint& centre) const {
  // Keeps only the centre; the radius is computed and discarded.
  double radius = 0;
  return curvatureAt(t, radius, centre);
}

bool Bezier::curvatureAt(double t, double& radius, ArtboardPoint& centre) const {
  // Zeroed first, so every false return leaves radius 0 and centre (0, 0).
  radius = 0;
  centre = ArtboardPoint(0, 0);
  if (!isCurved()) return false;
  const ArtboardPoint onCurve = pointAtParameter(t);
  const PowerForm curve(start_, control1_, control2_, end_);

  // Whether the segment lies close to the circle about the point where its end normals meet.
  bool arc = false;
  double arcRadius = 0;
  const ArtboardPoint normal0 = start_.pointAt(kPi, start_.angleTo(control1_) + radians(kHalfPi));
  const ArtboardPoint normal3 = end_.pointAt(kPi, end_.angleTo(control2_) + radians(kHalfPi));
  ArtboardPoint meet;
  // When the end normals meet, the segment is treated as an arc if the end and the samples at
  // 0.25, 0.5 and 0.75 lie within radius/24 of the start's distance. Example: radius 24 allows a
  // deviation of 1.
  if (lineIntersection(start_, normal0, end_, normal3, meet)) {
    arcRadius = start_.distanceTo(meet);
    const double limit = arcRadius / kArcDeviationDivisor;
    arc = std::fabs(arcRadius - end_.distanceTo(meet)) <= limit;
    for (double u : {0.25, 0.5, 0.75}) arc = arc && std::fabs(curve.at(u).distanceTo(meet) - arcRadius) <= limit;
  }

  const double u = walkToPoint(curve, clampParameter(t), onCurve);
  const ArtboardPoint v = curve.velocity(u);
  const ArtboardPoint w = curve.acceleration(u);
  const double speed = norm(v);
  const double vw = v.dot(w);
  // k is |v|²|w|² − (v·w)², the squared cross product of v and w.
  const double k = w.dot(w) * v.dot(v) - vw * vw;
  // Also false for a NaN k, since the comparison fails.
  if (!(k >= kStraightness)) return false;

  // An arc keeps the fitted circle's radius; otherwise the standard |v|³/|v×w|, written here as
  // sqrt(speed⁶/k).
  radius = arc ? arcRadius : std::sqrt(std::pow(speed, 6) / k);
  // k > 0 implies a non-zero speed. n, the change of the unit tangent, points into the bend.
  const ArtboardPoint n = w / speed - v * (vw / (speed * speed * speed));
  const ArtboardPoint q = curve.at(u);
  // The centre is placed at the walked parameter's point, not at onCurve.
  centre = q.pointAt(radius, q.angleTo(q + n));
  return true;
}

bool Bezier::isCircularArc() const {
  // A retracted handle at either end rules out an arc before any sampling.
  if (start_.isNearlyEqual(control1_, kCoincidence) || end_.isNearlyEqual(control2_, kCoincidence)) return false;
  const double step = (1 - kArcProbeStart) / kArcSamples;
  std::array<double, kArcSamples> radii{};
  for (int i = 0; i < kArcSamples; ++i)
    if (!radiusAt(kArcProbeStart + i * step, radii[i])) radii[i] = 0;
  for (int i = 1; i < kArcSamples; ++i)
    if (!utils::isNearlyEqual(radii[i], radii[0], kCoincidence)) return false;
  return true;
}

ArtboardRect Bezier::bounds() const {
  // The box of the control points, which holds the curve but may be larger than the curve's own
  // extent.
  return ArtboardRect(utils::minOfList(start_.x, control1_.x, control2_.x, end_.x),
                      utils::minOfList(start_.y, control1_.y, control2_.y, end_.y),
                      utils::maxOfList(start_.x, control1_.x, control2_.x, end_.x),
                      utils::maxOfList(start_.y, control1_.y, control2_.y, end_.y));
}

bool Bezier::equals(const Bezier* other) const {
  // Each point is compared with kCoincidence, not exactly.
  return other && start_.isNearlyEqual(other->start_, kCoincidence) &&
         control1_.isNearlyEqual(other->control1_, kCoincidence) &&
         control2_.isNearlyEqual(other->control2_, kCoincidence) && end_.isNearlyEqual(other->end_, kCoincidence);
}

}  // namespace aip
}  // namespace qen
