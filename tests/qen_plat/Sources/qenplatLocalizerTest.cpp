/*
 * Tests the Localizer, a table of texts keyed by name and locale. get tries the asked locale, then
 * the default locale, and gives an empty text when neither has an entry. add replaces an existing
 * entry, and remove drops one locale while keeping the key's table. The file also checks the
 * mapping from host language codes to locales and the global localizer pointer. With HostFixture,
 * it checks that starting the plug-in fills the global localizer using the language the simulated
 * application reports.
 */
#include "qen_plat/Sources/qenplatLocalizer.h"

#include <gtest/gtest.h>

#include "core/plugin/Constants.h"
#include "hostsim/suites/ApplicationSuites.h"
#include "tests/support/HostFixture.h"

namespace {

using qen::plat::Locale;

constexpr auto kJapanese = static_cast<Locale>(300);
constexpr auto kOther = static_cast<Locale>(110);

class LocalizerTest : public ::testing::Test {
 protected:
  qen::aip::Localizer localizer;
};

TEST_F(LocalizerTest, FallsBackToTheDefaultLocaleThenToEmpty) {
  // A fresh localizer's default locale is 210. With no entries at all, get gives an empty text and
  // find gives null.
  EXPECT_EQ(localizer.defaultLocale(), 210);
  EXPECT_EQ(localizer.get("OKBtnTextKey", kJapanese), "");
  EXPECT_EQ(localizer.find("OKBtnTextKey"), nullptr);

  localizer.add("OKBtnTextKey", kJapanese, "ja");
  EXPECT_EQ(localizer.get("OKBtnTextKey", kJapanese), "ja");
  // kOther has no entry of its own and the default locale has none yet, so the result is empty.
  EXPECT_EQ(localizer.get("OKBtnTextKey", kOther), "");

  localizer.add("OKBtnTextKey", qen::plat::HostDefaultLocale, "OK");
  EXPECT_EQ(localizer.get("OKBtnTextKey", kOther), "OK");

  localizer.setDefaultLocale(kJapanese);
  // Once kJapanese is the default locale, a missing locale falls back to the "ja" entry instead of
  // "OK".
  EXPECT_EQ(localizer.get("OKBtnTextKey", kOther), "ja");
}

TEST_F(LocalizerTest, AddReplacesAndRemoveFallsBack) {
  localizer.add("Key", qen::plat::HostDefaultLocale, "default");
  localizer.add("Key", kJapanese, "first");
  localizer.add("Key", kJapanese, "second");
  EXPECT_EQ(localizer.get("Key", kJapanese), "second");

  localizer.remove("Key", kJapanese);
  EXPECT_EQ(localizer.get("Key", kJapanese), "default");
  localizer.remove("Key", qen::plat::HostDefaultLocale);
  ASSERT_NE(localizer.find("Key"), nullptr);  // the key keeps its (now empty) table
  EXPECT_TRUE(localizer.find("Key")->isEmpty());

  localizer.remove("Never", kJapanese);
  EXPECT_EQ(localizer.find("Never"), nullptr);
}

TEST_F(LocalizerTest, StoredEmptyTextIsFound) {
  localizer.add("Key", qen::plat::HostDefaultLocale, "default");
  localizer.add("Key", kJapanese, "");
  // An entry holding an empty text counts as found, so get does not fall back to "default".
  EXPECT_EQ(localizer.get("Key", kJapanese), "");
}

TEST(HostLanguage, MapsCodesToLocales) {
  const std::pair<int32_t, int32_t> cases[] = {{4, 190},  {8, 300},  {9, 470}, {10, 480}, {12, 100}, {21, 130},
                                               {34, 110}, {41, 260}, {0, 210}, {3, 210},  {42, 210}, {-1, 210}};
  // Codes absent from the table, including 0, 3, 42 and -1, all map to 210, the default locale of
  // a fresh Localizer.
  for (const auto& c : cases) EXPECT_EQ(qen::aip::Localizer::localeForHostLanguage(c.first), c.second) << c.first;
}

TEST(GlobalLocalizer, IsWhatThePluginRecorded) {
  // Stays null until something records a localizer.
  EXPECT_EQ(qen::aip::globalLocalizer(), nullptr);
  qen::aip::Localizer localizer;
  qen::aip::setGlobalLocalizer(&localizer);
  EXPECT_EQ(qen::aip::globalLocalizer(), &localizer);
  // Reset so that later tests again see no global localizer.
  qen::aip::setGlobalLocalizer(nullptr);
}

}  // namespace

class HostLanguageLookup : public testsupport::HostFixture {};

// The simulated application reports "ja_JP", which maps to code 8 and so to locale 300. The OK
// label must match the kAlertButtonLabels entry for that locale.
TEST_F(HostLanguageLookup, UsesTheLanguageTheApplicationReports) {
  auto& locale = host->state<hostsim::LocaleState>();
  locale.languageText = "ja_JP";
  locale.codes["ja_JP"] = 8;
  ASSERT_TRUE(startPlugin());
  const qen::AlertButtonLabels* japanese = nullptr;
  for (const auto& labels : qen::kAlertButtonLabels)
    if (labels.locale == 300) japanese = &labels;
  ASSERT_NE(japanese, nullptr);
  EXPECT_EQ(qen::aip::globalLocalizer()->get(qen::kOKButtonKey), japanese->ok);
  // Changing the code after start changes the result, so the language is read again on this get
  // and not only at start. Code 0 maps to 210, which yields the HostDefaultLocale text.
  locale.codes["ja_JP"] = 0;
  EXPECT_EQ(qen::aip::globalLocalizer()->get(qen::kOKButtonKey),
            qen::aip::globalLocalizer()->get(qen::kOKButtonKey, qen::plat::HostDefaultLocale));
}
