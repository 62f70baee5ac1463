/*
 * Tests the table that maps message caller and selector strings to numeric codes and back. The
 * expected rows come from the same QEN_MESSAGE_TYPES list the library expands, so the tests check
 * that list's shape as well as both lookups. The forward lookup needs a started plugin, because it
 * fills a map in the core globals on first use, while the reverse lookup is also called without
 * one. A failed lookup leaves its output arguments untouched.
 */
#include "core/plugin/MessageTypeTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/plugin/IntCoreGlobals.h"
#include "core/plugin/MessageTypeList.h"
#include "tests/support/HostFixture.h"

namespace {

using qen::core::buildMessageTypeMap;
using qen::core::callerSelectorForMessageType;

struct Row {
  int32_t code;
  const char* caller;
  const char* selector;
};

const std::vector<Row>& tableRows() {
  // Expanding QEN_MESSAGE_TYPES with QEN_TEST_ROW gives one Row for each entry the library
  // defines.
  static const std::vector<Row> rows = {
#define QEN_TEST_ROW(code, caller, selector) {code, caller, selector},
      QEN_MESSAGE_TYPES(QEN_TEST_ROW)
#undef QEN_TEST_ROW
  };
  return rows;
}

class MessageTypeTable : public testsupport::HostFixture {
 protected:
  void SetUp() override { ASSERT_TRUE(startPlugin()); }
};

TEST(MessageTypeTableRows, HoldTheCodesTenToNineHundredSixtyAndEightyOne) {
  std::set<int32_t> codes;
  std::set<std::pair<std::string, std::string>> pairs;
  for (const Row& row : tableRows()) {
    codes.insert(row.code);
    pairs.insert({row.caller, row.selector});
  }
  std::set<int32_t> expected = {81};
  // The steps of ten from 10 to 960 give 96 codes, and 81 makes 97, so 97 rows with 97 distinct
  // pairs mean no code or pair appears twice.
  for (int32_t code = 10; code <= 960; code += 10) expected.insert(code);
  EXPECT_EQ(tableRows().size(), 97u);
  EXPECT_EQ(codes, expected);
  EXPECT_EQ(pairs.size(), 97u);
}

TEST_F(MessageTypeTable, EveryPairMapsToItsCodeAndBack) {
  for (const Row& row : tableRows()) {
    int32_t type = 0;
    ASSERT_TRUE(buildMessageTypeMap(row.caller, row.selector, type)) << row.caller << " / " << row.selector;
    EXPECT_EQ(type, row.code);
    std::string caller, selector;
    ASSERT_TRUE(callerSelectorForMessageType(type, caller, selector)) << type;
    EXPECT_EQ(caller, row.caller);
    EXPECT_EQ(selector, row.selector);
  }
  // After the round trips the globals map holds exactly one entry for each row.
  EXPECT_EQ(qen::core::coreGlobals()->messageTypes.size(), 97u);
}

TEST_F(MessageTypeTable, KnowsThePairsThatShareASelector) {
  // Many callers share a selector such as "AI Go" or "AI Update", so the lookup must key on both
  // strings together.
  const Row cases[] = {
      {270, "AI Menu", "AI Go"},
      {540, "AI Timer", "AI Go"},
      {800, "AI Transform Again", "AI Go"},
      {40, "AI Clipboard", "AI Go"},
      {90, "AI File Format", "AI Go"},
      {130, "AI Filter", "AI Go"},
      {280, "AI Menu", "AI Update"},
      {400, "AI Plugin Group", "AI Update"},
      {81, "AI File Format", "AI Set Parameters"},
      {530, "AI Preference", "Preference Dialog Upadate"},
      {840, "SP Access", "Reload"},
      {860, "SP Access", "Unload"},
  };
  for (const Row& row : cases) {
    // Starting at -1 shows the lookup actually wrote the code.
    int32_t type = -1;
    EXPECT_TRUE(buildMessageTypeMap(row.caller, row.selector, type)) << row.caller << " / " << row.selector;
    EXPECT_EQ(type, row.code);
  }
}

TEST_F(MessageTypeTable, MatchesWholeStringsExactly) {
  // Case, a trailing space and spelling all matter; only the table's own spelling of the
  // preference selector matches, and pairs missing from the table fail.
  const std::pair<const char*, const char*> unknown[] = {
      {"AI Menu", "AI go"},
      {"AI Menu", "AI Go "},
      {"ai menu", "AI Go"},
      {"AI Preference", "Preference Dialog Update"},
      {"SP Interface", "Startup"},
      {"SP Interface", "About"},
      {"", ""},
  };
  for (const auto& pair : unknown) {
    int32_t type = 123;
    EXPECT_FALSE(buildMessageTypeMap(pair.first, pair.second, type)) << pair.first << " / " << pair.second;
    // On failure the output keeps its earlier value of 123.
    EXPECT_EQ(type, 123);
  }
}

TEST_F(MessageTypeTable, FillsTheMapOnceOnTheFirstLookup) {
  qen::core::__IntCoreGlobals* globals = qen::core::coreGlobals();
  ASSERT_NE(globals, nullptr);
  int32_t type = 0;
  // Even a lookup of an unknown pair fills the whole map and sets the filled flag.
  buildMessageTypeMap("nobody", "nothing", type);
  EXPECT_EQ(globals->messageTypesFilled, 1);
  EXPECT_EQ(globals->messageTypes.size(), 97u);
  // Later lookups reuse the map without growing it; "AI Tool" / "AI Mouse Up" resolves to 590.
  buildMessageTypeMap("AI Tool", "AI Mouse Up", type);
  EXPECT_EQ(globals->messageTypes.size(), 97u);
  EXPECT_EQ(type, 590);
}

TEST(MessageTypeTableWithoutPlugin, FindsNothing) {
  int32_t type = 7;
  // Without a started plugin there is no map to search, so even a known pair fails and type stays
  // 7.
  EXPECT_FALSE(buildMessageTypeMap("AI Menu", "AI Go", type));
  EXPECT_EQ(type, 7);
}

TEST(MessageTypeTableReverse, LeavesTheStringsOfCodesWithoutAPair) {
  // Codes off the grid, such as 85, neighbours of 10, 80, 90 and 960, zero, negatives and values
  // past 960, have no pair, and both strings are left as they were.
  for (int32_t code : {85, 0, -10, 970, 1000, 1, 9, 11, 79, 82, 89, 91, 959, 961, -81, -960}) {
    std::string caller = "keep caller", selector = "keep selector";
    EXPECT_FALSE(callerSelectorForMessageType(code, caller, selector)) << code;
    EXPECT_EQ(caller, "keep caller");
    EXPECT_EQ(selector, "keep selector");
  }
  std::string caller, selector;
  // 81, the one code off the steps of ten, does map back, and this runs without starting the
  // plugin.
  EXPECT_TRUE(callerSelectorForMessageType(81, caller, selector));
  EXPECT_EQ(caller, "AI File Format");
  EXPECT_EQ(selector, "AI Set Parameters");
}

}  // namespace
