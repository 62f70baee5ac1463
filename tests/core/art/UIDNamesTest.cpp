/*
 * Tests unescapeUIDName, which turns the host's _xHEX_ escapes in unique-id names back into
 * characters. Only escapes whose character has a row in the escape table are turned back; the
 * table is applied in one pass with the underscore last, and upper-case hexadecimal only. The
 * table lives in the framework globals, built on first use and reused afterwards. The fixture
 * creates the globals before each test and deletes them after, so every test starts without a
 * table.
 */
#include "core/art/aipUIDNames.h"

#include <gtest/gtest.h>

#include <string>

#include "core/host/FrameworkGlobals.h"

namespace {

using qen::aip::unescapeUIDName;

class UIDNamesTest : public ::testing::Test {
 protected:
  UIDNamesTest() { qen::aip::frameworkGlobals(); }
  ~UIDNamesTest() override { qen::aip::deleteFrameworkGlobals(); }
};

TEST_F(UIDNamesTest, EscapesTurnBackAsTheHostWroteThem) {
  struct Case {
    const char* name;
    const char* read;
  };
  // Each row pairs a name as the host wrote it with the expected result; an escape of a character
  // without a row, such as a space, is left as written.
  const Case cases[] = {
      {"Hello_x21_World", "Hello!World"},
      {"_x31_st", "1st"},
      {"a_x20_b", "a_x20_b"},        // the space has no row
      {"_x3A__x41_", "_x3A__x41_"},  // nor the colon or letters
      {"_x5F__x21_", "_!"},          // the table first, the underscore last
      {"_x3_x31__", "_x31_"},        // one pass: an escape a replacement completes stays
      {"_x2C6_", "\xCB\x86"},        // U+02C6
      {"_x2c6_", "_x2c6_"},          // lower-case hexadecimal stays
      {"_xFB01_ and _xFB02_", "\xEF\xAC\x81 and \xEF\xAC\x82"},
      {"_x20AC__x2122__x25CA_", "\xE2\x82\xAC\xE2\x84\xA2\xE2\x97\x8A"},
      {"_xD7__xF7__xAD_", "\xC3\x97\xC3\xB7_xAD_"},  // U+00AD has no row
      {"_x30__x39__x33__x7E__x60_", "093~`"},
      {"plain name", "plain name"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(unescapeUIDName(c.name), c.read) << c.name;
}

TEST_F(UIDNamesTest, TheTableHasEachEscapedCharacterOnceAndIsMadeOnce) {
  // The first unescape builds the table in the framework globals; the second unescape below must
  // find the same table pointer, so it is made only once.
  unescapeUIDName("x");
  const auto* table = qen::aip::frameworkGlobals().nameEscapes;
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->size(), 103u);
  std::string value;
  ASSERT_TRUE(table->get("!", value));
  EXPECT_EQ(value, "_x21_");
  ASSERT_TRUE(table->get("\xEF\xA3\xBF", value));  // U+F8FF
  EXPECT_EQ(value, "_xF8FF_");
  // Space and underscore have no row, which is why the space escape and a lone underscore escape
  // in the cases above are not turned back by the table.
  EXPECT_FALSE(table->get(" ", value));
  EXPECT_FALSE(table->get("_", value));
  unescapeUIDName("y");
  EXPECT_EQ(qen::aip::frameworkGlobals().nameEscapes, table);
}

}  // namespace
