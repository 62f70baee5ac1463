// The document view: its implementation over the in-memory host's views and the public handle.
#include "core/art/DocumentView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/art/aipDocumentView.h"
#include "core/plugin/IntCoreGlobals.h"
#include "hostsim/suites/DocumentSuites.h"
#include "platform/host/SuiteList.h"
#include "tests/support/HostFixture.h"

namespace {

using qen::core::ArtboardPoint;
using qen::core::DocumentView;

// Error code that failEntry makes a host entry return, so each failure path can be forced on
// purpose.
const HostErr kFail = hostFourCC("FAIL");
// Suite name under which failEntry finds the document-view entries; the numbers passed with it
// below are entry indexes in that suite.
constexpr const char* kViews = kHostSuiteName<AIDocumentViewSuite>;

// Origin (x, y), size (width, height).
qen::core::ArtboardRect artboardRect(double x, double y, double width, double height) {
  // Wraps the aip rectangle in the public type, so tests can hand the conversions rectangles in
  // artboard units.
  return qen::core::ArtboardRect(qen::aip::ArtboardRect(qen::aip::ArtboardPoint(x, y), qen::aip::Size(width, height)));
}

class DocumentViewTest : public testsupport::HostFixture {
 protected:
  // Every test starts with the plugin running and one open document whose first view spans host
  // left 100, top 500, right 900, bottom -100 at zoom 2; the expected numbers below are derived
  // from these values.
  void SetUp() override {
    ASSERT_TRUE(startPlugin());
    document = &host->state<hostsim::DocumentListState>().open("views");
    model().bounds = HostRealRect{100, 500, 900, -100};
    model().zoom = 2.0;
  }
  hostsim::HostDocumentView& model() { return *document->views.front(); }
  // The simulated host uses the address of its view record as the view handle, so handle() always
  // names the view that model() edits.
  HostDocumentViewHandle handle() { return reinterpret_cast<HostDocumentViewHandle>(&model()); }
  // Each call makes a new public handle for the same host view.
  DocumentView view() { return qen::core::makeDocumentView(handle()); }
  hostsim::DocumentViewLog& log() { return host->state<hostsim::DocumentViewLog>(); }

  hostsim::HostDocument* document = nullptr;
};

TEST_F(DocumentViewTest, HandlesOfOneViewShareOneRecordUntilTheLastGoes) {
  auto& registry = qen::core::coreGlobals()->documentViewRegistry;
  {
    DocumentView first = view();
    DocumentView second = view();
    // Both handles point to one record, whose count holds how many handles use it.
    EXPECT_EQ(first.data, second.data);
    EXPECT_EQ(first.data->count, 2);
    EXPECT_EQ(first.hostView(), handle());
    EXPECT_TRUE(registry.contains(handle()));
    DocumentView empty;
    // Assigning into a default, empty handle attaches it to the record and raises the count to 3.
    empty = first;
    EXPECT_EQ(first.data->count, 3);
  }
  // Once the last of the three handles is destroyed at the brace, the record leaves the registry.
  EXPECT_FALSE(registry.contains(handle()));
  // A null host view gives an empty handle, not a record.
  EXPECT_TRUE(qen::core::makeDocumentView(nullptr).isEmpty());
}

TEST_F(DocumentViewTest, ScaleTwoDoublesWhatTheHostGivesAndRoundTripsWhatIsSetBack) {
  // At document scale 2, artboard values are host values times 2 with y negated: host center (30,
  // 40) reads as (60, -80), and setCenter divides and negates back.
  document->scale = 2.0;
  model().center = HostRealPoint{30, 40};
  DocumentView scaled = view();
  const ArtboardPoint center = scaled.center();
  EXPECT_DOUBLE_EQ(center.x, 60);
  EXPECT_DOUBLE_EQ(center.y, -80);
  scaled.setCenter(center);
  EXPECT_DOUBLE_EQ(model().center.h, 30);
  EXPECT_DOUBLE_EQ(model().center.v, 40);

  // Bounds trace: left 100 * 2 = 200, top 500 gives -1000, width (900 - 100) * 2 = 1600, height
  // (500 - -100) * 2 = 1200.
  const qen::core::ArtboardRect bounds = scaled.bounds();
  EXPECT_DOUBLE_EQ(bounds.origin.x, 200);
  EXPECT_DOUBLE_EQ(bounds.origin.y, -1000);
  EXPECT_DOUBLE_EQ(bounds.size.width, 1600);
  EXPECT_DOUBLE_EQ(bounds.size.height, 1200);

  // zoom() divides the host zoom by the document scale, 2.0 / 2 = 1.0, and setZoom(3) stores 3 * 2
  // = 6 on the host.
  EXPECT_DOUBLE_EQ(scaled.zoom(), 1.0);
  scaled.setZoom(scaled.zoom());  // writing back what was read changes nothing
  EXPECT_DOUBLE_EQ(model().zoom, 2.0);
  scaled.setZoom(3.0);
  EXPECT_DOUBLE_EQ(scaled.zoom(), 3.0);
  EXPECT_DOUBLE_EQ(model().zoom, 6.0);
  // The direct zoom shows the same factor here: 0.5 becomes host zoom 1.0, which the conversions
  // below then use.
  scaled.setDirectZoom(0.5);
  EXPECT_DOUBLE_EQ(scaled.directZoom(), 0.5);
  EXPECT_DOUBLE_EQ(model().zoom, 1.0);

  // An artwork point at document scale 2 reaches the host halved.
  const qen::core::Point pixel = scaled.artworkToView(ArtboardPoint(400, -600));
  EXPECT_DOUBLE_EQ(pixel.x, 100);  // (200 - 100) * zoom 1
  EXPECT_DOUBLE_EQ(pixel.y, 200);  // (500 - 300) * zoom 1
  // The reverse conversion undoes both the zoom and the document scale, so the point comes back
  // exactly.
  const ArtboardPoint back = scaled.viewToArtwork(pixel);
  EXPECT_DOUBLE_EQ(back.x, 400);
  EXPECT_DOUBLE_EQ(back.y, -600);
}

TEST_F(DocumentViewTest, PointsRoundTripThroughTheViewWithinAPixel) {
  DocumentView plain = view();
  for (const ArtboardPoint& point :
       {ArtboardPoint(100, -500), ArtboardPoint(123.3, -77.7), ArtboardPoint(-5.26, 9.9)}) {
    const ArtboardPoint back = plain.viewToArtwork(plain.artworkToView(point));
    // The tolerance is half a view pixel in artwork units, 0.5 / 2 = 0.25 at the set-up zoom.
    EXPECT_NEAR(back.x, point.x, 0.5 / model().zoom) << point.x;
    EXPECT_NEAR(back.y, point.y, 0.5 / model().zoom) << point.y;
  }
  // At scale 1, artwork (110, -490) is host (110, 490), so the view origin is ((110 - 100) * 2,
  // (500 - 490) * 2) = (20, 20) and the size 10 x 20 doubles to 20 x 40.
  const qen::core::Rect rect = plain.artworkRectToView(artboardRect(110, -490, 10, 20));
  EXPECT_DOUBLE_EQ(rect.origin.x, 20);
  EXPECT_DOUBLE_EQ(rect.origin.y, 20);
  EXPECT_DOUBLE_EQ(rect.size.width, 20);
  EXPECT_DOUBLE_EQ(rect.size.height, 40);
  const qen::core::ArtboardRect artwork = plain.viewRectToArtwork(rect);
  EXPECT_DOUBLE_EQ(artwork.origin.x, 110);
  EXPECT_DOUBLE_EQ(artwork.origin.y, -490);
  EXPECT_DOUBLE_EQ(artwork.size.width, 10);
  EXPECT_DOUBLE_EQ(artwork.size.height, 20);
}

TEST_F(DocumentViewTest, ScreenModesMapBothWays) {
  DocumentView handle = view();
  struct Case {
    int32_t host;
    int32_t code;
  };
  // Host screen modes 0 to 4 read as codes 10 to 50; an unknown host mode such as 7 reads as code
  // 0.
  for (const Case& c : {Case{0, 10}, Case{1, 20}, Case{2, 30}, Case{3, 40}, Case{4, 50}, Case{7, 0}}) {
    model().screenMode = c.host;
    EXPECT_EQ(handle.screenMode(), c.code) << c.host;
  }
  // The host mode is set to 9 before each write so every write shows; codes 10 to 50 write modes 0
  // to 4, and unknown codes such as 99 or 0 write mode 1.
  for (const Case& c : {Case{0, 10}, Case{1, 20}, Case{2, 30}, Case{3, 40}, Case{4, 50}, Case{1, 99}, Case{1, 0}}) {
    model().screenMode = 9;
    handle.setScreenMode(c.code);
    EXPECT_EQ(model().screenMode, c.host) << c.code;
  }
}

TEST_F(DocumentViewTest, RotationReadsBackWhatWasSetAndFallsBackToTheCornerOnFailure) {
  // Rotation values skip the document scale: host point (10, 20) reads as (10, -20), only y
  // negated, and 30 host degrees read as -30.
  document->scale = 2.0;  // rotation is unscaled
  DocumentView rotated = view();
  model().rotationPoint = HostRealPoint{10, 20};
  model().rotationDegrees = 30;
  ArtboardPoint point;
  qen::core::Angle angle;
  ASSERT_TRUE(rotated.rotation(point, angle));
  EXPECT_DOUBLE_EQ(point.x, 10);
  EXPECT_DOUBLE_EQ(point.y, -20);
  EXPECT_NEAR(angle.degrees(), -30, 1e-9);
  // Writing the read values back restores the host's own point and degrees, so the sign flips
  // cancel.
  rotated.setRotation(point, angle);
  EXPECT_DOUBLE_EQ(model().rotationPoint.h, 10);
  EXPECT_DOUBLE_EQ(model().rotationPoint.v, 20);
  EXPECT_NEAR(model().rotationDegrees, 30, 1e-9);
  rotated.rotationCommand();
  EXPECT_EQ(model().rotationCommands, 1);

  // With entry 52 failing, rotation() returns false but still fills its outputs: the view bounds'
  // top-left in artboard units, (200, -1000) at scale 2, and angle 0.
  host->failEntry(kViews, 52, kFail);
  EXPECT_FALSE(rotated.rotation(point, angle));
  EXPECT_DOUBLE_EQ(point.x, 200);  // the bounds' top-left corner, scaled
  EXPECT_DOUBLE_EQ(point.y, -1000);
  EXPECT_DOUBLE_EQ(angle.degrees(), 0);
}

TEST_F(DocumentViewTest, TheRotatedConversionsFallBackToThePlainOnes) {
  DocumentView rotated = view();
  // A quarter turn about host (100, 500): the plain conversion of artwork (110, -500) is view (20,
  // 0), and the rotated one turns it to (0, -20).
  model().rotationDegrees = 90;
  model().rotationPoint = HostRealPoint{100, 500};
  const qen::core::Point turned = rotated.artworkToViewAlt(ArtboardPoint(110, -500));
  EXPECT_DOUBLE_EQ(turned.x, 0);
  EXPECT_DOUBLE_EQ(turned.y, -20);
  const ArtboardPoint back = rotated.viewToArtworkAlt(turned);
  EXPECT_NEAR(back.x, 110, 1e-9);
  EXPECT_NEAR(back.y, -500, 1e-9);
  // With entries 54 and 55 failing, the Alt conversions give the plain results instead of failing,
  // for points and rectangles alike.
  host->failEntry(kViews, 54, kFail);
  host->failEntry(kViews, 55, kFail);
  const qen::core::Point plain = rotated.artworkToViewAlt(ArtboardPoint(110, -500));
  EXPECT_DOUBLE_EQ(plain.x, 20);
  EXPECT_DOUBLE_EQ(plain.y, 0);
  EXPECT_DOUBLE_EQ(rotated.viewToArtworkAlt(plain).x, 110);
  const qen::core::Rect rect = rotated.artworkRectToViewAlt(artboardRect(110, -490, 10, 20));
  EXPECT_DOUBLE_EQ(rect.size.width, 20);
  EXPECT_DOUBLE_EQ(rotated.viewRectToArtworkAlt(rect).size.height, 20);
}

TEST_F(DocumentViewTest, FailingEntriesAndEmptyHandlesGiveZeroValues) {
  DocumentView failing = view();
  // Each failing entry makes its getter or conversion answer zero; the empty handle gives the same
  // zeros with no host view at all.
  for (int entry : {0, 1, 3, 4, 7, 8, 14}) host->failEntry(kViews, entry, kFail);
  DocumentView empty;
  for (const DocumentView* handle : {&failing, &empty}) {
    EXPECT_DOUBLE_EQ(handle->bounds().size.width, 0);
    EXPECT_DOUBLE_EQ(handle->center().x, 0);
    EXPECT_DOUBLE_EQ(handle->zoom(), 0);
    EXPECT_DOUBLE_EQ(handle->directZoom(), 0);
    EXPECT_EQ(handle->screenMode(), 0);
    EXPECT_DOUBLE_EQ(handle->artworkToView(ArtboardPoint(110, -490)).x, 0);
    EXPECT_DOUBLE_EQ(handle->viewToArtwork(qen::core::Point(3, 4)).y, 0);
    EXPECT_DOUBLE_EQ(handle->artworkRectToView(artboardRect(1, 2, 3, 4)).size.width, 0);
    EXPECT_DOUBLE_EQ(handle->viewRectToArtwork(qen::core::Rect(1, 2, 3, 4)).size.height, 0);
  }
  // The point starts at (5, 5) to show that the empty handle's failed rotation leaves its outputs
  // untouched, unlike the host failure above.
  ArtboardPoint point(5, 5);
  qen::core::Angle angle;
  EXPECT_FALSE(empty.rotation(point, angle));
  EXPECT_DOUBLE_EQ(point.x, 5);
  EXPECT_TRUE(empty.hostView() == nullptr);
  // Setters on an empty handle change nothing: the model keeps the set-up zoom 2.
  empty.setZoom(4);
  empty.setCenter(point);
  EXPECT_DOUBLE_EQ(model().zoom, 2.0);
}

}  // namespace
