#include "qen_pui/Sources/win/qenpuiWinMfcNativeView.h"

#include <gtest/gtest.h>

namespace qen {
namespace pui {
namespace {

// Light ids 1..5 for scales 1, 1.5, 2, 3, 4; dark ids as given per case.
TEST(NativeViewRowImages, ChoosesTheFirstNonZeroIdAtOrBelowTheScale) {
  struct Case {
    PngIdSet ids;
    bool dark;
    double scale;
    uint16_t expected;
  };
  const PngIdSet all{1, 2, 3, 4, 5, 11, 12, 13, 14, 15};
  const Case cases[] = {
      {all, false, 1.0, 1},
      {all, false, 1.01, 1},
      {all, false, 1.25, 2},
      {all, false, 1.51, 2},
      {all, false, 1.52, 3},
      {all, false, 2.51, 3},
      {all, false, 3.0, 4},
      {all, false, 3.2, 4},
      {all, false, 3.52, 5},
      {all, true, 1.0, 11},
      {all, true, 4.0, 15},
      // Dark scale-2 id missing: the scale-1.5 id stands in.
      {{1, 2, 3, 4, 5, 6, 7, 0, 9, 10}, true, 2.0, 7},
      // Only the scale-1 id: every scale uses it.
      {{8, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false, 4.0, 8},
      // Nothing for the dark theme: no image, even though light ids exist.
      {{8, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true, 1.0, 0},
  };
  for (const Case& each : cases)
    EXPECT_EQ(rowImageId(each.ids, each.dark, each.scale), each.expected)
        << "scale " << each.scale << (each.dark ? " dark" : " light");
}

TEST(NativeViewCustomDraw, AsksForRowsAndTheirPostPaintOnly) {
  EXPECT_EQ(customDrawAnswer(CDDS_PREPAINT), CDRF_NOTIFYITEMDRAW);
  EXPECT_EQ(customDrawAnswer(CDDS_ITEMPREPAINT), CDRF_NOTIFYPOSTPAINT);
  const DWORD others[] = {CDDS_POSTPAINT,    CDDS_PREERASE,      CDDS_POSTERASE,
                          CDDS_ITEMPREERASE, CDDS_ITEMPOSTERASE, CDDS_SUBITEM};
  for (DWORD stage : others) EXPECT_EQ(customDrawAnswer(stage), CDRF_DODEFAULT) << stage;
}

}  // namespace
}  // namespace pui
}  // namespace qen
