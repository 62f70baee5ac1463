// System metrics, the screen, MulDiv and virtual memory blocks.
#include <gtest/gtest.h>

#include "platform/win/WinSystem.h"

namespace {

TEST(MulDiv, RoundsHalfAwayFromZeroAndRefusesWhatItCannotAnswer) {
  const struct {
    int number, numerator, denominator, expected;
  } cases[] = {
      {9, 96, 72, 12},        {9, 120, 72, 15},
      {9, 144, 72, 18},       {8, 120, 72, 13},  // 13.33
      {3, 3, 2, 5},           {-3, 3, 2, -5},
      {3, -3, 2, -5},         {-3, -3, -2, -5},  // halves away from zero
      {5, 1, 4, 1},           {7, 1, 4, 2},
      {0, 7, 3, 0},           {1, 1, 0, -1},
      {0x40000000, 4, 1, -1}, {0x40000000, 4, 2, -1},          // do not fit 32 bits
      {0x40000000, 6, 3, -1}, {0x40000000, 3, 3, 0x40000000},  // a wide product still divides exactly
  };
  for (const auto& c : cases)
    EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected)
        << c.number << " * " << c.numerator << " / " << c.denominator;
}

TEST(SystemMetrics, TheScreenIsSettableAndFrameMetricsAreFixed) {
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1080);
  winstub::setScreenSize(1280, 800);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 800);
  // Setting the screen size changes state that every later caller sees, so the default of 1920 by
  // 1080 is restored here.
  winstub::setScreenSize(1920, 1080);
  EXPECT_EQ(GetSystemMetrics(SM_CXDLGFRAME), 3);
  EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 23);
  // Unknown metric and colour indices give 0 and a null brush. A known colour's brush is the same
  // handle on every call.
  EXPECT_EQ(GetSystemMetrics(9999), 0);
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), 0xFFFFFFu);
  EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), 0u);
  EXPECT_NE(GetSysColorBrush(COLOR_HIGHLIGHT), nullptr);
  EXPECT_EQ(GetSysColorBrush(COLOR_HIGHLIGHT), GetSysColorBrush(COLOR_HIGHLIGHT));
  EXPECT_EQ(GetSysColorBrush(99), nullptr);
}

TEST(VirtualMemory, BlocksAreZeroedAndFreedOnlyWhole) {
  // Counts are compared with the count before, so blocks held by other code do not matter.
  const size_t before = winstub::liveVirtualBlocks();
  auto* block = static_cast<unsigned char*>(VirtualAlloc(nullptr, 64, MEM_COMMIT, PAGE_READWRITE));
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block[0] | block[63], 0);
  EXPECT_EQ(winstub::liveVirtualBlocks(), before + 1);
  EXPECT_FALSE(VirtualFree(block, 64, MEM_RELEASE));  // a release frees the whole block: size 0
  EXPECT_TRUE(VirtualFree(block, 0, MEM_RELEASE));
  // Releasing an already released block fails and leaves the count unchanged.
  EXPECT_FALSE(VirtualFree(block, 0, MEM_RELEASE));
  EXPECT_EQ(winstub::liveVirtualBlocks(), before);
  EXPECT_EQ(VirtualAlloc(nullptr, 0, MEM_COMMIT, PAGE_READWRITE), nullptr);
}

}  // namespace
