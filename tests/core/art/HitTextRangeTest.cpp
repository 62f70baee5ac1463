// The character under a hit on a text frame, found among the outlines of a copy of the frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/art/HitData.h"
#include "core/art/aipArt.h"
#include "core/art/aipHitData.h"
#include "core/text/TextRange.h"
#include "core/text/aipTextRange.h"
#include "hostsim/DocumentFile.h"
#include "hostsim/suites/ArtSuites.h"
#include "hostsim/suites/DocumentSuites.h"
#include "hostsim/suites/ExpandSuite.h"
#include "platform/host/ATETextRangeSuite.h"
#include "platform/host/SuiteList.h"
#include "tests/support/HostFixture.h"

namespace {

using qen::aip::ArtboardPoint;
using qen::aip::HitData;

constexpr int32_t kAll = static_cast<int32_t>(0xFFFEFFFF);

// "words" shows "A", an ideographic space, "B", a paragraph break, "C" and "D" across host x 0..60
// (ten units a character; glyph outlines 1..9, 21..29, 41..49, 51..59), artboard y -10..0; "shape"
// is a placed image beside it.
class HitTextRangeTest : public testsupport::HostFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(startPlugin());
    std::string error;
    document = hostsim::openDocumentText(*host, R"({"layers": [{"art": [
        {"type": "text", "name": "words", "bounds": [0, 10, 60, 0],
         "runs": [{"text": "A\u3000B\rCD"}]},
        {"type": "placed", "name": "shape", "bounds": [100, 10, 110, 0]}]}]})",
                                         "words", &error);
    ASSERT_NE(document, nullptr) << error;
  }
  // The record of a hit on the named art at (x, y), empty on a miss.
  std::unique_ptr<HitData> hit(const char* name, double x, double y) {
    qen::aip::Art art(hostsim::HostArtwork::handleOf(document->artwork.findArt(name)));
    std::unique_ptr<HitData> result(new HitData());
    result->hitTest(&art, ArtboardPoint(x, y), kAll, 2, false);
    return result;
  }
  // The text of the range the hit at (x, y) on "words" answers; "(none)" without one.
  std::string characterAt(double x, double y) {
    std::unique_ptr<HitData> result = hit("words", x, y);
    qen::aip::TextRange* range = result->textRange();
    return range ? range->text("\n") : "(none)";
  }
  size_t liveArt() const { return document->artwork.liveArtCount(); }

  hostsim::HostDocument* document = nullptr;
};

TEST_F(HitTextRangeTest, AHitOnAGlyphNarrowsTheFrameTextToItsCharacter) {
  const size_t before = liveArt();
  const struct {
    double x, y;
    const char* character;
  } cases[] = {
      {1, -5, "A"},                    // on the first glyph's outline
      {21.5, -5, "B"},                 // the ideographic space draws no glyph
      {41, -9, "C"},                   // the paragraph break draws none either
      {58.5, -1, "D"}, {33, -5, "B"},  // between glyphs: the nearest glyph's centre
      {16, -5, "B"},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(characterAt(each.x, each.y), each.character) << each.x << ", " << each.y;
    EXPECT_EQ(liveArt(), before) << "the outlines are gone again";
  }
  EXPECT_EQ(host->state<hostsim::ExpandState>().lastFlags, 2);
  EXPECT_EQ(host->state<hostsim::ExpandState>().lastSteps, 1);

  std::unique_ptr<HitData> result = hit("words", 21.5, -5);
  qen::aip::TextRange* range = result->textRange();
  ASSERT_NE(range, nullptr);
  EXPECT_EQ(range->copyWrapper().size(), 1);
  EXPECT_EQ(result->textRange(), range) << "kept after the first call";
}

TEST_F(HitTextRangeTest, OnlyHitsOnTextFramesHaveARange) {
  EXPECT_FALSE(hit("words", 62.5, -5)->isHit());
  EXPECT_EQ(characterAt(70, -5), "(none)") << "outside the frame";
  std::unique_ptr<HitData> image = hit("shape", 105, -5);
  ASSERT_TRUE(image->isHit());
  EXPECT_EQ(image->textRange(), nullptr);
  EXPECT_EQ(HitData().textRange(), nullptr);
}

TEST_F(HitTextRangeTest, TheToleranceFollowsTheZoomAndFallsBackWithoutOne) {
  // A tolerance wider than the frame takes the first outline the test meets, that of "D".
  const struct {
    double zoom;
    const char* character;
  } cases[] = {{1, "A"}, {4, "A"}, {0.01, "D"}, {0, "A"}, {-1, "A"}};
  for (const auto& each : cases) {
    document->views.front()->zoom = each.zoom;
    EXPECT_EQ(characterAt(1.5, -5), each.character) << each.zoom;
  }
  document->views.clear();
  EXPECT_EQ(characterAt(1.5, -5), "A") << "no view";
}

TEST_F(HitTextRangeTest, HostFailuresAnswerNoRangeAndLeaveNoArtBehind) {
  const size_t before = liveArt();
  const struct {
    const char* suite;
    int entry;
  } failures[] = {
      {kHostSuiteName<AIExpandSuite>, 0},
      {kHostSuiteName<AIArtSuite>, 3},          // duplicate
      {kHostSuiteName<ATETextRangeSuite>, 35},  // narrowing
  };
  for (const auto& each : failures) {
    host->failEntry(each.suite, each.entry, 11);
    EXPECT_EQ(characterAt(21.5, -5), "(none)") << each.suite << " " << each.entry;
    EXPECT_EQ(liveArt(), before) << each.suite << " " << each.entry;
    host->clearFailures();
  }
  EXPECT_EQ(characterAt(21.5, -5), "B") << "answers again once the host does";
}

TEST_F(HitTextRangeTest, CopiesShareTheRangeAndPublicValuesHandItOut) {
  std::unique_ptr<HitData> result = hit("words", 51, -5);
  qen::aip::TextRange* range = result->textRange();
  ASSERT_NE(range, nullptr);
  const int32_t counted = range->count;
  std::unique_ptr<HitData> copy(new HitData(*result));
  EXPECT_EQ(range->count, counted + 1);
  result.reset();
  EXPECT_EQ(copy->textRange(), range) << "the copy's count keeps it alive";
  EXPECT_EQ(range->text("\n"), "D");
  copy->reset();
  EXPECT_EQ(copy->textRange(), nullptr);

  const qen::core::HitData value = qen::core::makeHitData(*hit("words", 41, -5));
  std::unique_ptr<qen::core::TextRange> character(value.textRange());
  ASSERT_NE(character, nullptr);
  EXPECT_FALSE(character->isEmpty());
  EXPECT_EQ(qen::core::accessImpl(*character)->text("\n"), "C");
  EXPECT_EQ(std::unique_ptr<qen::core::TextRange>(qen::core::makeHitData(*hit("shape", 105, -5)).textRange()), nullptr);
}

}  // namespace
