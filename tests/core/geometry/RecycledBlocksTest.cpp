#include "core/geometry/RecycledBlocks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

namespace {

using namespace qen::aip;

int keptOfClass(std::size_t size) { return recycled::gKept.count[recycled::classOf(size)]; }

// Blocks given back on the thread that keeps them are handed out again; another thread's blocks go
// to the heap and back, leaving the kept ones alone.
TEST(RecycledBlocks, AreReusedOnTheKeepingThreadOnly) {
  constexpr std::size_t kSize = 40;
  releaseRecycledBlocks();
  void* first = takeRecycledBlock(kSize);
  giveBackRecycledBlock(first, kSize);
  ASSERT_EQ(keptOfClass(kSize), 1);
  EXPECT_EQ(takeRecycledBlock(kSize), first);
  EXPECT_EQ(keptOfClass(kSize), 0);
  giveBackRecycledBlock(first, kSize);

  std::thread([] {
    void* own = takeRecycledBlock(kSize);
    EXPECT_EQ(keptOfClass(kSize), 1);
    giveBackRecycledBlock(own, kSize);
    EXPECT_EQ(keptOfClass(kSize), 1);
  }).join();
  EXPECT_EQ(takeRecycledBlock(kSize), first);

  // Past the largest kept size, blocks are the heap's on every thread.
  constexpr std::size_t kLarge = recycled::kGranule * recycled::kClasses + 1;
  void* large = takeRecycledBlock(kLarge);
  giveBackRecycledBlock(large, kLarge);
  giveBackRecycledBlock(first, kSize);
  EXPECT_EQ(keptOfClass(kSize), 1);
  releaseRecycledBlocks();
  EXPECT_EQ(keptOfClass(kSize), 0);
}

// A block taken on another thread and given back on the keeping one is kept for its whole size
// class: handed out again for the class's largest size, all of it is usable (AddressSanitizer
// reports the overflow otherwise).
TEST(RecycledBlocks, ABlockFromAnotherThreadServesEverySizeOfItsClass) {
  constexpr std::size_t kSmall = recycled::kGranule + 1;
  constexpr std::size_t kLargest = 2 * recycled::kGranule;
  releaseRecycledBlocks();
  void* block = takeRecycledBlock(kLargest);  // this thread keeps the blocks
  giveBackRecycledBlock(block, kLargest);
  releaseRecycledBlocks();

  void* foreign = nullptr;
  std::thread([&foreign] { foreign = takeRecycledBlock(kSmall); }).join();
  giveBackRecycledBlock(foreign, kSmall);
  void* reused = takeRecycledBlock(kLargest);
  ASSERT_EQ(reused, foreign);
  std::memset(reused, 0xA5, kLargest);
  giveBackRecycledBlock(reused, kLargest);
  releaseRecycledBlocks();
}

}  // namespace
