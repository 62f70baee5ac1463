/*
 * Tests how qen::core::Art reads and writes selection, lock and hide attributes, translating core
 * bit masks to the simulated host's attribute bits. Selection set on a group reaches the whole
 * group tree, while lock and hide stay on the art they are set on. Writing all attributes leaves
 * three host bits as they were, and a failed host write or query stops the change or counts as not
 * set.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/art/Art.h"
#include "platform/host/SuiteList.h"
#include "tests/core/art/ArtworkFixture.h"

namespace {

using qen::core::Art;

class ArtSelectionTest : public testsupport::ArtworkFixture {
 protected:
  // Raw host attribute bits of a named model.
  int32_t bits(const std::string& name) { return model(name).attributes; }
  // The group and every art under it, all of which group selection must reach.
  const std::vector<std::string> groupTree{"group", "inner", "compound", "c1", "c2"};
};

TEST_F(ArtSelectionTest, AnyBitOfTheMaskAnswersTrue) {
  model("path").attributes = kHostArtSelected;
  model("text").attributes = kHostArtLocked;
  // Core 0x1 matches the host selected bit and 0x4 the host lock bit, so "path" and "text" each
  // match one and "inner" neither.
  EXPECT_TRUE(art("path").hasAttributes(0x1 | 0x4));
  EXPECT_TRUE(art("text").hasAttributes(0x1 | 0x4));
  EXPECT_FALSE(art("inner").hasAttributes(0x1 | 0x4));
  // Bits without an art attribute translation reach the host as nothing.
  model("path").attributes = -1;
  EXPECT_FALSE(art("path").hasAttributes(0x1000));
}

TEST_F(ArtSelectionTest, SelectingAGroupCarriesDownToEveryArtInside) {
  art("group").select();
  for (const std::string& name : groupTree) EXPECT_EQ(bits(name), kHostArtSelection) << name;
  EXPECT_EQ(bits("path"), 0);
  // c2 got both selection bits from the group, so it counts as fully selected.
  EXPECT_TRUE(art("c2").isFullySelected());
  EXPECT_TRUE(art("c1").hasSelectedAncestor());
  EXPECT_FALSE(art("path").hasSelectedAncestor());

  art("group").setSelected(false);
  for (const std::string& name : groupTree) EXPECT_EQ(bits(name), 0) << name;
}

TEST_F(ArtSelectionTest, OneSelectionBitOnAGroupGivesItsDescendantsBoth) {
  art("group").setAttribute(qen::core::SelectedArtAttr, true);
  EXPECT_EQ(bits("group"), kHostArtSelected);
  for (const char* name : {"inner", "compound", "c1", "c2"}) EXPECT_EQ(bits(name), kHostArtSelection) << name;
}

TEST_F(ArtSelectionTest, LockAndHideStayOnTheArtItself) {
  Art group = art("group");
  group.setLocked(true);
  group.setHidden(true);
  EXPECT_EQ(bits("group"), kHostArtLocked | kHostArtHidden);
  EXPECT_EQ(bits("inner"), 0);
  EXPECT_TRUE(group.isLocked());
  EXPECT_FALSE(group.isUnlocked());
  EXPECT_TRUE(art("c1").hasLockedAncestor());
  EXPECT_TRUE(art("c1").hasHiddenAncestor());

  group.setUnlocked(true);
  group.setHidden(false);
  model("inner").attributes = kHostArtLocked;
  EXPECT_FALSE(art("inner").hasLockedAncestor());  // the art itself does not count
  EXPECT_TRUE(art("inner").isLocked());
  EXPECT_TRUE(art("path").isUnlocked());
}

TEST_F(ArtSelectionTest, AttributesReadTheTwelveArtBits) {
  model("path").attributes = kHostArtSelected;
  EXPECT_EQ(art("path").attributes(), 0x1);
  model("path").attributes = kHostArtSelection;
  EXPECT_EQ(art("path").attributes(), 0x3);
  model("path").attributes = kHostArtLocked | kHostArtHidden | 0x10 | 0x1000 | 0x40000 | 0x40 | 0x80;
  // Core 0x400 here comes from host 0x40000, the same pairing that setAttributes shows further
  // down.
  EXPECT_EQ(art("path").attributes(), 0x4 | 0x8 | 0x10 | 0x40 | 0x400);
  EXPECT_EQ(Art().attributes(), 0);
}

TEST_F(ArtSelectionTest, SettingAllAttributesLeavesThreeHostBitsAlone) {
  const int32_t untouched = 0x200 | 0x400 | 0x800;  // core 0x100, 0x200, 0x800
  model("group").attributes = -1;
  for (const char* name : {"inner", "c1"}) model(name).attributes = kHostArtSelection;
  art("group").setAttributes(0);
  // Starting from every bit set, setAttributes(0) clears exactly these host bits on the group and
  // also clears the selection of "inner" and "c1".
  const int32_t cleared = 0x1 | 0x8 | 0x2 | 0x4 | 0x10 | 0x20 | 0x1000 | 0x10000 | 0x40000;
  EXPECT_EQ(bits("group"), ~cleared);  // the host bits of core 0x100, 0x200, 0x800 among those left
  EXPECT_EQ(bits("group") & untouched, untouched);
  EXPECT_EQ(bits("inner"), 0);
  EXPECT_EQ(bits("c1"), 0);

  art("path").setAttributes(0x4 | 0x8 | 0x400);
  EXPECT_EQ(bits("path"), kHostArtLocked | kHostArtHidden | 0x40000);
}

TEST_F(ArtSelectionTest, AFailedChangeReachesNoChild) {
  // With art-suite entry 8 failing, selecting the group fails and no descendant is touched.
  host->failEntry(kHostSuiteName<AIArtSuite>, 8, 7);
  art("group").select();
  for (const std::string& name : groupTree) EXPECT_EQ(bits(name), 0) << name;
}

TEST_F(ArtSelectionTest, AFailedQueryCountsAsNotSet) {
  model("path").attributes = -1;
  // With entry 7 failing every query reads as not set, so isUnlocked answers true even though all
  // bits are set.
  host->failEntry(kHostSuiteName<AIArtSuite>, 7, 7);
  EXPECT_FALSE(art("path").isSelected());
  EXPECT_FALSE(art("path").isLocked());
  EXPECT_TRUE(art("path").isUnlocked());
  EXPECT_EQ(art("path").attributes(), 0);
}

}  // namespace
