/*
 * Checks the converters between framework enum codes and host values by sampling table entries,
 * the gaps between them and out-of-range codes, and checks that cloneCallback yields a callback
 * that outlives its source. Several converters fall back to a fixed value: unknown menu group
 * codes give an empty name, and unknown host art types give 0. In each text family, the framework
 * codes map to consecutive host values from 0.
 */
#include "core/plugin/EnumConverters.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace qen::core;

namespace {

TEST(BuiltinMenuGroups, NamesByCode) {
  EXPECT_EQ(builtinMenuGroupName(ObjectUtilitiesMenuGroup), "Object Utilities");
  EXPECT_EQ(builtinMenuGroupName(AboutMenuGroup), "About");
  EXPECT_EQ(builtinMenuGroupName(BuiltinMenuGroup(960)), "WorkspacesPresetsMenuGroup");
  EXPECT_EQ(builtinMenuGroupName(BuiltinMenuGroup(690)), "Filter Utilities");
  EXPECT_EQ(builtinMenuGroupName(BuiltinMenuGroup(20)), "Open Document");
  EXPECT_EQ(builtinMenuGroupName(BuiltinMenuGroup(240)), "SelectExternal");
  EXPECT_EQ(builtinMenuGroupName(BuiltinMenuGroup(910)), "AIPlugin Document Support");
  // Codes between, below and above the named ones, including negative ones, all give an empty
  // string.
  for (int32_t code : {880, 0, 5, -10, 970, 15, 695})
    EXPECT_EQ(builtinMenuGroupName(BuiltinMenuGroup(code)), "") << code;
}

TEST(EnumConverters, ArtAndPlacementTables) {
  const std::vector<std::pair<int32_t, int32_t>> artTypes = {{1, 100}, {2, 110}, {12, 330}, {15, 360}, {0, 0}, {4, 0},
                                                             {5, 0},   {6, 0},   {8, 0},    {16, 0},   {-1, 0}};
  // Host art types without a framework counterpart, including -1, map to 0.
  for (auto [host, core] : artTypes) EXPECT_EQ(artTypeFromHost(host), core) << host;

  // Each framework attribute bit maps to a host bit on its own, so 0x3 gives the OR of the images
  // of 0x1 and 0x2, which is 0x1 and 0x8; 0x1000 has no image and gives 0.
  EXPECT_EQ(artAttributesToHost(0x3), 0x9);
  EXPECT_EQ(artAttributesToHost(0x40), 0x1000);
  EXPECT_EQ(artAttributesToHost(0xFFF),
            0x1 | 0x8 | 0x2 | 0x4 | 0x10 | 0x20 | 0x1000 | 0x10000 | 0x200 | 0x400 | 0x40000 | 0x800);
  EXPECT_EQ(artAttributesToHost(0x1000), 0);

  // 140, 145 and the unknown code 0 all give 5.
  for (int32_t code : {140, 145, 0}) EXPECT_EQ(placementToHost(code), 5) << code;
  EXPECT_EQ(placementToHost(150), 6);
  EXPECT_EQ(placementToHost(100), 1);

  for (int32_t code : {0, 1, 10, -1}) EXPECT_EQ(rectPointTypeToHost(code), 1) << code;
  EXPECT_EQ(rectPointTypeToHost(9), 9);
  EXPECT_EQ(rectPointTypeToHost(2), 2);

  // Hit requests pass unchanged in both directions, except for cleared bits: 0x3F becomes 0x1F and
  // 0x10020 becomes 0x10000, while -1 and -65537 come through whole.
  for (auto convert : {hitRequestFromHost, hitRequestToHost}) {
    EXPECT_EQ(convert(7), 7);
    EXPECT_EQ(convert(-1), -1);
    EXPECT_EQ(convert(-65537), -65537);
    EXPECT_EQ(convert(0x3F), 0x1F);
    EXPECT_EQ(convert(0x10020), 0x10000);
  }
}

TEST(EnumConverters, TextEngineFamiliesRoundTripAndFallBack) {
  struct Family {
    std::function<int32_t(int32_t)> fromHost, toHost;
    std::vector<int32_t> codes;
    int32_t fromFallback;
  };
  const Family families[] = {
      {textCode1xxFromHost, textCode1xxToHost, {100, 110, 120}, 100},
      {textCode2FromHost, textCode2ToHost, {10, 20}, 0},
      {textCode3FromHost, textCode3ToHost, {10, 20, 30}, 0},
      {textCode4FromHost, textCode4ToHost, {10, 20, 30, 40}, 0},
      {textCode5FromHost, textCode5ToHost, {10, 20, 30, 40, 50}, 0},
      {paraCodeFromHost, paraCodeToHost, {100, 110, 120, 200, 210, 220, 300}, 100},
  };
  // Each family's codes map to their index and back. A host value one past the list, or a negative
  // one, gives the family's fallback, and the unknown framework code 5 gives 0.
  for (const Family& family : families) {
    for (size_t value = 0; value < family.codes.size(); ++value) {
      EXPECT_EQ(family.toHost(family.codes[value]), int32_t(value));
      EXPECT_EQ(family.fromHost(int32_t(value)), family.codes[value]);
    }
    EXPECT_EQ(family.fromHost(int32_t(family.codes.size())), family.fromFallback);
    EXPECT_EQ(family.fromHost(-1), family.fromFallback);
    EXPECT_EQ(family.toHost(5), 0);
  }
  // In the third family, host 0 gives its first code 10 and host 3, one past the list, gives 0; 40
  // is not in that family, so it maps to 0 just like 10 does.
  EXPECT_EQ(textCode3FromHost(0), 10);
  EXPECT_EQ(textCode3FromHost(3), 0);
  for (int32_t code : {10, 40, 0}) EXPECT_EQ(textCode3ToHost(code), 0) << code;
}

struct Counter {
  int runs = 0;
  void run() { ++runs; }
};

TEST(EnumConverters, CloneCallbackMakesAnIndependentCopy) {
  Counter counter;
  Callback* copy = nullptr;
  {
    __Callback<Counter> original(&counter, &Counter::run);
    // The copy is made inside the scope and run after original is destroyed, so it must hold its
    // own target and member pointer; the test deletes it.
    copy = cloneCallback(original);
  }
  copy->execute();
  EXPECT_EQ(counter.runs, 1);
  delete copy;
}

}  // namespace
