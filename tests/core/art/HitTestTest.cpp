/*
 * Tests hit testing by qen::aip::HitData::hitTest on simulated host art, and the public
 * qen::core::HitData values built from its records. A test wraps a host handle in an Art and asks
 * for the kinds of hit in a request mask within a tolerance, in artboard units that follow the
 * document scale. Cases reshape the host geometry, hit it, and check the hit type, point, segment
 * and piece indexes and parameter t. Groups, clip groups and plugin groups hand the test to their
 * children, mask or result art; locked and hidden art, guides unless asked for, and host failures
 * give no hit.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/art/Art.h"
#include "core/art/Bezier.h"
#include "core/art/HitData.h"
#include "core/art/aipArt.h"
#include "core/art/aipHitData.h"
#include "hostsim/DocumentFile.h"
#include "hostsim/suites/ArtGeometry.h"
#include "platform/host/SuiteList.h"
#include "tests/core/art/ArtworkFixture.h"
#include "tests/core/art/HostSegments.h"

namespace {

using qen::aip::ArtboardPoint;
using qen::aip::HitData;
using testsupport::corner;
using testsupport::smooth;

constexpr const char* kArtSuite = kHostSuiteName<AIArtSuite>;
constexpr const char* kPathSuite = kHostSuiteName<AIPathSuite>;
constexpr const char* kPluginGroupSuite = kHostSuiteName<AIPluginGroupSuite>;
// The default request; guides are hit with -1 but not with this mask, as the guide tests show.
constexpr int32_t kAll = static_cast<int32_t>(0xFFFEFFFF);
// Tolerance in artboard units, used unless a test passes its own.
constexpr double kTolerance = 2;

// "path": a filled square, artboard x 10..30, y -60..-20 (host v 20..60).
// "inner": an open line through (0, 0), (10, 0), (20, 0), unfilled.
class HitTestTest : public testsupport::ArtworkFixture {
 protected:
  void openArtwork() override {
    ArtworkFixture::openArtwork();
    model("path").segments = {corner(10, 20), corner(30, 20), corner(30, 60), corner(10, 60)};
    model("path").closed = true;
    model("path").source = R"({"fill": {"gray": 0.5}})";
    model("inner").segments = {corner(0, 0), corner(10, 0), corner(20, 0)};
  }
  // Hit-tests the named art; the record is left empty on a miss.
  std::unique_ptr<HitData> hit(const std::string& name, double x, double y, int32_t request = kAll,
                               double tolerance = kTolerance) {
    qen::aip::Art art(handle(name));
    std::unique_ptr<HitData> result(new HitData());
    // The last argument is false here; the clip group test shows that true also checks the
    // enclosing clip mask when art is tested directly.
    result->hitTest(&art, ArtboardPoint(x, y), request, tolerance, false);
    return result;
  }
  hostsim::HostArt& placed(const char* name, const HostRealRect& box) {
    // The box is in host units as left, top, right, bottom, so {0, 10, 20, 0} spans artboard x
    // 0..20, y -10..0.
    hostsim::HostArt& image = artwork().addArt(kHostPlacedArt, *artwork().layers[0]->group, name);
    image.box = box;
    return image;
  }
};

TEST_F(HitTestTest, TheBoundsGrownByTheToleranceIncludeTheirEdge) {
  placed("image", HostRealRect{0.0, 10.0, 20.0, 0.0});  // artboard x 0..20, y -10..0
  for (double scale : {1.0, 2.0}) {
    document->scale = scale;
    // The box grows by the tolerance after scaling: at scale 2 the right edge is 20 * 2 + 2 = 42
    // and the top -10 * 2 - 2 = -22; a point on the edge hits, one 1e-9 beyond misses.
    const double right = 20 * scale + kTolerance;
    const double top = -10 * scale - kTolerance;
    const struct {
      double x, y;
      bool hit;
    } cases[] = {
        {right, 0, true}, {right + 1e-9, 0, false}, {0, top, true}, {0, top - 1e-9, false}, {-kTolerance, 0, true},
    };
    for (const auto& each : cases) {
      std::unique_ptr<HitData> result = hit("image", each.x, each.y);
      EXPECT_EQ(result->isHit(), each.hit) << scale << ": " << each.x << ", " << each.y;
      if (result->isHit()) {
        EXPECT_EQ(result->hitType(), qen::aip::kHitFill);
        EXPECT_EQ(result->point(), ArtboardPoint(each.x, each.y)) << "placed art is hit at the query point";
      }
    }
  }
}

TEST_F(HitTestTest, AnchorHitsGiveThePieceAndParameterOfTheirPlace) {
  struct Case {
    const char* name;
    double x;
    bool closed;
    int32_t segment;
    int32_t bezier;
    double t;
  };
  // An open path's end anchors report t just inside their piece, about 0.0001 at the first and
  // 0.9999 at the last, while a middle anchor and a closed path's last anchor give t 0 at the
  // start of the next piece.
  const Case cases[] = {
      {"first anchor of an open path", 0.5, false, 0, 0, 9.999999999999999e-05},
      {"middle anchor", 10, false, 1, 1, 0},
      {"last anchor belongs to the piece before", 19.5, false, 2, 1, 0.9999},
      {"last anchor of a closed path", 19.5, true, 2, 2, 0},
  };
  for (const Case& each : cases) {
    model("inner").closed = each.closed;
    std::unique_ptr<HitData> result = hit("inner", each.x, 0);
    ASSERT_TRUE(result->isHit()) << each.name;
    EXPECT_EQ(result->hitType(), qen::aip::kHitAnchor) << each.name;
    EXPECT_EQ(result->segmentIndex(), each.segment) << each.name;
    EXPECT_EQ(result->bezierIndex(), each.bezier) << each.name;
    EXPECT_EQ(result->tValue(), each.t) << each.name;
  }
}

TEST_F(HitTestTest, PathsAreHitInDocumentUnits) {
  // At scale 2 the host anchor (10, 0) sits at (20, 0), 1 from the query; the path's host x 0..20
  // spans 0..40, so 50 lies outside even with the tolerance.
  document->scale = 2;
  std::unique_ptr<HitData> result = hit("inner", 21, 0);
  ASSERT_TRUE(result->isHit());
  EXPECT_EQ(result->hitType(), qen::aip::kHitAnchor);
  EXPECT_EQ(result->point(), ArtboardPoint(20, 0)) << "the host's anchor (10, 0) at twice the size";
  EXPECT_FALSE(hit("inner", 50, 0)->isHit()) << "beyond the path's doubled bounds";
  // The square's host box h 10..30, v 20..60 becomes x 20..60, y -120..-40, which holds (50,
  // -100).
  result = hit("path", 50, -100);
  EXPECT_EQ(result->hitType(), qen::aip::kHitFill);
}

TEST_F(HitTestTest, TheNearestCandidateWinsInTheirOrderOnTies) {
  // An anchor within the tolerance suppresses the segment test, however near the segment is.
  std::unique_ptr<HitData> result = hit("inner", 11.5, 0);
  EXPECT_EQ(result->hitType(), qen::aip::kHitAnchor);
  EXPECT_EQ(result->point(), ArtboardPoint(10, 0));
  // Without the anchor request the segment is found below the query.
  result = hit("inner", 14, -1, kAll & ~qen::aip::kHitRequestAnchors);
  EXPECT_EQ(result->hitType(), qen::aip::kHitSegment);
  EXPECT_EQ(result->segmentIndex(), 1);
  EXPECT_EQ(result->bezierIndex(), 1);
  EXPECT_NEAR(result->point().x, 14, 1e-9);
  EXPECT_NEAR(result->point().y, 0, 1e-9);
  // The parameter lies at the arc length of the hit point along the piece.
  const qen::aip::Bezier* piece = result->bezier();
  ASSERT_NE(piece, nullptr);
  // Evaluating the piece at the reported t gives the hit point back.
  EXPECT_NEAR(piece->pointAtParameter(result->tValue()).x, 14, 1e-6);

  // Out handle 2 to the right of the anchor, query half-way between: the out handle wins the tie.
  model("inner").segments.set(1, smooth(10, 0, 7, 3, 12, 0));
  result = hit("inner", 11, 0);
  EXPECT_EQ(result->hitType(), qen::aip::kHitOutHandle);
  EXPECT_EQ(result->point(), ArtboardPoint(12, 0));
  // On the in handle, far from every anchor.
  result = hit("inner", 7, -3);
  EXPECT_EQ(result->hitType(), qen::aip::kHitInHandle);
  EXPECT_EQ(result->segmentIndex(), 1);
  // A handle shorter than the tolerance is never hit, even right on it.
  model("inner").segments.set(1, smooth(10, 0, 8.5, 0, 11, 0));
  result = hit("inner", 8.5, 0, qen::aip::kHitRequestInHandles | qen::aip::kHitRequestOutHandles);
  EXPECT_FALSE(result->isHit());
}

TEST_F(HitTestTest, CurvedPiecesAreHitOnTheCurve) {
  // A half circle of radius 10 from (0, 0) over (10, 10) to (20, 0) in host coordinates.
  const double k = 5.522847498;
  model("inner").segments = {smooth(0, 0, 0, 0, 0, k), smooth(10, 10, 10 - k, 10, 10 + k, 10),
                             smooth(20, 0, 20, k, 20, 0)};
  // The query is 1 below the arc's top (10, -10), within 1.5; the top ends piece 0, so t is near
  // 1.
  std::unique_ptr<HitData> result = hit("inner", 10, -9, qen::aip::kHitRequestSegments, 1.5);
  ASSERT_TRUE(result->isHit());
  EXPECT_EQ(result->hitType(), qen::aip::kHitSegment);
  EXPECT_NEAR(result->point().y, -10, 1e-3) << "the top of the arc";
  EXPECT_NEAR(result->point().x, 10, 1e-2);
  EXPECT_NEAR(result->tValue(), 1.0, 1e-3);
  EXPECT_EQ(result->segmentIndex(), 0);
  const qen::aip::Bezier* piece = result->bezier();
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->endPoint(), ArtboardPoint(10, -10));
  // The middle of the arc's chord is 10 from the curve.
  EXPECT_FALSE(hit("inner", 10, 0, qen::aip::kHitRequestSegments, 1.5)->isHit());
}

TEST_F(HitTestTest, FillHitsNeedAFillAndAPointInside) {
  std::unique_ptr<HitData> result = hit("path", 20, -40);
  ASSERT_TRUE(result->isHit());
  EXPECT_EQ(result->hitType(), qen::aip::kHitFill);
  EXPECT_EQ(result->point(), ArtboardPoint(20, -40));
  // A fill hit has no segment or piece, so both indexes are -1.
  EXPECT_EQ(result->segmentIndex(), -1);
  EXPECT_EQ(result->bezierIndex(), -1);
  EXPECT_FALSE(hit("path", 20, -40, kAll & ~qen::aip::kHitRequestFill)->isHit());
  // With no fill in the source, the inside of the path can't be hit.
  model("path").source = "{}";
  EXPECT_FALSE(hit("path", 20, -40)->isHit()) << "no fill";

  // Groups hand the test to their children, in order.
  model("path").source = R"({"fill": {"gray": 0.5}})";
  qen::aip::Art layerGroup(hostsim::HostArtwork::handleOf(artwork().layers[0]->group));
  HitData fromGroup;
  // Hitting the layer group reports the child that was hit, "path", as the record's art.
  ASSERT_TRUE(fromGroup.hitTest(&layerGroup, ArtboardPoint(20, -40), kAll, kTolerance, false));
  EXPECT_EQ(fromGroup.art()->hostHandle(), handle("path"));
}

TEST_F(HitTestTest, LockedHiddenAndGuideArtIsNeverHit) {
  // The attributes are replaced, not combined, between cases so each one is tried alone.
  model("inner").attributes |= kHostArtLocked;
  EXPECT_FALSE(hit("inner", 10, 0)->isHit());
  model("inner").attributes = kHostArtHidden;
  EXPECT_FALSE(hit("inner", 10, 0)->isHit());
  model("inner").attributes = 0;
  model("inner").guide = true;
  EXPECT_FALSE(hit("inner", 10, 0)->isHit());
  // The request -1 includes the guide case that kAll leaves out.
  EXPECT_TRUE(hit("inner", 10, 0, -1)->isHit()) << "unless guides are asked for";
}

TEST_F(HitTestTest, AClipGroupRejectsHitsOutsideItsMask) {
  // "group" clips with "inner" turned into a closed mask square x 0..10, y -10..0.
  model("group").clipped = true;
  model("inner").segments = {corner(0, 0), corner(10, 0), corner(10, 10), corner(0, 10)};
  model("inner").closed = true;
  model("inner").attributes |= kHostArtClipMask;
  model("c1").segments = {corner(5, 5), corner(25, 5), corner(25, 8), corner(5, 8)};
  model("c1").closed = true;
  // c1 keeps its own source; its fill comes from the compound path that holds it.
  model("compound").source = R"({"fill": {"gray": 0}})";  // "c1" is painted with its compound path's fill
  qen::aip::Art group(handle("group"));
  // At y -6.5 both x 7 and x 20 lie in c1 (host h 5..25, v 5..8); only x 7 also lies in the mask x
  // 0..10, so only it hits c1.
  for (const auto& each : {std::make_pair(7.0, true), std::make_pair(20.0, false)}) {
    HitData result;
    const bool hitSomething =
        result.hitTest(&group, ArtboardPoint(each.first, -6.5), qen::aip::kHitRequestFill, 0.5, false);
    EXPECT_EQ(hitSomething && result.art()->hostHandle() == handle("c1"), each.second) << each.first;
  }
  // A placed image inside the clip group, half outside the mask.
  hostsim::HostArt& image = artwork().addArt(kHostPlacedArt, model("group"), "image");
  image.box = HostRealRect{5.0, 10.0, 25.0, 0.0};
  qen::aip::Art art(handle("image"));
  HitData outside;
  // With the last argument true the image is checked against its clip group's mask even when
  // tested directly: (20, -5) is outside the mask and misses, (8, -5) is inside and hits.
  EXPECT_FALSE(outside.hitTest(&art, ArtboardPoint(20, -5), kAll, 0.5, true));
  EXPECT_TRUE(outside.hitTest(&art, ArtboardPoint(8, -5), kAll, 0.5, true));
}

TEST_F(HitTestTest, PluginGroupsAreHitThroughTheirResultArt) {
  hostsim::HostArt& plugin = artwork().addArt(kHostPluginGroupArt, *artwork().layers[0]->group, "plugin");
  hostsim::HostArt& result = artwork().addDetachedGroup("result");
  hostsim::HostArt& image = artwork().addArt(kHostPlacedArt, result, "shown");
  image.box = HostRealRect{0.0, 10.0, 10.0, 0.0};
  plugin.box = image.box;
  plugin.result = &result;
  // The hit reports the placed art inside the result group, not the plugin group itself.
  std::unique_ptr<HitData> found = hit("plugin", 5, -5);
  ASSERT_TRUE(found->isHit());
  EXPECT_EQ(found->art()->hostHandle(), hostsim::HostArtwork::handleOf(&image));

  // With entry 15 of the plugin group suite failing, the plugin group gives no hit.
  host->failEntry(kPluginGroupSuite, 15, 3);
  EXPECT_FALSE(hit("plugin", 5, -5)->isHit());
}

TEST_F(HitTestTest, GuidesMasksAndResultArtOfADocumentFileAreHitAsTheirFieldsSay) {
  // The same rules set up from document fields: guide, clipMask with clipped, and a plugin group's
  // result list.
  std::string error;
  hostsim::HostDocument* file = hostsim::openDocumentText(*host, R"({"layers": [{"art": [
      {"name": "guide", "guide": true, "segments": [[0, 0], [10, 0]]},
      {"type": "group", "name": "clip", "clipped": true, "children": [
        {"name": "mask", "clipMask": true, "closed": true, "segments": [[100, 0], [110, 0], [110, 10], [100, 10]]},
        {"name": "shape", "closed": true, "fill": {"gray": 0}, "segments": [[105, 5], [125, 5], [125, 8], [105, 8]]}]},
      {"type": "pluginGroup", "name": "plugin", "bounds": [200, 10, 210, 0], "result": [
        {"type": "placed", "name": "shown", "bounds": [200, 10, 210, 0]}]}]}]})",
                                                          "filed", &error);
  ASSERT_NE(file, nullptr) << error;
  auto handleIn = [file](const char* name) { return hostsim::HostArtwork::handleOf(file->artwork.findArt(name)); };
  auto hitIn = [&](const char* name, double x, double y, int32_t request) {
    qen::aip::Art art(handleIn(name));
    std::unique_ptr<HitData> result(new HitData());
    result->hitTest(&art, ArtboardPoint(x, y), request, 0.5, false);
    return result;
  };
  EXPECT_FALSE(hitIn("guide", 10, 0, kAll)->isHit());
  EXPECT_TRUE(hitIn("guide", 10, 0, -1)->isHit());

  std::unique_ptr<HitData> inside = hitIn("clip", 107, -6.5, qen::aip::kHitRequestFill);
  ASSERT_TRUE(inside->isHit());
  EXPECT_EQ(inside->art()->hostHandle(), handleIn("shape"));
  // shape spans x 105..125 but the mask only 100..110, so 120 misses.
  EXPECT_FALSE(hitIn("clip", 120, -6.5, qen::aip::kHitRequestFill)->isHit()) << "outside the mask";

  std::unique_ptr<HitData> shown = hitIn("plugin", 205, -5, kAll);
  ASSERT_TRUE(shown->isHit());
  const hostsim::HostArt* result = file->artwork.findArt("plugin")->result;
  ASSERT_NE(result, nullptr);
  // The result group the file built holds the placed "shown" as its first child, which is the art
  // the hit reports.
  EXPECT_EQ(shown->art()->hostHandle(), hostsim::HostArtwork::handleOf(result->firstChild));
  EXPECT_EQ(result->firstChild->name, "shown");
}

TEST_F(HitTestTest, HostFailuresMeanNoHit) {
  const struct {
    const char* suite;
    int entry;
  } failures[] = {{kArtSuite, 17}, {kArtSuite, 6}, {kPathSuite, 0}, {kPathSuite, 2}};
  for (const auto& each : failures) {
    host->failEntry(each.suite, each.entry, 11);
    HitData record;
    EXPECT_FALSE(record.hitTest(std::unique_ptr<qen::aip::Art>(new qen::aip::Art(handle("inner"))).get(),
                                ArtboardPoint(10, 0), qen::aip::kHitRequestAnchors, kTolerance, false))
        << each.suite << " " << each.entry;
    EXPECT_FALSE(record.isHit());
    host->clearFailures();
  }
  // A null art and a null mask art both give false.
  EXPECT_FALSE(HitData().hitTest(nullptr, ArtboardPoint(), kAll, 1, false));
  EXPECT_FALSE(HitData::pointInsideMask(nullptr, ArtboardPoint(), 1));
}

TEST_F(HitTestTest, PublicValuesCopyAndCompareTheirResults) {
  using qen::core::HitData;
  std::unique_ptr<qen::aip::HitData> anchor = hit("inner", 10, 0);
  // Two values made from one record compare equal.
  HitData one = qen::core::makeHitData(*anchor);
  HitData same = qen::core::makeHitData(*anchor);
  EXPECT_TRUE(one == same);
  EXPECT_EQ(one.hitType(), qen::aip::kHitAnchor);
  EXPECT_EQ(one.segmentIndex(), 1);
  EXPECT_EQ(one.request(), kAll);
  qen::core::ArtboardPoint at(99, 99);
  // getPointOfType fails for a type other than the hit's own and leaves the point at (99, 99).
  EXPECT_FALSE(one.getPointOfType(qen::aip::kHitSegment, at));
  EXPECT_EQ(at.x, 99);
  EXPECT_FALSE(one.getPointOfType(15, at)) << "an unknown type is none";
  EXPECT_TRUE(one.getPointOfType(qen::aip::kHitAnchor, at));
  EXPECT_EQ(at.x, 10);
  // art() and bezier() return new objects, here taken over by unique_ptr.
  std::unique_ptr<qen::core::Art> art(one.art());
  ASSERT_NE(art, nullptr);
  EXPECT_EQ(art->hostHandle(), handle("inner"));
  std::unique_ptr<qen::core::Bezier> piece(one.bezier());
  ASSERT_NE(piece, nullptr);

  HitData other = qen::core::makeHitData(*hit("inner", 20, 0));
  EXPECT_TRUE(one != other);
  // Assignment copies the result, after which the two values compare equal.
  other = one;
  EXPECT_TRUE(one == other);

  // An empty value answers neutrally.
  HitData empty;
  EXPECT_TRUE(empty.isEmpty());
  EXPECT_TRUE(empty == HitData());
  EXPECT_FALSE(empty == one);
  EXPECT_FALSE(one == empty);
  EXPECT_EQ(empty.segmentIndex(), -1);
  EXPECT_EQ(empty.bezierIndex(), -1);
  EXPECT_EQ(empty.hitType(), 0);
  EXPECT_EQ(empty.art(), nullptr);
  EXPECT_EQ(empty.bezier(), nullptr);
  EXPECT_FALSE(empty.getPoint(at));
  // A missed test is a value without a hit.
  HitData missed = qen::core::makeHitData(*hit("inner", 50, 50));
  EXPECT_FALSE(missed.isHit());
  EXPECT_EQ(missed.tValue(), 0);
  EXPECT_EQ(missed.bezier(), nullptr);
}

}  // namespace
