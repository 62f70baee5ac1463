/*
 * Tests how qen::core::Art maps blend mode, knockout, opacity and clip-group state between its own
 * codes and the simulated host's values. Each test writes host values straight into the fixture's
 * models and reads them back through Art, or sets them through Art and checks the model. Values
 * with no counterpart are ignored when set and read as 0, failing host entries give neutral
 * answers, and a disposed or empty Art leaves the blend-style log alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/art/Art.h"
#include "hostsim/suites/ArtSuites.h"
#include "platform/host/SuiteList.h"
#include "tests/core/art/ArtworkFixture.h"

namespace {

using qen::core::Art;

constexpr const char* kBlendSuite = kHostSuiteName<AIBlendStyleSuite>;
constexpr const char* kGroupSuite = kHostSuiteName<AIGroupSuite>;

class ArtPropertiesTest : public testsupport::ArtworkFixture {
 protected:
  hostsim::BlendStyleLog& blendLog() { return host->state<hostsim::BlendStyleLog>(); }
};

TEST_F(ArtPropertiesTest, BlendModesAndKnockoutsTranslateBothWays) {
  Art path = art("path");
  const struct {
    int32_t host;
    int32_t code;
  } modes[] = {{0, 10}, {1, 20}, {15, 160}};
  for (const auto& mode : modes) {
    model("path").blendMode = mode.host;
    EXPECT_EQ(path.blendMode(), mode.code);
    model("path").blendMode = 3;
    path.setBlendMode(mode.code);
    EXPECT_EQ(model("path").blendMode, mode.host) << mode.code;
  }
  // Codes with no host mode leave the last mode written, 15, in place.
  for (int32_t ignored : {0, 5, 165, 170, -10}) {
    path.setBlendMode(ignored);
    EXPECT_EQ(model("path").blendMode, 15) << ignored;
  }
  model("path").blendMode = 16;
  EXPECT_EQ(path.blendMode(), 0) << "a host mode without code";

  const struct {
    int32_t host;
    int32_t code;
  } knockouts[] = {{0, 10}, {1, 20}, {2, 100}};
  for (const auto& knockout : knockouts) {
    model("path").knockout = 0;
    path.setKnockout(knockout.code);
    EXPECT_EQ(model("path").knockout, knockout.host);
    EXPECT_EQ(path.knockout(), knockout.code);
  }
  path.setKnockout(30);
  EXPECT_EQ(model("path").knockout, 2) << "30 has no host value";
  model("inner").knockout = 2;
  model("group").knockout = 1;
  // With the art's own knockout at host 2 and its enclosing group's at 1, the inherited answer is
  // KnockoutOn.
  EXPECT_EQ(art("inner").inheritedKnockout(), qen::core::KnockoutOn);
}

TEST_F(ArtPropertiesTest, OpacityIsClampedAndNeutralWithoutAnArt) {
  Art path = art("path");
  // Opacity is clamped to 0..1: 1.5 is stored as 1.0 and -2 as 0.0, and it reads back the same.
  for (const auto& pair : std::vector<std::pair<double, double>>{{0.25, 0.25}, {1.5, 1.0}, {-2, 0.0}}) {
    path.setOpacity(pair.first);
    EXPECT_EQ(model("path").opacity, pair.second) << pair.first;
    EXPECT_EQ(path.opacity(), pair.second);
  }
  EXPECT_EQ(Art().opacity(), 1.0);
  EXPECT_EQ(Art().blendMode(), 0);

  // A disposed art's handle never reaches the host.
  ASSERT_TRUE(path.dispose());
  // Counted after dispose; none of the calls below may add to it.
  const size_t calls = blendLog().calls.size();
  EXPECT_EQ(path.opacity(), 1.0);
  path.setOpacity(0.5);
  path.setBlendMode(20);
  EXPECT_EQ(path.knockout(), 0);
  EXPECT_EQ(blendLog().calls.size(), calls);
}

TEST_F(ArtPropertiesTest, OnlyGroupsClip) {
  EXPECT_FALSE(art("group").isClipGroup());
  art("group").setClipGroup(true);
  EXPECT_TRUE(model("group").clipped);
  EXPECT_TRUE(art("group").isClipGroup());
  // setClipGroup on a path changes nothing, and the compound also reads as not clipping.
  art("path").setClipGroup(true);
  EXPECT_FALSE(model("path").clipped);
  EXPECT_FALSE(art("path").isClipGroup());
  EXPECT_FALSE(art("compound").isClipGroup());
}

TEST_F(ArtPropertiesTest, FailingEntriesGiveNeutralAnswers) {
  model("path").blendMode = 4;
  model("path").opacity = 0.5;
  model("path").knockout = 1;
  model("group").clipped = true;
  // Each case fails one suite entry and checks that its query answers the neutral value instead of
  // what was set above: mode 4, opacity 0.5, knockout 1, clipped.
  const struct {
    const char* suite;
    int entry;
    std::function<bool()> neutral;
  } cases[] = {
      {kBlendSuite, 0, [this] { return art("path").blendMode() == 0; }},
      {kBlendSuite, 2, [this] { return art("path").opacity() == 1.0; }},
      {kBlendSuite, 6, [this] { return art("path").knockout() == 0; }},
      {kBlendSuite, 7, [this] { return art("path").inheritedKnockout() == 0; }},
      {kGroupSuite, 0, [this] { return !art("group").isClipGroup(); }},
  };
  for (const auto& each : cases) {
    host->failEntry(each.suite, each.entry, 8);
    EXPECT_TRUE(each.neutral()) << each.suite << " " << each.entry;
    host->clearFailures();
  }
}

}  // namespace
