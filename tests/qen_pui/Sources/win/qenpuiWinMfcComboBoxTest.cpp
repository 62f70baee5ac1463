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
#include "tests/support/SimulatedUser.h"

namespace {

using namespace qen::pui;
using qen::aip::Rect;
using qen::aip::Size;
using testsupport::CoreFunctionCallback;
using testsupport::FunctionCallback;
using winstub::testing::press;
using winstub::testing::ScriptedUser;

// Moves the pointer onto the point before pressing and releasing there, so the press lands on
// whatever window is under that point.
void click(POINT point) {
  winstub::input::pointerMove(point);
  winstub::input::pointerDown(point);
  winstub::input::pointerUp(point);
}

// Sends each byte as its own character, widened to char16_t, so only plain ASCII text arrives as
// written.
void type(const std::string& text) {
  for (char each : text) winstub::input::character(static_cast<char16_t>(each));
}

// The drop button of a box, in screen pixels.
POINT dropButton(const CWnd& box) {
  RECT rect{};
  GetWindowRect(box.m_hWnd, &rect);
  // Aims six pixels in from the right edge and at the vertical middle; a box spanning 10 to 180
  // across and 10 to 32 down gives (174, 21).
  return POINT{rect.right - 6, (rect.top + rect.bottom) / 2};
}

COMBOBOXINFO partsOf(const CWnd& box) {
  // GetComboBoxInfo needs cbSize set first; if the call fails, the zeroed struct leaves hwndList
  // null.
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  GetComboBoxInfo(box.m_hWnd, &info);
  return info;
}

// The centre of row `row` of the box's open list, in screen pixels.
POINT listRow(const CWnd& box, int row) {
  RECT rect{};
  GetWindowRect(partsOf(box).hwndList, &rect);
  // Row height is read from the box itself, so the row positions follow whatever height the
  // control was given.
  const int height = static_cast<int>(SendMessageW(box.m_hWnd, CB_GETITEMHEIGHT, 0, 0));
  // Twenty pixels in from the list's left, then one pixel for the top border, then whole rows,
  // then half a row; a list top of 100 with height 16 puts row 1 at 100 + 1 + 16 + 8 = 125.
  return POINT{rect.left + 20, rect.top + 1 + row * height + height / 2};
}

POINT centreOf(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

BaseEntryData* entry(const std::string& id, const std::string& text, bool enabled = true) {
  // Returns a heap record that the tests hand straight to pushEntry and never delete themselves.
  return new EntryData<void*>(id, text, false, enabled);
}

class ComboBoxTest : public testsupport::ModalDialogFixture {
 protected:
  // The callback may be null; several tests pass nullptr for an OK button that only closes the
  // dialog.
  static ModalDialog::ButtonOptions okButton(const qen::utils::Callback* callback) {
    ModalDialog::ButtonOptions options;
    options.shown = true;
    options.title = "OK";
    options.callback = callback;
    return options;
  }
};

TEST_F(ComboBoxTest, AUserDropsPicksTypesAndConfirms) {
  // changedAtOk starts at -1, so a run where OK never fires cannot match the count recorded before
  // Enter.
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
  // Each colour is both id and text, so rows 0 to 2 are Red, Green and Blue.
  for (const char* colour : {"Red", "Green", "Blue"}) ASSERT_TRUE(combo.pushEntry(entry(colour, colour)));
  // The popup holds a "-" entry at row 1 and a disabled "Huge" at row 3, so both refusal paths can
  // be reached by clicking.
  for (BaseEntryData* each : {entry("s", "Small"), entry("sep", "-"), entry("l", "Large"), entry("h", "Huge", false)})
    ASSERT_TRUE(popup.pushEntry(each));
  combo.setValueChangedCallback(
      new CoreFunctionCallback([&] { comboChanged.push_back(comboPtr->text() + "|" + comboPtr->triggerText()); }));
  combo.setValueChangingCallback(new CoreFunctionCallback([&] { comboChanging.push_back(comboPtr->triggerText()); }));
  popup.setValueChangedCallback(
      new CoreFunctionCallback([&] { popupChanged.push_back(std::to_string(popupPtr->selectedIndex())); }));
  dialog.addWidget(&combo);
  dialog.addWidget(&popup);
  ASSERT_NE(combo.native(), nullptr);
  // Kept for the screenshot taken while the dialog is still up.
  const HWND window = dialog.native()->GetSafeHwnd();

  bool droppedAfterClick = false, openAfterSeparator = false;
  int changedBeforeEnter = -1;
  std::string pickedText;
  // The steps run in order while the modal dialog is open; state that is only visible then is
  // copied into locals and asserted after show returns.
  ScriptedUser user({
      [&] { click(dropButton(*combo.native())); },
      [&] {
        // Read in the step after the click, once the list has had a chance to open.
        droppedAfterClick = combo.isDropped();
        // Row 1 of the colour list is "Green".
        click(listRow(*combo.native(), 1));
      },
      [&] {
        pickedText = combo.text();
        // End puts the caret after "Green", so typing "ish" appends and yields "Greenish"; each
        // typed character fires a changing event whose trigger text is that character.
        press(VK_END);
        type("ish");
      },
      [&] { click(dropButton(*popup.native())); },
      [&] {
        capture(partsOf(*popup.native()).hwndList, "combo-list");
        // Clicking the separator must neither pick it nor close the list; the next step checks
        // that the list is still open.
        click(listRow(*popup.native(), 1));  // the separator
      },
      [&] {
        openAfterSeparator = SendMessageW(popup.native()->m_hWnd, CB_GETDROPPEDSTATE, 0, 0) != 0;
        // Row 2 is "Large" with id "l", which is the single change reported as index 2.
        click(listRow(*popup.native(), 2));
      },
      [&] { click(centreOf(combo.native()->editField()->m_hWnd)); },
      [&] {
        capture(window, "combo-native");
        changedBeforeEnter = static_cast<int>(comboChanged.size());
        press(VK_RETURN);
      },
  });
  dialog.show();
  EXPECT_TRUE(user.done());

  EXPECT_TRUE(droppedAfterClick);
  EXPECT_EQ(pickedText, "Green");
  // One changing event per typed character; the End key adds none.
  EXPECT_EQ(comboChanging, (std::vector<std::string>{"i", "s", "h"}));
  ASSERT_GE(comboChanged.size(), 1u);
  // The trigger text is empty when the pick is reported, which marks it as a pick rather than a
  // key.
  EXPECT_EQ(comboChanged.front(), "Green|");  // the pick, once
  EXPECT_TRUE(openAfterSeparator);
  EXPECT_EQ(popupChanged, (std::vector<std::string>{"2"}));
  EXPECT_EQ(popup.selectedId(), "l");
  EXPECT_FALSE(popup.entryById("sep")->enabled());  // the separator rule
  EXPECT_EQ(okRuns, 1);
  // Enter ended the dialog through the default button.
  EXPECT_EQ(dialog.result(), ModalDialog::kDefaultResult);
  EXPECT_EQ(changedAtOk, changedBeforeEnter);  // Enter ran OK without a changed event
  EXPECT_EQ(combo.text(), "Greenish");
  dialog.removeWidget(&combo);
  dialog.removeWidget(&popup);
}

TEST_F(ComboBoxTest, TabReportsItselfBeforeTheFocusMoves) {
  ModalDialog dialog("Tab", Size(260, 60), okButton(nullptr), ModalDialog::ButtonOptions());
  ComboBox combo(Rect(10, 10, 170, 22), "typed");
  ComboBox next(Rect(10, 40, 170, 22), "next");
  std::vector<std::string> triggers;
  bool focusedWhileChanging = false;
  // Captures both the trigger and the focus state inside the event, because both change once the
  // event has run.
  combo.setValueChangingCallback(new CoreFunctionCallback([&] {
    triggers.push_back(combo.triggerText());
    focusedWhileChanging = combo.hasFocus();
  }));
  dialog.addWidget(&combo);
  dialog.addWidget(&next);
  bool focusedAfterTab = true, nextFocused = false;
  ScriptedUser user({[&] { click(centreOf(combo.native()->editField()->m_hWnd)); }, [&] { press(VK_TAB); },
                     [&] {
                       focusedAfterTab = combo.hasFocus();
                       nextFocused = next.hasFocus();
                       // Escape closes the dialog, which gives the cancel result checked below.
                       press(VK_ESCAPE);
                     }});
  dialog.show();
  // Tab is reported as the trigger "\t" while the combo still has focus; only afterwards does
  // focus move on to the next box.
  EXPECT_EQ(triggers, (std::vector<std::string>{"\t"}));
  EXPECT_TRUE(focusedWhileChanging);
  EXPECT_FALSE(focusedAfterTab);
  EXPECT_TRUE(nextFocused);
  EXPECT_EQ(combo.triggerText(), "");  // cleared after the event
  EXPECT_EQ(dialog.result(), ModalDialog::kCancelResult);
  dialog.removeWidget(&combo);
  dialog.removeWidget(&next);
}

TEST_F(ComboBoxTest, ADisabledEntryReachedByKeyIsPutBackAfterThePostedCheck) {
  ModalDialog dialog("Keys", Size(260, 60), okButton(nullptr), ModalDialog::ButtonOptions());
  PopupMenu popup(Rect(10, 10, 170, 22));
  for (BaseEntryData* each : {entry("s", "Small"), entry("l", "Large"), entry("h", "Huge", false)})
    ASSERT_TRUE(popup.pushEntry(each));
  // The popup starts on index 1, "Large", which the posted check later restores.
  ASSERT_TRUE(popup.selectId("l"));
  std::vector<int32_t> changes;
  popup.setValueChangedCallback(new CoreFunctionCallback([&] { changes.push_back(popup.selectedIndex()); }));
  dialog.addWidget(&popup);
  ScriptedUser user({[&] { click(dropButton(*popup.native())); }, [&] { press(VK_ESCAPE); },  // closes the list only
                     [&] { type("h"); },  // "Huge" is refused by the character check
                     [&] {
                       EXPECT_EQ(popup.selectedIndex(), 1);
                       press(VK_DOWN);  // reaches "Huge"; the posted check puts "Large" back
                     },
                     [&] { press(VK_ESCAPE); }});
  dialog.show();
  // Down fires a change for index 2; the posted check then restores index 1 and fires a second
  // change, giving {2, 1}.
  EXPECT_EQ(changes, (std::vector<int32_t>{2, 1}));
  EXPECT_EQ(popup.selectedIndex(), 1);
  EXPECT_EQ(popup.text(), "Large");
  dialog.removeWidget(&popup);
}

TEST_F(ComboBoxTest, TheNativeListFollowsTheEntriesAndKeepsItsSelection) {
  ModalDialog dialog("Lists", Size(260, 90));
  PopupMenu popup(Rect(10, 10, 170, 22));
  ComboBox combo(Rect(10, 50, 170, 22), "kept");
  for (BaseEntryData* each : {entry("x", "xyz"), entry("a", "ABC"), entry("b", "abd")})
    ASSERT_TRUE(popup.pushEntry(each));
  ASSERT_TRUE(popup.selectIndex(2));  // before the native control: applied on attach
  dialog.addWidget(&popup);
  dialog.addWidget(&combo);
  auto& menu = *popup.native();
  EXPECT_EQ(menu.GetCurSel(), 2);
  EXPECT_EQ(combo.text(), "kept");  // text set before the native control is shown

  // "ab" selects the first entry in list order whose text starts with it, ignoring case: "xyz"
  // does not match, so "ABC" at index 1 wins over "abd".
  popup.setText("ab");  // the list's own prefix search, any case
  EXPECT_EQ(popup.selectedIndex(), 1);
  popup.setText("");
  EXPECT_EQ(menu.GetCurSel(), 1);  // unchanged natively

  // Pushing an entry rebuilds the native list; the count becomes 4 and the earlier selection is
  // set again.
  ASSERT_TRUE(popup.pushEntry(entry("sep", "-")));
  EXPECT_EQ(menu.GetCount(), 4);
  EXPECT_EQ(menu.GetCurSel(), 1);  // the rebuild selects again
  CStringW line;
  menu.GetLBText(3, line);
  // The "-" entry is shown natively as kSeparatorLine.
  EXPECT_EQ(qen::utils::utf16ToUtf8(std::u16string(line.GetString())), kSeparatorLine);
  EXPECT_FALSE(popup.entryById("sep")->enabled());
  popup.appearanceChanged();
  EXPECT_EQ(menu.GetCurSel(), 1);

  EXPECT_TRUE(popup.selectBlank());
  // A second selectBlank adds no second row: the count goes from 4 to 5 once.
  EXPECT_TRUE(popup.selectBlank());
  EXPECT_EQ(menu.GetCount(), 5);  // one blank entry
  EXPECT_EQ(popup.selectedId(), qen::kBlankEntryId);
  EXPECT_TRUE(popup.removeBlank());
  EXPECT_EQ(menu.GetCount(), 4);
  // Removing the blank entry leaves index 0 selected.
  EXPECT_EQ(popup.selectedIndex(), 0);
  EXPECT_FALSE(popup.selectText("missing"));

  ASSERT_TRUE(combo.pushEntry(entry("r", "Red")));
  combo.setText("Red");
  EXPECT_EQ(combo.selectedIndex(), 0);
  // A combo accepts text that matches no entry; the list then has no selection (-1) while the text
  // is still shown.
  combo.setText("Crimson");  // no entry: no list selection, the text shown
  EXPECT_EQ(combo.selectedIndex(), -1);
  EXPECT_EQ(combo.text(), "Crimson");
  EXPECT_TRUE(combo.selectText("Scarlet"));
  EXPECT_EQ(combo.text(), "Scarlet");
  dialog.removeWidget(&popup);
  dialog.removeWidget(&combo);
}

// Every call here runs on a popup and a combo that were never added to a dialog, so no native
// control exists.
TEST_F(ComboBoxTest, WithoutANativeControlEveryEntryAndSelectionOperationWorks) {
  PopupMenu flyoutList(Rect(0, 0, 100, 20));
  for (BaseEntryData* each : {entry("a", "Alpha"), entry("sep", "-"), entry("b", "Beta")})
    ASSERT_TRUE(flyoutList.pushEntry(each));
  EXPECT_TRUE(flyoutList.selectText("Beta"));
  EXPECT_TRUE(flyoutList.selectId("b"));
  // "b" is at index 2 because the separator occupies index 1.
  EXPECT_EQ(flyoutList.selectedIndex(), 2);
  EXPECT_TRUE(flyoutList.selectBlank());
  EXPECT_TRUE(flyoutList.selectBlank());
  // Three entries plus one blank entry, however many times selectBlank was called.
  EXPECT_EQ(flyoutList.entries()->size(), 4u);
  EXPECT_TRUE(flyoutList.moveEntry("b", ""));
  // The popped record is owned by the test from here on, through unique_ptr.
  std::unique_ptr<BaseEntryData> popped(flyoutList.popEntry());
  ASSERT_NE(popped, nullptr);
  EXPECT_EQ(popped->id(), qen::kBlankEntryId);
  EXPECT_TRUE(flyoutList.selectId("a"));

  std::unique_ptr<PopupMenu> copy(flyoutList.duplicate());
  EXPECT_EQ(copy->entries()->size(), 3u);
  // The copy compares equal in count and selection but has its own entry records, not pointers
  // into the original.
  EXPECT_NE(copy->entryById("a"), flyoutList.entryById("a"));  // its own records
  EXPECT_EQ(copy->selectedIndex(), flyoutList.selectedIndex());

  ComboBox combo(Rect(0, 0, 100, 20), "");
  combo.setText("early");
  EXPECT_EQ(combo.text(), "early");
  EXPECT_FALSE(combo.isDropped());
  int32_t start = 0, length = 0;
  // With no native control there is no text selection to report, so selection returns false.
  EXPECT_FALSE(combo.selection(start, length));
}

TEST_F(ComboBoxTest, RowsAreHigherInDialogsAndFollowTheScale) {
  struct Case {
    int dpi;
    int32_t windowKind;
    LRESULT height;
  };
  // At 96 dpi a dialog row is 16 pixels, and at 144 dpi it is 24, that is 16 × 1.5; a plain window
  // at 144 dpi gets 23, and a popup panel at 96 dpi gets 14.
  const Case cases[] = {{96, kModalDialogWindow, 16},
                        {144, kModalDialogWindow, 24},
                        {144, kPlainWindow, 23},
                        {96, kPopupPanelWindow, 14}};
  for (const Case& each : cases) {
    SCOPED_TRACE(std::to_string(each.dpi) + " " + std::to_string(each.windowKind));
    // The DPI is set before the dialog and its controls are created, so the controls are created
    // at that scale.
    winstub::setScreenDpi(each.dpi);
    ModalDialog dialog("Rows", Size(200, 60));
    dialog.window()->setKind(each.windowKind);
    ComboBox combo(Rect(10, 10, 150, 22), "");
    PopupMenu popup(Rect(10, 40, 150, 22));
    dialog.addWidget(&combo);
    dialog.addWidget(&popup);
    EXPECT_EQ(SendMessageW(combo.native()->m_hWnd, CB_GETITEMHEIGHT, 0, 0), each.height);
    EXPECT_EQ(SendMessageW(popup.native()->m_hWnd, CB_GETITEMHEIGHT, 0, 0), each.height);
    dialog.removeWidget(&combo);
    dialog.removeWidget(&popup);
  }
  // The loop leaves the last case's DPI in force, so 96 is set back for the tests that follow.
  winstub::setScreenDpi(96);
}

TEST_F(ComboBoxTest, TheCommandLineUserPicksAndTypesInAComboBox) {
  ModalDialog dialog("Pick", Size(200, 60), okButton(nullptr), ModalDialog::ButtonOptions());
  ComboBox combo(Rect(10, 10, 170, 22), "");
  for (const char* colour : {"Red", "Green", "Blue"}) ASSERT_TRUE(combo.pushEntry(entry(colour, colour)));
  std::vector<std::string> changed;
  combo.setValueChangedCallback(new CoreFunctionCallback([&] { changed.push_back(combo.text()); }));
  dialog.addWidget(&combo);
  // The drop button at the box's right end; the third row of the list below the box (16 units each).
  testsupport::SimulatedUser user(
      {"--click-at", "174,21", "--click-at", "40,73", "--press", "End", "--type", "!", "--press", "Enter"});
  // With the box spanning 10 to 180 across and 10 to 32 down, the first click is at 180 − 6 = 174
  // and (10 + 32) / 2 = 21, matching dropButton; the second is at 32 + 1 + 2 × 16 + 8 = 73, the
  // third row as listRow computes it.
  dialog.show();
  EXPECT_EQ(user.errors(), "");
  // The first change is the pick, "Blue"; then End and "!" give "Blue!", and Enter closes the
  // dialog with the default result.
  EXPECT_EQ(changed.front(), "Blue");
  EXPECT_EQ(combo.text(), "Blue!");
  EXPECT_EQ(dialog.result(), ModalDialog::kDefaultResult);
  EXPECT_NE(user.log().find("window \"Pick\" shown"), std::string::npos) << user.log();
  dialog.removeWidget(&combo);
}

}  // namespace
