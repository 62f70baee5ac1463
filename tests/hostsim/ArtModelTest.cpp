#include "hostsim/suites/ArtModel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace {

using hostsim::HostArt;
using hostsim::HostArtwork;

HostArtHandle shifted(HostArtHandle handle, std::ptrdiff_t bytes) {
  return reinterpret_cast<HostArtHandle>(reinterpret_cast<uintptr_t>(handle) + bytes);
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

}  // namespace
