/*
 * Tests Art::expand against the simulated host expand suite. The host replaces the art with new
 * expanded art, and the wrapper must carry every Art that shares the record, the art registry key,
 * the dictionary and the unique id over to the new handle. The registered helper asks the registry
 * whether a handle still maps to a record. The other cases check that a failed expansion, disposed
 * or empty art, and a missing unique-id suite behave as the tests expect.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/art/Art.h"
#include "core/art/Dictionary.h"
#include "core/art/UID.h"
#include "hostsim/suites/ExpandSuite.h"
#include "platform/host/SuiteList.h"
#include "tests/core/art/ArtworkFixture.h"

namespace {

using qen::core::Art;

constexpr const char* kExpandSuite = kHostSuiteName<AIExpandSuite>;

class ArtExpandTest : public testsupport::ArtworkFixture {
 protected:
  // Simulated expand state; it records each call with its flags and step count.
  hostsim::ExpandState& expansion() { return host->state<hostsim::ExpandState>(); }
  // Registry lookup by host handle, answering whether a record is stored under it.
  bool registered(HostArtHandle key) {
    qen::core::__IntArtData* found = nullptr;
    return artRegistry().get(key, found);
  }
};

TEST_F(ArtExpandTest, EveryHandleOfTheArtFollowsItToTheExpandedArt) {
  Art path = art("path");
  const Art other = path;  // shares the record
  const HostArtHandle before = path.hostHandle();
  path.expand(0x1 | 0x80 | 0x200, 2);
  // Option 0x1 passes unchanged, 0x80 becomes 0x4000 and 0x200 becomes 0x10000; the step count
  // passes as given.
  EXPECT_EQ(expansion().lastFlags, 0x1 | 0x4000 | 0x10000);
  EXPECT_EQ(expansion().lastSteps, 2);

  ASSERT_NE(path.hostHandle(), before);
  EXPECT_EQ(path.artType(), qen::core::GroupArtType);
  EXPECT_EQ(other.hostHandle(), path.hostHandle());
  // The path expanded into a group holding one child.
  EXPECT_EQ(path.childCount(), 1);

  // The registry knows the record under the expanded art's handle only: a new handle of the
  // expanded art shares it, one of the old handle does not.
  EXPECT_FALSE(registered(before));
  ASSERT_TRUE(registered(path.hostHandle()));
  const Art fresh(path.hostHandle());
  EXPECT_EQ(fresh.data, path.data);
  const Art stale(before);
  // An Art built from the old handle gets a record of its own.
  EXPECT_NE(stale.data, path.data);
}

TEST_F(ArtExpandTest, AFailedExpansionLeavesTheArtAsItWas) {
  Art path = art("path");
  const HostArtHandle before = path.hostHandle();
  // Entry 0 of the expand suite fails with code 8, so the handle, type and registry entry stay as
  // they were.
  host->failEntry(kExpandSuite, 0, 8);
  path.expand(0x1, 1);
  EXPECT_EQ(path.hostHandle(), before);
  EXPECT_EQ(path.artType(), qen::core::PathArtType);
  EXPECT_TRUE(registered(before));
  host->clearFailures();

  // Disposed or empty art never reaches the host.
  const size_t calls = expansion().calls.size();
  Art gone = art("inner");
  ASSERT_TRUE(gone.dispose());
  gone.expand(0x1, 1);
  Art().expand(0x1, 1);
  // Neither the disposed art nor the empty Art added a call.
  EXPECT_EQ(expansion().calls.size(), calls);
}

TEST_F(ArtExpandTest, WithoutTheUniqueIdTheExpandedArtIsNotFoundAgain) {
  // Without the unique-id suite the host still expands once, but the new art cannot be found: the
  // handle stays the old one, which is no longer valid, and the type reads 0.
  host->refuseSuite(kHostSuiteName<AIUIDUtilsSuite>, 9);
  Art path = art("path");
  const HostArtHandle before = path.hostHandle();
  path.expand(0x1, 1);
  EXPECT_EQ(expansion().calls.size(), 1u);
  EXPECT_EQ(path.hostHandle(), before);
  EXPECT_FALSE(path.isValid()) << "the old art is gone";
  EXPECT_EQ(path.artType(), 0);
}

TEST_F(ArtExpandTest, TheDictionaryAndUniqueIdGoWithTheExpandedArt) {
  Art path = art("path");
  qen::core::ai::Dictionary* dictionary = nullptr;
  // dictionary and uid hand out new objects through their out-parameters; the test owns and
  // deletes them.
  path.dictionary(dictionary);
  std::unique_ptr<qen::core::ai::Dictionary> owned(dictionary);
  ASSERT_NE(owned, nullptr);
  ASSERT_TRUE(owned->setInteger("count", 7));
  qen::core::UID* uid = nullptr;
  path.uid(uid);
  std::unique_ptr<qen::core::UID> id(uid);
  ASSERT_NE(id, nullptr);

  path.expand(0x1, 1);
  qen::core::ai::Dictionary* after = nullptr;
  path.dictionary(after);
  std::unique_ptr<qen::core::ai::Dictionary> ownedAfter(after);
  ASSERT_NE(ownedAfter, nullptr);
  int64_t count = 0;
  EXPECT_TRUE(ownedAfter->getInteger("count", count));
  EXPECT_EQ(count, 7);
  // The unique id taken before expanding now names the expanded art.
  std::unique_ptr<Art> named(id->art());
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(named->hostHandle(), path.hostHandle());

  // Empty art has neither.
  Art().dictionary(after);
  EXPECT_EQ(after, nullptr);
  Art().uid(uid);
  EXPECT_EQ(uid, nullptr);
}

}  // namespace
