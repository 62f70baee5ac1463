/*
 * Implements the bezier segment as the owner of at most one implementation curve. Constructors
 * create or copy it, adopt deletes the current curve and takes another, and each query goes
 * through forwarded, which gives a neutral value when the curve is absent. Results that are split
 * or taken from a sub-curve come back as new implementation curves that the outputs adopt.
 */
#include "core/art/Bezier.h"

#include "core/art/aipBezier.h"
#include "core/geometry/Angle.h"
#include "core/geometry/ValueAccess.h"
#include "core/geometry/geoAngle.h"

namespace qen {
namespace core {

using Access = __IntValueAccess;

namespace {

// The implementation's answer, or `neutral` without an implementation.
template <class Result, class Op>
Result forwarded(const aip::Bezier* impl, Result neutral, Op op) {
  // The implementation's answer is converted to the public Result type, so lambdas may return
  // implementation points, rects or angles.
  return impl ? Result(op(*impl)) : neutral;
}

}  // namespace

Bezier::Bezier() : impl(new aip::Bezier()) {}

// Copying a curve without an implementation gives another curve without one.
Bezier::Bezier(const Bezier& other) : impl(other.impl ? new aip::Bezier(*other.impl) : nullptr) {}

Bezier::Bezier(const aip::Bezier& source) : impl(new aip::Bezier(source)) {}

// adopt(nullptr) deletes the owned curve and leaves the pointer null.
Bezier::~Bezier() { adopt(nullptr); }

Bezier Bezier::adopting(aip::Bezier* adopted) {
  // The default constructor gives `result` a fresh curve, which adopt deletes at once; a null
  // `adopted` leaves `result` empty.
  Bezier result;
  result.adopt(adopted);
  return result;
}

void Bezier::adopt(aip::Bezier* adopted) {
  delete impl;  // the curve's one owned implementation
  impl = adopted;
}

Bezier& Bezier::assign(const Bezier& other) {
  // Only the four points are copied, so this curve keeps its own implementation object.
  if (&other == this || !impl || !other.impl) return *this;
  impl->set(other.impl->startPoint(), other.impl->controlPoint1(), other.impl->controlPoint2(), other.impl->endPoint());
  return *this;
}

#define QEN_DEFINE_CURVE_POINT(name) \
  ArtboardPoint Bezier::name() const { \
    return forwarded(impl, ArtboardPoint(), [](const aip::Bezier& c) { return ArtboardPoint(c.name()); }); \
  }
QEN_DEFINE_CURVE_POINT(startPoint)
QEN_DEFINE_CURVE_POINT(controlPoint1)
QEN_DEFINE_CURVE_POINT(controlPoint2)
QEN_DEFINE_CURVE_POINT(endPoint)
#undef QEN_DEFINE_CURVE_POINT

uint16_t Bezier::reshape(const ArtboardPoint& p, double t) {
  // Only the host's low four flag bits are passed on: a host answer of 0x13 becomes 0x3.
  const uint16_t kPassedFlags = 0x1 | 0x2 | 0x4 | 0x8;
  if (!impl) return 0;
  return impl->reshape(Access::push(p), t) & kPassedFlags;
}

void Bezier::split(double t, Bezier& first, Bezier& second) const {
  // Split before replacing the outputs: either may be this curve.
  aip::Bezier* before = nullptr;
  aip::Bezier* after = nullptr;
  // Without an implementation both pointers stay null, so both outputs become empty curves.
  if (impl) impl->split(t, before, after);
  first.adopt(before);
  second.adopt(after);
}

// A null sub-curve from the implementation gives an empty curve.
Bezier Bezier::subCurve(double t1, double t2) const { return adopting(impl ? impl->subCurve(t1, t2) : nullptr); }

ArtboardPoint Bezier::pointAtParameter(double t) const {
  return forwarded(impl, ArtboardPoint(), [t](const aip::Bezier& c) { return ArtboardPoint(c.pointAtParameter(t)); });
}

double Bezier::length() const {
  return forwarded(impl, 0.0, [](const aip::Bezier& c) { return c.length(); });
}

double Bezier::lengthBetween(double t1, double t2) const {
  return forwarded(impl, 0.0, [t1, t2](const aip::Bezier& c) { return c.lengthBetween(t1, t2); });
}

double Bezier::parameterAtLength(double length) const {
  return forwarded(impl, 0.0, [length](const aip::Bezier& c) { return c.parameterAtLength(length); });
}

void Bezier::set(const ArtboardPoint& start, const ArtboardPoint& control1, const ArtboardPoint& control2,
                 const ArtboardPoint& end) {
  if (impl) impl->set(Access::push(start), Access::push(control1), Access::push(control2), Access::push(end));
}

Angle Bezier::tangentAngle(double t) const {
  return forwarded(impl, Angle(), [t](const aip::Bezier& c) { return Angle(c.tangentAngle(t)); });
}

Angle Bezier::normalAngle(double t) const {
  return forwarded(impl, Angle(), [t](const aip::Bezier& c) { return Angle(c.normalAngle(t)); });
}

bool Bezier::isCurved() const {
  return forwarded(impl, false, [](const aip::Bezier& c) { return c.isCurved(); });
}

bool Bezier::radiusAt(double t, double& radius) const {
  // Zeroed first so that a curve without an implementation reports a radius of 0.
  radius = 0;
  return forwarded(impl, false, [&](const aip::Bezier& c) { return c.radiusAt(t, radius); });
}

bool Bezier::centerAt(double t, ArtboardPoint& centre) const {
  double radius = 0;
  // The radius is worked out and dropped; only the centre and the result are kept.
  return curvatureAt(t, radius, centre);
}

bool Bezier::curvatureAt(double t, double& radius, ArtboardPoint& centre) const {
  aip::ArtboardPoint found;
  radius = 0;
  const bool curved = forwarded(impl, false, [&](const aip::Bezier& c) { return c.curvatureAt(t, radius, found); });
  // Copied whether or not the curve is curved, so the default point from `found` reaches `centre`
  // on failure.
  geo::fields::copy<geo::fields::XY>(found, centre);
  return curved;
}

bool Bezier::isCircularArc() const {
  return forwarded(impl, false, [](const aip::Bezier& c) { return c.isCircularArc(); });
}

ArtboardRect Bezier::bounds() const {
  return forwarded(impl, ArtboardRect(), [](const aip::Bezier& c) { return ArtboardRect(c.bounds()); });
}

// An empty curve is unequal to every curve, an empty one and itself included.
bool Bezier::operator==(const Bezier& other) const { return impl && impl->equals(other.impl); }

bool Bezier::operator!=(const Bezier& other) const { return !(*this == other); }

}  // namespace core
}  // namespace qen
