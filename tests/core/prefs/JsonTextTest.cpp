/*
 * Exercises the lenient JSON reader and the writer. Table cases parse a text and compare the
 * compact form toText writes back, with "refused" standing for no tree. They cover literals in any
 * letter case, missing or extra commas, duplicate keys keeping the first, text after a top-level
 * container, and refusals such as exponents, a leading plus and junk after a scalar. Other tests
 * check the depth and size limits, clamping of out-of-range reals, number and quote output, and
 * the pretty form. Random trees must read back unchanged and must pass the checked node operations
 * when rebuilt.
 */
#include "core/prefs/jsonText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

using qen::json::Node;
using qen::json::NodeHolder;
using qen::json::parse;
using qen::json::toText;

// false selects the compact form, as the pretty-form test shows.
std::string compact(const Node* node) { return toText(node, false, 0); }

// What the reader makes of a text, written back compact; "refused" when it gives no tree.
std::string readBack(const std::string& text) {
  NodeHolder root(parse(text));
  return root ? compact(root.get()) : "refused";
}

struct ReadCase {
  std::string text;
  std::string tree;
};

// Makes gtest name each case by its input text instead of dumping the struct's bytes.
void PrintTo(const ReadCase& c, std::ostream* out) { *out << ::testing::PrintToString(c.text); }

class JsonReaderTable : public ::testing::TestWithParam<ReadCase> {};

TEST_P(JsonReaderTable, ReadsAsTheLenientRulesSay) {
  EXPECT_EQ(readBack(GetParam().text), GetParam().tree) << "text: " << GetParam().text;
}

// A lone minus reads as 0, a lone dot as 0.0, and a number stops at its second dot; an
// unterminated string is closed; integers beyond int64 saturate. A vertical tab or form feed is
// skipped after a value but refused before one.
INSTANTIATE_TEST_SUITE_P(
    TopLevelScalars, JsonReaderTable,
    ::testing::Values(ReadCase{" \t\r\n42 ", "42"}, ReadCase{"4.2", "4.2"}, ReadCase{"-", "0"}, ReadCase{".", "0.0"},
                      ReadCase{"1.2.3", "1.2"}, ReadCase{"-0.0", "-0.0"}, ReadCase{"tRuE", "true"},
                      ReadCase{"FALSE", "false"}, ReadCase{"NuLl", "null"}, ReadCase{"\"abc", "\"abc\""},
                      ReadCase{"\"a\\\"b\"", "\"a\\\"b\""}, ReadCase{"\"x\" \v\f", "\"x\""},
                      ReadCase{"99999999999999999999", "9223372036854775807"},
                      ReadCase{"-99999999999999999999", "-9223372036854775808"}, ReadCase{"", "refused"},
                      ReadCase{" \r\n\t", "refused"}, ReadCase{"\v42", "refused"}, ReadCase{"42 43", "refused"},
                      ReadCase{"1e5", "refused"}, ReadCase{"nul", "refused"}, ReadCase{"truth", "refused"},
                      ReadCase{"+1", "refused"}, ReadCase{"\"a\" b", "refused"}, ReadCase{"x", "refused"},
                      ReadCase{"]", "refused"}));

// Empty comma slots are skipped and a missing colon is tolerated; a keyless value gets an empty
// key, though {2} after an object keyed k takes k. Duplicate keys keep their first value, and
// output is sorted by unsigned bytes.
INSTANTIATE_TEST_SUITE_P(
    Containers, JsonReaderTable,
    ::testing::Values(ReadCase{"[1,2,]", "[1,2]"}, ReadCase{"[,1]", "[1]"}, ReadCase{"{\"a\":1,}", "{\"a\":1}"},
                      ReadCase{"{\"a\" 1}", "{\"a\":1}"}, ReadCase{"{1}", "{\"\":1}"},
                      ReadCase{"{\"a\":1,\"a\":2}", "{\"a\":1}"}, ReadCase{"[{\"k\":1},{2}]", "[{\"k\":1},{\"k\":2}]"},
                      ReadCase{"{\"a\":{\"b\":[1,{}]},\"c\":NULL}", "{\"a\":{\"b\":[1,{}]},\"c\":null}"},
                      ReadCase{"{ \"x\" : [ tRUE , -.5 ] }", "{\"x\":[true,-0.5]}"},
                      ReadCase{"[\"tab\there\nline\"]", "[\"tab\there\nline\"]"},
                      ReadCase{"[\"\\n\\u0041\\\\x\"]", "[\"\\n\\u0041\\\\x\"]"},
                      ReadCase{"{\"q\\\"k\":1}", "{\"q\\\"k\":1}"}, ReadCase{"[\"\x1a\"]", "[\"\x1a\"]"},
                      ReadCase{"{} xyz", "{}"}, ReadCase{"{}{\"a\":1}", "{}"}, ReadCase{"[1e5]", "refused"},
                      ReadCase{"[1 2]", "refused"}, ReadCase{"{}nope", "refused"}, ReadCase{"{}:", "refused"},
                      ReadCase{"{}]", "refused"}, ReadCase{"{} 5", "refused"}, ReadCase{"{} \"s\"", "refused"},
                      ReadCase{"[] true", "refused"}, ReadCase{"{\"a\":1", "refused"}, ReadCase{"[\"abc]", "refused"},
                      ReadCase{"[}", "refused"}, ReadCase{"{]", "refused"}, ReadCase{"{\"a\"::1}", "refused"},
                      ReadCase{"[1:2]", "refused"}, ReadCase{"{\"a\":tru}", "refused"}, ReadCase{"[[]]]", "refused"},
                      ReadCase{"{\"b\":1,\"a\":2,\"b\":3,\"a\":4}", "{\"a\":2,\"b\":1}"},
                      ReadCase{"{\"c\":{\"z\":[],\"y\":{}},\"a\":[{\"k\":3,\"j\":4}],\"\xc3\xa9\":0,\"B\":1}",
                               "{\"B\":1,\"a\":[{\"j\":4,\"k\":3}],\"c\":{\"y\":{},\"z\":[]},\"\xc3\xa9\":0}"}));

TEST(JsonReaderTest, NestingDeeperThanTheLimitIsRefused) {
  const auto nested = [](size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  EXPECT_NE(readBack(nested(qen::json::maxDepth)), "refused");
  EXPECT_EQ(readBack(nested(qen::json::maxDepth + 1)), "refused");
  // A run of 100000 opening braces with no closers is refused as well.
  EXPECT_EQ(readBack(std::string(100000, '{')), "refused");
}

TEST(JsonReaderTest, ATextLongerThanTheLimitIsRefused) {
  // A string value that fills the text up to the limit, then one byte more.
  std::string text = "\"" + std::string(qen::json::maxTextSize - 2, 'a') + "\"";
  EXPECT_NE(readBack(text), "refused");
  text += ' ';
  EXPECT_EQ(readBack(text), "refused");
}

TEST(JsonReaderTest, RealsBeyondTheDoubleRangeAreClampedInsideContainersOnly) {
  const std::string huge = std::string(400, '9') + ".5";
  // 400 nines exceed the double range: inside an array they clamp to plus or minus DBL_MAX, but as
  // the whole text the value reads as infinity, and a value too small for a double reads as zero.
  NodeHolder array(parse("[" + huge + ",-" + huge + "]"));
  ASSERT_TRUE(array);
  EXPECT_EQ(NodeHolder(array->childAt(0))->numberValue(), DBL_MAX);
  EXPECT_EQ(NodeHolder(array->childAt(1))->numberValue(), -DBL_MAX);
  NodeHolder top(parse(huge));
  ASSERT_TRUE(top);
  EXPECT_TRUE(std::isinf(top->numberValue()));
  NodeHolder tiny(parse("-0." + std::string(400, '0') + "1"));
  ASSERT_TRUE(tiny);
  EXPECT_EQ(tiny->numberValue(), 0.0);
}

TEST(JsonWriterTest, NumbersAreWrittenSoThatTheyReadBackUnchanged) {
  const double inf = std::numeric_limits<double>::infinity();
  // largest is the writer's text for DBL_MAX, which shows that minus infinity is written as
  // -DBL_MAX.
  const std::string largest = compact(NodeHolder(Node::createReal("", DBL_MAX)).get());
  struct Case {
    NodeHolder node;
    std::string text;
  } cases[] = {
      {NodeHolder(Node::createInteger("", (int64_t{1} << 53) + 1)), "9007199254740993"},
      {NodeHolder(Node::createInteger("", std::numeric_limits<int64_t>::min())), "-9223372036854775808"},
      {NodeHolder(Node::createReal("", 0.1)), "0.1"},
      {NodeHolder(Node::createReal("", 123.456)), "123.456"},
      {NodeHolder(Node::createReal("", -0.0)), "-0.0"},
      {NodeHolder(Node::createReal("", 5.0)), "5.0"},
      {NodeHolder(Node::createReal("", 1e-20)), "0.00000000000000000001"},
      {NodeHolder(Node::createReal("", 1e21)), "1000000000000000000000.0"},
      {NodeHolder(Node::createReal("", std::nan(""))), "0.0"},
      {NodeHolder(Node::createReal("", -inf)), "-" + largest},
  };
  // Each number is written, read back and written again, and must give the same text; in these
  // cases reals always carry a fraction part and no exponent, NaN is written as 0.0, and integers
  // keep all 64 bits.
  for (const Case& c : cases) {
    EXPECT_EQ(compact(c.node.get()), c.text);
    NodeHolder back(parse(c.text));
    ASSERT_TRUE(back) << c.text;
    EXPECT_EQ(compact(back.get()), c.text);
  }
  // Even DBL_MAX is written out as plain digits with no exponent, and that text reads back
  // exactly.
  EXPECT_EQ(largest.find('e'), std::string::npos);
  EXPECT_EQ(NodeHolder(parse(largest))->numberValue(), DBL_MAX);
}

TEST(JsonWriterTest, OnlyDoubleQuotesAreEscapedInValuesAndNames) {
  NodeHolder object(Node::create(qen::json::ObjectType, ""));
  object->addMember(NodeHolder(Node::createString("say \"hi\"", "a\\b\"c\td\r\n\x1a\xc3\xa9")).get());
  EXPECT_EQ(compact(object.get()), "{\"say \\\"hi\\\"\":\"a\\b\\\"c\td\r\n\x1a\xc3\xa9\"}");
  // Backslash, tab, CR, LF, byte 0x1A and bytes above 0x7F are written raw; a null node and a node
  // of unknown type write as empty text.
  EXPECT_EQ(compact(nullptr), "");
  EXPECT_EQ(compact(NodeHolder(Node::create(64, "")).get()), "");
}

TEST(JsonWriterTest, PrettyFormUsesTabsAndCrLfWithoutAFinalBreak) {
  NodeHolder root(parse("{\"a\":1,\"b\":[true,null]}"));
  ASSERT_TRUE(root);
  EXPECT_EQ(compact(root.get()), "{\"a\":1,\"b\":[true,null]}");
  // Each member and element goes on its own line, ending in CRLF and indented with tabs; a
  // container value starts on a new line after its key's colon.
  EXPECT_EQ(toText(root.get(), true, 0), "{\r\n\t\"a\":1,\r\n\t\"b\":\r\n\t[\r\n\t\ttrue,\r\n\t\tnull\r\n\t]\r\n}");
  NodeHolder empty(parse("{}"));
  // An empty container still gets a blank line between its braces.
  EXPECT_EQ(toText(empty.get(), true, 0), "{\r\n\r\n}");
  NodeHolder nested(parse("[[1]]"));
  // An array that opens an array element is preceded by a line holding only the indent.
  EXPECT_EQ(toText(nested.get(), true, 0), "[\r\n\t\r\n\t[\r\n\t\t1\r\n\t]\r\n]");
  EXPECT_EQ(qen::json::writeText(nested.get(), false, 0), "[[1]]");
}

TEST(JsonWriterTest, AMemberIsWrittenWithItsOwnKeyInTheOrderOfItsFilingKey) {
  NodeHolder object(parse("{\"a\":1,\"b\":2}"));
  NodeHolder first(object->member("a"));
  // The writer uses the new key z but keeps the order of the filing key a, so z comes before b.
  first->setKey("z");
  EXPECT_EQ(compact(object.get()), "{\"z\":1,\"b\":2}");
}

// Random trees of every kind, with text over all bytes.
class TreeMaker {
 public:
  explicit TreeMaker(unsigned seed) : random_(seed) {}

  Node* make(int depth) {
    // At depth 0 only the five scalar kinds can be picked, so depth bounds the nesting; containers
    // get zero to four children, each built one level shallower.
    switch (pick(depth > 0 ? 7 : 5)) {
      case 0: return Node::create(qen::json::NullType, "");
      case 1: return Node::createBool("", pick(2) == 1);
      case 2: return Node::createInteger("", static_cast<int64_t>(random_()));
      case 3: return Node::createReal("", real());
      case 4: return Node::createString("", text());
      case 5: {
        Node* array = Node::create(qen::json::ArrayType, "");
        // The holder releases make's reference once the array has retained the child.
        for (int n = pick(5); n > 0; --n) array->addChild(NodeHolder(make(depth - 1)).get());
        return array;
      }
      default: {
        Node* object = Node::create(qen::json::ObjectType, "");
        for (int n = pick(5); n > 0; --n) {
          NodeHolder member(make(depth - 1));
          // Keys are random bytes, so duplicates can occur; addMember refuses the later one and
          // its holder then frees it.
          member->setKey(text());
          object->addMember(member.get());
        }
        return object;
      }
    }
  }

 private:
  int pick(int count) { return static_cast<int>(random_() % static_cast<unsigned>(count)); }

  double real() {
    double value;
    do {
      // The random bits become a double, redrawn until finite; two times in three it is rescaled
      // so its binary exponent lies between -30 and 29, so both extreme and ordinary magnitudes
      // appear.
      uint64_t bits = random_();
      std::memcpy(&value, &bits, sizeof value);
    } while (!std::isfinite(value));
    return pick(3) == 0 ? value : std::ldexp(value, -std::ilogb(value) + pick(60) - 30);
  }

  // Any bytes, but never a last backslash, which the node refuses.
  std::string text() {
    std::string bytes;
    // About one byte in four comes from quote, backslash, 0x1A and CR; the rest are any of the 256
    // byte values.
    for (int n = pick(8); n > 0; --n) bytes += static_cast<char>(pick(4) == 0 ? "\"\\\x1a\r"[pick(4)] : pick(256));
    if (!bytes.empty() && bytes.back() == '\\') bytes.back() = 'x';
    return bytes;
  }

  std::mt19937_64 random_;
};

void expectSameTree(const Node* a, const Node* b) {
  ASSERT_EQ(a->type(), b->type());
  // Numbers compare by written text, sign bit (so -0.0 differs from 0.0), value and integer field;
  // objects compare filing key and node key pair by pair; other kinds compare their text and bool
  // value.
  switch (a->type()) {
    case qen::json::NumberType:
      EXPECT_EQ(compact(a), compact(b));
      EXPECT_EQ(std::signbit(a->numberValue()), std::signbit(b->numberValue()));
      EXPECT_EQ(a->numberValue(), b->numberValue());
      EXPECT_EQ(a->integerValue(), b->integerValue());
      break;
    case qen::json::ArrayType:
      ASSERT_EQ(a->childCount(), b->childCount());
      for (uint32_t i = 0; i < a->childCount(); ++i) expectSameTree((*a->children())[i], (*b->children())[i]);
      break;
    case qen::json::ObjectType: {
      ASSERT_EQ(a->members()->size(), b->members()->size());
      auto other = b->members()->begin();
      for (const auto& entry : *a->members()) {
        EXPECT_EQ(entry.first, other->first);
        EXPECT_EQ(entry.second->key(), other->second->key());
        expectSameTree(entry.second, other->second);
        ++other;
      }
      break;
    }
    default: EXPECT_EQ(a->valueText(), b->valueText()); EXPECT_EQ(a->boolValue(), b->boolValue());
  }
}

TEST(JsonRoundTripTest, GeneratedTreesReadBackAsWritten) {
  TreeMaker maker(20240611);
  for (int i = 0; i < 400; ++i) {
    NodeHolder tree(maker.make(i % 6));
    for (bool pretty : {false, true}) {
      const std::string text = toText(tree.get(), pretty, 0);
      NodeHolder back(parse(text));
      ASSERT_TRUE(back) << "tree " << i << " did not read back: " << text;
      expectSameTree(tree.get(), back.get());
      // HasFailure stops the loop at the first bad tree and reports its text, for both the compact
      // and the pretty form.
      if (::testing::Test::HasFailure()) FAIL() << "tree " << i << ": " << text;
    }
  }
}

// The same tree built through addChild and addMember, which check every node they take in.
Node* rebuilt(const Node* node) {
  Node* copy = nullptr;
  switch (node->type()) {
    case qen::json::ArrayType:
      copy = Node::create(qen::json::ArrayType, node->key());
      for (const Node* child : *node->children()) EXPECT_TRUE(copy->addChild(NodeHolder(rebuilt(child)).get()));
      return copy;
    case qen::json::ObjectType:
      copy = Node::create(qen::json::ObjectType, node->key());
      for (const auto& entry : *node->members()) EXPECT_TRUE(copy->addMember(NodeHolder(rebuilt(entry.second)).get()));
      return copy;
    default:
      // A scalar is rebuilt by writing and reading it back, then restoring its key with setKey,
      // which refuses a final backslash.
      copy = parse(compact(node));
      EXPECT_TRUE(copy && copy->setKey(node->key()));
      return copy;
  }
}

TEST(JsonRoundTripTest, TheReaderTakesInNothingTheCheckedOperationsWouldRefuse) {
  TreeMaker maker(7);
  for (int i = 0; i < 200; ++i) {
    NodeHolder tree(maker.make(i % 6));
    // Shuffled, repeated member names as well as the writer's order.
    std::string text = toText(tree.get(), i % 2 == 1, 0);
    // Every third text is wrapped in an object that repeats the member z, so the reader must drop
    // the second z just as addMember would.
    if (i % 3 == 0) text = "{\"z\":" + text + ",\"y\":[" + text + "," + text + "],\"z\":" + text + "}";
    NodeHolder read(parse(text));
    ASSERT_TRUE(read) << text;
    NodeHolder copy(rebuilt(read.get()));
    // Any node that addChild, addMember or setKey refused would show up as a failed EXPECT in
    // rebuilt or as differing text here.
    EXPECT_EQ(compact(copy.get()), compact(read.get())) << text;
    if (::testing::Test::HasFailure()) FAIL() << "text " << i << ": " << text;
  }
}

}  // namespace
