/*
 * Tests that hostsim::PathSegments gives back each HostPathSegment exactly as stored, whether it
 * was filled by push_back or built from a vector, and whether it is read by iteration or by index.
 * Segments are compared byte for byte, so a signed zero, a NaN or a set reserved word all count. A
 * second test checks that set replaces one segment in place and that clear leaves the container
 * empty.
 */
#include "hostsim/suites/PathSegments.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Puts all three points at (h, v) with corner 1 and reserved 0: the plain straight corner that the
// other cases vary from.
HostPathSegment straight(double h, double v) { return HostPathSegment{{h, v}, {h, v}, {h, v}, 1, 0}; }

// memcmp is used rather than ==, so -0.0 differs from 0.0 and a NaN matches itself.
bool same(const HostPathSegment& a, const HostPathSegment& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void expectHolds(const hostsim::PathSegments& segments, const std::vector<HostPathSegment>& expected,
                 const char* name) {
  ASSERT_EQ(segments.size(), expected.size()) << name;
  size_t i = 0;
  // Each index is read twice, through iteration and through operator[].
  for (const HostPathSegment& segment : segments) {
    EXPECT_TRUE(same(segment, expected[i])) << name << ", segment " << i;
    EXPECT_TRUE(same(segments[i], expected[i])) << name << ", segment " << i;
    ++i;
  }
}

// Whatever the mix of straight corners and other segments, each reads back bit for bit as stored.
TEST(PathSegmentsTest, EverySegmentReadsBackAsStored) {
  HostPathSegment curve{{10, 0}, {8, 1}, {12, -1}, 0, 0};
  HostPathSegment smoothPoint = straight(5, 5);
  smoothPoint.corner = 0;
  HostPathSegment negativeZero = straight(-0.0, 3);
  // All three h values start as -0.0, so only in.h now differs, and only in the sign of zero.
  negativeZero.in.h = 0.0;
  HostPathSegment flagged = straight(1, 2);
  flagged.reserved = 7;
  const struct Case {
    const char* name;
    std::vector<HostPathSegment> segments;
  } cases[] = {
      {"no segment", {}},
      {"straight corners", {straight(0, 0), straight(10, 0), straight(10, 10), straight(-0.0, 10)}},
      {"a curve after straight corners", {straight(0, 0), straight(10, 0), curve, straight(0, 10)}},
      {"a curve first", {curve, straight(0, 0)}},
      {"an anchor on its handles but smooth", {straight(0, 0), smoothPoint}},
      {"handles that differ from the anchor only in the sign of zero", {straight(0, 0), negativeZero}},
      {"a reserved word set", {flagged, straight(0, 0)}},
      {"not a number", {straight(std::nan(""), 0)}},
  };
  for (const Case& each : cases) {
    hostsim::PathSegments pushed;
    for (const HostPathSegment& segment : each.segments) pushed.push_back(segment);
    expectHolds(pushed, each.segments, each.name);
    // Builds the same segments through the vector constructor, a second way in beside push_back.
    expectHolds(hostsim::PathSegments(each.segments), each.segments, each.name);
  }
}

TEST(PathSegmentsTest, SetReplacesOneSegmentOfEitherKind) {
  hostsim::PathSegments segments{straight(0, 0), straight(10, 0), straight(10, 10)};
  const HostPathSegment curve{{10, 0}, {8, 1}, {12, -1}, 0, 0};
  segments.set(1, curve);
  expectHolds(segments, {straight(0, 0), curve, straight(10, 10)}, "a curve set among straight corners");
  segments.set(1, straight(20, 0));
  segments.set(2, straight(20, 20));
  expectHolds(segments, {straight(0, 0), straight(20, 0), straight(20, 20)}, "straight corners set back");
  segments.clear();
  EXPECT_TRUE(segments.empty());
}

}  // namespace
