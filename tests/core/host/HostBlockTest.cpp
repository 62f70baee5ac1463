/*
 * Checks the host block wrappers against the simulated blocks suite. Allocating and freeing go to
 * the host, and freeing null or an empty holder calls no entry. A failed allocation throws
 * ai::Error. A failed release inside blockFreeHolder is contained while the holder is still
 * emptied. When the suite is refused, allocating throws and freeing does nothing.
 */
#include "core/host/HostBlock.h"

#include "core/host/aiError.h"
#include "hostsim/suites/BlocksSuite.h"
#include "platform/host/SuiteList.h"
#include "tests/core/host/HostSuitesFixture.h"

namespace {

using hostsim::BlockState;

class HostBlocks : public testsupport::HostSuites {};

TEST_F(HostBlocks, AllocatedBlocksGoBackToTheHost) {
  void* block = qen::aip::blockAllocate(64);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(state<BlockState>().liveCount(), 1u);
  qen::aip::blockFree(block);
  EXPECT_EQ(state<BlockState>().liveCount(), 0u);
  EXPECT_EQ(state<BlockState>().invalidCalls, 0);
}

TEST_F(HostBlocks, FreeingNothingAsksNothing) {
  qen::aip::blockFree(nullptr);
  HostByteBuffer empty{0, nullptr};
  qen::aip::blockFreeHolder(empty);
  // count(1) is the number of calls to entry 1, the release.
  EXPECT_EQ(state<BlockState>().count(1), 0);
}

TEST_F(HostBlocks, AFailedAllocationThrowsOutOfMemory) {
  // Entry 0, the allocation, is made to answer 5. The thrown error carries the out-of-memory code
  // rather than 5.
  host.failEntry(kHostSuiteName<SPBlocksSuite>, 0, 5);
  try {
    qen::aip::blockAllocate(16);
    FAIL() << "no exception";
  } catch (const ai::Error& error) {
    EXPECT_EQ(error.code(), 558712141);  // '!MEM'
  }
}

TEST_F(HostBlocks, AHolderIsEmptiedAndAFailedReleaseStaysInside) {
  HostByteBuffer buffer{3, hostsim::allocateHostBlock(host, 3)};
  host.failEntry(kHostSuiteName<SPBlocksSuite>, 1, 9);
  EXPECT_NO_THROW(qen::aip::blockFreeHolder(buffer));
  EXPECT_EQ(buffer.block, nullptr);
  EXPECT_EQ(buffer.count, 0u);
  // The release was tried once and failed, yet the holder is emptied.
  EXPECT_EQ(state<BlockState>().count(1), 1);
}

TEST_F(HostBlocks, WithoutTheSuiteAllocationFailsAndFreeingDoesNothing) {
  // With the suite refused, no entry can be called at all.
  host.refuseSuite(kHostSuiteName<SPBlocksSuite>, 2);
  EXPECT_THROW(qen::aip::blockAllocate(8), ai::Error);
  EXPECT_NO_THROW(qen::aip::blockFree(reinterpret_cast<void*>(0x10)));
}

}  // namespace
