/*
 * Checks objects and constants set up as the plugin loads: the alert button labels added to a
 * localizer per locale, the rule that only a lone dash is separator text, the combo-box message
 * registered with Windows, and the MFC application object.
 */
#include "core/plugin/Constants.h"

#include <gtest/gtest.h>

#include <set>

#include "core/plugin/WinMfcApp.h"
#include "platform/win/WinWindow.h"
#include "qen_plat/Sources/qenplatLocalizer.h"

namespace {

using qen::plat::Locale;

class AlertButtonLabels : public ::testing::Test {
 protected:
  // The labels are added at construction, so every case starts with the same localizer.
  AlertButtonLabels() { qen::addAlertButtonLabels(localizer); }
  // Locales are given by number and cast to Locale.
  std::string get(const char* key, int32_t locale) { return localizer.get(key, static_cast<Locale>(locale)); }
  qen::plat::Localizer localizer{qen::plat::HostDefaultLocale};
};

TEST_F(AlertButtonLabels, EachLocaleHasItsOwnTexts) {
  EXPECT_EQ(get(qen::kOKButtonKey, 300), "OK");
  EXPECT_EQ(get(qen::kCancelButtonKey, 300), "キャンセル");
  EXPECT_EQ(get(qen::kNoButtonKey, 300), "なし");
  EXPECT_EQ(get(qen::kDontShowAgainButtonKey, 480), "Don't show again");
  EXPECT_EQ(get(qen::kCancelButtonKey, 480), "取消");
  EXPECT_EQ(get(qen::kOKButtonKey, 470), "确定");
  EXPECT_EQ(get(qen::kYesButtonKey, 110), "Yes");
}

TEST_F(AlertButtonLabels, ThirtySixLocalesPerKeyAndThreeWithoutTheirOwn) {
  for (const char* key : {qen::kYesButtonKey, qen::kNoButtonKey, qen::kOKButtonKey, qen::kCancelButtonKey,
                          qen::kDontShowAgainButtonKey}) {
    SCOPED_TRACE(key);
    const qen::plat::Localizer::LocaleTexts* texts = localizer.find(key);
    ASSERT_NE(texts, nullptr);
    EXPECT_EQ(texts->size(), 36u);
    // These three locales have no text of their own, so each key falls back to the default locale;
    // after setting the default to 470 they get its text.
    for (int32_t missing : {170, 200, 260}) EXPECT_FALSE(texts->contains(static_cast<Locale>(missing)));
  }
  localizer.setDefaultLocale(static_cast<Locale>(470));
  for (int32_t missing : {170, 200, 260}) EXPECT_EQ(get(qen::kOKButtonKey, missing), "确定");
}

TEST(Constants, OnlyASingleDashIsASeparator) {
  EXPECT_TRUE(qen::isSeparatorText("-"));
  // Leading or trailing spaces, a doubled dash, the empty string and a three-byte sequence are all
  // rejected.
  for (const char* text : {" -", "--", "- ", "", "\xE2\x80\x93"}) EXPECT_FALSE(qen::isSeparatorText(text)) << text;
}

TEST(LoadTimeObjects, TheComboMessageIsRegisteredBeforeAnyWindow) {
  // RegisterWindowMessageW returns values from 0xC000 to 0xFFFF, and registering the same name
  // again returns the same value, so equality shows the message was registered under this name.
  EXPECT_GE(QenPluginComboSelEndOK, 0xC000u);
  EXPECT_LE(QenPluginComboSelEndOK, 0xFFFFu);
  EXPECT_EQ(RegisterWindowMessageW(u"QenPluginComboSelEndOK"), QenPluginComboSelEndOK);
}

TEST(LoadTimeObjects, TheApplicationObjectIsTheCurrentApplication) {
  ASSERT_NE(qenpluginWinMfcApp, nullptr);
  EXPECT_EQ(AfxGetApp(), qenpluginWinMfcApp);
  // The application object is current yet has no application name set.
  EXPECT_EQ(qenpluginWinMfcApp->m_pszAppName, nullptr);
}

}  // namespace
