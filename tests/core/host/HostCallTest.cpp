// Host results: success passes silently, a failure is written to the debugger output once per
// call site.
#include "core/host/HostCall.h"

#include <gtest/gtest.h>

#include <string>

#include "core/host/HostBlock.h"
#include "core/host/Illustrator.h"
#include "core/host/SuitePointers.h"
#include "hostsim/suites/BlocksSuite.h"
#include "platform/host/AIPreferenceSuite.h"
#include "platform/host/SPBasicSuite.h"
#include "platform/host/SPBlocksSuite.h"
#include "platform/host/SuiteList.h"
#include "platform/win/WinDebug.h"
#include "tests/core/host/HostSuitesFixture.h"

// A suite with an entry nobody named.
struct PartlyNamedSuite {
  // Only Named is given a name below, so Unnamed is reported by its index.
  HostErr (*Named)(void*);
  HostErr (*Unnamed)(void*);
};
QEN_SUITE_ENTRY(PartlyNamedSuite, Named, 0);
template <>
struct HostSuiteTraits<PartlyNamedSuite> {
  static constexpr const char* name = "Partly Named Suite";
  static constexpr int32_t version = 1;
};

namespace {

// Any answer other than success or an expected one counts as a failure; 9 is used throughout.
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
  // The entry is picked at run time, yet it is reported under its own name.
  HostErr (*SPBlocksSuite::*entry)(void*) = &SPBlocksSuite::FreeBlock;
  for (int round = 0; round < 2; ++round) {
    for (int call = 0; call < 3; ++call) {
      // Three failures at each of the two sites write one line per site. After
      // resetHostCallReports the next round writes them again.
      EXPECT_FALSE(QEN_HOST_CALL(blocks, FreeBlock, nullptr));
      EXPECT_FALSE(QEN_HOST_ENTRY_CALL(blocks, entry, nullptr));
    }
    // Each site writes its own line, the entry chosen at run time under its own name.
    EXPECT_EQ(winstub::debugOutput(),
              "host call failed: SP Blocks Suite.FreeBlock returned 9\n"
              "host call failed: SP Blocks Suite.FreeBlock returned 9\n");
    winstub::clearDebugOutput();
    qen::aip::resetHostCallReports();
  }
}

// One call site that runs whichever entry its caller names, as the framework's helpers do.
template <class Suite>
bool runEntry(const Suite* suite, HostErr (*Suite::*entry)(void*)) {
  // One site runs whichever entry it is given. The report is made once for each entry, not once
  // for the site.
  return QEN_HOST_ENTRY_CALL(suite, entry, nullptr);
}

TEST_F(HostCall, EachEntryOfOneSiteReportsApartUnderItsName) {
  // Called twice each, the three entries still write three lines: one per entry, with Unnamed
  // shown as "entry 1".
  const PartlyNamedSuite partly{&refuse, &refuse};
  SPBlocksSuite blocks{};
  blocks.FreeBlock = &refuse;
  for (int call = 0; call < 2; ++call) {
    EXPECT_FALSE(runEntry(&partly, &PartlyNamedSuite::Named));
    EXPECT_FALSE(runEntry(&partly, &PartlyNamedSuite::Unnamed));
    EXPECT_FALSE(runEntry(&blocks, &SPBlocksSuite::FreeBlock));
  }
  EXPECT_EQ(winstub::debugOutput(),
            "host call failed: Partly Named Suite.Named returned 9\n"
            "host call failed: Partly Named Suite.entry 1 returned 9\n"
            "host call failed: SP Blocks Suite.FreeBlock returned 9\n");
}

HostErr notFound(void*) { return kHostNotFoundErr; }

TEST_F(HostCall, AnOrdinaryAnswerIsAFailureThatWritesNothing) {
  SPBlocksSuite table{};
  table.FreeBlock = &notFound;
  const SPBlocksSuite* blocks = &table;
  HostErr (*SPBlocksSuite::*entry)(void*) = &SPBlocksSuite::FreeBlock;
  // kHostNotFoundErr is named as the expected answer: the call returns false and writes nothing.
  EXPECT_FALSE(QEN_HOST_CALL_EXPECTING(kHostNotFoundErr, blocks, FreeBlock, nullptr));
  EXPECT_FALSE(QEN_HOST_ENTRY_CALL_EXPECTING(kHostNotFoundErr, blocks, entry, nullptr));
  EXPECT_EQ(winstub::debugOutput(), "");
  // Any other answer is still a failure worth a line.
  table.FreeBlock = &refuse;
  EXPECT_FALSE(QEN_HOST_CALL_EXPECTING(kHostNotFoundErr, blocks, FreeBlock, nullptr));
  EXPECT_FALSE(QEN_HOST_ENTRY_CALL_EXPECTING(kHostNotFoundErr, blocks, entry, nullptr));
  EXPECT_EQ(winstub::debugOutput(),
            "host call failed: SP Blocks Suite.FreeBlock returned 9\n"
            "host call failed: SP Blocks Suite.FreeBlock returned 9\n");
}

HostErr gAcquireAnswer = kHostNoErr;
// Ignores its arguments and answers whatever the test last put in gAcquireAnswer.
HostErr acquireAnswer(const char*, int32_t, const void**) { return gAcquireAnswer; }

TEST_F(HostCall, ASuiteTheHostLacksIsOrdinaryAndAnyOtherRefusalNamesTheSuite) {
  const SPBasicSuite basic{&acquireAnswer, nullptr};
  const void* table = nullptr;
  gAcquireAnswer = kHostSuiteNotFoundErr;
  // A missing suite is an ordinary answer: false, with nothing written.
  EXPECT_FALSE(QEN_HOST_ACQUIRE_SUITE(&basic, "AI Toolbox Suite", 7, &table));
  EXPECT_EQ(winstub::debugOutput(), "");
  gAcquireAnswer = 9;
  EXPECT_FALSE(QEN_HOST_ACQUIRE_SUITE(&basic, "AI Toolbox Suite", 7, &table));
  // The line names the suite and the version that were asked for.
  EXPECT_EQ(winstub::debugOutput(),
            "host call failed: SP Basic Suite.AcquireSuite(\"AI Toolbox Suite\", 7) returned 9\n");
  gAcquireAnswer = kHostNoErr;
  EXPECT_TRUE(QEN_HOST_ACQUIRE_SUITE(&basic, "AI Toolbox Suite", 7, &table));
}

// One site that acquires whichever suite it is asked for, as the suite holder does.
bool acquireAtOneSite(const SPBasicSuite* basic, const char* name, int32_t version) {
  const void* table = nullptr;
  return QEN_HOST_ACQUIRE_SUITE(basic, name, version, &table);
}

TEST_F(HostCall, EachRefusedSuiteAndVersionIsNamedOnceThoughOneSiteAcquiresThemAll) {
  const SPBasicSuite basic{&acquireAnswer, nullptr};
  gAcquireAnswer = 9;
  for (int round = 0; round < 2; ++round) {
    for (int call = 0; call < 2; ++call) {
      // Each name and version pair is written once per round. Version 7 and version 8 of the same
      // suite count as different pairs.
      EXPECT_FALSE(acquireAtOneSite(&basic, "AI Toolbox Suite", 7));
      EXPECT_FALSE(acquireAtOneSite(&basic, "AI Art Suite", 21));
      EXPECT_FALSE(acquireAtOneSite(&basic, "AI Toolbox Suite", 8));
    }
    EXPECT_EQ(winstub::debugOutput(),
              "host call failed: SP Basic Suite.AcquireSuite(\"AI Toolbox Suite\", 7) returned 9\n"
              "host call failed: SP Basic Suite.AcquireSuite(\"AI Art Suite\", 21) returned 9\n"
              "host call failed: SP Basic Suite.AcquireSuite(\"AI Toolbox Suite\", 8) returned 9\n");
    winstub::clearDebugOutput();
    qen::aip::resetHostCallReports();
  }
  // Put back to success so that later tests start from it.
  gAcquireAnswer = kHostNoErr;
}

TEST_F(HostCall, SuccessWritesNothing) {
  SPBlocksSuite table{};
  table.FreeBlock = &accept;
  const SPBlocksSuite* blocks = &table;
  EXPECT_TRUE(QEN_HOST_CALL(blocks, FreeBlock, nullptr));
  // QEN_HOST_RESULT checks a result already made, given the suite type and entry name for the
  // report.
  EXPECT_TRUE(QEN_HOST_RESULT(SPBlocksSuite, FreeBlock, blocks->FreeBlock(nullptr)));
  EXPECT_EQ(winstub::debugOutput(), "");
}

// Failures the in-memory host injects reach the debugger output from the framework's own calls.
class InjectedHostFailure : public testsupport::HostSuites {
  FreshReports fresh_;
};

TEST_F(InjectedHostFailure, IsWrittenAsOneLineWhileTheCallAnswersItsNeutralValue) {
  // Entry 1, FreeBlock, answers 9. Two frees write a single line.
  host.failEntry(kHostSuiteName<SPBlocksSuite>, 1, 9);
  void* block = hostsim::allocateHostBlock(host, 4);
  qen::aip::blockFree(block);
  qen::aip::blockFree(block);
  EXPECT_EQ(winstub::debugOutput(), "host call failed: SP Blocks Suite.FreeBlock returned 9\n");
  host.clearFailures();
  // Once the failure is cleared, the block is actually released.
  qen::aip::blockFree(block);

  winstub::clearDebugOutput();
  host.failEntry(kHostSuiteName<AIPreferenceSuite>, 2, hostFourCC("FAIL"));
  int32_t value = 7;
  EXPECT_FALSE(qen::core::HostPreferences().getIntegerPref("prefix", "suffix", value));
  // On failure the caller's value is left as it was.
  EXPECT_EQ(value, 7);
  EXPECT_EQ(winstub::debugOutput(), "host call failed: AI Preference Suite.GetIntegerPreference returned " +
                                        std::to_string(hostFourCC("FAIL")) + " ('FAIL')\n");
}

TEST_F(InjectedHostFailure, AnswersTheFrameworkExpectsWriteNothing) {
  // Preferences nobody set and a suite the host lacks are ordinary answers.
  host.refuseSuite(kHostSuiteName<AIToolboxSuite>, HostSuiteTraits<AIToolboxSuite>::version);
  EXPECT_EQ(qen::aip::hostSuite<AIToolboxSuite>(), nullptr);
  qen::core::HostPreferences preferences;
  int32_t integer = 7;
  double real = 0.5;
  bool flag = true;
  EXPECT_FALSE(preferences.getIntegerPref("prefix", "unset", integer));
  EXPECT_FALSE(preferences.getRealPref("prefix", "unset", real));
  EXPECT_FALSE(preferences.getBoolPref("prefix", "unset", flag));
  // Unset preferences answer false and leave every value untouched.
  EXPECT_EQ(integer, 7);
  EXPECT_EQ(real, 0.5);
  EXPECT_TRUE(flag);
  EXPECT_EQ(winstub::debugOutput(), "");
}

}  // namespace
