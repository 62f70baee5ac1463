// The public character features: the attribute families, colours through the paint suite, and
// the fill and stroke reads of every run that the prepress scan makes.
#include <gtest/gtest.h>

#include <cmath>

#include "core/art/Art.h"
#include "core/art/aipArtColor.h"
#include "core/art/aipFont.h"
#include "core/text/TextArt.h"
#include "core/text/TextCharFeatures.h"
#include "core/text/TextRange.h"
#include "core/text/aipTextLists.h"
#include "hostsim/DocumentFile.h"
#include "hostsim/suites/FontSuites.h"
#include "platform/host/AIATEPaintSuite.h"
#include "tests/core/text/TextModelFixture.h"

namespace textmodel_test {
namespace {

using qen::core::ArtColor;
using qen::core::TextCharFeatures;

// The zero-initialised struct leaves every field but the kind and the four channels at zero.
HostArtColor cmyk(double c, double m, double y, double k) {
  HostArtColor color{};
  color.kind = kHostFourColor;
  color.c.four = {c, m, y, k};
  return color;
}
// Passes the host colour through qen::aip::ArtColor to get the public ArtColor that the expected
// values are compared against.
ArtColor publicColor(const HostArtColor& color) { return qen::core::makeArtColor(qen::aip::ArtColor(color)); }

class TextCharFeaturesTest : public TextModelFixture {
 protected:
  void SetUp() override {
    TextModelFixture::SetUp();
    // The text engine suites are acquired after the base setup and before the story is taken.
    qen::aip::acquireTextEngineSuites();
    story_ = story();
  }
  // The public features that a range over [start, end) of the story gives.
  std::unique_ptr<TextCharFeatures> featuresOf(int32_t start, int32_t end) {
    // Makes a public range over the fixture story and returns that range's features. Each call
    // gives a new handle.
    return publicRange(story_, start, end)->charFeaturesAt88();
  }
  // The engine's features object for one run of story_. Tests write attributes straight into it
  // and read back what the setters wrote.
  hostsim::CharFeaturesObject& run(size_t index) { return *engine().runFeatures(*story_, index); }
  std::vector<int> featureCalls() { return engine().entries(name<ATECharFeaturesSuite>()); }

  hostsim::StoryObject* story_ = nullptr;
};

TEST_F(TextCharFeaturesTest, TheScanReadsFillAndStrokeOfEveryRun) {
  hostsim::HostArt& text = openTextDocument();
  // Switches story_ to the opened document's story so that run() edits the same runs that the
  // art's range reads.
  story_ = text.story;
  // Run 0 gets a white CMYK colour and two flags. Run 1 gets only the flag noted beside it, so the
  // two runs differ.
  run(0).setColor(228, cmyk(0, 0, 0, 0));
  run(0).set(236, 1);
  run(0).set(248, 1);
  run(1).set(236, 1);  // fill on, nothing else assigned
  const int outstanding = engine().outstanding();
  {
    qen::core::Art art(handleOf(text));
    const auto runs = art.textArt()->textRange()->runs();
    ASSERT_EQ(3u, runs.size());
    std::unique_ptr<TextCharFeatures> white = runs[0]->charFeaturesAt88();
    ASSERT_NE(nullptr, white);
    ArtColor fill(0.5);
    bool on = false, overprint = false;
    EXPECT_TRUE(white->getFillColor(fill));
    EXPECT_TRUE(fill == publicColor(cmyk(0, 0, 0, 0)));
    EXPECT_TRUE(white->getFillOn(on));
    EXPECT_TRUE(on);
    EXPECT_TRUE(white->getFillOverprint(overprint));
    EXPECT_TRUE(overprint);
    ArtColor stroke(0.25);
    // For an unassigned colour the getter returns false and leaves the caller's colour as it was.
    EXPECT_FALSE(white->getStrokeColor(stroke));
    EXPECT_TRUE(stroke == ArtColor(0.25)) << "an unassigned colour leaves the caller's";
    bool strokeOn = true, strokeOverprint = true;
    EXPECT_FALSE(white->getStrokeOn(strokeOn));
    // Unlike colours, the boolean getters write false into the output even when they report the
    // attribute as unassigned.
    EXPECT_FALSE(strokeOn) << "written whatever the flag";
    EXPECT_FALSE(white->getStrokeOverprint(strokeOverprint));
    EXPECT_FALSE(strokeOverprint);

    std::unique_ptr<TextCharFeatures> plain = runs[1]->charFeaturesAt88();
    overprint = true;
    EXPECT_FALSE(plain->getFillOverprint(overprint)) << "unassigned";
    EXPECT_FALSE(overprint);
    EXPECT_FALSE(plain->getFillColor(fill));
    EXPECT_FALSE(*plain == *white);
    // Asking run 0 for its features again gives a handle equal to white, because one holder serves
    // each engine features object.
    EXPECT_TRUE(*runs[0]->charFeaturesAt88() == *white) << "one holder per engine features object";
  }
  EXPECT_EQ(outstanding, engine().outstanding());
  // After the block no features holder is still registered, and the engine saw no invalid calls.
  EXPECT_TRUE(globals().charFeaturesByRef.isEmpty());
  EXPECT_EQ(0, engine().invalidCalls);
}

TEST_F(TextCharFeaturesTest, TheSampleDocumentHasOneWhiteOverprintRun) {
  const std::string self = __FILE__;
  std::string error;
  // The sample file is found from this source file's own path: everything before
  // "tests/core/text/", followed by "samples/overprint.json".
  hostsim::HostDocument* document = hostsim::openDocumentFile(
      *host, self.substr(0, self.rfind("tests/core/text/")) + "samples/overprint.json", &error);
  ASSERT_NE(nullptr, document) << error;
  qen::core::Art art(handleOf(*document->artwork.findArt("Headline")));
  std::vector<std::string> whiteOverprint;
  for (const auto& run : art.textArt()->textRange()->runs()) {
    std::unique_ptr<TextCharFeatures> features = run->charFeaturesAt88();
    ArtColor fill(0.5);
    bool on = false, overprint = false;
    // A run counts only when fill colour, fill on and fill overprint are all assigned, fill and
    // overprint are both on, and the colour is CMYK white. The && chain stops at the first false.
    if (features->getFillColor(fill) && features->getFillOn(on) && on && features->getFillOverprint(overprint) &&
        overprint && fill == publicColor(cmyk(0, 0, 0, 0)))
      whiteOverprint.push_back(run->text("\n"));
  }
  EXPECT_EQ(std::vector<std::string>{"check"}, whiteOverprint);
}

TEST_F(TextCharFeaturesTest, EmptyHandleAnswersFalseAndCallsNothing) {
  TextCharFeatures empty(nullptr), other(nullptr);
  EXPECT_TRUE(empty.isEmpty());
  EXPECT_TRUE(empty == other);
  EXPECT_EQ(nullptr, empty.ateCharFeatures());
  EXPECT_EQ(nullptr, empty.clone());
  // Clearing the call log lets the last check prove that no getter, setter or clear on the empty
  // handle reached the engine.
  engine().calls.clear();
  ArtColor color(0.5);
  bool flag = true;
  double real = 7;
  int32_t code = 7;
  std::vector<double> list{1};
  EXPECT_FALSE(empty.getFillColor(color));
  EXPECT_FALSE(empty.getFillOn(flag));
  EXPECT_FALSE(empty.getRealAt24(real));
  EXPECT_FALSE(empty.getLineCapType(code));
  EXPECT_FALSE(empty.getTableCodeAt160(code));
  EXPECT_FALSE(empty.getRealArrayAt276(list));
  EXPECT_TRUE(color == ArtColor(0.5));
  EXPECT_TRUE(flag);
  EXPECT_EQ(7, real);
  EXPECT_EQ(7, code);
  empty.setFillColor(color);
  empty.setFillOverprint(true);
  empty.setTableCodeAt160(210);
  empty.clearFillColor();
  empty.clearStrokeOverprint();
  EXPECT_TRUE(engine().calls.empty());
}

TEST_F(TextCharFeaturesTest, SettersAndClearsReachTheEngineObject) {
  std::unique_ptr<TextCharFeatures> features = featuresOf(0, 3);
  ASSERT_NE(nullptr, features);
  const ArtColor white = publicColor(cmyk(0, 0, 0, 0));
  features->setStrokeColor(white);
  features->setStrokeOverprint(true);
  features->setRealAt24(12.5);
  features->setIntAt44(-3);
  // The setters write straight into the engine run: 12.5 at offset 24 and -3 at offset 44.
  EXPECT_EQ(12.5, run(0).attributes.at(24).value);
  EXPECT_EQ(-3, run(0).attributes.at(44).value);

  std::unique_ptr<TextCharFeatures> same = featuresOf(1, 2);
  // A range inside the same run gives features equal to the first handle, and it sees the stroke
  // colour and overprint set through that handle.
  EXPECT_TRUE(*same == *features);
  ArtColor read(1.0);
  EXPECT_TRUE(same->getStrokeColor(read));
  EXPECT_TRUE(read == white);
  bool overprint = false;
  EXPECT_TRUE(same->getStrokeOverprint(overprint));
  EXPECT_TRUE(overprint);

  features->clearStrokeColor();
  features->clearStrokeOverprint();
  EXPECT_FALSE(same->getStrokeColor(read));
  EXPECT_FALSE(same->getStrokeOverprint(overprint));
  // After the clears, no attribute is left at offset 232, so clearing removes the entry rather
  // than writing a default.
  EXPECT_EQ(0u, run(0).attributes.count(232));
  EXPECT_EQ(0, engine().invalidCalls);
}

TEST_F(TextCharFeaturesTest, ColourConversionsFailSoftlyAndEngineErrorsRaise) {
  std::unique_ptr<TextCharFeatures> features = featuresOf(0, 3);
  run(0).setColor(228, cmyk(1, 0, 0, 0));
  ArtColor color(0.5);
  // With paint suite entry 0 failing with code 8, the colour read fails softly: it returns false,
  // leaves the colour untouched and throws nothing.
  host->failEntry(name<AIATEPaintSuite>(), 0, 8);
  EXPECT_FALSE(features->getFillColor(color)) << "a paint the suite cannot convert";
  EXPECT_TRUE(color == ArtColor(0.5));
  // With paint suite entry 4 failing, setStrokeColor gives up before calling entry 134 of the
  // features suite.
  host->failEntry(name<AIATEPaintSuite>(), 4, 8);
  engine().calls.clear();
  features->setStrokeColor(publicColor(cmyk(0, 0, 0, 0)));
  EXPECT_EQ(0, calls<ATECharFeaturesSuite>(134)) << "no paint, nothing written";
  host->clearFailures();

  // A failure inside the features suite itself, entry 57 with code 5, is raised as ATE::Exception
  // with that code. After clearFailures the same handle reads the colour normally and its holder
  // count is still 1.
  failEntry<ATECharFeaturesSuite>(57, 5);
  try {
    features->getFillColor(color);
    ADD_FAILURE() << "no exception";
  } catch (const ATE::Exception& error) {
    EXPECT_EQ(5, error.code());
  }
  host->clearFailures();
  EXPECT_TRUE(features->getFillColor(color)) << "the handle stays usable";
  EXPECT_TRUE(color == publicColor(cmyk(1, 0, 0, 0)));
  EXPECT_EQ(1, qen::core::accessImpl(*features)->count);
  EXPECT_EQ(0, engine().invalidCalls);
}

// One coded attribute: the engine value read, the code given back, and a code set with the engine
// value it writes.
struct CodeCase {
  const char* name;
  int offset;
  bool (TextCharFeatures::*get)(int32_t&) const;
  void (TextCharFeatures::*set)(int32_t);
  double engineValue;
  int32_t code;
  int32_t setCode;
  double written;
};

TEST_F(TextCharFeaturesTest, CodesConvertBothWays) {
  using F = TextCharFeatures;
  // Two rows traced: for "caps 3", engine value 3 reads as code 40, and setting code 10 writes 0.
  // For "table 59", engine value 59 reads as 65, and setting 550 writes 47.
  const CodeCase cases[] = {
      {"caps 3", 60, &F::getFontCapsOption, &F::setFontCapsOption, 3, 40, 10, 0},
      {"caps 9", 60, &F::getFontCapsOption, &F::setFontCapsOption, 9, 0, 25, 0},
      {"caps 30", 60, &F::getFontCapsOption, &F::setFontCapsOption, 1, 20, 30, 2},
      {"baseline", 64, &F::getFontBaselineOption, &F::setFontBaselineOption, 2, 30, 40, 0},
      {"position", 68, &F::getFontOpenTypePositionOption, &F::setFontOpenTypePositionOption, 4, 50, 50, 4},
      {"figures", 136, &F::getFigureStyle, &F::setFigureStyle, 5, 0, 20, 1},
      {"cap 0", 256, &F::getLineCapType, &F::setLineCapType, 0, 100, 120, 2},
      {"join 7", 260, &F::getLineJoinType, &F::setLineJoinType, 7, 100, 110, 1},
      {"table 4", 160, &F::getTableCodeAt160, &F::setTableCodeAt160, 4, 210, 210, 42},
      {"table 42", 160, &F::getTableCodeAt160, &F::setTableCodeAt160, 42, 210, 130, 0},
      {"table 59", 160, &F::getTableCodeAt160, &F::setTableCodeAt160, 59, 65, 550, 47},
  };
  std::unique_ptr<TextCharFeatures> features = featuresOf(0, 3);
  for (const CodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    run(0).set(c.offset, c.engineValue);
    int32_t code = -1;
    EXPECT_TRUE(((*features).*c.get)(code));
    EXPECT_EQ(c.code, code);
    ((*features).*c.set)(c.setCode);
    EXPECT_EQ(c.written, run(0).attributes.at(c.offset).value);
    // Erasing the attribute shows that the getter then returns false and leaves code at -1.
    run(0).attributes.erase(c.offset);
    code = -1;
    EXPECT_FALSE(((*features).*c.get)(code));
    EXPECT_EQ(-1, code) << "written only when assigned";
  }

  // Engine value 63 has no row in the table. The getter still reports the attribute as assigned
  // but leaves code at -1.
  run(0).set(160, 63);
  int32_t code = -1;
  EXPECT_TRUE(features->getTableCodeAt160(code));
  EXPECT_EQ(-1, code) << "beyond the table: assigned, output unchanged";
  engine().calls.clear();
  // Code 215 has no row either, so entry 116 is never called and the stored 63 stays.
  features->setTableCodeAt160(215);
  EXPECT_EQ(0, calls<ATECharFeaturesSuite>(116)) << "a code without a row writes nothing";
  EXPECT_EQ(63, run(0).attributes.at(160).value);
}

TEST_F(TextCharFeaturesTest, AnglesAreDegreesInTheEngineAndClonesAreIndependent) {
  std::unique_ptr<TextCharFeatures> features = featuresOf(0, 3);
  run(0).set(52, 90);
  qen::core::Angle angle(0, qen::core::kDegrees);
  // The engine holds degrees. 90 reads as a 90 degree angle, and π/2 radians is written as 90,
  // compared as a float so the conversion's rounding is allowed.
  EXPECT_TRUE(features->getAngleAt52(angle));
  EXPECT_DOUBLE_EQ(90, angle.degrees());
  features->setAngleAt52(qen::core::Angle(M_PI / 2, qen::core::kRadians));
  EXPECT_FLOAT_EQ(90, static_cast<float>(run(0).attributes.at(52).value));

  // clone gives a separate handle with its own count of 1 that compares unequal to the original.
  // It carries the 90 degree angle over, but a fill-on set through it does not reach the original.
  std::unique_ptr<TextCharFeatures> copy = features->clone();
  ASSERT_NE(nullptr, copy);
  EXPECT_FALSE(*copy == *features);
  EXPECT_EQ(1, qen::core::accessImpl(*copy)->count) << "the returned handle holds the only count";
  copy->setFillOn(true);
  bool on = false;
  EXPECT_TRUE(copy->getFillOn(on));
  EXPECT_FALSE(features->getFillOn(on)) << "the original is untouched";
  EXPECT_TRUE(copy->getAngleAt52(angle));
  EXPECT_DOUBLE_EQ(90, angle.degrees());
  EXPECT_EQ(0, engine().invalidCalls);
}

}  // namespace
}  // namespace textmodel_test

namespace textmodel_test {
namespace {

// The font attribute: document fonts cross as the engine fonts of the host's fonts.
class TextCharFontTest : public TextCharFeaturesTest {
 protected:
  // Takes the host's shared font for the key at index, makes the public Font from it, and releases
  // the shared reference before returning.
  qen::core::Font fontAt(size_t index) {
    qen::aip::Font* shared = qen::aip::Font::getShared(fonts().keyOf(index));
    const qen::core::Font font = qen::core::makeFont(*shared);
    shared->release();
    return font;
  }
  hostsim::FontState& fonts() { return host->state<hostsim::FontState>(); }
};

TEST_F(TextCharFontTest, AFontSetIsReadBackAsTheSameDocumentFont) {
  fonts().add("Serif");
  fonts().add("Sans");
  {
    std::unique_ptr<TextCharFeatures> features = featuresOf(0, 3);
    qen::core::Font read = fontAt(0);
    EXPECT_FALSE(features->getFont(read)) << "unassigned";
    EXPECT_EQ(fontAt(0), read) << "left as it was";

    features->setFont(fontAt(1));
    // setFont writes, at offset 20, the engine font that the font state maps to font 1.
    EXPECT_EQ(fonts().textFontOf(1), run(0).attributes.at(20).font);
    EXPECT_TRUE(featuresOf(1, 2)->getFont(read));
    EXPECT_EQ(fontAt(1), read);

    features->clearFont();
    EXPECT_FALSE(features->getFont(read));
    // A default Font has no document font, so setFont writes nothing and the attribute stays
    // cleared.
    features->setFont(qen::core::Font());
    EXPECT_FALSE(features->getFont(read)) << "a font without a document font writes nothing";
  }
  EXPECT_EQ(0, engine().invalidCalls);
  EXPECT_TRUE(noHolderLeft());
}

}  // namespace
}  // namespace textmodel_test
