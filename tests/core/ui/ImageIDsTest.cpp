/*
 * Checks how the image id records lay out their arrays. The ten-argument constructor copies its
 * arguments into the id array in order. The four-argument rollover constructor sets only slots 0
 * and 5: the first and third arguments go into ids, the second and fourth into rolloverIds.
 * Default construction zeroes every slot, and copy assignment and copy construction carry every
 * field.
 */
#include "core/ui/ImageIDs.h"

#include <gtest/gtest.h>

namespace qen::core {
namespace {

using Ids = std::array<uint16_t, kImageSetSize>;

TEST(ImageIDs, TenIdsFillTheLightThenTheDarkScales) {
  const ImageIDs ids(200, 201, 202, 0, 0, 210, 211, 212, 0, 0);
  EXPECT_EQ(ids.ids, (Ids{200, 201, 202, 0, 0, 210, 211, 212, 0, 0}));
  EXPECT_EQ(ImageIDs().ids, Ids{});
}

TEST(ImageIDs, FourIdsNameTheScaleOneSlotsOfBothThemes) {
  const ImageWithRolloverIDs ids(1, 2, 3, 4);
  EXPECT_EQ(ids.ids, (Ids{1, 0, 0, 0, 0, 3, 0, 0, 0, 0}));
  EXPECT_EQ(ids.rolloverIds, (Ids{2, 0, 0, 0, 0, 4, 0, 0, 0, 0}));
  ImageWithRolloverIDs copy;
  copy = ids;
  EXPECT_EQ(copy.ids, ids.ids);
  EXPECT_EQ(copy.rolloverIds, ids.rolloverIds);
  const ImageWithRolloverIDs empty;
  EXPECT_EQ(empty.ids, Ids{});
  EXPECT_EQ(empty.rolloverIds, Ids{});
}

TEST(ImageIDs, SvgIdsCopyAllFour) {
  SVGWithRolloverIDs ids;
  EXPECT_EQ(ids.light + ids.dark + ids.rolloverLight + ids.rolloverDark, 0);
  ids.light = 7;
  ids.dark = 8;
  ids.rolloverLight = 9;
  ids.rolloverDark = 10;
  const SVGWithRolloverIDs copy(ids);
  EXPECT_EQ(copy.light, 7);
  EXPECT_EQ(copy.dark, 8);
  EXPECT_EQ(copy.rolloverLight, 9);
  EXPECT_EQ(copy.rolloverDark, 10);
  const SVGIDs pair(3, 4);
  EXPECT_EQ(pair.light, 3);
  EXPECT_EQ(pair.dark, 4);
}

}  // namespace
}  // namespace qen::core
