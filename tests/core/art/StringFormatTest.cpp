#include "core/art/aipStringFormat.h"

#include <gtest/gtest.h>

#include "hostsim/suites/ApplicationSuites.h"
#include "hostsim/suites/BlocksSuite.h"
#include "platform/host/SuiteList.h"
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
  EXPECT_EQ(qen::aip::stringFormatQuery(), 8);
  EXPECT_EQ(blocksOut(), 0u);
}

TEST_F(StringFormatTest, ACodeTheHostDoesNotWriteIsZero) {
  locale().languageText = "xx";
  EXPECT_EQ(qen::aip::stringFormatQuery(), 0);
  host.failEntry(kHostSuiteName<AIStringFormatUtilsSuite>, 0, hostFourCC("FAIL"));
  locale().codes[""] = 3;  // no text reaches the code query as the empty text
  EXPECT_EQ(qen::aip::stringFormatQuery(), 3);
  EXPECT_EQ(blocksOut(), 0u);
}

}  // namespace
