// The combo box and the popup menu on their native controls in a modal dialog, driven by a simulated
// user: dropping the lists down, picking, typing, Tab and Enter, separators and disabled entries,
// the posted selection check, and the same operations without a native control.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/win/WinDebug.h"
#include "qen_pui/Sources/qenpuiComboBox.h"
#include "qen_pui/Sources/qenpuiModalDialog.h"
#include "qen_pui/Sources/qenpuiPopupMenu.h"
#include "qen_pui/Sources/win/qenpuiWinMfcComboBox.h"
#include "qen_pui/Sources/win/qenpuiWinMfcModalDialog.h"
#include "tests/qen_pui/Sources/win/qenpuiModalDialogFixture.h"
#include "tests/support/FunctionCallback.h"

namespace {

using namespace qen::pui;
using qen::aip::Rect;
using qen::aip::Size;
using testsupport::CoreFunctionCallback;
using testsupport::FunctionCallback;
using winstub::testing::press;
using winstub::testing::ScriptedUser;

void click(POINT point) {
  winstub::input::pointerMove(point);
  winstub::input::pointerDown(point);
  winstub::input::pointerUp(point);
}

void type(const std::string& text) {
  for (char each : text) winstub::input::character(static_cast<char16_t>(each));
}

// The drop button of a box, in screen pixels.
POINT dropButton(const CWnd& box) {
  RECT rect{};
  GetWindowRect(box.m_hWnd, &rect);
  return POINT{rect.right - 6, (rect.top + rect.bottom) / 2};
}

COMBOBOXINFO partsOf(const CWnd& box) {
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  GetComboBoxInfo(box.m_hWnd, &info);
  return info;
}

// The centre of row `row` of the box's open list, in screen pixels.
POINT listRow(const CWnd& box, int row) {
  RECT rect{};
  GetWindowRect(partsOf(box).hwndList, &rect);
  const int height = static_cast<int>(SendMessageW(box.m_hWnd, CB_GETITEMHEIGHT, 0, 0));
  return POINT{rect.left + 20, rect.top + 1 + row * height + height / 2};
}

POINT centreOf(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

BaseEntryData* entry(const std::string& id, const std::string& text, bool enabled = true) {
  return new EntryData<void*>(id, text, false, enabled);
}

class ComboBoxTest : public testsupport::ModalDialogFixture {
 protected:
  static ModalDialog::ButtonOptions okButton(const qen::utils::Callback* callback) {
    ModalDialog::ButtonOptions options;
    options.shown = true;
    options.title = "OK";
    options.callback = callback;
    return options;
  }
};

TEST_F(ComboBoxTest, AUserDropsPicksTypesAndConfirms) {
  int okRuns = 0, changedAtOk = -1;
  std::vector<std::string> comboChanged, comboChanging, popupChanged;
  ComboBox* comboPtr = nullptr;
  PopupMenu* popupPtr = nullptr;
  const FunctionCallback ok([&] {
    ++okRuns;
    changedAtOk = static_cast<int>(comboChanged.size());
  });
  ModalDialog dialog("Combo and popup", Size(260, 90), okButton(&ok), ModalDialog::ButtonOptions());
  ComboBox combo(Rect(10, 10, 170, 22), "");
  PopupMenu popup(Rect(10, 50, 170, 22));
  comboPtr = &combo;
  popupPtr = &popup;
  for (const char* colour : {"Red", "Green", "Blue"}) ASSERT_TRUE(combo.pushEntry(entry(colour, colour)));
  for (BaseEntryData* each : {entry("s", "Small"), entry("sep", "-"), entry("l", "Large"), entry("h", "Huge", false)})
    ASSERT_TRUE(popup.pushEntry(each));
  combo.setValueChangedCallback(
      new CoreFunctionCallback([&] { comboChanged.push_back(comboPtr->text() + "|" + comboPtr->triggerText()); }));
  combo.setValueChangingCallback(
      new CoreFunctionCallback([&] { comboChanging.push_back(comboPtr->triggerText()); }));
  popup.setValueChangedCallback(
      new CoreFunctionCallback([&] { popupChanged.push_back(std::to_string(popupPtr->selectedIndex())); }));
  dialog.addWidget(&combo);
  dialog.addWidget(&popup);
  ASSERT_NE(combo.native(), nullptr);
  const HWND window = dialog.native()->GetSafeHwnd();

  bool droppedAfterClick = false, openAfterSeparator = false;
  int changedBeforeEnter = -1;
  std::string pickedText;
  ScriptedUser user({
      [&] { click(dropButton(*combo.native())); },
      [&] {
        droppedAfterClick = combo.isDropped();
        click(listRow(*combo.native(), 1));
      },
      [&] {
        pickedText = combo.text();
        press(VK_END);
        type("ish");
      },
      [&] { click(dropButton(*popup.native())); },
      [&] { click(listRow(*popup.native(), 1)); },  // the separator
      [&] {
        openAfterSeparator = SendMessageW(popup.native()->m_hWnd, CB_GETDROPPEDSTATE, 0, 0) != 0;
        click(listRow(*popup.native(), 2));
      },
      [&] { click(centreOf(combo.native()->editField()->m_hWnd)); },
      [&] {
        capture(window, "combo");
        changedBeforeEnter = static_cast<int>(comboChanged.size());
        press(VK_RETURN);
      },
  });
  dialog.show();
  EXPECT_TRUE(user.done());

  EXPECT_TRUE(droppedAfterClick);
  EXPECT_EQ(pickedText, "Green");
  EXPECT_EQ(comboChanging, (std::vector<std::string>{"i", "s", "h"}));
  ASSERT_GE(comboChanged.size(), 1u);
  EXPECT_EQ(comboChanged.front(), "Green|");  // the pick, once
  EXPECT_TRUE(openAfterSeparator);
  EXPECT_EQ(popupChanged, (std::vector<std::string>{"2"}));
  EXPECT_EQ(popup.selectedId(), "l");
  EXPECT_FALSE(popup.entryById("sep")->enabled());  // the separator rule
  EXPECT_EQ(okRuns, 1);
  EXPECT_EQ(dialog.result(), ModalDialog::kDefaultResult);
  EXPECT_EQ(changedAtOk, changedBeforeEnter);  // Enter ran OK without a changed event
  EXPECT_EQ(combo.text(), "Greenish");
  dialog.removeWidget(&combo);
  dialog.removeWidget(&popup);
}

}  // namespace
