/*
 * Tests the artboard-side Bezier and its public core::Bezier wrapper. The first group computes
 * tangents, bounds, equality, host-record conversion and bending without the host. The second
 * group goes through the simulated host's real-bezier suite for points, lengths, splits,
 * sub-curves, reshaping and curvature. Those tests also check that the y axis is flipped and that
 * coordinates are divided by the current document's scale on the way to the host and scaled back
 * on return. When entries fail or the suite is refused, every operation must answer zero, the
 * origin or null instead of a result.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/art/Bezier.h"
#include "core/art/aipBezier.h"
#include "core/geometry/Angle.h"
#include "core/geometry/geoAngle.h"
#include "hostsim/suites/DocumentSuites.h"
#include "platform/host/AIRealBezierSuite.h"
#include "platform/host/SuiteList.h"
#include "tests/support/HostFixture.h"

namespace qen {
namespace {

using aip::ArtboardPoint;
using aip::Bezier;

// Used for the expected normal of a horizontal tangent, a quarter turn or π/2.
const double kPi = 3.141592653589793;
// The one name under which tests count uses of the suite, make its entries fail, or refuse it.
constexpr const char* kBezierSuite = kHostSuiteName<AIRealBezierSuite>;
// The usual handle length of a quarter circle of radius 100.
const double kKappa = 55.22847498307936;

// Points are passed to set as start, first handle, second handle and end, the order the accessors
// read them back.
Bezier curve(ArtboardPoint p0, ArtboardPoint p1, ArtboardPoint p2, ArtboardPoint p3) {
  Bezier c;
  c.set(p0, p1, p2, p3);
  return c;
}

// Straight, with its controls at the thirds: the parameter is proportional to the arc length.
Bezier line() { return curve(ArtboardPoint(0, 0), ArtboardPoint(10, 0), ArtboardPoint(20, 0), ArtboardPoint(30, 0)); }

// Symmetric about x = 5, so the tangent at t = 0.5 is horizontal. Its midpoint is
// (P0+3P1+3P2+P3)/8 = ((0+0+30+10)/8, (0-30-30+0)/8) = (5, -7.5).
Bezier arch() {
  return curve(ArtboardPoint(0, 0), ArtboardPoint(0, -10), ArtboardPoint(10, -10), ArtboardPoint(10, 0));
}

// Runs from (100,0) to (0,-100) with kKappa-long handles, close to an arc of radius 100 about the
// origin, which the curvature tests expect.
Bezier quarterCircle() {
  return curve(ArtboardPoint(100, 0), ArtboardPoint(100, -kKappa), ArtboardPoint(kKappa, -100), ArtboardPoint(0, -100));
}

// Checks each coordinate on its own, and a tolerance of 0 demands exact equality.
void expectNear(const ArtboardPoint& p, double x, double y, double tolerance) {
  EXPECT_NEAR(p.x, x, tolerance);
  EXPECT_NEAR(p.y, y, tolerance);
}

// --- Computed without the host ------------------------------------------------------------------

TEST(Bezier, TangentsAtTheEndsSkipCoincidentHandles) {
  const Bezier straight = line();
  for (double t : {0.0, 0.3, 0.5, 1.0}) {
    // On a straight curve the tangent is 0 everywhere and the normal is a quarter turn from it.
    EXPECT_EQ(straight.tangentAngle(t).radians(), 0) << t;
    EXPECT_DOUBLE_EQ(straight.normalAngle(t).radians(), kPi / 2) << t;
  }
  // The first handle lies only 0.00005 from the start and counts as coincident, so the start
  // tangent is taken toward (10,-10), giving 45 degrees.
  const Bezier retracted =
      curve(ArtboardPoint(0, 0), ArtboardPoint(0.00005, 0), ArtboardPoint(10, -10), ArtboardPoint(20, -10));
  EXPECT_DOUBLE_EQ(retracted.tangentAngle(0).degrees(), 45);
  // A parameter below 0 gives the same tangent as the start.
  EXPECT_DOUBLE_EQ(retracted.tangentAngle(-3).degrees(), 45);
  // Here the second handle is within 0.00005 of the end, so the end tangent is taken from (10,0)
  // and again comes out at 45 degrees.
  const Bezier endRetracted =
      curve(ArtboardPoint(0, 0), ArtboardPoint(10, 0), ArtboardPoint(20, -10), ArtboardPoint(20.00005, -10.00005));
  EXPECT_DOUBLE_EQ(endRetracted.tangentAngle(1).degrees(), 45);
  EXPECT_DOUBLE_EQ(arch().tangentAngle(0.5).radians(), 0);
}

// The box spans the four control points rather than the drawn curve, so the handle at x = -10
// widens it: x runs from -10 to 20 (width 30) and y from 0 to 5.
TEST(Bezier, BoundsAreTheMinMaxBoxOfItsPoints) {
  const aip::ArtboardRect box =
      curve(ArtboardPoint(0, 0), ArtboardPoint(-10, 5), ArtboardPoint(5, 5), ArtboardPoint(20, 0)).bounds();
  EXPECT_EQ(box.origin.x, -10);
  EXPECT_EQ(box.origin.y, 0);
  EXPECT_EQ(box.size.width, 30);
  EXPECT_EQ(box.size.height, 5);
  // With the points in another order, the box still takes the minima and maxima: top is the
  // smallest y (-4) and bottom the largest (9).
  const aip::ArtboardRect flipped =
      curve(ArtboardPoint(20, 5), ArtboardPoint(3, -4), ArtboardPoint(-1, 9), ArtboardPoint(0, 0)).bounds();
  EXPECT_EQ(flipped.left(), -1);
  EXPECT_EQ(flipped.top(), -4);
  EXPECT_EQ(flipped.right(), 20);
  EXPECT_EQ(flipped.bottom(), 9);
}

TEST(Bezier, EqualityAndHostRecords) {
  const Bezier a = arch();
  EXPECT_FALSE(a.equals(nullptr));
  Bezier b = arch();
  // Moving the start by 0.00005 stays within the equality tolerance, while 0.0001 lies outside it.
  b.set(ArtboardPoint(0.00005, 0), b.controlPoint1(), b.controlPoint2(), b.endPoint());
  EXPECT_TRUE(a.equals(&b));
  b.set(ArtboardPoint(0.0001, 0), b.controlPoint1(), b.controlPoint2(), b.endPoint());
  EXPECT_FALSE(a.equals(&b));

  // A host record is read as (h, v) with v negated: host (5,6) becomes artboard (5,-6).
  const Bezier fromHost(HostRealBezier{{1, 2}, {3, 4}, {5, 6}, {7, 8}});
  EXPECT_EQ(fromHost.controlPoint2().x, 5);
  EXPECT_EQ(fromHost.controlPoint2().y, -6);
  struct Segment {
    ArtboardPoint anchor, in, out;
  };
  // Built from two segments, the curve takes the first segment's out handle (1) as its first
  // handle. It takes the second segment's in handle (8) and anchor (9) as its second handle and
  // end.
  const Bezier piece(Segment{ArtboardPoint(0, 0), ArtboardPoint(-1, 0), ArtboardPoint(1, 0)},
                     Segment{ArtboardPoint(9, 0), ArtboardPoint(8, 0), ArtboardPoint(10, 0)});
  EXPECT_EQ(piece.controlPoint1().x, 1);
  EXPECT_EQ(piece.controlPoint2().x, 8);
  EXPECT_EQ(piece.endPoint().x, 9);
}

TEST(Bezier, BendingOfTheControlPolygon) {
  EXPECT_FALSE(line().isCurved());
  // Handles only 0.005 from their anchors leave the polygon on the chord, so the curve does not
  // count as curved.
  EXPECT_FALSE(
      curve(ArtboardPoint(0, 0), ArtboardPoint(0.005, 0), ArtboardPoint(9.995, 5), ArtboardPoint(10, 5)).isCurved());
  EXPECT_TRUE(arch().isCurved());
  EXPECT_TRUE(quarterCircle().isCurved());
  double radius = 7;
  ArtboardPoint centre(7, 7);
  // On failure the out-values are reset, and the 7s put in beforehand show the overwrite.
  EXPECT_FALSE(line().curvatureAt(0.5, radius, centre));
  EXPECT_EQ(radius, 0);
  EXPECT_EQ(centre.x, 0);
  EXPECT_EQ(centre.y, 0);
}

// Without a host, split leaves both halves without an implementation. Such halves answer zero, are
// not even equal to themselves, and take nothing from assign. Assigning an empty curve leaves the
// target unchanged. Bounds need no host and still give width 10.
TEST(PublicBezier, AbsentImplementationsAnswerNeutralValues) {
  // Without a host the split has nothing to hand out.
  core::Bezier whole(arch());
  core::Bezier first, second;
  whole.split(0.5, first, second);
  EXPECT_EQ(first.length(), 0);
  EXPECT_EQ(first.startPoint().x, 0);
  EXPECT_FALSE(first == first);
  EXPECT_FALSE(first.isCurved());
  first.assign(whole);
  EXPECT_EQ(first.endPoint().x, 0);
  whole.assign(first);
  EXPECT_EQ(whole.endPoint().x, 10);
  core::ArtboardPoint centre(5, 5);
  EXPECT_FALSE(first.centerAt(0.5, centre));
  EXPECT_EQ(centre.x, 0);
  EXPECT_EQ(whole.pointAtParameter(0.5).x, 0);
  EXPECT_EQ(whole.subCurve(0.2, 0.4).length(), 0);
  core::Bezier copy(whole);
  EXPECT_TRUE(copy == whole);
  EXPECT_EQ(whole.bounds().size.width, 10);
}

// --- Through the host's bezier suite --------------------------------------------------------------

class BezierHostTest : public testsupport::HostFixture {
 protected:
  void SetUp() override { ASSERT_TRUE(startPlugin()); }
};

// Parameters outside [0,1] land exactly on the ends, and the use count proves the host suite did
// the work.
TEST_F(BezierHostTest, PointsComeBackInArtboardCoordinates) {
  const Bezier c = arch();
  expectNear(c.pointAtParameter(0.5), 5, -7.5, 1e-12);
  expectNear(c.pointAtParameter(-1), 0, 0, 0);
  expectNear(c.pointAtParameter(2), 10, 0, 1e-12);
  EXPECT_GT(host->useCount(kBezierSuite, 4), 0);
}

// The host's length entry, wrapped to record the curve it is handed.
HostRealBezier gMeasured{};
// gMeasured keeps the last curve handed to the host, and gHostLength keeps the original entry so
// calls can be forwarded and it can be restored.
double (*gHostLength)(const HostRealBezier*, double) = nullptr;
double recordingLength(const HostRealBezier* curve, double flatness) {
  gMeasured = *curve;
  return gHostLength(curve, flatness);
}

// The suite's Length entry is replaced by the recorder and put back at the end.
TEST_F(BezierHostTest, TheHostWorksInUnitsOfTheDocumentScale) {
  AIRealBezierSuite* suite = host->table<AIRealBezierSuite>();
  gHostLength = suite->Length;
  suite->Length = &recordingLength;
  // Horizontal at y = 20: with no document the host gets (100,-20), flipped but not scaled.
  const Bezier c = curve(ArtboardPoint(0, 20), ArtboardPoint(25, 20), ArtboardPoint(75, 20), ArtboardPoint(100, 20));
  // Without a current document nothing is scaled.
  EXPECT_NEAR(c.length(), 100, 1e-9);
  EXPECT_EQ(gMeasured.p3.h, 100);
  EXPECT_EQ(gMeasured.p3.v, -20);

  // With scale 10 the host sees (10,-2), and its length is scaled back to 100. The midpoint is
  // ((0+75+225+100)/8, 20) = (50, 20).
  host->state<hostsim::DocumentListState>().open("Scaled").scale = 10;
  EXPECT_NEAR(c.length(), 100, 1e-9);
  EXPECT_EQ(gMeasured.p3.h, 10);
  EXPECT_EQ(gMeasured.p3.v, -2);
  expectNear(c.pointAtParameter(0.5), 50, 20, 1e-9);
  EXPECT_NEAR(c.lengthBetween(0, c.parameterAtLength(25)), 25, 0.02);
  Bezier* first = nullptr;
  Bezier* second = nullptr;
  // Split hands out two new curves through the pointer references, and the caller deletes them.
  // The second half's last handle is the midpoint of (75,20) and (100,20), which is 87.5.
  c.split(0.5, first, second);
  ASSERT_TRUE(first && second);
  expectNear(first->endPoint(), 50, 20, 1e-9);
  expectNear(second->controlPoint2(), 87.5, 20, 1e-9);
  delete first;
  delete second;
  Bezier shaped = c;
  shaped.reshape(ArtboardPoint(50, 10), 0.5);
  expectNear(shaped.pointAtParameter(0.5), 50, 10, 1e-9);
  suite->Length = gHostLength;
}

// For each t, the halves meet at pointAtParameter(t) and keep the outer ends exactly. Their
// lengths add up to the whole within 0.02. t = 0 and t = 1 yield a half of no length.
TEST_F(BezierHostTest, SplitAndLengthRoundTrip) {
  const Bezier c = arch();
  const double total = c.length();
  for (double t : {0.0, 0.2, 0.5, 0.9, 1.0}) {
    SCOPED_TRACE(t);
    Bezier* first = nullptr;
    Bezier* second = nullptr;
    c.split(t, first, second);
    ASSERT_TRUE(first && second);
    const ArtboardPoint joint = c.pointAtParameter(t);
    expectNear(first->endPoint(), joint.x, joint.y, 1e-9);
    expectNear(second->startPoint(), joint.x, joint.y, 1e-9);
    expectNear(first->startPoint(), 0, 0, 0);
    expectNear(second->endPoint(), 10, 0, 0);
    EXPECT_NEAR(first->length() + second->length(), total, 0.02);
    EXPECT_NEAR(c.lengthBetween(0, t), first->length(), 0.02);
    delete first;
    delete second;
  }
  EXPECT_NEAR(line().length(), 30, 1e-9);
  // Bounds given in reverse are taken in order: 0.25 to 0.75 of a 30-long line is 15.
  EXPECT_NEAR(line().lengthBetween(0.75, 0.25), 15, 0.01);
  EXPECT_EQ(c.lengthBetween(0.75, 0.25), c.lengthBetween(0.25, 0.75));
}

TEST_F(BezierHostTest, ParameterAtLength) {
  const Bezier straight = line();
  // Lengths below 0 clamp to parameter 0 and lengths past 30 clamp to 1. On this line the
  // parameter is length/30, so 3 maps to 0.1.
  EXPECT_EQ(straight.parameterAtLength(-0.1), 0);
  EXPECT_EQ(straight.parameterAtLength(30.5), 1);
  EXPECT_NEAR(straight.parameterAtLength(15), 0.5, 1e-3);
  EXPECT_NEAR(straight.parameterAtLength(3), 0.1, 1e-3);
  const Bezier c = arch();
  const double t = c.parameterAtLength(c.length() / 3);
  EXPECT_NEAR(c.lengthBetween(0, t), c.length() / 3, 0.02);
}

TEST_F(BezierHostTest, SubCurvesKeepTheirHandlesFinite) {
  const Bezier c = arch();
  Bezier* whole = c.subCurve(0, 1);
  ASSERT_TRUE(whole);
  EXPECT_TRUE(whole->equals(&c));
  delete whole;

  // A reversed range is reordered: 0.25 and 0.75 of a line with x = 30t give 7.5 and 22.5.
  Bezier* middle = line().subCurve(0.75, 0.25);
  ASSERT_TRUE(middle);
  expectNear(middle->startPoint(), 7.5, 0, 1e-9);
  expectNear(middle->endPoint(), 22.5, 0, 1e-9);
  EXPECT_NEAR(middle->length(), 15, 0.02);
  delete middle;

  // Parts of no length at either end: no handle is divided by zero.
  for (const auto& range : {std::make_pair(1.0, 1.0), std::make_pair(0.0, 0.0), std::make_pair(2.0, 5.0)}) {
    Bezier* degenerate = c.subCurve(range.first, range.second);
    ASSERT_TRUE(degenerate);
    for (const ArtboardPoint& p :
         {degenerate->startPoint(), degenerate->controlPoint1(), degenerate->controlPoint2(), degenerate->endPoint()}) {
      EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << range.first << " " << range.second;
    }
    delete degenerate;
  }
}

TEST_F(BezierHostTest, ReshapeThroughAPoint) {
  Bezier c = line();
  // The flags must be nonzero, and the curve then passes through the target at t = 0.5 with its
  // ends unmoved.
  const uint16_t flags = c.reshape(ArtboardPoint(15, -6), 0.5);
  EXPECT_NE(flags, 0);
  expectNear(c.pointAtParameter(0.5), 15, -6, 1e-9);
  expectNear(c.startPoint(), 0, 0, 0);
  expectNear(c.endPoint(), 30, 0, 0);
  core::Bezier shaped((line()));
  // The public wrapper answers the low four bits of the flags the artboard curve reported.
  EXPECT_EQ(shaped.reshape(core::ArtboardPoint(15, 3), 0.5), flags & 0xF);
}

// The radius is 100 both at the middle and at the start, and the centre lies near the origin.
TEST_F(BezierHostTest, CurvatureOfAQuarterCircle) {
  const Bezier c = quarterCircle();
  double radius = 0;
  ASSERT_TRUE(c.radiusAt(0.5, radius));
  EXPECT_NEAR(radius, 100, 1e-9);
  ArtboardPoint centre;
  ASSERT_TRUE(c.centerAt(0.5, centre));
  expectNear(centre, 0, 0, 0.02);
  ASSERT_TRUE(c.curvatureAt(0, radius, centre));
  EXPECT_NEAR(radius, 100, 1e-9);
  // Asked twice, the curve answers the same both times.
  EXPECT_TRUE(c.isCircularArc());
  EXPECT_TRUE(c.isCircularArc());
  // Once the first handle is collapsed onto the start, the curve is no longer a circular arc.
  EXPECT_FALSE(curve(ArtboardPoint(100, 0), ArtboardPoint(100, 0), ArtboardPoint(kKappa, -100), ArtboardPoint(0, -100))
                   .isCircularArc());

  core::Bezier publicCurve(c);
  core::ArtboardPoint publicCentre(9, 9);
  // On success the wrapper overwrites the (9,9) sentinel, and on a straight curve it fails and
  // writes (0,0).
  EXPECT_TRUE(publicCurve.centerAt(0.5, publicCentre));
  EXPECT_NEAR(publicCentre.x, 0, 0.02);
  EXPECT_NEAR(publicCentre.y, 0, 0.02);
  core::Bezier straight((line()));
  EXPECT_FALSE(straight.centerAt(0.5, publicCentre));
  EXPECT_EQ(publicCentre.x, 0);
  EXPECT_EQ(publicCentre.y, 0);
}

TEST_F(BezierHostTest, CurvatureWhereTheEndNormalsAreParallel) {
  // An S with vertical handles: the local radius, finite and positive, and no circular arc.
  const Bezier s = curve(ArtboardPoint(0, 0), ArtboardPoint(0, -50), ArtboardPoint(100, 50), ArtboardPoint(100, 0));
  double radius = 0;
  ArtboardPoint centre;
  ASSERT_TRUE(s.curvatureAt(0.1, radius, centre));
  EXPECT_TRUE(std::isfinite(radius));
  EXPECT_GT(radius, 0);
  EXPECT_FALSE(s.isCircularArc());
  // A handle of no length at the start: the walk along the curve starts without a division by zero.
  const Bezier cusp = curve(ArtboardPoint(0, 0), ArtboardPoint(0, 0), ArtboardPoint(0, 0), ArtboardPoint(30, -30));
  EXPECT_FALSE(cusp.radiusAt(0.5, radius));
  // The first handle is only 0.1 long, so the curvature is taken where the parameter moves slowly,
  // and it must stay finite.
  const Bezier slow = curve(ArtboardPoint(0, 0), ArtboardPoint(0.1, 0), ArtboardPoint(20, -20), ArtboardPoint(20, -40));
  ASSERT_TRUE(slow.curvatureAt(0.6, radius, centre));
  EXPECT_TRUE(std::isfinite(radius) && std::isfinite(centre.x) && std::isfinite(centre.y));
}

TEST_F(BezierHostTest, PublicSplitMayWriteIntoItself) {
  core::Bezier c((arch()));
  core::Bezier other;
  // The first half may be written into the curve being split: c ends at x = 5, and other runs from
  // (5,-7.5) to (10,0).
  c.split(0.5, c, other);
  EXPECT_NEAR(c.endPoint().x, 5, 1e-12);
  EXPECT_NEAR(other.startPoint().y, -7.5, 1e-12);
  EXPECT_EQ(other.endPoint().x, 10);
  const core::Bezier sub = other.subCurve(0, 1);
  EXPECT_TRUE(sub == other);
  // The arch ends moving straight toward larger y, a tangent of -90 degrees, and the normal is a
  // quarter turn on at 0.
  EXPECT_DOUBLE_EQ(sub.tangentAngle(1).degrees(), -90);
  EXPECT_DOUBLE_EQ(sub.normalAngle(1).degrees(), 0);
}

TEST_F(BezierHostTest, FailingEntriesGiveNeutralValues) {
  // With these two entries failing, length is 0, the point is the origin, and parameterAtLength(1)
  // exceeds a zero length and clamps to 1.
  host->failEntry(kBezierSuite, 8, 1);
  host->failEntry(kBezierSuite, 3, 1);
  const Bezier c = arch();
  EXPECT_EQ(c.length(), 0);
  expectNear(c.pointAtParameter(0.5), 0, 0, 0);
  EXPECT_EQ(c.parameterAtLength(1), 1);
  host->clearFailures();
  // Once the failures are cleared the arch measures more than its chord of 10.
  EXPECT_GT(c.length(), 10);
}

class RefusedBezierSuiteTest : public testsupport::HostFixture {
 protected:
  void SetUp() override {
    // The suite is refused before the plug-in starts, so the plug-in runs without it.
    host->refuseSuite(kBezierSuite, 4);
    ASSERT_TRUE(startPlugin());
  }
};

TEST_F(RefusedBezierSuiteTest, OperationsFailCleanly) {
  Bezier c = arch();
  EXPECT_EQ(c.length(), 0);
  expectNear(c.pointAtParameter(0.5), 0, 0, 0);
  // Non-null starting values show that split clears its out pointers rather than leaving them as
  // they were.
  Bezier* first = reinterpret_cast<Bezier*>(&c);
  Bezier* second = first;
  c.split(0.5, first, second);
  EXPECT_EQ(first, nullptr);
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(c.subCurve(0.2, 0.4), nullptr);
  EXPECT_EQ(c.reshape(ArtboardPoint(1, 1), 0.5), 0);
  EXPECT_EQ(c.parameterAtLength(0), 0);
  EXPECT_EQ(c.lengthBetween(0, 1), 0);
}

}  // namespace
}  // namespace qen
