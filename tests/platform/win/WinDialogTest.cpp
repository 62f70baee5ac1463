// Dialogs from templates, the dialog manager's keys, focus and tab order.
#include <gtest/gtest.h>

#include "platform/win/WinDialog.h"
#include "platform/win/WinResource.h"
#include "platform/win/comctl/Button.h"
#include "platform/win/comctl/Edit.h"
#include "platform/win/gdi/GdiObjects.h"
#include "platform/win/gdi/GdiState.h"
#include "qen_pui/Sources/qenpuiEmptyDialog.h"
#include "tests/platform/win/WindowRecorder.h"

namespace {

using winstub::testing::WindowRecorder;

// Each WM_COMMAND wParam the dialog procedure receives, in arrival order; every Dialog clears it
// when made, so a test reads only its own dialog's commands.
std::vector<WPARAM> gCommands;

// Handles only WM_COMMAND and returns TRUE for it, marking it processed; FALSE for every other
// message leaves the dialog manager's default handling.
INT_PTR CALLBACK recordingDialogProc(HWND, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_COMMAND) {
    gCommands.push_back(wParam);
    return TRUE;
  }
  return FALSE;
}

struct Dialog {
  HWND window = nullptr;
  explicit Dialog(const void* bytes, HWND parent = nullptr) {
    gCommands.clear();
    window = CreateDialogIndirectParamW(nullptr, static_cast<LPCDLGTEMPLATEW>(bytes), parent, &recordingDialogProc, 0);
  }
  // The IsWindow check skips a window that is already gone; pumping delivers the messages queued
  // by the teardown before the next dialog, and clearing the activation starts the next one with
  // no active window.
  ~Dialog() {
    if (IsWindow(window)) DestroyWindow(window);
    winstub::pumpMessages();
    SetActiveWindow(nullptr);
  }
};

// The dialog deletes the font it made from its template, not a font WM_SETFONT gave it later.
TEST(DialogTemplate, TheDialogDeletesItsTemplateFontAndLeavesAGivenOneToItsOwner) {
  using winstub::gdi::ObjectKind;
  const auto bytes = qen::pui::makeEmptyDialogTemplate();
  // The font count before the given font is made; once the dialog is gone and the given font
  // deleted it must match again, which shows the dialog deleted its template font.
  const size_t fontsBefore = winstub::gdi::liveObjectsOf(ObjectKind::Font);
  HFONT given = CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Sans");
  ASSERT_NE(given, nullptr);
  {
    Dialog dialog(bytes.data());
    ASSERT_NE(dialog.window, nullptr);
    // A nonzero font before WM_SETFONT shows the template (DS_SETFONT) already gave the dialog its
    // own font, which WM_SETFONT then replaces.
    ASSERT_NE(SendMessageW(dialog.window, WM_GETFONT, 0, 0), 0);
    SendMessageW(dialog.window, WM_SETFONT, reinterpret_cast<WPARAM>(given), FALSE);
  }
  // The given font still exists after the dialog is destroyed, so it stayed the caller's to
  // delete.
  EXPECT_EQ(GetObjectType(given), static_cast<DWORD>(OBJ_FONT));
  DeleteObject(given);
  EXPECT_EQ(winstub::gdi::liveObjectsOf(ObjectKind::Font), fontsBefore);
}

TEST(DialogTemplate, ThePluginsTemplate20MakesTheEmptyCaptionedDialog) {
  std::vector<winstub::resources::ResourceSection> sections;
  ASSERT_TRUE(winstub::resources::readResourceSections(QEN_PLUGIN_FILE, sections));
  std::vector<uint8_t> bytes;
  for (const auto& section : sections) {
    // Type 5 is the dialog resource type; each matching section overwrites bytes, and if none
    // matches bytes stays empty and the comparison below fails.
    if (section.type != 5 || section.id != 20) continue;
    ASSERT_TRUE(winstub::resources::readSectionBytes(QEN_PLUGIN_FILE, section.offset, section.size, bytes));
  }
  const auto expected = qen::pui::makeEmptyDialogTemplate();
  ASSERT_EQ(bytes, std::vector<uint8_t>(expected.begin(), expected.end()));

  Dialog dialog(bytes.data());
  ASSERT_NE(dialog.window, nullptr);
  WCHAR text[32] = {};
  GetWindowTextW(dialog.window, text, 32);
  EXPECT_EQ(std::u16string(text), u"Dialog");
  GetClassNameW(dialog.window, text, 32);
  EXPECT_EQ(std::u16string(text), u"#32770");
  // Exactly these two bits: no WS_VISIBLE, so the dialog is made hidden, as the check after the
  // extended style confirms.
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(dialog.window, GWL_STYLE)), static_cast<DWORD>(WS_CAPTION | DS_SETFONT));
  EXPECT_EQ(GetWindowLongW(dialog.window, GWL_EXSTYLE), WS_EX_CONTROLPARENT);
  EXPECT_FALSE(IsWindowVisible(dialog.window));
  RECT units{0, 0, 100, 100}, client{};
  // The client area must equal the template's 100 by 100 dialog units mapped through the dialog's
  // own font.
  ASSERT_TRUE(MapDialogRect(dialog.window, &units));
  GetClientRect(dialog.window, &client);
  EXPECT_EQ(client.right, units.right);
  EXPECT_EQ(client.bottom, units.bottom);
  EXPECT_GT(client.right, 100);  // dialog units are larger than pixels for a 9-point font
  EXPECT_NE(SendMessageW(dialog.window, WM_GETFONT, 0, 0), 0);
  // With no controls there is no tab stop, so the walk finds nothing.
  EXPECT_EQ(GetNextDlgTabItem(dialog.window, nullptr, FALSE), nullptr);
}

// The template's 100 x 100 dialog units in pixels follow its point size and the screen's resolution,
// whichever dialogs were made before.
TEST(DialogTemplate, BaseUnitsFollowThePointSizeAndTheScreenResolution) {
  const auto clientOf = [](uint16_t points, int dpi) {
    auto bytes = qen::pui::makeEmptyDialogTemplate();
    // Offset of the point size: the 18-byte DLGTEMPLATE header, one 16-bit word each for the menu
    // and class fields, then the title array; the next two lines write the size little-endian.
    const size_t pointsAt = 18 + 2 + 2 + sizeof qen::pui::kEmptyDialogTitle;
    bytes[pointsAt] = static_cast<uint8_t>(points);
    bytes[pointsAt + 1] = static_cast<uint8_t>(points >> 8);
    // The resolution is set only around creation and restored straight after, so the size is fixed
    // when the dialog is made and later dialogs and tests see the previous DPI.
    const int previous = winstub::screenDpi();
    winstub::setScreenDpi(dpi);
    Dialog dialog(bytes.data());
    winstub::setScreenDpi(previous);
    RECT client{};
    GetClientRect(dialog.window, &client);
    return SIZE{client.right, client.bottom};
  };
  // Doubling the point size or the DPI must grow the client area; the doubled DPI is only compared
  // in height.
  const SIZE nine = clientOf(9, 96), eighteen = clientOf(18, 96), nineAtDouble = clientOf(9, 192);
  EXPECT_GT(eighteen.cx, nine.cx);
  EXPECT_GT(eighteen.cy, nine.cy);
  EXPECT_GT(nineAtDouble.cy, nine.cy);
  // A repeat 9-point, 96-dpi dialog after the larger ones must match the first, showing base units
  // are computed per dialog rather than kept from an earlier one.
  const SIZE nineAgain = clientOf(9, 96);
  EXPECT_EQ(nineAgain.cx, nine.cx);
  EXPECT_EQ(nineAgain.cy, nine.cy);
}

TEST(DialogTemplate, TruncatedOrExtendedTemplatesAreRefused) {
  // A version word of 1 followed by 0xFFFF marks an extended template, which is refused even
  // though its eight bytes are too few to hold one; a null template is refused as well.
  const uint8_t extended[] = {1, 0, 0xFF, 0xFF, 0, 0, 0, 0};
  EXPECT_EQ(CreateDialogIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(extended), nullptr, nullptr, 0),
            nullptr);
  EXPECT_EQ(CreateDialogIndirectParamW(nullptr, nullptr, nullptr, nullptr, 0), nullptr);
}

// A dialog with controls made in code: a, b (disabled), c (no tab stop), a control parent holding d
// and a hidden e, then f.
struct TabScene {
  // Declared before the dialog, so members are destroyed in reverse and the dialog and its
  // children are torn down while the recorder still exists.
  WindowRecorder recorder;
  Dialog dialog{qen::pui::makeEmptyDialogTemplate().data()};
  HWND a, b, c, panel, d, e, f;
  TabScene() {
    // Child ids 10 to 16 in order of creation; the rects only keep the controls apart.
    a = recorder.make({0, 0, 10, 10}, WS_VISIBLE | WS_TABSTOP, dialog.window, 10);
    b = recorder.make({0, 20, 10, 30}, WS_VISIBLE | WS_TABSTOP | WS_DISABLED, dialog.window, 11);
    c = recorder.make({0, 40, 10, 50}, WS_VISIBLE, dialog.window, 12);
    panel = recorder.make({20, 0, 80, 80}, WS_VISIBLE, dialog.window, 13, WS_EX_CONTROLPARENT);
    d = recorder.make({0, 0, 10, 10}, WS_VISIBLE | WS_TABSTOP, panel, 14);
    e = recorder.make({0, 20, 10, 30}, WS_TABSTOP, panel, 15);
    f = recorder.make({0, 60, 10, 70}, WS_VISIBLE | WS_TABSTOP, dialog.window, 16);
  }
};

TEST(TabOrder, WalksVisibleEnabledTabStopsIntoControlParentsAndWraps) {
  TabScene scene;
  const HWND dialog = scene.dialog.window;
  // From null the walk starts at a; after a it skips b (disabled) and c (no tab stop), enters the
  // control parent to reach d, skips the hidden e, then f, and wraps from f back to a.
  EXPECT_EQ(GetNextDlgTabItem(dialog, nullptr, FALSE), scene.a);
  EXPECT_EQ(GetNextDlgTabItem(dialog, scene.a, FALSE), scene.d);
  EXPECT_EQ(GetNextDlgTabItem(dialog, scene.d, FALSE), scene.f);
  EXPECT_EQ(GetNextDlgTabItem(dialog, scene.f, FALSE), scene.a);
  // Backwards from a wraps to f, and a backward walk from null starts at the last tab stop, f.
  EXPECT_EQ(GetNextDlgTabItem(dialog, scene.a, TRUE), scene.f);
  EXPECT_EQ(GetNextDlgTabItem(dialog, nullptr, TRUE), scene.f);
  // SW_SHOWNA shows e without activating; now visible, it follows d.
  ShowWindow(scene.e, SW_SHOWNA);
  EXPECT_EQ(GetNextDlgTabItem(dialog, scene.d, FALSE), scene.e);
}

TEST(DialogFocus, ActivationGivesTheFocusToTheFirstTabStopAndLaterBackToTheLastOne) {
  TabScene scene;
  ShowWindow(scene.dialog.window, SW_SHOW);
  // Showing the dialog activates it and hands the focus to the first tab stop.
  EXPECT_EQ(GetFocus(), scene.a);
  SetFocus(scene.f);
  // Making a visible popup activates it and takes the activation from the dialog; reactivating the
  // dialog must restore the focus to f, the control that last had it, not to a.
  const HWND other = scene.recorder.make({500, 500, 600, 600}, WS_VISIBLE | WS_POPUP);
  EXPECT_EQ(GetActiveWindow(), other);
  SetActiveWindow(scene.dialog.window);
  EXPECT_EQ(GetFocus(), scene.f);
}

// Activated, a dialog without a control to take the focus takes it itself: the keys never stay with
// the window it took the activation from.
TEST(DialogFocus, ADialogWithoutTabStopsTakesTheFocusItself) {
  WindowRecorder recorder;
  const HWND other = recorder.make({500, 500, 600, 600}, WS_VISIBLE | WS_POPUP);
  const HWND field = recorder.make({10, 10, 50, 30}, WS_VISIBLE, other, 1);
  SetFocus(field);
  const auto bytes = qen::pui::makeEmptyDialogTemplate();
  Dialog dialog(bytes.data());
  ShowWindow(dialog.window, SW_SHOW);
  EXPECT_EQ(GetActiveWindow(), dialog.window);
  // The focus left the field in the other window even though the dialog has no control to take it.
  EXPECT_EQ(GetFocus(), dialog.window);
}

TEST(DialogKeys, EnterEscapeAndTabUnlessTheFocusWantsThem) {
  TabScene scene;
  ShowWindow(scene.dialog.window, SW_SHOW);
  const HWND dialog = scene.dialog.window;
  // Each press runs the queued messages through IsDialogMessageW as a dialog's loop would,
  // dispatching only those it does not handle.
  const auto press = [&](int key) {
    winstub::input::keyDown(key);
    winstub::input::keyUp(key);
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
      if (!IsDialogMessageW(dialog, &message)) DispatchMessageW(&message);
  };
  press(VK_RETURN);
  press(VK_ESCAPE);
  // With no default button, Enter and Escape send IDOK and IDCANCEL as BN_CLICKED commands.
  EXPECT_EQ(gCommands, (std::vector<WPARAM>{MAKEWPARAM(IDOK, BN_CLICKED), MAKEWPARAM(IDCANCEL, BN_CLICKED)}));
  press(VK_TAB);
  // The focus was on a after showing; Tab moves it to d.
  EXPECT_EQ(GetFocus(), scene.d);
  // Shift held across the Tab press walks back from d to a; the letter press is not a dialog key
  // and leaves the focus on a.
  winstub::input::keyDown(VK_SHIFT);
  press(VK_TAB);
  winstub::input::keyUp(VK_SHIFT);
  press('A');
  EXPECT_EQ(GetFocus(), scene.a);
  gCommands.clear();
  // Once a answers DLGC_WANTALLKEYS, Enter reaches it as ordinary key messages and no command is
  // sent.
  scene.recorder.on(scene.a, WM_GETDLGCODE, [](HWND, WPARAM, LPARAM) -> LRESULT { return DLGC_WANTALLKEYS; });
  scene.recorder.log().clear();
  press(VK_RETURN);
  EXPECT_TRUE(gCommands.empty());
  EXPECT_EQ(scene.recorder.messages(scene.a, {WM_GETDLGCODE}), (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
}

TEST(DialogKeys, TheDefaultButtonAnswersEnter) {
  TabScene scene;
  const HWND button = CreateWindowExW(0, WC_BUTTONW, u"Go", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, 0, 80, 40, 20,
                                      scene.dialog.window, reinterpret_cast<HMENU>(uintptr_t{42}), nullptr, nullptr);
  ASSERT_NE(button, nullptr);
  // DM_GETDEFID puts the id in the low word and DC_HASDEFID in the high word; making a
  // BS_DEFPUSHBUTTON child made id 42 the default, and DM_SETDEFID then makes f's id 16 the
  // default.
  EXPECT_EQ(SendMessageW(scene.dialog.window, DM_GETDEFID, 0, 0), MAKELONG(42, DC_HASDEFID));
  SendMessageW(scene.dialog.window, DM_SETDEFID, 16, 0);
  EXPECT_EQ(SendMessageW(scene.dialog.window, DM_GETDEFID, 0, 0), MAKELONG(16, DC_HASDEFID));
}

// Only a button is the default: a centred edit's style has the default push button's low bits, as
// has any class's style with its own bit 0.
TEST(DialogKeys, OnlyAButtonIsTheDefault) {
  TabScene scene;
  const HWND dialog = scene.dialog.window;
  const HWND edit = CreateWindowExW(0, WC_EDITW, u"30", WS_CHILD | WS_VISIBLE | ES_CENTER, 0, 80, 40, 20, dialog,
                                    reinterpret_cast<HMENU>(uintptr_t{41}), nullptr, nullptr);
  ASSERT_NE(edit, nullptr);
  scene.recorder.make({0, 100, 10, 110}, WS_VISIBLE | 0x1, dialog, 43);
  // Neither the centred edit nor the child with bit 0 set counts as default, so there is no
  // default id.
  EXPECT_EQ(SendMessageW(dialog, DM_GETDEFID, 0, 0), 0);
  const HWND button = CreateWindowExW(0, WC_BUTTONW, u"Go", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, 0, 120, 40, 20,
                                      dialog, reinterpret_cast<HMENU>(uintptr_t{42}), nullptr, nullptr);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(SendMessageW(dialog, DM_GETDEFID, 0, 0), MAKELONG(42, DC_HASDEFID));

  // Enter with the focus in the edit presses the default button.
  ShowWindow(dialog, SW_SHOW);
  SetFocus(edit);
  gCommands.clear();  // the edit's notice of the focus
  winstub::input::keyDown(VK_RETURN);
  winstub::input::keyUp(VK_RETURN);
  MSG message{};
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
    if (!IsDialogMessageW(dialog, &message)) DispatchMessageW(&message);
  // Enter in the edit is turned into exactly one click command from button 42.
  EXPECT_EQ(gCommands, (std::vector<WPARAM>{MAKEWPARAM(42, BN_CLICKED)}));
}

}  // namespace
