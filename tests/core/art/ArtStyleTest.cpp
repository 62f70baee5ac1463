/*
 * Checks the core ArtStyle wrapper against a simulated host. Each test opens a document with a
 * layered style and a plain style, and wraps host style handles through qen::aip::ArtStyle and
 * makeArtStyle. It then reads names, flags and parser-derived fields back. Handles of one host
 * style share a reference-counted record in the core registry, together with one parser whose
 * lifetime is tracked through the simulated parser state. Failure injection through failEntry and
 * refuseSuite shows the accessors falling back to neutral answers such as an empty name, zero, -1
 * or null. A last test checks that the document loader rejects bad style and pattern references
 * with a path-prefixed error.
 */
#include "core/art/ArtStyle.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/art/aipArtStyle.h"
#include "core/plugin/IntCoreGlobals.h"
#include "hostsim/DocumentFile.h"
#include "hostsim/suites/ArtStyleSuite.h"
#include "hostsim/suites/DocumentSuites.h"
#include "platform/host/SuiteList.h"
#include "tests/support/HostFixture.h"

namespace {

using qen::core::ArtStyle;

// Suite names for failEntry and refuseSuite, so that failures can target the style suite or the
// parser suite separately.
constexpr const char* kStyleSuite = kHostSuiteName<AIArtStyleSuite>;
constexpr const char* kParserSuite = kHostSuiteName<AIArtStyleParserSuite>;

// "Layered": two fills, one stroke, one effect before and two after the paint, multiply at 50 %;
// "Plain": unnamed in the host, one fill.
class ArtStyleTest : public testsupport::HostFixture {
 protected:
  // The plugin must be started before the document opens. A failed start or a failed parse aborts
  // the test, and the loader's message is attached to the failure.
  void SetUp() override {
    ASSERT_TRUE(startPlugin());
    std::string error;
    document = hostsim::openDocumentText(*host, R"({
        "artStyles": [{"name": "Layered", "fills": [{"gray": 0.5}, {"cmyk": [0, 1, 0, 0]}],
                       "strokes": [{"rgb": [1, 0, 0], "width": 2}], "preEffects": ["Roughen"],
                       "postEffects": ["Shadow", "Glow"], "blendMode": 1, "opacity": 0.5},
                      {"name": "Plain", "fills": [{"gray": 1}]}],
        "layers": [{"art": [{"name": "styled", "style": "Layered"}, {"name": "own", "fill": {"gray": 0.2}}]}]})",
                                         "styles", &error);
    ASSERT_NE(document, nullptr) << error;
    // The handle is taken by name before the name is cleared, because findByName could not find
    // Plain afterwards. From then on the host holds Plain as an unnamed style, reached only
    // through plainHandle.
    plainHandle = handleOf("Plain");
    state().find(plainHandle)->name.clear();
  }
  hostsim::ArtStyleState& state() { return host->state<hostsim::ArtStyleState>(); }
  hostsim::ArtStyleParserState& parsers() { return host->state<hostsim::ArtStyleParserState>(); }
  HostArtStyleHandle handleOf(const std::string& name) { return state().findByName(document->artwork, name); }
  // Allocates a new implementation object for the host handle and hands it to makeArtStyle, which
  // answers the ArtStyle handle the tests use. No delete follows here.
  ArtStyle style(HostArtStyleHandle handle) {
    auto* impl = new qen::aip::ArtStyle(handle);
    return qen::core::makeArtStyle(impl);
  }
  ArtStyle layered() { return style(handleOf("Layered")); }

  hostsim::HostDocument* document = nullptr;
  HostArtStyleHandle plainHandle = nullptr;
};

// Layered has two fills and one stroke, so it has three paint fields with indices 0 to 2. That is
// why 3 and -1 answer null below.
TEST_F(ArtStyleTest, TheParserBreaksTheStyleDown) {
  const ArtStyle style = layered();
  EXPECT_EQ(style.name(), "Layered");
  EXPECT_EQ(style.styleType(), 10);
  EXPECT_EQ(style.paintFieldCount(), 3);
  EXPECT_EQ(style.parserEntry20(), 1) << "effects before the paint";
  EXPECT_EQ(style.parserEntry24(), 2) << "effects after it";
  EXPECT_TRUE(style.parserEntry124());
  EXPECT_TRUE(style.parserEntry128());
  EXPECT_TRUE(style.parserEntry132());
  EXPECT_TRUE(style.parserEntry136());

  // A paint field records the style handle and the parser's item. Item index 1 is the second fill.
  const std::unique_ptr<ArtStyle::PaintField> second = style.paintField(1);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->data->style, handleOf("Layered"));
  const auto* item = reinterpret_cast<const hostsim::ArtStyleParserState::Item*>(second->data->item);
  EXPECT_EQ(item->index, 1u);
  EXPECT_EQ(style.paintField(3), nullptr);
  EXPECT_EQ(style.paintField(-1), nullptr);
  // parserEntry100 answers the stroke item. Its index 2 comes right after the two fill items, 0
  // and 1.
  const std::unique_ptr<ArtStyle::PaintField> stroke = style.parserEntry100();
  ASSERT_NE(stroke, nullptr);
  EXPECT_EQ(reinterpret_cast<const hostsim::ArtStyleParserState::Item*>(stroke->data->item)->index, 2u)
      << "strokes follow the fills";
  EXPECT_NE(style.parserEntry96(), nullptr);
  // With one effect before the paint, parserEntry36 answers only index 0. With two effects after
  // it, parserEntry40 still answers index 1.
  EXPECT_NE(style.parserEntry36(0), nullptr);
  EXPECT_EQ(style.parserEntry36(1), nullptr);
  EXPECT_NE(style.parserEntry40(1), nullptr);
  const std::unique_ptr<ArtStyle::BlendField> blend = style.blendField();
  ASSERT_NE(blend, nullptr);
  EXPECT_EQ(blend->data->reserved, 0);

  // Host flags: fill, stroke, effects, blending, named, effects before and after, several fills.
  EXPECT_EQ(style.styleFlags(), 0x1 | 0x2 | 0x4 | 0x8 | 0x10 | 0x100 | 0x200 | 0x400);
  // hostEntry32 is false here, but it is true for Plain once a name is set and for an empty
  // handle, as the next test shows.
  EXPECT_FALSE(style.hostEntry32()) << "not a simple style";
}

// Sets one host bit at a time on the Plain model and masks off the base bits, which isolates how
// each host bit maps to the public bits. Worked from the table: host 0x80 reads as 0x200, host
// 0x200 reads as 0x80, and host 0x40000 maps to nothing.
TEST_F(ArtStyleTest, HostFlagsMapToThePublicBits) {
  const ArtStyle plain = style(plainHandle);
  hostsim::ArtStyleState::Style& model = *state().find(plainHandle);
  // The base reads as 0x21: the fill bit 0x1 plus 0x20.
  const int32_t base = plain.styleFlags();
  EXPECT_EQ(base, 0x1 | 0x20) << "a fill, simple";
  const struct {
    int32_t host, expected;
  } cases[] = {{0x40 | 0x100, 0x140}, {0x80, 0x200}, {0x200, 0x80}, {0x10000, 0x400},
               {0x20000, 0x800},      {0x40000, 0},  {0x8, 0x8}};
  // Each case overwrites extraFlags instead of adding to it, so no bit carries over from one case
  // to the next.
  for (const auto& each : cases) {
    model.extraFlags = each.host;
    // With the base bits masked away, a host bit that maps to nothing compares as 0.
    EXPECT_EQ(plain.styleFlags() & ~base, each.expected) << std::hex << each.host;
  }
}

TEST_F(ArtStyleTest, AnUnnamedStyleReadsAsEmptyAndNamesWriteBack) {
  ArtStyle plain = style(plainHandle);
  EXPECT_EQ(plain.name(), "");
  // setName writes through to the host. After that, hostEntry32 answers true for this style.
  plain.setName("Named");
  EXPECT_EQ(plain.name(), "Named");
  EXPECT_TRUE(plain.hostEntry32());
  // A default ArtStyle has no handle, so its accessors fall back to true, an empty name and -1.
  EXPECT_TRUE(ArtStyle().hostEntry32()) << "an empty handle answers true";
  EXPECT_EQ(ArtStyle().name(), "");
  EXPECT_EQ(ArtStyle().paintFieldCount(), -1);

  // An art's own style, made from its paint, is a one-art style.
  const ArtStyle ownStyle =
      style(hostsim::ArtStyleState::handleOf(&state().styleOf(*document->artwork.findArt("own"))));
  // The art "own" has a fill but names no style, so the host builds a style from its paint. That
  // style reads as type 20 with one paint field.
  EXPECT_EQ(ownStyle.styleType(), 20);
  EXPECT_EQ(ownStyle.paintFieldCount(), 1);
  // The art "styled" maps in artStyles to the same model record as the Layered style it names.
  EXPECT_EQ(state().artStyles.at(document->artwork.findArt("styled")), state().find(handleOf("Layered")));
}

TEST_F(ArtStyleTest, HandlesShareOneRecordAndOneParserThatTheLastReleaseDisposes) {
  {
    ArtStyle first = layered();
    ArtStyle second = layered();
    // Both wrappers of one host handle find the same registry record. The record's count equals
    // the number of live handles.
    EXPECT_EQ(first.data, second.data);
    EXPECT_EQ(first.data->count, 2);
    EXPECT_TRUE(first == second);
    // The temporary Plain handle is released at the end of this statement, so its parser is
    // already gone when liveCount is read next.
    EXPECT_FALSE(first == style(plainHandle));
    EXPECT_EQ(parsers().liveCount(), 1u);
    {
      ArtStyle third = first;
      // The copy first adds a third share of Layered. Reassigning it to Plain gives that share
      // back, so the count returns to 2.
      third = style(plainHandle);
      EXPECT_EQ(first.data->count, 2);
    }
    // third, now the only Plain handle, was destroyed when its scope closed.
    EXPECT_EQ(parsers().liveCount(), 1u) << "the Plain parser went with its last handle";
  }
  // After both scopes, no parser survives and the registry is empty. invalidCalls staying 0 shows
  // the host saw no call on a disposed parser.
  EXPECT_EQ(parsers().liveCount(), 0u);
  EXPECT_TRUE(qen::core::coreGlobals()->artStyleRegistry.isEmpty());
  EXPECT_EQ(parsers().invalidCalls, 0);
}

// Field and effect objects keep the parser alive after the last ArtStyle handle is gone. The
// parser is disposed only when the last of them is reset.
TEST_F(ArtStyleTest, FieldObjectsKeepTheirStyleParsed) {
  std::unique_ptr<ArtStyle::PaintField> field;
  std::unique_ptr<ArtStyle::Effect> effect;
  {
    const ArtStyle style = layered();
    field = style.paintField(0);
    effect = style.parserEntry40(0);
  }
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(parsers().liveCount(), 1u) << "the parser outlives the last style handle";
  field.reset();
  EXPECT_EQ(parsers().liveCount(), 1u);
  // The effect was the last holder, so resetting it disposes the parser.
  effect.reset();
  EXPECT_EQ(parsers().liveCount(), 0u);
}

// There are three ways to stop parsing: fail parser suite entry 0, fail parser suite entry 2, or
// mark the model unparseable.
TEST_F(ArtStyleTest, AStyleThatCannotBeParsedHasNoParser) {
  const std::function<void()> breaks[] = {
      [&] { host->failEntry(kParserSuite, 0, 7); },
      [&] { host->failEntry(kParserSuite, 2, 7); },
      [&] { state().find(handleOf("Layered"))->parseable = false; },
  };
  // Each break is undone at the end of its iteration, so the next case starts from a parseable
  // style.
  for (const auto& breakParsing : breaks) {
    breakParsing();
    {
      const ArtStyle style = layered();
      // Without a parser, the parser-backed accessors answer -1, null or false, while name still
      // comes from the style suite.
      EXPECT_EQ(style.data->parser, nullptr);
      EXPECT_EQ(style.paintFieldCount(), -1);
      EXPECT_EQ(style.parserEntry20(), -1);
      EXPECT_EQ(style.parserEntry24(), -1);
      EXPECT_EQ(style.paintField(0), nullptr);
      EXPECT_EQ(style.parserEntry96(), nullptr);
      EXPECT_EQ(style.blendField(), nullptr);
      EXPECT_FALSE(style.parserEntry124());
      EXPECT_EQ(style.name(), "Layered") << "the style itself still answers";
    }
    EXPECT_EQ(parsers().liveCount(), 0u) << "a parser made is disposed at once";
    host->clearFailures();
    state().find(handleOf("Layered"))->parseable = true;
  }
}

// Drives the simulated style suite directly. A Get/Set round trip must hold, an unknown style must
// be rejected, and an art's style source art must be the art itself.
TEST_F(ArtStyleTest, EachArtShowsOneStyleTheHostHandsOut) {
  const AIArtStyleSuite& suite = *host->table<AIArtStyleSuite>();
  const HostArtHandle styled = hostsim::HostArtwork::handleOf(document->artwork.findArt("styled"));
  const HostArtHandle own = hostsim::HostArtwork::handleOf(document->artwork.findArt("own"));
  HostArtStyleHandle shown = nullptr;
  ASSERT_EQ(suite.GetArtStyle(styled, &shown), kHostNoErr);
  EXPECT_EQ(shown, handleOf("Layered"));
  ASSERT_EQ(suite.SetArtStyle(own, shown), kHostNoErr);
  HostArtStyleHandle again = nullptr;
  ASSERT_EQ(suite.GetArtStyle(own, &again), kHostNoErr);
  EXPECT_EQ(again, shown);
  // The address of a local variable is no style the host holds, so SetArtStyle must fail.
  EXPECT_NE(suite.SetArtStyle(own, reinterpret_cast<HostArtStyleHandle>(&again)), kHostNoErr) << "no such style";
  HostArtHandle source = nullptr;
  ASSERT_EQ(suite.GetStyleSourceArt(own, &source), kHostNoErr);
  EXPECT_EQ(source, own);
  // A null art has no style target art.
  EXPECT_NE(suite.GetStyleTargetArt(nullptr, &source), kHostNoErr);
}

// Each case fails one suite entry with code 42 and checks the neutral answer of the matching
// accessor. Failures are cleared after each case, so only one entry fails at a time.
TEST_F(ArtStyleTest, EachFailingEntryGivesTheNeutralAnswer) {
  const struct {
    const char* suite;
    int entry;
    std::function<bool(const ArtStyle&)> neutral;
  } cases[] = {
      {kStyleSuite, 9, [](const ArtStyle& s) { return s.name().empty(); }},
      {kStyleSuite, 27, [](const ArtStyle& s) { return s.styleType() == 0; }},
      {kStyleSuite, 33, [](const ArtStyle& s) { return s.styleFlags() == 0; }},
      {kParserSuite, 7, [](const ArtStyle& s) { return s.paintFieldCount() == -1; }},
      {kParserSuite, 11, [](const ArtStyle& s) { return s.paintField(0) == nullptr; }},
      {kParserSuite, 9, [](const ArtStyle& s) { return s.parserEntry36(0) == nullptr; }},
      {kParserSuite, 13, [](const ArtStyle& s) { return s.blendField() == nullptr; }},
      {kParserSuite, 25, [](const ArtStyle& s) { return s.parserEntry100() == nullptr; }},
      {kParserSuite, 34, [](const ArtStyle& s) { return !s.parserEntry136(); }},
  };
  // The style is made before any failure is set, so every case starts from a style that parsed.
  const ArtStyle style = layered();
  for (const auto& each : cases) {
    host->failEntry(each.suite, each.entry, 42);
    EXPECT_TRUE(each.neutral(style)) << each.suite << " entry " << each.entry;
    host->clearFailures();
  }
  // With style suite entry 25 failing, a freshly made handle still reads as valid.
  host->failEntry(kStyleSuite, 25, 42);
  ArtStyle again = layered();
  EXPECT_TRUE(again.isValid()) << "validation answers no code to inject";
}

// Both suites are refused, so every accessor must stay neutral. The empty call logs show the
// simulated suites were never reached.
TEST_F(ArtStyleTest, WithoutTheSuitesEveryOperationIsNeutral) {
  host->refuseSuite(kStyleSuite, 8);
  host->refuseSuite(kParserSuite, 9);
  ArtStyle style = layered();
  EXPECT_FALSE(style.isValid());
  EXPECT_EQ(style.name(), "");
  EXPECT_EQ(style.styleFlags(), 0);
  // hostEntry32 falls back to true, just as it does for an empty handle.
  EXPECT_TRUE(style.hostEntry32());
  EXPECT_EQ(style.paintFieldCount(), -1);
  EXPECT_EQ(style.blendField(), nullptr);
  EXPECT_TRUE(state().calls.empty());
  EXPECT_TRUE(parsers().calls.empty());
}

// Runs without the fixture. Each malformed document must fail to open, and its error must begin
// with the given path-prefixed message.
TEST(ArtStyleDocumentTest, StyleAndPatternReferencesAreChecked) {
  hostsim::Host host;
  std::string error;
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {R"({"layers": [{"art": [{"style": "Nope"}]}]})",
       R"(layers[0].art[0].style: names no art style of the document: "Nope")"},
      {R"({"artStyles": [{"name": "A"}, {"name": "A"}]})", R"(artStyles[1].name: names an art style twice: "A")"},
      {R"({"artStyles": [{"name": "A", "fills": [null]}]})", "artStyles[0].fills[0]: must be a paint"},
      {R"({"artStyles": [{"name": "A", "strokes": [{"gray": 2}]}]})",
       "artStyles[0].strokes[0].gray: must be between 0 and 1"},
      {R"({"layers": [{"art": [{"fill": {"pattern": "Nope"}}]}]})",
       R"(layers[0].art[0].fill.pattern: names no pattern of the document: "Nope")"},
      {R"({"patterns": [{"name": "P", "tile": [0, 0, 10, 10]}]})",
       "patterns[0].tile: must have left < right and bottom < top"},
      {R"({"patterns": [{"name": "P", "art": [{"type": "wobble"}]}]})", "patterns[0].art[0].type: "},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(hostsim::openDocumentText(host, each.text, "d", &error), nullptr) << each.text;
    // rfind from position 0 tests that the error starts with the expected text. That is why the
    // last case needs only the prefix, without the loader's detail.
    EXPECT_EQ(error.rfind(each.error, 0), 0u) << error;
  }
  // None of the failed loads left a style behind in the host state.
  EXPECT_TRUE(host.state<hostsim::ArtStyleState>().styles.empty());
}

}  // namespace
