/*
 * Tests how qen::aip::ArtPath reads a simulated host path: segment and piece reads with their
 * range clamping, Bezier extraction, the curvesTo handle test, winding numbers, even-odd
 * containment, and behaviour when the host fails. The fixture's "path" model is reshaped by
 * shape() before it is read, and a fresh aip::Art wraps its handle for the queries. Host
 * coordinates become artboard coordinates by multiplying by the document scale and negating the
 * vertical, so host (3, 4) at scale 2 reads as (6, -8). Failures are injected per path-suite entry
 * and cleared before the next case.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/art/aipArt.h"
#include "core/art/aipArtPath.h"
#include "core/art/aipBezier.h"
#include "platform/host/SuiteList.h"
#include "tests/core/art/ArtworkFixture.h"
#include "tests/core/art/HostSegments.h"

namespace {

using qen::aip::ArtboardPoint;
using qen::aip::PathSegPoint;
using testsupport::corner;
using testsupport::smooth;

constexpr const char* kPathSuite = kHostSuiteName<AIPathSuite>;
constexpr double kHandle = 5.522847498;  // a quarter circle of radius 10

// "path" holds whatever a test gives it; paths read through the implementation layer.
class ArtPathTest : public testsupport::ArtworkFixture {
 protected:
  // Replaces the path model's segments and closed flag, and returns the model so that a test can
  // set more on it.
  hostsim::HostArt& shape(std::vector<HostPathSegment> segments, bool closed) {
    hostsim::HostArt& path = model("path");
    path.segments = std::move(segments);
    path.closed = closed;
    return path;
  }
  // Both helpers build a fresh Art and ArtPath round the path handle for each call, so they see
  // the latest shape and document scale.
  int32_t winding(double x, double y) {
    qen::aip::Art art(handle("path"));
    return qen::aip::ArtPath(&art).windingNumber(ArtboardPoint(x, y));
  }
  bool contains(double x, double y) {
    qen::aip::Art art(handle("path"));
    return qen::aip::ArtPath(&art).contains(ArtboardPoint(x, y));
  }
};

// Builds artboard points from (x, y) pairs for the expected anchor lists.
std::vector<ArtboardPoint> points(std::initializer_list<std::pair<double, double>> xy) {
  std::vector<ArtboardPoint> out;
  for (const auto& p : xy) out.emplace_back(p.first, p.second);
  return out;
}

TEST_F(ArtPathTest, SegmentsReadInArtboardCoordinatesTimesTheScale) {
  HostPathSegment flagged = corner(7, 8);
  flagged.corner = 1;
  // smooth(3, 4, 1, 2, 5, 6) gives anchor (3, 4), in (1, 2) and out (5, 6); at scale 2 with v
  // negated they read (6, -8), (2, -4) and (10, -12).
  shape({smooth(3, 4, 1, 2, 5, 6), flagged}, false);
  document->scale = 2;
  qen::aip::Art art(handle("path"));
  qen::aip::ArtPath path(&art);
  PathSegPoint read[2];
  path.readSegments(0, 2, read);
  EXPECT_EQ(read[0].anchor, ArtboardPoint(6, -8));
  EXPECT_EQ(read[0].in, ArtboardPoint(2, -4));
  EXPECT_EQ(read[0].out, ArtboardPoint(10, -12));
  EXPECT_FALSE(read[0].corner);
  EXPECT_TRUE(read[1].corner);

  // Back to the host's record: y turned over again, corner as 0 or 1.
  const HostPathSegment back = read[1].toHostSegment();
  // Only the sign of y is undone, not the scale: host (7, 8) reads as (14, -16) and goes back as
  // (14, 16).
  EXPECT_EQ(back.p.h, 14);
  EXPECT_EQ(back.p.v, 16);
  EXPECT_EQ(back.corner, 1);
  EXPECT_EQ(sizeof(HostPathSegment), 56u);
}

TEST_F(ArtPathTest, ReadsStayInsideThePathAndTheCallersRange) {
  shape({corner(0, 0), corner(10, 0), corner(10, 10), corner(0, 10)}, true);
  // Marks every output slot with (-1, -1), so slots that a read leaves alone can be told apart
  // from written ones.
  const auto unread = [](std::vector<PathSegPoint>& out) {
    for (PathSegPoint& point : out) point.anchor = ArtboardPoint(-1, -1);
  };
  qen::aip::Art art(handle("path"));
  qen::aip::ArtPath path(&art);
  struct Case {
    const char* name;
    int16_t start;
    int16_t count;
    bool pieces;
    std::vector<ArtboardPoint> anchors;
  };
  // The square's anchors read (0, 0), (10, 0), (10, -10) and (0, -10). Segment reads clamp: start
  // 20 becomes 3, a negative start becomes 0, and the count stops at the end. A piece read writes
  // one point more than its piece count and follows segment 3 with segment 0 on a closed path, so
  // pieces 2 and 3 write segments 2, 3 and 0; piece -1 with count 5 writes only the closing piece.
  const Case cases[] = {
      {"segments 1 and 2", 1, 2, false, points({{10, 0}, {10, -10}})},
      {"a count past the end stops at the last segment", 2, 9, false, points({{10, -10}, {0, -10}})},
      {"a start past the end reads the last segment", 20, 1, false, points({{0, -10}})},
      {"a negative start reads from segment 0", -3, 1, false, points({{0, 0}})},
      {"no count, nothing read", 1, 0, false, {}},
      {"piece 3 of a closed path is the closing piece", 3, 1, true, points({{0, -10}, {0, 0}})},
      {"piece -1 is the closing piece too", -1, 5, true, points({{0, -10}, {0, 0}})},
      {"pieces over the closing piece wrap to segment 0", 2, 2, true, points({{10, -10}, {0, -10}, {0, 0}})},
      {"pieces 0 and 1", 0, 2, true, points({{0, 0}, {10, 0}, {10, -10}})},
  };
  for (const Case& each : cases) {
    std::vector<PathSegPoint> out(8);
    unread(out);
    // out has room for 8 points, more than any case writes.
    each.pieces ? path.readPieces(each.start, each.count, out.data())
                : path.readSegments(each.start, each.count, out.data());
    std::vector<ArtboardPoint> read;
    for (const PathSegPoint& point : out)
      if (point.anchor != ArtboardPoint(-1, -1)) read.push_back(point.anchor);
    EXPECT_EQ(read, each.anchors) << each.name;
  }

  // An open path has a piece fewer, and no closing piece to start from.
  EXPECT_EQ(path.pieceCount(), 4);
  model("path").closed = false;
  EXPECT_EQ(path.pieceCount(), 3);
  std::vector<PathSegPoint> out(4);
  unread(out);
  // On an open path piece -1 becomes piece 0, which writes segments 0 and 1.
  path.readPieces(-1, 1, out.data());
  EXPECT_EQ(out[0].anchor, ArtboardPoint(0, 0));
  EXPECT_EQ(out[1].anchor, ArtboardPoint(10, 0));
}

TEST_F(ArtPathTest, BezierTakesThePieceClampedToTheLast) {
  shape({smooth(0, 0, 0, 0, 1, 1), smooth(10, 0, 9, 1, 10, 0), corner(10, 10), corner(0, 10)}, false);
  qen::aip::Art art(handle("path"));
  qen::aip::ArtPath path(&art);
  // Piece 0 runs from segment 0's out handle (1, 1) to segment 1's in handle (9, 1), with v
  // negated. The caller owns the returned Bezier, hence the unique_ptr.
  std::unique_ptr<qen::aip::Bezier> first(path.bezier(0));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->controlPoint1(), ArtboardPoint(1, -1));
  EXPECT_EQ(first->controlPoint2(), ArtboardPoint(9, -1));
  // Piece 99 clamps to the open path's last piece, from segment 2 to segment 3.
  std::unique_ptr<qen::aip::Bezier> last(path.bezier(99));
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->startPoint(), ArtboardPoint(10, -10));
  EXPECT_EQ(last->endPoint(), ArtboardPoint(0, -10));

  // One segment, or none: no pieces, no bezier.
  shape({corner(1, 1)}, false);
  EXPECT_EQ(path.pieceCount(), 0);
  EXPECT_EQ(path.bezier(0), nullptr);
  shape({}, true);
  EXPECT_EQ(path.bezier(0), nullptr);
}

TEST_F(ArtPathTest, CurvesToLooksAtBothRetractedHandles) {
  PathSegPoint from;
  PathSegPoint to;
  to.anchor = to.in = to.out = ArtboardPoint(10, 0);
  // from's out handle 0.005 from its anchor still counts as retracted; at 0.02 it does not.
  from.out = ArtboardPoint(0.005, 0);
  EXPECT_FALSE(from.curvesTo(to)) << "0.005 is within the tolerance";
  from.out = ArtboardPoint(0.02, 0);
  EXPECT_TRUE(from.curvesTo(to));
  from.out = ArtboardPoint();
  // With from retracted again, to's in handle off its anchor is enough to make a curve.
  to.in = ArtboardPoint(9, 0.5);
  EXPECT_TRUE(from.curvesTo(to));
}

TEST_F(ArtPathTest, WindingCountsCrossingsWithTheirDirection) {
  struct Case {
    const char* name;
    std::vector<HostPathSegment> segments;
    bool closed;
    double x, y;
    int32_t winding;
  };
  // Artboard y = -v: the host's square v 0..10 is artboard y -10..0.
  const std::vector<HostPathSegment> square = {corner(0, 0), corner(10, 0), corner(10, 10), corner(0, 10)};
  const std::vector<HostPathSegment> reversed = {corner(0, 0), corner(0, 10), corner(10, 10), corner(10, 0)};
  // The square gives +1 at its centre and the reversed order gives -1. A vertex lying on the
  // crossing line counts once when the path goes straight through it and not at all when the path
  // turns back there, so it is neither missed nor counted twice. A single segment winds 1 only
  // exactly on its anchor.
  const Case cases[] = {
      {"inside the square", square, true, 5, -5, 1},
      {"inside, the other way round", reversed, true, 5, -5, -1},
      {"right of the square", square, true, 15, -5, 0},
      {"left of the square", square, true, -5, -5, 0},
      {"straight through a vertex: one crossing", {corner(10, 0), corner(10, 10), corner(10, 20)}, false, 20, -10, -1},
      {"turning back at a vertex: none", {corner(0, 0), corner(10, 10), corner(20, 0)}, false, 30, -10, 0},
      {"no segment", {}, true, 0, 0, 0},
      {"one segment, on its anchor", {corner(3, 4)}, false, 3, -4, 1},
      {"one segment, beside its anchor", {corner(3, 4)}, false, 3.001, -4, 0},
  };
  for (const Case& each : cases) {
    shape(each.segments, each.closed);
    EXPECT_EQ(winding(each.x, each.y), each.winding) << each.name;
  }
}

TEST_F(ArtPathTest, ContainmentIsEvenOddInsideTheBounds) {
  // A circle of radius 10 about the origin from four curved pieces.
  shape({smooth(10, 0, 10, -kHandle, 10, kHandle), smooth(0, 10, kHandle, 10, -kHandle, 10),
         smooth(-10, 0, -10, kHandle, -10, -kHandle), smooth(0, -10, -kHandle, -10, kHandle, -10)},
        true);
  EXPECT_TRUE(contains(0, 0));
  EXPECT_TRUE(contains(6, 6)) << "inside the curve";
  // (8, 8) lies about 11.3 from the centre, beyond the radius of 10 but inside the square bounds.
  EXPECT_FALSE(contains(8, 8)) << "inside the bounds, outside the curve";
  EXPECT_FALSE(contains(11, 0));
  document->scale = 2;
  // At scale 2 the radius reads as 20, so (15, 0) falls inside.
  EXPECT_TRUE(contains(15, 0)) << "the circle reads twice as large";

  // Two turns round the same square wind twice: even, so outside.
  document->scale = 1;
  // Eight segments going round the square twice give a winding of 2 in size, and even-odd treats
  // that as outside.
  shape({corner(0, 0), corner(10, 0), corner(10, 10), corner(0, 10), corner(0, 0), corner(10, 0), corner(10, 10),
         corner(0, 10)},
        true);
  EXPECT_EQ(std::abs(winding(5, -5)), 2);
  EXPECT_FALSE(contains(5, -5));

  // A single segment holds only its anchor.
  shape({corner(3, 4)}, false);
  // Only exact equality with the anchor counts: half a unit below it is outside.
  EXPECT_TRUE(contains(3, -4));
  EXPECT_FALSE(contains(3, -4.5));
}

TEST_F(ArtPathTest, HostFailuresReadAsNothing) {
  shape({corner(0, 0), corner(10, 0), corner(10, 10)}, true);
  model("path").guide = true;
  qen::aip::Art art(handle("path"));
  qen::aip::ArtPath path(&art);
  EXPECT_TRUE(path.isGuide());
  // With path entry 2 failing the reads write nothing, so out keeps its initial points and the
  // winding falls to 0.
  host->failEntry(kPathSuite, 2, 7);
  std::vector<PathSegPoint> out(3);
  path.readSegments(0, 3, out.data());
  EXPECT_EQ(out[1].anchor, ArtboardPoint(0, 0)) << "left as it was";
  EXPECT_EQ(path.windingNumber(ArtboardPoint(5, -2)), 0);
  host->clearFailures();
  // Entry 0 failing makes pieceCount 0; entry 6 failing drops the closing piece, 3 to 2; entry 8
  // failing makes isGuide false. In each case the other query keeps its normal answer.
  const struct {
    int entry;
    int16_t pieces;
    bool guide;
  } failures[] = {{0, 0, true}, {6, 2, true}, {8, 3, false}};
  for (const auto& each : failures) {
    host->failEntry(kPathSuite, each.entry, 7);
    EXPECT_EQ(path.pieceCount(), each.pieces) << each.entry;
    EXPECT_EQ(path.isGuide(), each.guide) << each.entry;
    host->clearFailures();
  }
  // Not a path: the host refuses every entry.
  qen::aip::Art group(handle("group"));
  qen::aip::ArtPath notPath(&group);
  EXPECT_EQ(notPath.segmentCount(), 0);
  EXPECT_EQ(notPath.bezier(0), nullptr);
  EXPECT_FALSE(notPath.contains(ArtboardPoint(0, 0)));
}

}  // namespace
