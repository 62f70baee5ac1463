#include "hostsim/suites/ArtModel.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <new>
#include <optional>
#include <utility>
#include <vector>

namespace {

using hostsim::HostArt;
using hostsim::HostArtwork;

HostArtHandle shifted(HostArtHandle handle, std::ptrdiff_t bytes) {
  return reinterpret_cast<HostArtHandle>(reinterpret_cast<uintptr_t>(handle) + bytes);
}

// The process's resident bytes.
size_t residentBytes() {
  size_t pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

std::vector<HostArtHandle> handlesOf(const std::vector<HostArt*>& arts) {
  std::vector<HostArtHandle> handles;
  for (const HostArt* art : arts) handles.push_back(HostArtwork::handleOf(art));
  return handles;
}

// An artwork of `count` paths in one layer (more than one block of art).
std::vector<HostArt*> paths(HostArtwork& artwork, int count) {
  HostArt& group = *artwork.addLayer("Layer 1").group;
  std::vector<HostArt*> made;
  for (int i = 0; i < count; ++i) made.push_back(&artwork.addArt(kHostPathArt, group));
  return made;
}

TEST(ArtModelTest, AHandleNamesTheArtMadeThereAndNothingElse) {
  HostArtwork artwork;
  const std::vector<HostArt*> made = paths(artwork, 1500);
  for (HostArt* art : made) ASSERT_EQ(artwork.art(HostArtwork::handleOf(art)), art);

  HostArtwork other;
  const std::vector<HostArt*> elsewhere = paths(other, 1);
  const HostArtHandle last = HostArtwork::handleOf(made.back());
  // The art lowest in memory, the layer's group among them.
  const HostArt* lowest = artwork.layers[0]->group;
  for (const HostArt* art : made)
    if (std::less<const HostArt*>()(art, lowest)) lowest = art;
  const struct Case {
    const char* name;
    HostArtHandle handle;
  } cases[] = {
      {"null", nullptr},
      {"inside an art", shifted(HostArtwork::handleOf(made[700]), 8)},
      {"the place of the next art, not made yet", shifted(last, sizeof(HostArt))},
      {"below the lowest block", shifted(HostArtwork::handleOf(lowest), -static_cast<std::ptrdiff_t>(sizeof(HostArt)))},
      {"another artwork's art", HostArtwork::handleOf(elsewhere[0])},
  };
  for (const Case& each : cases) EXPECT_EQ(artwork.art(each.handle), nullptr) << each.name;
}

TEST(ArtModelTest, DisposedAndBuriedArtIsNoLongerFoundAndItsHandleIsNotGivenAgain) {
  HostArtwork artwork;
  const std::vector<HostArt*> made = paths(artwork, 600);
  artwork.disposeArt(*made[3]);
  EXPECT_EQ(artwork.art(HostArtwork::handleOf(made[3])), nullptr);
  EXPECT_EQ(artwork.art(HostArtwork::handleOf(made[4])), made[4]);
  EXPECT_EQ(artwork.liveArtCount(), 600u) << "599 paths and the layer's group";

  artwork.bury();
  for (HostArt* art : made) ASSERT_EQ(artwork.art(HostArtwork::handleOf(art)), nullptr);
  EXPECT_EQ(artwork.liveArtCount(), 0u);
  HostArt& later = artwork.addDetachedGroup("later");
  EXPECT_EQ(artwork.art(HostArtwork::handleOf(&later)), &later);
  for (HostArt* art : made) ASSERT_NE(art, &later);
}

TEST(ArtModelTest, BuryingAnArtworkGivesItsArtsMemoryBack) {
  constexpr int kCount = 100000;
  HostArtwork artwork;
  const size_t before = residentBytes();
  paths(artwork, kCount);
  const size_t made = residentBytes();
  ASSERT_GE(made - before, kCount * sizeof(HostArt)) << "the arts are resident";
  const size_t held = hostsim::artblocks::bytesHeld(sizeof(HostArt));
  EXPECT_GE(held, kCount * sizeof(HostArt));
  artwork.bury();
  EXPECT_LE(hostsim::artblocks::bytesHeld(sizeof(HostArt)), held - kCount * sizeof(HostArt));
  const size_t buried = residentBytes();
  EXPECT_GE(made - std::min(made, buried), kCount * sizeof(HostArt) * 9 / 10)
      << "resident: " << before << " before, " << made << " with the arts, " << buried << " buried";
}

// Takes blocks under a limit of address space 256 MiB above what the process maps, until the first
// of a newly reserved part (the first that does not follow the one before): 0 when it came, 1 when
// the system refused.
int takeBlocksUnderALimitOfAddressSpace() {
  namespace artblocks = hostsim::artblocks;
  size_t pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  const rlimit limit{pages * static_cast<size_t>(sysconf(_SC_PAGESIZE)) + (size_t(256) << 20), RLIM_INFINITY};
  if (setrlimit(RLIMIT_AS, &limit) != 0) return 100;
  const HostArtwork owner;
  uintptr_t last = 0;
  for (size_t taken = 0; taken < (size_t(2) << 30) / artblocks::kBlockBytes; ++taken) {
    uintptr_t block = 0;
    try {
      block = reinterpret_cast<uintptr_t>(artblocks::take(owner));
    } catch (const std::bad_alloc&) {
      return 1;
    }
    if (last && block != last + artblocks::kBlockBytes) return 0;
    last = block;
  }
  return 2;
}

// Under a limit of address space a little above what the process maps, art still gets blocks, a new
// part of address space reserved as one fills: art reserves as much as it needs and little more, not
// a gigabyte at a time. (In a process of its own, whose limit it is.)
TEST(ArtModelTest, ArtGetsBlocksUnderALimitOfAddressSpace) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  EXPECT_EXIT(std::_Exit(takeBlocksUnderALimitOfAddressSpace()), ::testing::ExitedWithCode(0), "");
}

// Blocks that lie side by side go back to the system in one call per run of them, and only the
// blocks named go back.
TEST(ArtModelTest, BlocksSideBySideGoBackInOneCallPerRun) {
  namespace artblocks = hostsim::artblocks;
  const HostArtwork owner;
  std::vector<HostArt*> blocks;
  // Four blocks in a row: blocks are handed out in address order, a span at a time.
  while (blocks.size() < 4) {
    blocks.push_back(static_cast<HostArt*>(artblocks::take(owner)));
    const size_t last = blocks.size() - 1;
    if (last > 0 && reinterpret_cast<uintptr_t>(blocks[last]) !=
                        reinterpret_cast<uintptr_t>(blocks[last - 1]) + artblocks::kBlockBytes) {
      artblocks::giveBack(blocks.data(), last);
      blocks.erase(blocks.begin(), blocks.begin() + static_cast<std::ptrdiff_t>(last));
    }
  }
  const auto owned = [&](size_t index) {
    return artblocks::recordOf(reinterpret_cast<uintptr_t>(blocks[index]))->owner == &owner;
  };
  // The first two and the last: two runs, the third between them kept.
  HostArt* const given[] = {blocks[0], blocks[1], blocks[3]};
  EXPECT_EQ(artblocks::giveBack(given, 3), 2u);
  EXPECT_FALSE(owned(0));
  EXPECT_FALSE(owned(1));
  EXPECT_TRUE(owned(2));
  EXPECT_FALSE(owned(3));
  // Still its owner's to write.
  *reinterpret_cast<volatile char*>(blocks[2]) = 1;
  EXPECT_EQ(artblocks::giveBack(&blocks[2], 1), 1u);
  EXPECT_FALSE(owned(2));
}

// Every handle an artwork gave, once it is closed or gone, is refused by any later artwork and is
// never the address of later art, even where the later artwork sits where the old one sat.
TEST(ArtModelTest, HandlesOfAClosedOrDestroyedArtworkNeverNameLaterArt) {
  std::vector<HostArtHandle> old;
  {
    HostArtwork closed;
    old = handlesOf(paths(closed, 1500));
    closed.bury();
    for (HostArtHandle handle : old) ASSERT_EQ(closed.art(handle), nullptr);
  }
  std::optional<HostArtwork> artwork;
  for (int round = 0; round < 4; ++round) {
    artwork.emplace();
    const std::vector<HostArtHandle> made = handlesOf(paths(*artwork, 1500));
    for (HostArtHandle handle : old) ASSERT_EQ(artwork->art(handle), nullptr) << "round " << round;
    for (HostArtHandle handle : made) ASSERT_NE(artwork->art(handle), nullptr);
    std::vector<HostArtHandle> all = old;
    all.insert(all.end(), made.begin(), made.end());
    std::sort(all.begin(), all.end(), std::less<HostArtHandle>());
    ASSERT_EQ(std::adjacent_find(all.begin(), all.end()), all.end()) << "round " << round << " gave an old address";
    // The next round's artwork sits where this one sat.
    old.insert(old.end(), made.begin(), made.end());
    artwork.reset();
  }
}

TEST(ArtModelTest, AMovedArtworkAnswersForItsArt) {
  HostArtwork staged;
  const std::vector<HostArt*> made = paths(staged, 600);
  HostArtwork opened;
  opened = std::move(staged);
  for (HostArt* art : made) ASSERT_EQ(opened.art(HostArtwork::handleOf(art)), art);
  for (HostArt* art : made) ASSERT_EQ(staged.art(HostArtwork::handleOf(art)), nullptr);
  EXPECT_EQ(opened.liveArtCount(), 601u);
  EXPECT_EQ(staged.liveArtCount(), 0u);
}

}  // namespace
