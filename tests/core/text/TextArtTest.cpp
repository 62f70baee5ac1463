// The way into the text model from the document: the text view of an art and the range of its
// frame.
#include <gtest/gtest.h>

#include "core/art/Art.h"
#include "core/art/aipArt.h"
#include "core/text/TextArt.h"
#include "core/text/aipTextArt.h"
#include "platform/host/SuiteList.h"
#include "tests/core/text/TextModelFixture.h"

namespace textmodel_test {
namespace {

class TextArtTest : public TextModelFixture {
 protected:
  // The entry index that failTextFrameEntry makes fail in the text frame suite, with the given
  // error code.
  static constexpr int kGetATETextFrame = 14;
  void failTextFrameEntry(HostErr code) { host->failEntry(kHostSuiteName<AITextFrameSuite>, kGetATETextFrame, code); }
};

TEST_F(TextArtTest, FirstTextViewAcquiresTheTextFrameAndTextEngineSuites) {
  // No use of the frame suite is counted before any view exists. Building one view, even over no
  // art, acquires the frame suite and both text engine suites once each.
  EXPECT_EQ(0, host->useCount(kHostSuiteName<AITextFrameSuite>, 4));
  qen::aip::TextArt view(nullptr, false);
  EXPECT_EQ(1, host->useCount(kHostSuiteName<AITextFrameSuite>, 4));
  EXPECT_EQ(1, host->useCount(kHostSuiteName<ATETextRangeSuite>, 2));
  EXPECT_EQ(1, host->useCount(kHostSuiteName<ATEApplicationPaintSuite>, 1));
  EXPECT_EQ(nullptr, view.textRange());
  EXPECT_TRUE(view.textFrame().isNull());
}

TEST_F(TextArtTest, TextFrameArtGivesTheRangeOfItsFrame) {
  hostsim::HostArt& text = openTextDocument();
  // Counts the engine objects already out before the views. The check after the block then proves
  // that every frame and range taken inside was given back.
  const int outstanding = engine().outstanding();
  {
    qen::core::Art art(handleOf(text));
    qen::core::TextArt* view = art.textArt();
    ASSERT_NE(nullptr, view);
    std::unique_ptr<qen::core::TextRange> range = view->textRange();
    ASSERT_NE(nullptr, range);
    // Each call to textRange gives a fresh handle whose holder count is 1, so no handle shares its
    // count with another.
    EXPECT_EQ(1, qen::core::accessImpl(*range)->count);
    std::unique_ptr<ATE::ITextRange> engineRange(range->ateTextRange());
    EXPECT_EQ(u"Hello big\rworld", textOf(*engineRange));

    std::unique_ptr<qen::core::TextRange> again = view->textRange();
    ASSERT_NE(nullptr, again);
    EXPECT_EQ(1, qen::core::accessImpl(*again)->count);

    const ATE::ITextFrame frame = art.data->art->textArt()->textFrame();
    EXPECT_FALSE(frame.isNull());
  }
  EXPECT_EQ(outstanding, engine().outstanding()) << "frames and ranges are all given back";
  // Once the handles are gone, no text range is left in the by-reference table.
  EXPECT_TRUE(globals().textRangesByRef.isEmpty());
}

TEST_F(TextArtTest, ArtWithoutTextGivesNoRange) {
  hostsim::HostArt& text = openTextDocument();
  // A default Art still gives a TextArt view, but that view has no range, and neither does a view
  // over null or one over a path.
  qen::core::Art empty;
  ASSERT_NE(nullptr, empty.textArt());
  EXPECT_EQ(nullptr, empty.textArt()->textRange());
  EXPECT_EQ(nullptr, qen::core::TextArt(nullptr).textRange());

  qen::core::Art path(handleOf(*host->state<hostsim::DocumentListState>().current->artwork.findArt("path")));
  EXPECT_EQ(nullptr, path.textArt()->textRange());

  qen::core::Art art(handleOf(text));
  // While the frame entry fails, textRange returns null and the frame is null. After clearFailures
  // the same art gives a range again.
  failTextFrameEntry(1);
  EXPECT_EQ(nullptr, art.textArt()->textRange());
  EXPECT_TRUE(art.data->art->textArt()->textFrame().isNull());
  host->clearFailures();
  EXPECT_NE(nullptr, art.textArt()->textRange());
}

TEST_F(TextArtTest, AFailedFrameRangeRaisesAndGivesTheFrameBack) {
  hostsim::HostArt& text = openTextDocument();
  qen::core::Art art(handleOf(text));
  const int outstanding = engine().outstanding();
  // Fails an entry of the frame suite with code 31. textRange must throw ATE::Exception carrying
  // that code. The unchanged outstanding count shows that the frame taken before the failure was
  // released.
  failEntry<ATETextFrameSuite>(4, 31);
  try {
    art.textArt()->textRange();
    ADD_FAILURE() << "no exception";
  } catch (const ATE::Exception& error) {
    EXPECT_EQ(31, error.code());
  }
  host->clearFailures();
  EXPECT_EQ(outstanding, engine().outstanding());
}

// Records its own deletion.
struct WatchedRecord : qen::core::__IntArtData {
  explicit WatchedRecord(bool* deleted) : flag(deleted) {}
  ~WatchedRecord() override { *flag = true; }
  bool* flag;
};
struct WatchedArt : qen::aip::Art {
  explicit WatchedArt(bool* deleted) : qen::aip::Art(nullptr), flag(deleted) {}
  ~WatchedArt() override { *flag = true; }
  bool* flag;
};

TEST_F(TextArtTest, OnlyAnOwningViewDeletesWhatItViews) {
  for (const bool owns : {false, true}) {
    SCOPED_TRACE(owns);
    bool recordDeleted = false;
    bool artDeleted = false;
    auto* record = new WatchedRecord(&recordDeleted);
    auto* art = new WatchedArt(&artDeleted);
    {
      qen::core::TextArt view(record);
      // owns is set on the core view after it is built, while the aip view takes it as a
      // constructor argument. Each view deletes its target on destruction only when owns is true.
      view.owns = owns;
      qen::aip::TextArt implView(art, owns);
    }
    EXPECT_EQ(owns, recordDeleted);
    EXPECT_EQ(owns, artDeleted);
    // When the views do not own their targets, the test deletes them itself so no iteration leaks.
    if (!owns) {
      delete record;
      delete art;
    }
  }
}

}  // namespace
}  // namespace textmodel_test
