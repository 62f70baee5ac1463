#include "core/art/aipStringFormat.h"

#include <gtest/gtest.h>

#include "core/host/HostCall.h"
#include "hostsim/suites/ApplicationSuites.h"
#include "hostsim/suites/BlocksSuite.h"
#include "platform/host/SuiteList.h"
#include "platform/win/WinDebug.h"
#include "tests/core/host/ApplicationFixture.h"

namespace {

class StringFormatTest : public testsupport::ApplicationFixture {
 protected:
  hostsim::LocaleState& locale() { return host.state<hostsim::LocaleState>(); }
  size_t blocksOut() { return host.state<hostsim::BlockState>().liveCount(); }
};

TEST_F(StringFormatTest, TheLocaleTextWithoutItsTerminatorGivesTheCode) {
  locale().languageText = "de";
  locale().codes["de"] = 8;
  EXPECT_EQ(qen::aip::hostLanguageCode(), 8);
  EXPECT_EQ(blocksOut(), 0u);
}

TEST_F(StringFormatTest, TheHostsOwnLanguageHasACode) {
  winstub::clearDebugOutput();
  EXPECT_EQ(qen::aip::hostLocaleText(2), "en_US");
  EXPECT_EQ(qen::aip::hostLanguageCode(), 1);
  EXPECT_EQ(winstub::debugOutput(), "");
}

// The host's answers are not looked at: a code it does not write is 0, and nothing is written about it.
TEST_F(StringFormatTest, ACodeTheHostDoesNotWriteIsZero) {
  qen::aip::resetHostCallReports();  // a failure reported earlier in this run would be written again
  winstub::clearDebugOutput();
  locale().languageText = "xx";  // a text without a code
  EXPECT_EQ(qen::aip::hostLanguageCode(), 0);
  locale().codes["xx"] = 5;
  host.failEntry(kHostSuiteName<AIStringFormatUtilsSuite>, 1, hostFourCC("FAIL"));
  EXPECT_EQ(qen::aip::hostLanguageCode(), 0);
  host.clearFailures();
  host.failEntry(kHostSuiteName<AIStringFormatUtilsSuite>, 0, hostFourCC("FAIL"));
  locale().codes[""] = 3;  // no text reaches the code query as the empty text
  EXPECT_EQ(qen::aip::hostLanguageCode(), 3);
  EXPECT_EQ(blocksOut(), 0u);
  EXPECT_EQ(winstub::debugOutput(), "");
}

TEST_F(StringFormatTest, TheLocaleTextOfASelectorWithoutTextIsEmpty) {
  locale().languageText = "fr";
  EXPECT_EQ(qen::aip::hostLocaleText(2), "fr");
  EXPECT_EQ(qen::aip::hostLocaleText(5), "");
  host.failEntry(kHostSuiteName<AIStringFormatUtilsSuite>, 0, hostFourCC("FAIL"));
  EXPECT_EQ(qen::aip::hostLocaleText(2), "");
  EXPECT_EQ(blocksOut(), 0u);
}

}  // namespace
