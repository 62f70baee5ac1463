/*
 * Tests HostString and the UTF-8, UTF-16 and UTF-32 conversions built on the simulated unicode
 * string suite. The fixture logs every entry the suite receives, in order, and counts live strings
 * and memory blocks. That lets the tests check round trips, the exact sequence of host calls a
 * conversion makes, and that each string and block is given back. On failure, failing entries
 * throw ai::Error with the host's code, while a missing UTF-16 buffer or a refused suite gives
 * empty results instead.
 */
#include "core/host/HostString.h"

#include <functional>
#include <vector>

#include "core/host/aiError.h"
#include "hostsim/suites/BlocksSuite.h"
#include "hostsim/suites/UnicodeStringSuite.h"
#include "platform/host/SuiteList.h"
#include "tests/core/host/HostSuitesFixture.h"

namespace {

using hostsim::BlockState;
using hostsim::UnicodeStringState;
using qen::aip::HostString;

constexpr const char* kStrings = kHostSuiteName<AIUnicodeStringSuite>;
constexpr HostErr kRefused = hostFourCC("FAIL");

// Indices of the suite's entries, as failEntry and the recorded call log use them; entry 6 has no
// name here and is used by number below.
enum Entry {
  Initialize = 0,
  InitializeUTF16 = 1,
  InitializeChar = 2,
  Destroy = 3,
  Append = 4,
  CharAt = 8,
  Length = 16,
  GetUTF16Buffer = 36,
  GetAs = 37
};

class HostStrings : public testsupport::HostSuites {
 protected:
  UnicodeStringState& strings() { return state<UnicodeStringState>(); }
  // Nothing made by the framework is left in the host, and nothing was refused as invalid.
  void expectAllGivenBack() {
    EXPECT_EQ(strings().liveCount(), 0u);
    EXPECT_EQ(state<BlockState>().liveCount(), 0u);
    EXPECT_EQ(strings().invalidCalls, 0);
  }
  // Returns the entries logged after the last mark(), or all of them if mark() was never called;
  // mark_ is an offset into calls.
  std::vector<int> callsSinceMark() { return {strings().calls.begin() + mark_, strings().calls.end()}; }
  void mark() { mark_ = static_cast<long>(strings().calls.size()); }

 private:
  long mark_ = 0;
};

TEST_F(HostStrings, TextSurvivesTheRoundTripsThroughTheHost) {
  // The texts cover empty, plain ASCII and multi-byte UTF-8; each must come back byte for byte
  // from all three round trips.
  const std::string texts[] = {"", "abc", std::string("Gr\xC3\xBC\xC3\x9F") + "e", "\xE6\x97\xA5\xE6\x9C\xAC",
                               "a \xF0\x9F\x98\x80 b"};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    EXPECT_EQ(qen::aip::hostStringToUtf8(qen::aip::utf8ToHostString(text)), text);
    EXPECT_EQ(qen::aip::utf16ToUtf8(qen::aip::utf8ToUtf16(text)), text);
    EXPECT_EQ(qen::aip::utf32ToUtf8(qen::aip::utf8ToUtf32(text)), text);
  }
  EXPECT_EQ(qen::aip::utf8ToUtf16("Gr\xC3\xBC\xC3\x9F"
                                  "e"),
            u"Grüße");
  EXPECT_EQ(qen::aip::utf16ToUtf8(u"\u65E5\u672C"), "\xE6\x97\xA5\xE6\x9C\xAC");
  expectAllGivenBack();
}

TEST_F(HostStrings, ConversionsStopAtAnEmbeddedNul) {
  // Each conversion stops at the first NUL: the five bytes a, b, NUL, c, d come back as "ab".
  EXPECT_EQ(qen::aip::hostStringToUtf8(qen::aip::utf8ToHostString(std::string("ab\0cd", 5))), "ab");
  EXPECT_EQ(qen::aip::utf16ToUtf8(std::u16string(u"ab\0cd", 5)), "ab");
  EXPECT_EQ(qen::aip::utf8ToUtf16(std::string("a\0b", 3)), u"a");
  // fromBytes takes every byte it is given.
  EXPECT_EQ(HostString::fromBytes(std::string("a\0b", 3), kHostUtf8Encoding).length(), 3);
  expectAllGivenBack();
}

TEST_F(HostStrings, Utf8ToUtf32AsksEachCharacterOnceInOrder) {
  EXPECT_EQ(qen::aip::utf8ToUtf32("x\xC3\xA9y"), U"x\u00E9y");
  // Four input bytes give three CharAt calls, one per character. They come after a single Length
  // call and before the single Destroy.
  EXPECT_EQ(strings().calls, (std::vector<int>{Initialize, Length, CharAt, CharAt, CharAt, Destroy}));
  expectAllGivenBack();
}

TEST_F(HostStrings, Utf32ToUtf8MakesAndAppendsOneStringPerCodePoint) {
  EXPECT_EQ(qen::aip::utf32ToUtf8(U"ab"), "ab");
  EXPECT_EQ(strings().calls,
            (std::vector<int>{InitializeChar, Append, Destroy, InitializeChar, Append, Destroy, GetAs, Destroy}));
  EXPECT_EQ(qen::aip::utf32ToUtf8(U""), "");
  expectAllGivenBack();
}

TEST_F(HostStrings, EmptyHoldersAskTheHostNothing) {
  {
    // A count of zero makes no host string, so the handle is null and no entry is called.
    HostString none = HostString::fromCodePoint(0, 'x');
    EXPECT_EQ(none.handle(), nullptr);
    EXPECT_EQ(HostString::fromCString(nullptr, kHostUtf8Encoding).handle(), nullptr);
    EXPECT_EQ(HostString::fromUtf16(nullptr).handle(), nullptr);
    HostString moved = std::move(none);
  }
  // Null inputs, the empty holders and moving one of them all left the call log empty.
  EXPECT_TRUE(strings().calls.empty());

  // An empty text is still a string the host makes.
  HostString empty = HostString::fromBytes("", kHostUtf8Encoding);
  EXPECT_NE(empty.handle(), nullptr);
  EXPECT_EQ(empty.length(), 0);
  EXPECT_EQ(empty.toEncoded(kHostUtf8Encoding), "");
}

TEST_F(HostStrings, AssignCopiesTheValue) {
  HostString source = qen::aip::utf8ToHostString("one");
  HostString target = qen::aip::utf8ToHostString("two");
  // assign copies the text, so appending to source afterwards leaves target reading "one".
  target.assign(source);
  source.append(qen::aip::utf8ToHostString("!"));
  EXPECT_EQ(qen::aip::hostStringToUtf8(target), "one");
  EXPECT_EQ(qen::aip::hostStringToUtf8(source), "one!");
  // charAt indexes code points from zero: index 3 of "one!" is the appended mark.
  EXPECT_EQ(source.charAt(3), uint32_t('!'));
  EXPECT_EQ(target.toWCHARStr().text(), u"one");
}

TEST_F(HostStrings, ThePlatformEncodingIsEightBit) {
  // Each byte in the platform encoding becomes a two-byte UTF-8 sequence. Going the other way, a
  // character the eight-bit set cannot hold comes out as a question mark.
  EXPECT_EQ(qen::aip::hostStringToUtf8(HostString::fromBytes("\xE9t\xE9", kHostPlatformEncoding)), "\xC3\xA9t\xC3\xA9");
  EXPECT_EQ(qen::aip::utf8ToHostString("\xC3\xA9\xE6\x97\xA5").toEncoded(kHostPlatformEncoding), "\xE9?");
  expectAllGivenBack();
}

TEST_F(HostStrings, HostFailuresThrowTheHostsCode) {
  struct Case {
    int entry;
    std::function<void()> call;
  };
  HostString held = qen::aip::utf8ToHostString("abc");
  const std::vector<Case> cases = {
      {Initialize, [] { qen::aip::utf8ToHostString("x"); }},
      {InitializeUTF16, [] { HostString::fromUtf16(u"x"); }},
      {InitializeChar, [] { HostString::fromCodePoint(2, 'x'); }},
      {Append, [&] { held.append(held); }},
      {6, [&] { held.assign(held); }},
      {CharAt, [&] { held.charAt(0); }},
      {GetAs, [&] { held.toEncoded(kHostUtf8Encoding); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    host.failEntry(kStrings, c.entry, kRefused);
    try {
      c.call();
      ADD_FAILURE() << "no exception";
    } catch (const ai::Error& error) {
      EXPECT_EQ(error.code(), kRefused);
      // The message is fixed and does not contain the host's code; the code is available only
      // through code().
      EXPECT_STREQ(error.what(), "AI Exception ");
    }
    host.clearFailures();
  }
  EXPECT_THROW(held.charAt(3), ai::Error);  // past the end
  held.release();
  EXPECT_EQ(strings().liveCount(), 0u);
}

TEST_F(HostStrings, AFailingToEncodedStillFreesTheHostBlock) {
  HostString text = qen::aip::utf8ToHostString("abc");
  host.failEntry(kStrings, GetAs, kRefused);
  EXPECT_THROW(text.toEncoded(kHostUtf8Encoding), ai::Error);
  // One block was allocated for the encoded bytes, and it is freed even though GetAs threw.
  EXPECT_EQ(state<BlockState>().allocated, 1);
  EXPECT_EQ(state<BlockState>().liveCount(), 0u);
}

TEST_F(HostStrings, NoBufferFromTheHostGivesAnEmptyWideString) {
  HostString text = qen::aip::utf8ToHostString("abc");
  host.failEntry(kStrings, GetUTF16Buffer, kRefused);
  // Without a UTF-16 buffer, every wide conversion, including utf8ToUtf16, gives an empty string
  // instead of throwing.
  EXPECT_EQ(text.toWide(), u"");
  EXPECT_EQ(ai::WCHARStr(text).text(), u"");
  EXPECT_EQ(qen::aip::utf8ToUtf16("abc"), u"");
}

TEST_F(HostStrings, WithoutTheSuiteConversionsGiveEmptyResults) {
  // With version 9 of the suite refused, conversions give a null handle or empty text, and no
  // exception.
  host.refuseSuite(kStrings, 9);
  EXPECT_EQ(qen::aip::utf8ToHostString("abc").handle(), nullptr);
  EXPECT_EQ(qen::aip::utf8ToUtf16("abc"), u"");
  EXPECT_EQ(qen::aip::utf16ToUtf8(u"abc"), "");
  EXPECT_EQ(qen::aip::utf8ToUtf32("abc"), U"");
}

TEST_F(HostStrings, ReleasingAfterTheSuiteWasGivenBackAcquiresNothing) {
  HostString text = qen::aip::utf8ToHostString("late");
  qen::aip::releaseAllSuites();
  const size_t logged = host.suiteLog().size();
  text.release();
  // A release after releaseAllSuites does not acquire the suite again: the suite log does not grow
  // and the use count stays zero.
  EXPECT_EQ(host.suiteLog().size(), logged);
  EXPECT_EQ(host.useCount(kStrings, 9), 0);
}

TEST(HostStringHelpers, ForwardToTheStringHelpers) {
  // Only ASCII letters are lowered; the multi-byte sequence passes through unchanged.
  EXPECT_EQ(qen::aip::toLowerASCII("AbC\xC3\x89"), "abc\xC3\x89");
  // Matches may overlap: "aa" is found at offsets 0 and 1 of "aaa", giving 2.
  EXPECT_EQ(qen::aip::countOccurrences("aaa", "aa"), 2);
}

}  // namespace
