#include "core/plugin/Constants.h"

#include <memory>
#include <new>

#include "core/plugin/WinMfcApp.h"
#include "platform/win/WinWindow.h"
#include "qen_plat/Sources/qenplatLocalizer.h"

// --- Load-time objects, in this order --------------------------------------------------------

__qenpluginWinMfcApp* qenpluginWinMfcApp = nullptr;

namespace {

// The application object is made and initialised at load, as the library's attach does, and
// deleted at unload so that unloading the library leaves nothing behind.
struct LoadTimeApp {
  LoadTimeApp() : app(new (std::nothrow) __qenpluginWinMfcApp()) {
    qenpluginWinMfcApp = app.get();
    if (app) app->InitInstance();
  }
  ~LoadTimeApp() { qenpluginWinMfcApp = nullptr; }
  std::unique_ptr<__qenpluginWinMfcApp> app;
};
LoadTimeApp gLoadTimeApp;

}  // namespace

const UINT QenPluginComboSelEndOK = RegisterWindowMessageW(u"QenPluginComboSelEndOK");

namespace qen {

namespace {

constexpr AlertButtonLabels english(int32_t locale) {
  return {locale, "Yes", "No", "OK", "Cancel", "Don't show again"};
}

}  // namespace

// Every locale code from 100 to 480 but 170, 200 and 260, which take the localizer's fallback.
const AlertButtonLabels kAlertButtonLabels[kAlertButtonLocaleCount] = {
    english(100),
    english(110),
    english(120),
    english(130),
    english(140),
    english(150),
    english(160),
    english(180),
    english(190),
    english(210),
    english(220),
    english(230),
    english(240),
    english(250),
    english(270),
    english(280),
    english(290),
    {300, "はい", "なし", "OK", "キャンセル", "次から非表示"},
    english(310),
    english(320),
    english(330),
    english(340),
    english(350),
    english(360),
    english(370),
    english(380),
    english(390),
    english(400),
    english(410),
    english(420),
    english(430),
    english(440),
    english(450),
    english(460),
    {470, "是", "否", "确定", "取消", "不再显示"},
    {480, "是", "否", "OK", "取消", "Don't show again"},
};

void addAlertButtonLabels(plat::Localizer& localizer) {
  static const struct {
    const char* key;
    const char* AlertButtonLabels::*text;
  } kKeys[] = {
      {kYesButtonKey, &AlertButtonLabels::yes},
      {kNoButtonKey, &AlertButtonLabels::no},
      {kOKButtonKey, &AlertButtonLabels::ok},
      {kCancelButtonKey, &AlertButtonLabels::cancel},
      {kDontShowAgainButtonKey, &AlertButtonLabels::dontShowAgain},
  };
  for (const auto& key : kKeys)
    for (const AlertButtonLabels& labels : kAlertButtonLabels)
      localizer.add(key.key, static_cast<plat::Locale>(labels.locale), labels.*key.text);
}

}  // namespace qen
