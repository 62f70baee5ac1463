// The artboards and views sections of document files.
#include "hostsim/DocumentViews.h"

#include <gtest/gtest.h>

#include <string>

#include "hostsim/DocumentFile.h"
#include "hostsim/Host.h"
#include "hostsim/suites/DocumentSuites.h"

namespace {

// Each test gets its own host, and open() leaves any load error in `error`.
class DocumentViewsTest : public ::testing::Test {
 protected:
  hostsim::HostDocument* open(const std::string& text) {
    return hostsim::openDocumentText(host, text, "Untitled", &error);
  }

  hostsim::Host host;
  std::string error;
};

TEST_F(DocumentViewsTest, ArtboardsAndViewsReplaceTheDefaults) {
  // The third artboard has no name and is expected to take "Artboard 3" from its place. "active":
  // true on the second makes it the active one.
  hostsim::HostDocument* document = open(R"({
    "artboards": [{"name": "Cover", "bounds": [0, 800, 600, 0]},
                  {"name": "Back", "bounds": [700, 800, 1300, 0], "rulerOrigin": [700, 800], "active": true},
                  {"bounds": [-5, 5, 5, -5]}],
    "views": [{"zoom": 2, "bounds": [0, 800, 600, 0], "rotation": -30, "rotationPoint": [1, 2], "screenMode": 3},
              {"center": [10, 20]}]})");
  ASSERT_NE(document, nullptr) << error;
  ASSERT_EQ(document->artboards.size(), 3u);
  EXPECT_EQ(document->artboards[0].name, "Cover");
  EXPECT_EQ(document->artboards[1].rulerOrigin.v, 800);
  EXPECT_EQ(document->artboards[2].name, "Artboard 3");
  EXPECT_EQ(document->artboards[2].bounds.bottom, -5);
  EXPECT_EQ(document->activeArtboard, 1);
  ASSERT_EQ(document->views.size(), 2u);
  const hostsim::HostDocumentView& first = *document->views[0];
  EXPECT_EQ(first.zoom, 2);
  EXPECT_EQ(first.center.h, 300);  // the middle of the bounds
  EXPECT_EQ(first.center.v, 400);
  EXPECT_EQ(first.rotationDegrees, -30);
  EXPECT_EQ(first.rotationPoint.v, 2);
  EXPECT_EQ(first.screenMode, 3);
  EXPECT_EQ(document->views[1]->center.h, 10);
  // The second view gives only a centre, so its zoom falls back to 1.
  EXPECT_EQ(document->views[1]->zoom, 1);

  // An empty document gets one default artboard and one default view.
  hostsim::HostDocument* plain = open("{}");
  ASSERT_NE(plain, nullptr) << error;
  EXPECT_EQ(plain->artboards.size(), 1u);
  EXPECT_EQ(plain->views.size(), 1u);
}

TEST_F(DocumentViewsTest, AFaultyArtboardOrViewIsRefusedWithItsPath) {
  struct Case {
    const char* text;
    const char* error;  // the start of the message
  };
  // Each case must be refused, with a message that begins with the path shown. Inverted bounds, a
  // huge ruler origin or rotation, zoom 0, screen mode 5 and a centre with one number are all
  // refused.
  const Case cases[] = {
      {R"({"artboards": []})", "artboards:"},
      {R"({"artboards": [{"name": "x"}]})", "artboards[0].bounds:"},
      {R"({"artboards": [{"bounds": [10, 0, 0, 10]}]})", "artboards[0].bounds:"},
      {R"({"artboards": [{"bounds": [0, 1, 1, 0], "rulerOrigin": [1e30, 0]}]})", "artboards[0].rulerOrigin[0]:"},
      {R"({"artboards": [{"bounds": [0, 1, 1, 0], "active": true}, {"bounds": [0, 1, 1, 0], "active": true}]})",
       "artboards[1].active:"},
      {R"({"views": []})", "views:"},
      {R"({"views": [{"zoom": 0}]})", "views[0].zoom:"},
      {R"({"views": [{"rotation": 1e300}]})", "views[0].rotation:"},
      {R"({"views": [{"screenMode": 5}]})", "views[0].screenMode:"},
      {R"({"views": [{"center": [1]}]})", "views[0].center:"},
  };
  for (const Case& c : cases) {
    error.clear();
    EXPECT_EQ(open(c.text), nullptr) << c.text;
    // rfind(prefix, 0) == 0 tests that the message starts with the prefix.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave " << error;
  }
  std::string many = R"({"views": [)";
  // Seventeen empty views, one more than any case above.
  for (int i = 0; i < 17; ++i) many += std::string(i ? "," : "") + "{}";
  EXPECT_EQ(open(many + "]}"), nullptr);
  // After all the refusals, the host's document list must still be empty, so no refused open
  // leaves a document behind.
  EXPECT_TRUE(host.state<hostsim::DocumentListState>().documents.empty());
}

}  // namespace
