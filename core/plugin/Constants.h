// The framework's shared constants and the registered window message, all in place before the
// host's first call.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win/WinTypes.h"

namespace qen {

namespace plat {
class Localizer;
}

// First parts of the registration names of the framework's own notifier subscriptions.
constexpr char kAppStartedNotifierName[] = "QENAppStartedNotifier";
constexpr char kAppShutdownNotifierName[] = "QENAppShutdownNotifier";
constexpr char kDocChangedNotifierName[] = "QENDocChangedNotifier";
constexpr char kCurrentLayerNotifierName[] = "QENCurrentLayerNotifier";
constexpr char kUIThemeChangedNotifierName[] = "QENUIThemeChangedNotifier";

// Localizer keys of the standard alert buttons.
constexpr char kYesButtonKey[] = "YesBtnTextKey";
constexpr char kNoButtonKey[] = "NoBtnTextKey";
constexpr char kOKButtonKey[] = "OKBtnTextKey";
constexpr char kCancelButtonKey[] = "CancelBtnTextKey";
constexpr char kDontShowAgainButtonKey[] = "DontShowAgainBtnTextKey";

// The alert button texts of one locale code.
struct AlertButtonLabels {
  int32_t locale;
  const char* yes;
  const char* no;
  const char* ok;
  const char* cancel;
  const char* dontShowAgain;
};
constexpr int kAlertButtonLocaleCount = 36;
extern const AlertButtonLabels kAlertButtonLabels[kAlertButtonLocaleCount];
// Adds every label to the localizer, key by key in the order above, each for every locale.
void addAlertButtonLabels(plat::Localizer& localizer);

// Separator of the paths built under the application-data folder.
constexpr char kPathSeparator[] = "\\";
// Line break of the text-file reader and of pretty JSON.
constexpr char kLineBreak[] = "\r\n";
// The text of a menu item, flyout or pop-up entry that is a separator.
constexpr char kSeparatorText[] = "-";
inline bool isSeparatorText(const std::string& text) { return text == kSeparatorText; }
// The id of the blank entry a pop-up menu adds.
constexpr char kBlankEntryId[] = "QENBlankEntry";

// Window properties: the widget of a native control; the window of a dialog's content view.
constexpr char kWidgetIdProperty[] = "QEN_PUI_WIDGET_ID";
constexpr char kWindowIdProperty[] = "QEN_PUI_WINDOW_ID";

// Members of the preferences file and of versioned data.
constexpr char kPrefsMember[] = "Prefs";
constexpr char kSaveCountMember[] = "SaveCount";
constexpr char kVersionNumberKey[] = "__vn";
constexpr char kVersionStringKey[] = "__vs";

// Members of stored values, named after their text: a text several kinds share is one constant.
// Style preferences: dash ("__ct", "__lens", "__off"), fill ("__col", "__oprnt"), stroke ("__col",
// "__oprnt", "__w", "__dash", "__cap", "__jn", "__ml") and path style ("__uf", "__f", "__us", "__s",
// "__eo", "__res"); their map variants use beside every key its twin with kMapVariantSuffix.
constexpr char kKeyCt[] = "__ct";
constexpr char kKeyLens[] = "__lens";
constexpr char kKeyOff[] = "__off";
constexpr char kKeyCol[] = "__col";
constexpr char kKeyOprnt[] = "__oprnt";
constexpr char kKeyW[] = "__w";
constexpr char kKeyDash[] = "__dash";
constexpr char kKeyCap[] = "__cap";
constexpr char kKeyJn[] = "__jn";
constexpr char kKeyMl[] = "__ml";
constexpr char kKeyUf[] = "__uf";
constexpr char kKeyF[] = "__f";
constexpr char kKeyUs[] = "__us";
constexpr char kKeyS[] = "__s";
constexpr char kKeyEo[] = "__eo";
constexpr char kKeyRes[] = "__res";
constexpr char kMapVariantSuffix[] = "Kn";
// Persistent values: artboard point ("__abx", "__aby"), artboard rectangle ("__aborigin",
// "__absize"), art colour ("__c1" to "__c4", "__type", "__customFlags", "__customName",
// "__customTint", "__customType"), colour ("__r", "__g", "__b", "__o"), font ("__face", "__size"),
// transform matrix ("__a", "__b", "__c", "__d", "__tx", "__ty"), point ("__x", "__y"), rectangle
// ("__origin", "__size") and size ("__w", "__h").
constexpr char kKeyAbx[] = "__abx";
constexpr char kKeyAby[] = "__aby";
constexpr char kKeyAborigin[] = "__aborigin";
constexpr char kKeyAbsize[] = "__absize";
constexpr char kKeyC1[] = "__c1";
constexpr char kKeyC2[] = "__c2";
constexpr char kKeyC3[] = "__c3";
constexpr char kKeyC4[] = "__c4";
constexpr char kKeyType[] = "__type";
constexpr char kKeyCustomFlags[] = "__customFlags";
constexpr char kKeyCustomName[] = "__customName";
constexpr char kKeyCustomTint[] = "__customTint";
constexpr char kKeyCustomType[] = "__customType";
constexpr char kKeyR[] = "__r";
constexpr char kKeyG[] = "__g";
constexpr char kKeyB[] = "__b";
constexpr char kKeyO[] = "__o";
constexpr char kKeyFace[] = "__face";
constexpr char kKeySize[] = "__size";
constexpr char kKeyA[] = "__a";
constexpr char kKeyC[] = "__c";
constexpr char kKeyD[] = "__d";
constexpr char kKeyTx[] = "__tx";
constexpr char kKeyTy[] = "__ty";
constexpr char kKeyX[] = "__x";
constexpr char kKeyY[] = "__y";
constexpr char kKeyOrigin[] = "__origin";
constexpr char kKeyH[] = "__h";

// What a widget's constructor adds to the frame it is given, by widget class.
struct FrameAdjustment {
  double x, y, width, height;
};
constexpr FrameAdjustment kButtonFrameAdjustment{0, 0, 2, 0};
constexpr FrameAdjustment kLabelFrameAdjustment{1, 0, 0, 0};
constexpr FrameAdjustment kCheckboxFrameAdjustment{0, -3, 0, 0};
constexpr FrameAdjustment kTextFieldFrameAdjustment{0, 0, 2, 2};
constexpr FrameAdjustment kTextViewFrameAdjustment{0, 0, 2, 2};
constexpr FrameAdjustment kBoxFrameAdjustment{0, 0, 1, 1};
constexpr FrameAdjustment kRadioButtonFrameAdjustment{-1, -4, 0, 0};

}  // namespace qen

// The window message a pop-up menu posts when a selection is confirmed; registered at load.
extern const UINT QenPluginComboSelEndOK;
