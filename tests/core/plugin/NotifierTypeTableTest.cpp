/*
 * Checks the table between host notifier names and numeric NotifierType codes.
 * buildNotifierTypeMap looks a name up in a map held in the core globals. It gives 0 before a
 * plug-in is started and for any name that does not match exactly, since case, suffixes and
 * trailing spaces all count. notifierTypeName maps a code back to its name without a plug-in, and
 * gives the empty string for codes that have none.
 */
#include "core/plugin/NotifierTypeTable.h"

#include <gtest/gtest.h>

#include "core/plugin/IntCoreGlobals.h"
#include "tests/support/HostFixture.h"

using qen::core::buildNotifierTypeMap;
using qen::core::NotifierType;
using qen::core::notifierTypeName;

namespace {

class NotifierTypes : public testsupport::HostFixture {};

TEST_F(NotifierTypes, NamesMapToTheirCodes) {
  ASSERT_TRUE(startPlugin());
  // Rows expecting 0 are near misses of real names, a name absent from the map, and the empty
  // string.
  const struct {
    const char* name;
    int32_t code;
  } cases[] = {
      {"AI Document Opened Notifier", 220},
      {"AI Document Saved Notifier", 225},
      {"AI Art Objects Changed Notifier", 11},
      {"AI Command Notifier: Before Paste in Place", 1493},
      {"AI Command Notifier: After Paste in All Artboards", 1498},
      {"AI Command Notifier: After Alt/Option Drag Copy", 1540},
      {"AI Command Notifier: Before Alt/Option Drag Copy", 0},
      {"AI Command Notifier: Before Select All", 1550},
      {"AI Command Notifier: After Quit", 1170},
      {"AI Command Notifier: After Rasterize 8 menu item", 3180},
      {"AI Slicing Changed", 930},
      {"AI CSXS PlugPlug Setup Complete", 830},
      {"AI Vectorize Update Notifier", 960},
      {"ai document opened notifier", 0},
      {"AI Slicing Changed Notifier", 0},
      {"AI Document Opened", 0},
      {"AI Document Opened Notifier ", 0},
      {"", 0},
  };
  // The name is streamed on failure, so the failing row is shown.
  for (const auto& c : cases) EXPECT_EQ(buildNotifierTypeMap(c.name), c.code) << c.name;
}

TEST_F(NotifierTypes, NamesAndCodesRoundTripAndTheMapIsFilledOnce) {
  // The map lives in the core globals, so before start-up every lookup gives 0.
  EXPECT_EQ(buildNotifierTypeMap("AI Document Opened Notifier"), 0);  // no plug-in yet
  ASSERT_TRUE(startPlugin());
  const struct {
    int32_t code;
    const char* name;
  } rows[] = {
      {11, "AI Art Objects Changed Notifier"},
      {220, "AI Document Opened Notifier"},
      {225, "AI Document Saved Notifier"},
      {830, "AI CSXS PlugPlug Setup Complete"},
      {930, "AI Slicing Changed"},
      {960, "AI Vectorize Update Notifier"},
      {1170, "AI Command Notifier: After Quit"},
      {1493, "AI Command Notifier: Before Paste in Place"},
      {1540, "AI Command Notifier: After Alt/Option Drag Copy"},
      {3180, "AI Command Notifier: After Rasterize 8 menu item"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(notifierTypeName(static_cast<NotifierType>(row.code)), row.name) << row.code;
    // Round trip: each code gives a name, and that name gives the same code back.
    EXPECT_EQ(buildNotifierTypeMap(notifierTypeName(static_cast<NotifierType>(row.code))), row.code) << row.code;
  }
  // After all these lookups the map holds 325 entries, so repeated calls neither refilled it nor
  // made it grow.
  EXPECT_EQ(qen::core::coreGlobals()->notifierTypes.size(), 325u);
}

TEST(NotifierTypeNames, CodesWithoutANameGiveTheEmptyString) {
  // Gaps inside the numbered range, zero, a negative code and 1531 all give no name. 1540, close
  // by, still has one.
  for (int32_t code : {184, 185, 186, 187, 530, 970, 0, -1, 1530 + 1})
    EXPECT_EQ(notifierTypeName(static_cast<NotifierType>(code)), "") << code;
  EXPECT_EQ(notifierTypeName(static_cast<NotifierType>(1540)), "AI Command Notifier: After Alt/Option Drag Copy");
}

}  // namespace
