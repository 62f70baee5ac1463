// Host results: success passes silently, a failure is written to the debugger output once per
// call site.
#include "core/host/HostCall.h"

#include <gtest/gtest.h>

#include <string>

#include "core/host/HostBlock.h"
#include "core/host/Illustrator.h"
#include "hostsim/suites/BlocksSuite.h"
#include "platform/host/AIPreferenceSuite.h"
#include "platform/host/SPBlocksSuite.h"
#include "platform/host/SuiteList.h"
#include "platform/win/WinDebug.h"
#include "tests/core/host/HostSuitesFixture.h"

namespace {

HostErr refuse(void*) { return 9; }
HostErr accept(void*) { return kHostNoErr; }

// Each test starts a new report round with an empty debugger output and leaves none behind.
struct FreshReports {
  FreshReports() {
    qen::aip::resetHostCallReports();
    winstub::clearDebugOutput();
  }
  ~FreshReports() { winstub::clearDebugOutput(); }
};

class HostCall : public ::testing::Test {
  FreshReports fresh_;
};

TEST_F(HostCall, AFailureIsWrittenOncePerSiteUntilTheNextRound) {
  SPBlocksSuite table{};
  table.FreeBlock = &refuse;
  const SPBlocksSuite* blocks = &table;
  HostErr (*SPBlocksSuite::*entry)(void*) = &SPBlocksSuite::FreeBlock;
  for (int round = 0; round < 2; ++round) {
    for (int call = 0; call < 3; ++call) {
      EXPECT_FALSE(QEN_HOST_CALL(blocks, FreeBlock, nullptr));
      EXPECT_FALSE(QEN_HOST_ENTRY_CALL(blocks, entry, nullptr));
    }
    // Each site writes its own line, the entry chosen at run time by its number.
    EXPECT_EQ(winstub::debugOutput(),
              "host call failed: SP Blocks Suite.FreeBlock returned 9\n"
              "host call failed: SP Blocks Suite.entry 1 returned 9\n");
    winstub::clearDebugOutput();
    qen::aip::resetHostCallReports();
  }
}

TEST_F(HostCall, SuccessWritesNothing) {
  SPBlocksSuite table{};
  table.FreeBlock = &accept;
  const SPBlocksSuite* blocks = &table;
  EXPECT_TRUE(QEN_HOST_CALL(blocks, FreeBlock, nullptr));
  EXPECT_TRUE(QEN_HOST_RESULT(SPBlocksSuite, FreeBlock, blocks->FreeBlock(nullptr)));
  EXPECT_EQ(winstub::debugOutput(), "");
}

// Failures the in-memory host injects reach the debugger output from the framework's own calls.
class InjectedHostFailure : public testsupport::HostSuites {
  FreshReports fresh_;
};

TEST_F(InjectedHostFailure, IsWrittenAsOneLineWhileTheCallAnswersItsNeutralValue) {
  host.failEntry(kHostSuiteName<SPBlocksSuite>, 1, 9);
  void* block = hostsim::allocateHostBlock(host, 4);
  qen::aip::blockFree(block);
  qen::aip::blockFree(block);
  EXPECT_EQ(winstub::debugOutput(), "host call failed: SP Blocks Suite.FreeBlock returned 9\n");
  host.clearFailures();
  qen::aip::blockFree(block);

  winstub::clearDebugOutput();
  host.failEntry(kHostSuiteName<AIPreferenceSuite>, 2, hostFourCC("FAIL"));
  int32_t value = 7;
  EXPECT_FALSE(qen::core::HostPreferences().getIntegerPref("prefix", "suffix", value));
  EXPECT_EQ(value, 7);
  EXPECT_EQ(winstub::debugOutput(), "host call failed: AI Preference Suite.entry 2 returned " +
                                        std::to_string(hostFourCC("FAIL")) + " ('FAIL')\n");
}

}  // namespace
