/*
 * Tests qen::core::Gradient, the public handle over a host gradient, against the simulated
 * gradient suite. Each test wraps the document's "Ramp" gradient through makeGradient, which gives
 * every handle of one host gradient the same record. Stop values are fractions from 0 to 1 while
 * the host keeps percent; indexes are checked against the stop count before any other host call,
 * and failing entries, disposed handles and empty handles give neutral answers. The last tests
 * check how a gradient fill's layout follows the document scale and which gradient errors a
 * document file rejects.
 */
#include "core/art/Gradient.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/art/Art.h"
#include "core/art/PathStyle.h"
#include "core/art/aipArt.h"
#include "core/art/aipGradient.h"
#include "hostsim/DocumentFile.h"
#include "hostsim/suites/DocumentSuites.h"
#include "hostsim/suites/GradientSuite.h"
#include "platform/host/SuiteList.h"
#include "tests/support/HostFixture.h"

namespace {

using qen::core::ArtColor;
using qen::core::Gradient;

// Suite name that failEntry uses to pick gradient entries by index.
constexpr const char* kSuite = kHostSuiteName<AIGradientSuite>;

// A document with one linear gradient: black at 0 %, white at 100 %, mid point 50 %.
class GradientTest : public testsupport::HostFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(startPlugin());
    std::string error;
    ASSERT_NE(hostsim::openDocumentText(*host, R"({"gradients": [{"name": "Ramp", "stops": [
        {"ramp": 0, "color": {"cmyk": [0, 0, 0, 1]}},
        {"ramp": 1, "midpoint": 0.25, "opacity": 0.5, "color": {"cmyk": [0, 0, 0, 0]}}]}]})",
                                        "gradients", &error),
              nullptr)
        << error;
  }
  hostsim::GradientState& state() { return host->state<hostsim::GradientState>(); }
  // The host gradient is found by name, so every call names the same gradient.
  HostGradientHandle ramp() { return state().findByName("Ramp"); }
  Gradient gradient() {
    // Each call wraps a new aip Gradient, yet handles of one host gradient end up on one record,
    // as the sharing test shows.
    auto* impl = new qen::aip::Gradient(ramp());
    return qen::core::makeGradient(impl);
  }
  // The black channel tells this ramp's black end (1) from its white end (0).
  static double black(const ArtColor& color) { return color.channels().cmyk.black; }
};

TEST_F(GradientTest, StopsReadInUnitsOfTheRampAndEditsReadBack) {
  Gradient ramp = gradient();
  EXPECT_EQ(ramp.name(), "Ramp");
  EXPECT_EQ(ramp.gradientType(), qen::core::LinearGradientType);
  ASSERT_EQ(ramp.stopCount(), 2);
  std::unique_ptr<Gradient::Stop> last(ramp.stopAt(1));
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->rampPoint, 1.0);
  EXPECT_EQ(last->midPoint, 0.25);
  EXPECT_EQ(last->opacity, 0.5);
  EXPECT_EQ(last->color.colorType(), ArtColor::TypeCMYK);

  // A stop edited through the handle reads back as written, its values clamped.
  const std::unique_ptr<qen::aip::ArtColor> cmyk(qen::aip::ArtColor::makeCMYK(0.1, 0.2, 0.3, 0.4));
  // The Stop constructor takes mid point, ramp point, colour and opacity and clamps each fraction
  // to 0..1: 1.5 becomes 1, -0.2 becomes 0 and 2.0 becomes 1.
  const Gradient::Stop edited(1.5, -0.2, qen::core::makeArtColor(*cmyk), 2.0);
  EXPECT_EQ(edited.midPoint, 1.0);
  EXPECT_EQ(edited.rampPoint, 0.0);
  EXPECT_EQ(edited.opacity, 1.0);
  ASSERT_TRUE(ramp.setStop(0, edited));
  // The host keeps the mid point in percent, so 1.0 is stored as 100.
  EXPECT_EQ(state().gradients[0]->stops[0].midPoint, 100);
  std::unique_ptr<Gradient::Stop> first(ramp.stopAt(0));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->midPoint, 1.0);
  EXPECT_EQ(first->rampPoint, 0.0);
  EXPECT_NEAR(first->color.channels().cmyk.yellow, 0.3, 1e-6);

  // Inserting at the count appends; removing hands the removed stop back.
  Gradient::Stop made;
  // Index 2 equals the stop count, so the stop is appended; made comes back with ramp point 1.0.
  ASSERT_TRUE(ramp.insertStop(2, made));
  EXPECT_EQ(ramp.stopCount(), 3);
  EXPECT_EQ(made.rampPoint, 1.0);
  Gradient::Stop removed;
  // removeStop copies the removed stop into its out argument, here the edited stop with mid point
  // 1.
  ASSERT_TRUE(ramp.removeStop(0, removed));
  EXPECT_EQ(removed.midPoint, 1.0);
  EXPECT_EQ(ramp.stopCount(), 2);

  ramp.setName("Renamed");
  EXPECT_EQ(ramp.name(), "Renamed");
  ramp.setGradientType(qen::core::RadialGradientType);
  EXPECT_EQ(ramp.gradientType(), qen::core::RadialGradientType);
  // setGradientType ignores codes it does not know, and a host type it does not know reads as 0.
  ramp.setGradientType(30);
  EXPECT_EQ(ramp.gradientType(), qen::core::RadialGradientType) << "unknown codes change nothing";
  state().gradients[0]->type = 2;
  EXPECT_EQ(ramp.gradientType(), 0);
}

TEST_F(GradientTest, IndexesOutsideTheStopsNeverReachTheHost) {
  Gradient ramp = gradient();
  // The calls log records each host entry reached; from here on only the stop count, entry 9, may
  // appear.
  const size_t before = state().calls.size();
  Gradient::Stop out;
  out.midPoint = 0.7;
  // Valid indexes are 0 to count - 1 for stopAt, setStop and removeStop and 0 to count for
  // insertStop; with two stops, -1, 2 and 3 fall outside.
  const std::vector<std::pair<const char*, std::function<bool()>>> cases = {
      {"stopAt -1", [&] { return ramp.stopAt(-1) != nullptr; }},
      {"stopAt count", [&] { return ramp.stopAt(2) != nullptr; }},
      {"setStop count", [&] { return ramp.setStop(2, out); }},
      {"insertStop count + 1", [&] { return ramp.insertStop(3, out); }},
      {"removeStop -1", [&] { return ramp.removeStop(-1, out); }},
      {"removeStop count", [&] { return ramp.removeStop(2, out); }},
  };
  for (const auto& each : cases) {
    EXPECT_FALSE(each.second()) << each.first;
    // The out argument keeps 0.7, so a rejected call writes nothing.
    EXPECT_EQ(out.midPoint, 0.7) << each.first << ": out unchanged";
  }
  // Only the stop counts of the checks reached the host.
  for (size_t i = before; i < state().calls.size(); ++i) EXPECT_EQ(state().calls[i], 9);
}

TEST_F(GradientTest, ColoursAlongTheRampAreAskedInPercent) {
  Gradient ramp = gradient();
  ArtColor color;
  // The position is clamped to 0..1 and sent in percent: 1.7 asks for 100 % (white, black 0), -3
  // for 0 % (black 1), 0.5 for 50 %.
  ASSERT_TRUE(ramp.colorAt(1.7, color));
  EXPECT_EQ(black(color), 0) << "1.7 asks for 100 %";
  ASSERT_TRUE(ramp.colorAt(-3, color));
  EXPECT_EQ(black(color), 1);
  ASSERT_TRUE(ramp.colorAt(0.5, color));
  EXPECT_NEAR(black(color), 0.5, 1e-6);
}

TEST_F(GradientTest, HandlesOfOneGradientShareOneRecordAndDisposalSilencesThem) {
  Gradient a = gradient();
  Gradient b = gradient();
  EXPECT_EQ(a.data, b.data);
  EXPECT_EQ(a.data->count, 2);
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a == Gradient());
  EXPECT_TRUE(Gradient() == Gradient());

  // Disposing through a marks the shared record, so b becomes invalid too.
  ASSERT_TRUE(a.dispose());
  // The call count taken here must not grow: every getter on a disposed handle answers without
  // asking the host.
  const size_t calls = state().calls.size();
  EXPECT_FALSE(b.isValid());
  EXPECT_EQ(b.stopCount(), 0);
  EXPECT_EQ(b.name(), "");
  EXPECT_EQ(b.gradientType(), 0);
  EXPECT_EQ(b.stopAt(0), nullptr);
  // A second dispose fails because the gradient is already gone.
  EXPECT_FALSE(b.dispose());
  EXPECT_EQ(state().calls.size(), calls) << "a disposed gradient asks the host nothing";
}

TEST_F(GradientTest, EachFailingEntryGivesTheNeutralAnswer) {
  const struct {
    int entry;
    std::function<bool(Gradient&)> neutral;
  } cases[] = {
      {1, [](Gradient& g) { return !g.dispose(); }},
      {5, [](Gradient& g) { return g.name().empty(); }},
      {7, [](Gradient& g) { return g.gradientType() == 0; }},
      {9, [](Gradient& g) { return g.stopCount() == 0 && g.stopAt(0) == nullptr; }},
      {10, [](Gradient& g) { return g.stopAt(0) == nullptr; }},
      {11, [](Gradient& g) { return !g.setStop(0, Gradient::Stop()); }},
      {12,
       [](Gradient& g) {
         Gradient::Stop out;
         // A failed insert leaves out at the default opacity 1.0.
         return !g.insertStop(0, out) && out.opacity == 1.0;
       }},
      {13,
       [](Gradient& g) {
         Gradient::Stop out;
         return !g.removeStop(0, out);
       }},
      {18,
       [](Gradient& g) {
         ArtColor color;
         // A failed colorAt leaves the colour without a type.
         return !g.colorAt(0.5, color) && color.colorType() == ArtColor::TypeNone;
       }},
  };
  // One entry fails at a time, each case with a fresh handle, and the failure is cleared before
  // the next.
  for (const auto& each : cases) {
    host->failEntry(kSuite, each.entry, 42);
    Gradient ramp = gradient();
    EXPECT_TRUE(each.neutral(ramp)) << "entry " << each.entry;
    host->clearFailures();
  }
  EXPECT_EQ(Gradient().stopCount(), 0) << "empty handle";
}

TEST_F(GradientTest, AGradientColourLaysItsGradientOutInDocumentUnits) {
  std::string error;
  // At document scale 2 the gradient origin host (10, 20) becomes artboard (20, -40), scaled and y
  // negated, while angle 90 and length 30 stay as given.
  hostsim::HostDocument* document = hostsim::openDocumentText(*host, R"({"scale": 2,
      "gradients": [{"name": "Ramp", "stops": [{"ramp": 0, "color": {"gray": 1}}]}],
      "layers": [{"art": [{"name": "filled", "fill": {"gradient": "Ramp", "origin": [10, 20], "angle": 90, "length": 30}}]}]})",
                                                              "scaled", &error);
  ASSERT_NE(document, nullptr) << error;
  hostsim::HostArt* filled = document->artwork.findArt("filled");
  auto* impl = new qen::aip::Art(hostsim::HostArtwork::handleOf(filled));
  const qen::core::Art art = qen::core::makeArt(impl);
  const ArtColor fill = art.pathPart()->pathStyle().fill.color;
  EXPECT_EQ(fill.colorType(), ArtColor::TypeGradient);
  const ArtColor::GradientStyle style = fill.gradientStyle();
  ASSERT_NE(style.gradient, nullptr);
  EXPECT_EQ(style.gradient->name(), "Ramp");
  // The colour's gradient equals the named one because both reach the same shared record.
  EXPECT_TRUE(*style.gradient == gradient()) << "one record for the colour's gradient and the named one";
  EXPECT_EQ(style.origin.x, 20);
  EXPECT_EQ(style.origin.y, -40);
  EXPECT_NEAR(style.angle.degrees(), 90, 1e-9);
  EXPECT_EQ(style.length, 30) << "lengths stay as the host keeps them";
  // A colour that is not a gradient has no gradient in its style.
  EXPECT_EQ(ArtColor().gradientStyle().gradient, nullptr);
}

// Loading rejects a fill naming an unknown gradient, a gradient without stops and a stop paint
// other than gray, RGB or CMYK; each message starts with the JSON path of the bad field.
TEST(GradientDocumentTest, GradientReferencesAreChecked) {
  hostsim::Host host;
  std::string error;
  EXPECT_EQ(hostsim::openDocumentText(host, R"({"layers": [{"art": [{"fill": {"gradient": "Nope"}}]}]})", "g", &error),
            nullptr);
  EXPECT_EQ(error, R"(layers[0].art[0].fill.gradient: names no gradient of the document: "Nope")");
  EXPECT_EQ(hostsim::openDocumentText(host, R"({"gradients": [{"name": "G", "stops": []}]})", "g", &error), nullptr);
  EXPECT_EQ(error, "gradients[0].stops: must have at least one stop");
  EXPECT_EQ(
      hostsim::openDocumentText(
          host,
          R"({"gradients": [{"name": "G", "stops": [{"ramp": 0, "color": {"spot": "S", "cmyk": [0, 0, 0, 0]}}]}]})",
          "g", &error),
      nullptr);
  EXPECT_EQ(error, "gradients[0].stops[0].color: must be a gray, RGB or CMYK paint");
  // The rejected documents leave no gradient behind in the host state.
  EXPECT_TRUE(host.state<hostsim::GradientState>().gradients.empty());
}

}  // namespace
