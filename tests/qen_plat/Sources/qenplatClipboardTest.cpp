/*
 * Tests that setClipboardData places text on the clipboard as a terminated UTF-16 block, fails
 * without changing the clipboard while another program holds it, and frees the memory block it
 * allocated when placing fails. The fixture starts the plugin before each test and reads the
 * clipboard back through the platform calls. Its destructor releases the simulated outside hold.
 */
#include "qen_plat/Sources/qenplatClipboard.h"

#include <gtest/gtest.h>

#include "platform/win/WinClipboard.h"
#include "tests/support/HostFixture.h"

namespace {

using qen::core::ClipboardData;
using qen::core::setClipboardData;

class ClipboardDataTest : public testsupport::HostFixture {
 protected:
  void SetUp() override { ASSERT_TRUE(startPlugin()); }
  // Releasing here keeps a test that stops at a failed assertion from leaving the clipboard held
  // for the tests that follow.
  ~ClipboardDataTest() override { winstub::holdClipboardElsewhere(false); }

  // The clipboard's Unicode text block, as units up to and including the terminator.
  static std::u16string clipboardUnits() {
    // "<busy>" never equals an expected block, so a clipboard that will not open fails the
    // comparison.
    if (!OpenClipboard(nullptr)) return u"<busy>";
    std::u16string units;
    if (HANDLE block = GetClipboardData(CF_UNICODETEXT)) {
      const auto* text = static_cast<const char16_t*>(GlobalLock(block));
      // GlobalSize counts bytes, so halving it keeps every unit the block holds, including the
      // terminator the tests check for.
      units.assign(text, GlobalSize(block) / sizeof(char16_t));
    }
    CloseClipboard();
    return units;
  }
};

TEST_F(ClipboardDataTest, PlacesUnicodeTextWithItsTerminator) {
  // The two UTF-8 bytes become one UTF-16 unit stored with its terminator, and empty text still
  // stores a lone terminator.
  EXPECT_TRUE(setClipboardData(ClipboardData("\xC3\xA9")));
  EXPECT_EQ(clipboardUnits(), std::u16string(u"\u00E9\0", 2));
  EXPECT_TRUE(setClipboardData(ClipboardData("")));
  EXPECT_EQ(clipboardUnits(), std::u16string(1, u'\0'));
  EXPECT_EQ(ClipboardData("text").text(), "text");
}

TEST_F(ClipboardDataTest, FailsWhileAnotherProgramHoldsTheClipboard) {
  ASSERT_TRUE(setClipboardData(ClipboardData("old")));
  winstub::holdClipboardElsewhere(true);
  EXPECT_FALSE(setClipboardData(ClipboardData("new")));
  winstub::holdClipboardElsewhere(false);
  EXPECT_EQ(clipboardUnits(), std::u16string(u"old\0", 4));
}

TEST_F(ClipboardDataTest, AFailedPlacementFreesItsBlock) {
  ASSERT_TRUE(setClipboardData(ClipboardData("held")));
  const size_t before = winstub::liveGlobalBlocks();
  winstub::failNextSetClipboardData();
  EXPECT_FALSE(setClipboardData(ClipboardData("lost")));
  EXPECT_EQ(winstub::liveGlobalBlocks(), before - 1);  // the emptied clipboard freed "held", the new block went too
  winstub::failNextGlobalAlloc();
  EXPECT_FALSE(setClipboardData(ClipboardData("no memory")));
  EXPECT_TRUE(clipboardUnits().empty());  // emptied before the failure
}

}  // namespace
