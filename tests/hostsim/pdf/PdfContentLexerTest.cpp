// The content-stream lexer's tokens, and the operators and operands read from them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostsim/pdf/PdfContentLexer.h"
#include "hostsim/pdf/PdfContentTokens.h"

namespace pdftest {
namespace {

using hostsim::PdfContentLexer;
using hostsim::PdfContentOperation;
using hostsim::PdfContentToken;
using hostsim::PdfContentTokens;
using hostsim::tokenizeContent;
using namespace std::string_literals;

// A token as "kind text": N number, / name, ( string, < hex string, K keyword, [ ] << >> { } the
// delimiters, ! a stray one.
std::string shown(const std::string& bytes, const PdfContentToken& token) {
  // The table is indexed by token.kind, in the order the comment above gives, so "K" is kind 4 and
  // "!" is kind 11.
  static const char* const kinds[] = {"N", "/", "(", "<", "K", "[", "]", "<<", ">>", "{", "}", "!"};
  // A token's start and end are a half-open byte range into `bytes`, so end - start is its length.
  return std::string(kinds[token.kind]) + " " + bytes.substr(token.start, token.end - token.start);
}

std::vector<std::string> lexed(const std::string& bytes) {
  std::vector<std::string> tokens;
  PdfContentLexer lexer(bytes);
  PdfContentToken token;
  while (lexer.next(token)) tokens.push_back(shown(bytes, token));
  return tokens;
}

std::vector<std::string> operatorNames(const std::string& bytes, const PdfContentTokens& tokens) {
  std::vector<std::string> names;
  // operatorName reads each operator's name back out of `bytes`, so the list compares as plain
  // strings.
  for (const auto& op : tokens.operators) names.push_back(hostsim::operatorName(bytes, op));
  return names;
}

TEST(PdfContentLexerTest, SplitsTokensByTheLexicalRules) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> tokens;
  };
  // The first case's literal carries the s suffix so the embedded "\0" stays in the std::string as
  // white space. Unterminated strings, hex strings and dictionaries take the rest of the bytes as
  // one token or as the tokens read so far. "(a\\\\)" keeps the escaped backslash from escaping
  // the close.
  const Case cases[] = {
      {"white space and comments", "q\t\r\n\f\0Q % a comment ( [ <<\rcm%\n"s, {"K q", "K Q", "K cm"}},
      {"nested strings and escapes", "(a (b) \\) c)Tj", {"( (a (b) \\) c)", "K Tj"}},
      {"an escaped backslash before the close", "(a\\\\)Tj", {"( (a\\\\)", "K Tj"}},
      {"a string holding delimiters", "(%[<</)'", {"( (%[<</)", "K '"}},
      {"hex strings", "<48 65>Tj<>", {"< <48 65>", "K Tj", "< <>"}},
      {"names with #xx", "/A#20B/C#2 /#", {"/ /A#20B", "/ /C#2", "/ /#"}},
      {"arrays and dictionaries",
       "[1/a]<</K[2]>>",
       {"[ [", "N 1", "/ /a", "] ]", "<< <<", "/ /K", "[ [", "N 2", "] ]", ">> >>"}},
      {"procedures", "{1 add}", {"{ {", "N 1", "K add", "} }"}},
      {"numbers",
       "-1.5 +2 .5 1-2 3+4 12abc",
       {"N -1.5", "N +2", "N .5", "N 1", "N -2", "N 3", "N +4", "N 12", "K abc"}},
      {"keywords end at delimiters", "f*(x)T*/N", {"K f*", "( (x)", "K T*", "/ /N"}},
      {"stray closers", ") > >>", {"! )", "! >", ">> >>"}},
      {"an unterminated string", "(abc (def) Tj", {"( (abc (def) Tj"}},
      {"a backslash ending the bytes", "(abc\\", {"( (abc\\"}},
      {"an unterminated hex string", "<4142 Tj", {"< <4142 Tj"}},
      {"a dictionary never closed", "<</A 1", {"<< <<", "/ /A", "N 1"}},
      {"only a comment", "% nothing else", {}},
  };
  for (const Case& c : cases) {
    // Names the failing case in gtest's output.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(lexed(c.bytes), c.tokens);
  }
}

// Numbers as poppler's lexer reads them: a sign only first, digits, then one point and the fraction,
// in which a '-' is read and ignored; and a keyword cut after 127 bytes, the byte after dropped.
TEST(PdfContentLexerTest, NumbersAndKeywordsEndWherePopplersLexerEndsThem) {
  struct Case {
    std::string bytes;
    std::vector<std::string> tokens;
  };
  // Traced cases: "1.2.3" gives "1.2" then ".3", since only one point is taken. "1.-2" stays one
  // token because a '-' in the fraction is read and ignored. "1e5" has no exponent, so "e5" is a
  // keyword. 130 k's give a 127-byte keyword, drop the 128th byte and leave "kk".
  const Case cases[] = {
      {"1-2", {"N 1", "N -2"}},
      {"50-100", {"N 50", "N -100"}},
      {"-1-2", {"N -1", "N -2"}},
      {"1+2", {"N 1", "N +2"}},
      {"1.2.3", {"N 1.2", "N .3"}},
      {"1.2.3.4", {"N 1.2", "N .3", "N .4"}},
      {"1..2", {"N 1.", "N .2"}},
      {"--1", {"N -", "N -1"}},
      {"+-1", {"N +", "N -1"}},
      {"-+1", {"N -", "N +1"}},
      {"+.5 -.5 -. . - +", {"N +.5", "N -.5", "N -.", "N .", "N -", "N +"}},
      {"1.-2 .-1 1.5-", {"N 1.-2", "N .-1", "N 1.5-"}},
      {"1e5 0x10", {"N 1", "K e5", "N 0", "K x10"}},
      {std::string(127, 'k') + " x", {"K " + std::string(127, 'k'), "K x"}},
      {std::string(130, 'k') + " x", {"K " + std::string(127, 'k'), "K kk", "K x"}},
  };
  for (const Case& c : cases) {
    // Only the first 20 bytes go into the trace, which keeps the long keyword cases short.
    SCOPED_TRACE(c.bytes.substr(0, 20));
    EXPECT_EQ(lexed(c.bytes), c.tokens);
  }
}

// How far poppler's lexer has read once it has each token, as a probe of it showed: past the byte
// after a number, name, keyword or stray '>', by which it found the token's end.
TEST(PdfContentLexerTest, EachTokenSaysHowFarPopplersLexerHasRead) {
  struct Case {
    std::string bytes;
    std::vector<size_t> readTo;
  };
  // readTo counts how far the lexer has read when it hands out each token. In "1-2", "1" ends at 1
  // but the '-' had to be read, so 2. In "<41>x" the hex string's closing '>' ends it at 4 with
  // nothing more read. For 130 k's, the keyword's readTo of 128 covers the dropped byte, and "kk"
  // reads past the space to 131.
  const Case cases[] = {
      {"1-2", {2, 3}},     {"1.2.3", {4, 5}},    {"--", {2, 2}}, {"<41>x", {4, 5}},
      {"<<x", {2, 3}},     {"[x", {1, 2}},       {")x", {1, 2}}, {"a>b", {2, 3, 3}},
      {"(a\\1)x", {5, 6}}, {"/a#20b x", {7, 8}}, {"%c\n1", {4}}, {std::string(130, 'k') + " x", {128, 131, 132}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.substr(0, 20));
    std::vector<size_t> readTo;
    PdfContentLexer lexer(c.bytes);
    PdfContentToken token;
    while (lexer.next(token)) readTo.push_back(token.readTo);
    EXPECT_EQ(readTo, c.readTo);
  }
}

TEST(PdfContentLexerTest, NameTextDecodesHexEscapes) {
  const struct {
    const char* bytes;
    const char* text;
  } cases[] = {{"/A#20B", "A B"}, {"/#4fC", "OC"}, {"/C#2", "C#2"}, {"/#zz", "#zz"}, {"/", ""}};
  for (const auto& c : cases) {
    const std::string bytes = c.bytes;
    PdfContentLexer lexer(bytes);
    PdfContentToken token;
    // ASSERT so pdfNameText is never called on a token next did not fill.
    ASSERT_TRUE(lexer.next(token));
    EXPECT_EQ(hostsim::pdfNameText(bytes, token), c.text) << bytes;
  }
}

TEST(PdfContentLexerTest, InlineImagesEndByTheirSizeOrAnEIStandingAlone) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string image;  // the inline image operator's bytes
    std::vector<std::string> operators;
  };
  // For unfiltered images the data length follows from the keys, and one byte after ID is skipped.
  // W 2 H 2 RGB at 8 bits is 12 bytes, "EI EI EI EI\n", so the EI after them ends the image. A
  // mask 9 wide and 2 high is 2 bytes a row, so 4 bytes, "EIEI". With a filter the length is
  // unknown, so the first EI standing alone ends it. With no EI, or data longer than the bytes,
  // the image runs to the end.
  const Case cases[] = {
      {"sized data holding EI",
       "BI /W 4 /H 1 /CS /G /BPC 8 ID a EI\nEI Q",
       "BI /W 4 /H 1 /CS /G /BPC 8 ID a EI\nEI",
       {"BI", "Q"}},
      {"filtered data: the first EI standing alone",
       "BI /W 4 /H 1 /CS /G /BPC 8 /F /AHx ID a EI\nEI Q",
       "BI /W 4 /H 1 /CS /G /BPC 8 /F /AHx ID a EI",
       {"BI", "EI", "Q"}},
      {"full keys",
       "BI /Width 2 /Height 2 /ColorSpace /DeviceRGB /BitsPerComponent 8 ID EI EI EI EI\nEI q",
       "BI /Width 2 /Height 2 /ColorSpace /DeviceRGB /BitsPerComponent 8 ID EI EI EI EI\nEI",
       {"BI", "q"}},
      {"an image mask, keys with #xx",
       "BI /#57 9 /H 2 /IM true ID EIEI EI Q",
       "BI /#57 9 /H 2 /IM true ID EIEI EI",
       {"BI", "Q"}},
      {"an indexed space in an array",
       "BI /W 3 /H 1 /CS [/I /RGB 1 <000000ffffff>] /BPC 8 ID E I EI Q",
       "BI /W 3 /H 1 /CS [/I /RGB 1 <000000ffffff>] /BPC 8 ID E I EI",
       {"BI", "Q"}},
      {"the byte after ID skipped whatever it is",
       "BI /W 2 /H 1 /CS /G /BPC 8 ID/xEI EI Q",
       "BI /W 2 /H 1 /CS /G /BPC 8 ID/xEI EI",
       {"BI", "Q"}},
      {"EI right after sized data",
       "BI /W 2 /H 1 /CS /G /BPC 8 ID xyEI Q",
       "BI /W 2 /H 1 /CS /G /BPC 8 ID xyEI",
       {"BI", "Q"}},
      {"EI before a delimiter", "BI /F /AHx ID 00> EI/P BMC", "BI /F /AHx ID 00> EI", {"BI", "BMC"}},
      {"EI after a delimiter is data", "BI /F /AHx ID 00>EI /P BMC", "BI /F /AHx ID 00>EI /P BMC", {"BI"}},
      {"EI inside a word is data", "BI /F /AHx ID xEI EIx\nEI n", "BI /F /AHx ID xEI EIx\nEI", {"BI", "n"}},
      {"no EI", "BI /W 2 ID abc EIQ", "BI /W 2 ID abc EIQ", {"BI"}},
      {"data larger than the bytes",
       "BI /W 99 /H 99 /CS /G /BPC 8 ID ab EI Q",
       "BI /W 99 /H 99 /CS /G /BPC 8 ID ab EI Q",
       {"BI"}},
      {"no ID", "BI /W 2 /H 1 q", "BI", {"BI"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PdfContentTokens tokens = tokenizeContent(c.bytes);
    EXPECT_EQ(operatorNames(c.bytes, tokens), c.operators);
    // ASSERT before front(), so an empty operator list is not indexed.
    ASSERT_FALSE(tokens.operators.empty());
    const auto& image = tokens.operators.front();
    EXPECT_EQ(c.bytes.substr(image.start, image.end - image.start), c.image);
    EXPECT_EQ(image.classes, hostsim::kPdfInlineImage);
  }
}

TEST(PdfContentLexerTest, OperatorsCarryTheirOperandsAndOffsets) {
  const std::string bytes = "q 1 [2 [/In] 3] /N#20a (s) <</K /V>> {x} BDC\n0 0 m EI f";
  std::vector<std::string> seen;
  const PdfContentTokens tokens = tokenizeContent(bytes, [&](const PdfContentOperation& op) {
    // op.op is the operator keyword's own token; BDC starts at 41.
    std::string line = std::string(op.name) + " at " + std::to_string(op.op.start) + ":";
    for (size_t i = 0; i < op.operandCount; ++i)
      line += " " + bytes.substr(op.operands[i].start, op.operands[i].end - op.operands[i].start);
    seen.push_back(line);
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"q at 0:", "BDC at 41: 1 [2 [/In] 3] /N#20a (s) <</K /V>> {x}",
                                            "m at 49: 0 0", "EI at 51:", "f at 54:"}));
  ASSERT_EQ(tokens.operators.size(), 5u);
  // Tokens count from q as 0, so BDC's first operand, "1", is token 1, BDC is token 18, and 0 0 m
  // EI f bring the total to 24. BDC's end, 44, is its start 41 plus its 3 bytes.
  EXPECT_EQ(tokens.operators[1].operandsStart, 1u);
  EXPECT_EQ(tokens.operators[1].end, 44u);
  EXPECT_EQ(tokens.tokenCount, 24u);
  EXPECT_EQ(tokens.operators[1].token, 18u);
  // The first name of an operand, inside arrays and dictionaries too.
  std::vector<std::string> names;
  tokenizeContent(bytes, [&](const PdfContentOperation& op) {
    for (size_t i = 0; i < op.operandCount; ++i) names.push_back(hostsim::firstNameOf(bytes, op.operands[i]));
  });
  // Eight operands, six of BDC and two of m. An array's first name is found inside its inner
  // array, "In", and a name's #20 decodes to a space. A dictionary's first name is its key "K".
  // {x} gives "" because x is a keyword.
  EXPECT_EQ(names, (std::vector<std::string>{"", "In", "N a", "", "K", "", "", ""}));
}

TEST(PdfContentLexerTest, AnOperatorKeepsItsFirstOperandsAsPopplerDoes) {
  std::string bytes;
  // Forty operands, 0 to 39, then m.
  for (int i = 0; i < 40; ++i) bytes += std::to_string(i) + " ";
  bytes += "m";
  size_t count = 0;
  std::string last;
  tokenizeContent(bytes, [&](const PdfContentOperation& op) {
    count = op.operandCount;
    // count - 1 relies on m receiving at least one operand, which the forty numbers give.
    last = bytes.substr(op.operands[count - 1].start, op.operands[count - 1].end - op.operands[count - 1].start);
  });
  EXPECT_EQ(count, hostsim::kPdfMaxOperands);
  // The first operands are kept and the rest dropped, so the last kept is "32", the 33rd.
  EXPECT_EQ(last, "32");
}

// Hostile content ends cleanly, in time linear in its size: well inside the bytes the import
// decodes for a page.
TEST(PdfContentLexerTest, HostileContentEndsCleanly) {
  // One million bytes of each pattern, so any work above linear in the size would show as a slow
  // test.
  const size_t deep = 1000000;
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> operators;
  };
  const Case cases[] = {
      {"an unterminated string", "q (" + std::string(deep, 'a') + " Q", {"q"}},
      {"strings opened a million deep", "q " + std::string(deep, '(') + " Q", {"q"}},
      {"a dictionary never closed", "q << /A " + std::string(deep, '1') + " Q", {"q"}},
      {"arrays a million deep", "q " + std::string(deep, '[') + " Q", {"q"}},
      {"arrays a million deep, closed", "q " + std::string(deep, '[') + std::string(deep, ']') + " Q", {"q", "Q"}},
      {"dictionaries a million deep", std::string(deep, '<') + " Q", {}},
      {"closers with nothing open", std::string(deep, ']') + std::string(deep, '>') + " Q", {"Q"}},
      {"an inline image without EI", "BI /W 1 ID " + std::string(deep, 'E') + " Q", {"BI"}},
      {"a hundred thousand inline images",
       [&] {
         std::string many;
         // A hundred thousand images of unsized data, each ended by the EI standing alone after
         // "x".
         for (size_t i = 0; i < deep / 10; ++i) many += "BI ID x EI ";
         return many;
       }(),
       std::vector<std::string>(deep / 10, "BI")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    size_t visited = 0;
    // visited counts the callback's calls, which must match the operators returned one for one.
    const PdfContentTokens tokens = tokenizeContent(c.bytes, [&](const PdfContentOperation&) { ++visited; });
    EXPECT_EQ(operatorNames(c.bytes, tokens), c.operators);
    EXPECT_EQ(visited, c.operators.size());
    // Each token takes at least one byte, so the token count cannot exceed the byte count.
    EXPECT_LE(tokens.tokenCount, c.bytes.size());
  }
}

}  // namespace
}  // namespace pdftest
