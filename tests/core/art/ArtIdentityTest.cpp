/*
 * Tests the identity operations of qen::core::Art against the simulated host: isolation mode, a
 * set of pass-through entries, the universal identifier text and the dimension-object check. Each
 * test takes named art from the fixture's artwork, drives the core wrapper, and checks the host
 * state or call log that it changes. Host failures are injected with failEntry and cleared with
 * clearFailures, so a case that injects one must clear it before later expectations rely on normal
 * answers. Disposed and default-constructed Art are checked to answer false, 0 or empty without
 * adding host calls.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "core/art/Art.h"
#include "hostsim/suites/ApplicationSuites.h"
#include "hostsim/suites/ArtIdentitySuites.h"
#include "platform/host/SuiteList.h"
#include "tests/core/art/ArtworkFixture.h"

namespace {

using qen::core::Art;

// Suite names used to aim failure injection; each one is the host name of the suite type, fixed at
// compile time.
constexpr const char* kArtSuite = kHostSuiteName<AIArtSuite>;
constexpr const char* kIsolationSuite = kHostSuiteName<AIIsolationModeSuite>;
constexpr const char* kUUIDSuite = kHostSuiteName<AIUUIDSuite>;

class ArtIdentityTest : public testsupport::ArtworkFixture {
 protected:
  // Shortcut to the simulated isolation state, whose isolated pointer and calls log the tests
  // inspect.
  hostsim::IsolationState& isolation() { return host->state<hostsim::IsolationState>(); }
};

TEST_F(ArtIdentityTest, IsolationReachesTheGroupAroundTheArt) {
  // A path directly in a layer has no group to isolate; one inside a group isolates the group.
  EXPECT_FALSE(art("path").canIsolate());
  EXPECT_FALSE(art("path").isolate(true));
  EXPECT_TRUE(art("c1").canIsolate()) << "the compound path's group";
  ASSERT_TRUE(art("inner").isolate(true));
  // Isolating "inner" makes the enclosing "group", not "inner" itself, the host's isolated art.
  EXPECT_EQ(isolation().isolated, &model("group"));

  // Inside the isolated group, at any depth; not beside it.
  for (const char* inside : {"group", "inner", "compound", "c1"}) EXPECT_TRUE(art(inside).isInIsolatedArt()) << inside;
  for (const char* outside : {"path", "text", "deep"}) EXPECT_FALSE(art(outside).isInIsolatedArt()) << outside;

  // Leaving isolation through the group clears it, so c1 no longer counts as inside.
  ASSERT_TRUE(art("group").isolate(false));
  EXPECT_FALSE(art("c1").isInIsolatedArt());

  // A locked group cannot be isolated, nor anything through it.
  model("group").attributes |= kHostArtLocked;
  // The lock on the enclosing group is enough to refuse; "inner" itself carries no lock bit.
  EXPECT_FALSE(art("inner").canIsolate());
  EXPECT_FALSE(art("inner").isolate(true));
}

TEST_F(ArtIdentityTest, IsolationAnswersFalseWhenTheHostFailsOrTheArtIsGone) {
  host->failEntry(kIsolationSuite, 0, 9);
  EXPECT_FALSE(art("inner").isolate(true)) << "the host refused";
  host->clearFailures();
  ASSERT_TRUE(art("inner").isolate(true));
  EXPECT_TRUE(art("c1").isInIsolatedArt());
  // Entry 4 failing alone still lets the answer come through the isolated art; the failure on
  // entry 2 is added on top of it, with no clear between, before the answer turns false.
  host->failEntry(kIsolationSuite, 4, 9);
  EXPECT_TRUE(art("c1").isInIsolatedArt()) << "found through the document's isolated art";
  host->failEntry(kIsolationSuite, 2, 9);
  EXPECT_FALSE(art("c1").isInIsolatedArt()) << "the isolated art cannot be read";
  host->clearFailures();

  Art gone = art("c1");
  ASSERT_TRUE(gone.dispose());
  // The log size is taken after disposal, so the queries below can be shown to make no host call
  // at all.
  const size_t calls = isolation().calls.size();
  EXPECT_FALSE(gone.canIsolate());
  EXPECT_FALSE(gone.isolate(true));
  EXPECT_FALSE(gone.isInIsolatedArt());
  EXPECT_EQ(isolation().calls.size(), calls);
  // A default-constructed Art has no art behind it and answers false as well.
  EXPECT_FALSE(Art().isolate(true));
  EXPECT_FALSE(Art().canIsolate());
}

TEST_F(ArtIdentityTest, PassThroughsReachTheHostAndAnswerWhatItSays) {
  Art path = art("path");
  // setHostEntry64 and hostEntry60 read and write the same simulated value, as
  // enable/disableHostEntry296 do with hostEntry300.
  path.setHostEntry64(true);
  EXPECT_TRUE(path.hostEntry60());
  path.setHostEntry64(false);
  EXPECT_FALSE(path.hostEntry60());
  path.enableHostEntry296();
  EXPECT_EQ(path.hostEntry300(), 1);
  path.disableHostEntry296();
  EXPECT_EQ(path.hostEntry300(), 0);
  // For a live art, hostEntry72 answers with the flag it is given.
  EXPECT_TRUE(path.hostEntry72(true));
  EXPECT_FALSE(path.hostEntry72(false));
  // Each query reads the model's own entry value by that number: false while unset, true once set
  // to 1; the number is printed only to name a failing case.
  const struct {
    int entry;
    std::function<bool(Art&)> query;
  } byOwnValue[] = {{23, [](Art& a) { return a.hostEntry92(); }},
                    {24, [](Art& a) { return a.hostEntry96(); }},
                    {40, [](Art& a) { return a.hostEntry160(); }}};
  for (const auto& each : byOwnValue) {
    EXPECT_FALSE(each.query(path)) << each.entry;
    model("path").setEntryValue(each.entry, 1);
    EXPECT_TRUE(each.query(path)) << each.entry;
  }
  // hostEntry56 returns nothing, so its effect is checked as exactly one call counted under 14 in
  // the art log.
  path.hostEntry56();
  EXPECT_EQ(artLog().count(14), 1);
  // An Art built straight from the first layer's group handle; hostEntry148 answers true for it
  // and false for a plain path.
  Art layerGroup(hostsim::HostArtwork::handleOf(artwork().layers[0]->group));
  EXPECT_TRUE(layerGroup.hostEntry148());
  EXPECT_FALSE(path.hostEntry148());

  // A failing entry answers neutrally.
  host->failEntry(kArtSuite, 75, 4);
  EXPECT_EQ(path.hostEntry300(), 0);
  // Failing entry 37 turns the layer group's earlier true answer to false.
  host->failEntry(kArtSuite, 37, 4);
  EXPECT_FALSE(layerGroup.hostEntry148());
}

TEST_F(ArtIdentityTest, PassThroughsOfADisposedOrEmptyArtMakeNoHostCall) {
  Art gone = art("path");
  ASSERT_TRUE(gone.dispose());
  // Count taken after dispose; every pass-through below must leave it unchanged, even the ones
  // that return nothing.
  const size_t calls = artLog().calls.size();
  gone.enableHostEntry296();
  gone.disableHostEntry296();
  gone.setHostEntry64(true);
  gone.hostEntry56();
  EXPECT_FALSE(gone.hostEntry72(true));
  EXPECT_FALSE(gone.hostEntry60());
  EXPECT_EQ(gone.hostEntry300(), 0);
  EXPECT_EQ(artLog().calls.size(), calls);
  // An empty Art answers false or 0 in the same way.
  Art empty;
  EXPECT_FALSE(empty.hostEntry92());
  EXPECT_FALSE(empty.hostEntry72(true));
  EXPECT_EQ(empty.hostEntry300(), 0);
}

TEST_F(ArtIdentityTest, TheUniversalIdentifierReadsAsGroupedHexadecimal) {
  const std::string first = art("path").uuidText();
  // Lowercase hexadecimal in groups of 8, 4, 4, 4 and 12 digits.
  EXPECT_TRUE(std::regex_match(first, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")))
      << first;
  EXPECT_EQ(art("path").uuidText(), first) << "the same art keeps its identifier";
  EXPECT_NE(art("inner").uuidText(), first);

  // A failing UUID entry 1 gives empty text rather than an identifier.
  host->failEntry(kUUIDSuite, 1, 6);
  EXPECT_EQ(art("path").uuidText(), "");
  host->clearFailures();
  EXPECT_EQ(Art().uuidText(), "");
  Art gone = art("inner");
  ASSERT_TRUE(gone.dispose());
  EXPECT_EQ(gone.uuidText(), "");
}

TEST_F(ArtIdentityTest, DimensionObjectsAreGroupsTheHostNamesFromVersion28Point1) {
  // Only "group" and "path" are registered as dimension objects.
  host->state<hostsim::DimensionObjectState>().dimensionObjects = {&model("group"), &model("path")};
  hostsim::RuntimeState& runtime = host->state<hostsim::RuntimeState>();
  // Before 28.1 the host is never asked; from 28.1 a group is asked once. "path" answers false
  // with no call even though it is registered, so the art is ruled out before the host is asked.
  // For example, 28.0 with "group" gives false and 0 calls, while 28.1 gives true and 1 call.
  const struct {
    int32_t major, minor;
    const char* art;
    bool answer;
    int hostCalls;
  } cases[] = {
      {28, 0, "group", false, 0}, {28, 1, "group", true, 1},  {29, 0, "group", true, 1},
      {28, 1, "path", false, 0},  {28, 1, "inner", false, 0}, {27, 5, "group", false, 0},
  };
  for (const auto& each : cases) {
    runtime.major = each.major;
    runtime.minor = each.minor;
    hostsim::DimensionObjectState& state = host->state<hostsim::DimensionObjectState>();
    // The call log is measured before each case, so each case's calls are counted on their own.
    const size_t before = state.calls.size();
    EXPECT_EQ(art(each.art).isDimensionObject(), each.answer) << each.major << "." << each.minor << " " << each.art;
    EXPECT_EQ(state.calls.size() - before, static_cast<size_t>(each.hostCalls)) << each.art;
  }
  EXPECT_FALSE(Art().isDimensionObject());
}

}  // namespace
