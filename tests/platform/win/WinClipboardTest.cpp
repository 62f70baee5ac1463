/*
 * Checks the stubbed clipboard and global-memory calls: opening is exclusive, a block passed to
 * SetClipboardData becomes the clipboard's and is freed when replaced or emptied, and a refused
 * call leaves the block with its caller. The fixture's destructor drops any simulated foreign hold
 * and closes the clipboard, so a failed assertion cannot leave the next test facing an open or
 * held clipboard.
 */
#include "platform/win/WinClipboard.h"

#include <gtest/gtest.h>

namespace {

class ClipboardTest : public ::testing::Test {
 protected:
  ~ClipboardTest() override {
    winstub::holdClipboardElsewhere(false);
    CloseClipboard();
  }
  // Eight fixed bytes; snprintf cuts longer text to seven characters plus the terminator.
  static HGLOBAL block(const char* text) {
    HGLOBAL memory = GlobalAlloc(GMEM_FIXED, 8);
    std::snprintf(static_cast<char*>(GlobalLock(memory)), 8, "%s", text);
    return memory;
  }
};

TEST_F(ClipboardTest, OwnsWhatItIsGivenAndFreesItWhenEmptied) {
  const size_t before = winstub::liveGlobalBlocks();
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_FALSE(OpenClipboard(nullptr));  // already open
  ASSERT_TRUE(EmptyClipboard());
  HGLOBAL first = block("one");
  EXPECT_EQ(SetClipboardData(CF_TEXT, first), first);
  HGLOBAL second = block("two");
  EXPECT_EQ(SetClipboardData(CF_TEXT, second), second);  // the first is freed
  EXPECT_EQ(GetClipboardData(CF_TEXT), second);
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(GetClipboardData(CF_TEXT))), "two");
  // Two blocks were made but only one is still live, which shows that replacing the data freed
  // "first".
  EXPECT_EQ(winstub::liveGlobalBlocks(), before + 1);
  EXPECT_TRUE(CloseClipboard());
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);  // not open

  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_TRUE(EmptyClipboard());
  // Emptying frees the clipboard's block, bringing the count back to where it started.
  EXPECT_EQ(winstub::liveGlobalBlocks(), before);
}

TEST_F(ClipboardTest, RefusesWhileAnotherProgramHoldsIt) {
  winstub::holdClipboardElsewhere(true);
  EXPECT_FALSE(OpenClipboard(nullptr));
  EXPECT_FALSE(EmptyClipboard());
  HGLOBAL memory = block("x");
  EXPECT_EQ(SetClipboardData(CF_TEXT, memory), nullptr);
  // GlobalFree returns null on success, so the refused SetClipboardData left the block for the
  // caller to free.
  EXPECT_EQ(GlobalFree(memory), nullptr);  // still the caller's
  EXPECT_FALSE(CloseClipboard());
}

TEST(GlobalMemory, ZeroFillsAndRefusesForeignBlocks) {
  HGLOBAL memory = GlobalAlloc(GMEM_DDESHARE | GMEM_ZEROINIT, 4);
  ASSERT_NE(memory, nullptr);
  EXPECT_EQ(GlobalSize(memory), 4u);
  const auto* bytes = static_cast<const unsigned char*>(GlobalLock(memory));
  EXPECT_EQ(bytes[0] | bytes[1] | bytes[2] | bytes[3], 0);
  EXPECT_EQ(GlobalFree(memory), nullptr);
  int local = 0;
  EXPECT_EQ(GlobalLock(&local), nullptr);
  // A pointer that GlobalAlloc never returned is refused: GlobalFree hands it back unchanged.
  EXPECT_EQ(GlobalFree(&local), &local);
  winstub::failNextGlobalAlloc();
  EXPECT_EQ(GlobalAlloc(GMEM_FIXED, 4), nullptr);
}

}  // namespace
