/*
 * Checks how the annotator sets the host's current drawer, choosing font face and size from a code
 * and colour with opacity, and how it invalidates each document view. drawnBy runs an action and
 * returns the drawer calls it made as text, and fonts lists the faces the host offers, which the
 * fixture subclasses narrow.
 */
#include "core/host/aipAnnotator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/SuiteList.h"
#include "tests/core/host/AnnotationFixture.h"

namespace {

using qen::aip::Annotator;
using Strings = std::vector<std::string>;

class DrawerSettings : public testsupport::AnnotationFixture {};

TEST_F(DrawerSettings, ChooseTheFaceAndSizeOfAFontCode) {
  struct Case {
    int32_t code;
    Strings expected;
  };
  // Codes 1 to 4 give Tahoma, Tahoma Bold, Verdana Italic and Verdana Bold Italic at 12 or 11.5
  // points, codes 5 to 8 the same faces at 10.5 or 9.5, and any other code, 0 included, plain
  // Tahoma at 12.
  const Case cases[] = {
      {0, {"font Tahoma", "font size 12"}},
      {1, {"font Tahoma", "font size 12"}},
      {2, {"font Tahoma Bold", "font size 12"}},
      {3, {"font Verdana Italic", "font size 11.5"}},
      {4, {"font Verdana Bold Italic", "font size 11.5"}},
      {5, {"font Tahoma", "font size 10.5"}},
      {6, {"font Tahoma Bold", "font size 10.5"}},
      {7, {"font Verdana Italic", "font size 9.5"}},
      {8, {"font Verdana Bold Italic", "font size 9.5"}},
      {9, {"font Tahoma", "font size 12"}},
      {-1, {"font Tahoma", "font size 12"}},
      {100, {"font Tahoma", "font size 12"}},
  };
  for (const Case& each : cases)
    EXPECT_EQ(drawnBy([&] { Annotator::setDrawerFont(each.code); }), each.expected) << each.code;
}

TEST_F(DrawerSettings, SetTheColourInSixteenBitsAndItsAlphaAsOpacity) {
  // Each component is scaled to 16 bits, 1.0 giving 65535 and 0.5 giving 32768, and alpha becomes
  // the opacity unchanged.
  EXPECT_EQ(drawnBy([] { Annotator::setDrawerColor(qen::aip::Color(1.0, 0.5, 0.0, 0.5)); }),
            (Strings{"color 65535 32768 0", "opacity 0.5"}));
}

TEST_F(DrawerSettings, MakeNoHostCallWithoutACurrentDrawer) {
  Annotator::setDrawerColor(qen::aip::Color(1.0, 0.0, 0.0, 0.5));
  Annotator::setDrawerFont(2);
  // Neither call reaches the host while no drawer is current.
  EXPECT_TRUE(host->state<hostsim::DrawerState>().calls.empty());
  EXPECT_EQ(hostData().currentDrawer(), nullptr);
}

class DrawerSettingsWithoutFaces : public testsupport::AnnotationFixture {
 protected:
  DrawerSettingsWithoutFaces() { fonts = {"Tahoma"}; }
};

TEST_F(DrawerSettingsWithoutFaces, FallBackToTahoma) {
  // The wanted Verdana Bold Italic is missing, so Tahoma is used, at code 4's size.
  EXPECT_EQ(drawnBy([] { Annotator::setDrawerFont(4); }), (Strings{"font Tahoma", "font size 11.5"}));
}

class DrawerSettingsWithoutTahoma : public testsupport::AnnotationFixture {
 protected:
  DrawerSettingsWithoutTahoma() { fonts = {"Verdana Italic"}; }
};

TEST_F(DrawerSettingsWithoutTahoma, SetOnlyTheSizeWhenNoFaceIsFound) {
  // With no Tahoma either, only the size is set; a face that exists is still used.
  EXPECT_EQ(drawnBy([] { Annotator::setDrawerFont(2); }), (Strings{"font size 12"}));
  EXPECT_EQ(drawnBy([] { Annotator::setDrawerFont(7); }), (Strings{"font Verdana Italic", "font size 9.5"}));
}

// Each view is invalidated over its visible bounds in view pixels.
class Invalidation : public testsupport::AnnotationFixture {
 protected:
  void SetUp() override {
    AnnotationFixture::SetUp();
    document->views.push_back(std::make_unique<hostsim::HostDocumentView>());
    // Added beside the fixture's view: 40.9 by 70 points at zoom 2 makes 81.8 by 140 pixels, which
    // the host receives as 82 by 140 from an origin of 0.
    document->views.back()->bounds = HostRealRect{-10.4, 50, 30.5, -20};
    document->views.back()->zoom = 2.0;
    // Drops whatever the fixture's set-up invalidated, so the record starts with the test.
    invalidations().clear();
  }
  // Counts calls to annotator-suite entry 7, the entry the failure test below makes fail.
  int invalidationCalls() { return host->state<hostsim::AnnotatorState>().count(7); }
};

TEST_F(Invalidation, CoversEveryViewInViewPixels) {
  EXPECT_EQ(Annotator::invalidateInAllViews(), kHostNoErr);
  ASSERT_EQ(invalidations().size(), 2u);
  EXPECT_EQ(invalidations()[0].view, view(0));
  const HostIntegerRect& first = invalidations()[0].rect;
  EXPECT_EQ((std::vector<int32_t>{first.left, first.top, first.right, first.bottom}),
            (std::vector<int32_t>{0, 0, 200, 100}));
  EXPECT_EQ(invalidations()[1].view, view(1));
  const HostIntegerRect& second = invalidations()[1].rect;
  EXPECT_EQ((std::vector<int32_t>{second.left, second.top, second.right, second.bottom}),
            (std::vector<int32_t>{0, 0, 82, 140}));
}

TEST_F(Invalidation, ConvertsTheScaledBoundsBackForTheHost) {
  document->scale = 2.0;
  // A document scale of 2 leaves the first view's rectangle at 200 by 100, so the scale is undone
  // before the host is called.
  EXPECT_EQ(Annotator::invalidateInAllViews(), kHostNoErr);
  ASSERT_EQ(invalidations().size(), 2u);
  EXPECT_EQ(invalidations()[0].rect.right, 200);
  EXPECT_EQ(invalidations()[0].rect.bottom, 100);
}

TEST_F(Invalidation, StopsAtAFailingViewQueryButNotAtAFailingInvalidation) {
  const HostErr refused = hostFourCC("RFSD");
  const int tried = invalidationCalls();
  // A failing invalidation is still tried in both views and its error returned.
  host->failEntry(kHostSuiteName<AIAnnotatorSuite>, 7, refused);
  EXPECT_EQ(Annotator::invalidateInAllViews(), refused);
  EXPECT_EQ(invalidationCalls(), tried + 2);
  for (int entry : {9, 10}) {
    host->clearFailures();
    // A failing query on document-view entry 9 or 10 returns its error before any invalidation is
    // made.
    host->failEntry(kHostSuiteName<AIDocumentViewSuite>, entry, refused);
    EXPECT_EQ(Annotator::invalidateInAllViews(), refused) << entry;
    EXPECT_EQ(invalidationCalls(), tried + 2) << entry;
  }
}

TEST_F(Invalidation, DoesNothingWithoutAView) {
  // With no view, no annotator call is made and the result is kHostNoErr.
  document->views.clear();
  const size_t calls = host->state<hostsim::AnnotatorState>().calls.size();
  EXPECT_EQ(Annotator::invalidateInAllViews(), kHostNoErr);
  EXPECT_EQ(host->state<hostsim::AnnotatorState>().calls.size(), calls);
}

}  // namespace
