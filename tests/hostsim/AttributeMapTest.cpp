/*
 * Checks hostsim::AttributeMap against std::map by applying the same random inserts, erases and
 * lookups to both and comparing their items, in order, after every step.
 */
#include "hostsim/suites/AttributeMap.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

// The same operations on an AttributeMap and a std::map leave the same items in the same order.
TEST(AttributeMapTest, AnsweredAsAMapWouldBe) {
  // The fixed seed makes the run repeatable, so a failing step number can be reproduced.
  std::mt19937 random(7);
  hostsim::AttributeMap<double> flat;
  std::map<int, double> reference;
  for (int step = 0; step < 2000; ++step) {
    // Offsets are multiples of 4 from 0 to 156, only 40 of them, so writes often overwrite and
    // erases often find their key.
    const int offset = static_cast<int>(random() % 40) * 4;
    // Cases 0 and 1 both write, so about half the steps write, a quarter erase and a quarter look
    // up.
    switch (random() % 4) {
      case 0:
      case 1:
        flat[offset] = step;
        reference[offset] = step;
        break;
      case 2: ASSERT_EQ(flat.erase(offset), reference.erase(offset)) << "step " << step; break;
      default:
        ASSERT_EQ(flat.count(offset), reference.count(offset)) << "step " << step;
        if (reference.count(offset)) {
          EXPECT_EQ(flat.at(offset), reference.at(offset)) << "step " << step;
        }
    }
    const std::vector<std::pair<int, double>> flatItems(flat.begin(), flat.end());
    const std::vector<std::pair<int, double>> referenceItems(reference.begin(), reference.end());
    ASSERT_EQ(flatItems, referenceItems) << "step " << step;
  }
  // No step ever writes 1000, as offsets stop at 156.
  EXPECT_EQ(flat[1000], 0) << "an offset read through [] is inserted unassigned";
  // The cast makes this call the const at, which must throw on an absent offset instead of
  // inserting it.
  EXPECT_THROW(static_cast<void>(static_cast<const hostsim::AttributeMap<double>&>(flat).at(1001)), std::out_of_range);
  EXPECT_EQ(flat.find(1001), flat.end());
}

}  // namespace
