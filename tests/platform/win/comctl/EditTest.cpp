// The single-line "Edit" control: its selection in UTF-16 units, typing and deleting (characters
// outside the Basic Multilingual Plane whole), its notifications, read-only and alignment styles,
// the text area a subclass's WM_NCCALCSIZE leaves it, and printing; the multi-line control's lines,
// line breaks, line keys and scroll position.
#include "platform/win/comctl/Edit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/WinInput.h"
#include "platform/win/WinKeyboard.h"
#include "platform/win/WinScroll.h"
#include "platform/win/WinUser.h"
#include "platform/win/comctl/EditLines.h"
#include "platform/win/gdi/GdiDC.h"
#include "platform/win/gdi/GdiDraw.h"
#include "platform/win/gdi/GdiLog.h"
#include "platform/win/gdi/GdiObjects.h"
#include "tests/platform/win/WindowRecorder.h"

namespace {

using winstub::testing::WindowRecorder;

// Tests the Edit class through fixtures that give each test a recorded parent, whose WM_COMMAND
// handler stores the high-word code of every command it receives. Helpers create a 200 by 20 child
// with id 7, read back its whole text and selection, and send a string as one WM_CHAR per UTF-16
// unit, so a character outside the Basic Multilingual Plane arrives as two messages. The
// single-line tests compare units, snapping and notices. layoutEditLines and editLineOf are called
// directly with a fixed width per unit. MultiLineEditTest adds a multi-line child with its own
// font for line keys and scrolling.
class EditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    parent = windows.make(RECT{100, 100, 400, 200});
    windows.on(parent, WM_COMMAND, [this](HWND, WPARAM wParam, LPARAM) -> LRESULT {
      notifications.push_back(HIWORD(wParam));
      return 0;
    });
  }
  HWND makeEdit(DWORD style = 0, const char16_t* text = u"") {
    return CreateWindowExW(0, WC_EDITW, text, WS_CHILD | WS_VISIBLE | style, 10, 10, 200, 20, parent,
                           reinterpret_cast<HMENU>(static_cast<uintptr_t>(7)), nullptr, nullptr);
  }
  static std::u16string textOf(HWND edit) {
    // Sizes the buffer one unit past the reported length so GetWindowTextW has room for its
    // terminator, then trims it to the count actually copied.
    std::u16string text(static_cast<size_t>(GetWindowTextLengthW(edit)) + 1, u'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(edit, &text[0], static_cast<int>(text.size()))));
    return text;
  }
  static std::pair<DWORD, DWORD> selectionOf(HWND edit) {
    DWORD start = 0, end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {start, end};
  }
  static void type(HWND edit, const std::u16string& text) {
    // Sends each UTF-16 unit on its own, so a surrogate pair reaches the control as two WM_CHAR
    // messages, high then low.
    for (char16_t unit : text) SendMessageW(edit, WM_CHAR, unit, 0);
  }

  WindowRecorder windows;
  HWND parent = nullptr;
  std::vector<WORD> notifications;
};

TEST_F(EditTest, TypingReplacesTheSelectionAndDeletesWholeCharacters) {
  const HWND edit = makeEdit();
  // The emoji takes two units, so the caret ends at 4 after a, b and both surrogates.
  type(edit, u"ab😀");
  EXPECT_EQ(textOf(edit), u"ab😀");
  EXPECT_EQ(selectionOf(edit), std::make_pair(DWORD{4}, DWORD{4}));
  // Three changes: a, b and the character of two units once it is whole.
  EXPECT_EQ(notifications, (std::vector<WORD>{EN_CHANGE, EN_CHANGE, EN_CHANGE}));
  // Backspace at 4 removes both units of the pair, not just the low surrogate.
  SendMessageW(edit, WM_CHAR, VK_BACK, 0);
  EXPECT_EQ(textOf(edit), u"ab");
  // Selects units 0 to 1, the a, which the typed X then replaces.
  SendMessageW(edit, EM_SETSEL, 0, 1);
  type(edit, u"X");
  EXPECT_EQ(textOf(edit), u"Xb");
  // With an empty selection at 0, Delete removes the character after the caret, the X.
  SendMessageW(edit, EM_SETSEL, 0, 0);
  SendMessageW(edit, WM_KEYDOWN, VK_DELETE, 0);
  EXPECT_EQ(textOf(edit), u"b");
  type(edit, std::u16string(1, u'\x1B'));  // control characters are not text
  EXPECT_EQ(textOf(edit), u"b");
}

// A typed character and the paint after it measure and draw what the character changed and what
// shows, however long the text is: the units of the text calls stay the same.
TEST_F(EditTest, ATypedCharacterCostsTheSameAtAnyLength) {
  // Runs each alignment because centred and right-aligned text can shift every shown character
  // when one is added.
  const struct {
    const char* name;
    DWORD style;
  } cases[] = {{"left", ES_AUTOHSCROLL}, {"centred", ES_CENTER | ES_AUTOHSCROLL}, {"right", ES_RIGHT | ES_AUTOHSCROLL}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const HWND edit = makeEdit(c.style);
    SetFocus(edit);
    // The DrawLog records text calls only while it lives, so the sum covers one typed unit and the
    // repaint after it.
    const auto unitsForOneMore = [edit] {
      winstub::DrawLog log;
      type(edit, u"7");
      UpdateWindow(edit);
      size_t units = 0;
      for (const auto& call : log.calls()) units += call.text.size();
      return units;
    };
    type(edit, std::u16string(100, u'7'));  // wider than the control already
    UpdateWindow(edit);
    // Measured at 101 and again at 1102 units: the text grows about tenfold, but the counted units
    // may grow by at most two.
    const size_t shorter = unitsForOneMore();
    type(edit, std::u16string(1000, u'7'));
    UpdateWindow(edit);
    const size_t longer = unitsForOneMore();
    EXPECT_GT(shorter, 0u);
    EXPECT_LE(longer, shorter + 2) << "at most a character more shows at either side";
    // 100 + 1 + 1000 + 1 = 1102 sevens.
    EXPECT_EQ(textOf(edit), std::u16string(1102, u'7'));
    DestroyWindow(edit);
  }
}

TEST_F(EditTest, SelectionsClampAndSnapToCharacterStarts) {
  // Units: a at 0, the pair at 1 and 2, b at 3, length 4.
  const HWND edit = makeEdit(0, u"a😀b");
  struct Case {
    int start, end;
    DWORD low, high;
  };
  // An end of -1 selects everything. 2 lies inside the pair and snaps back to 1. A reversed range
  // is put in order. Positions past the end clamp to 4. A start of -1 leaves an empty selection at
  // the end, 4.
  const Case cases[] = {{0, -1, 0, 4}, {2, 3, 1, 3}, {3, 1, 1, 3}, {9, 9, 4, 4}, {-1, 0, 4, 4}};
  for (const Case& each : cases) {
    SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(each.start), static_cast<LPARAM>(each.end));
    EXPECT_EQ(selectionOf(edit), std::make_pair(each.low, each.high)) << each.start << ", " << each.end;
  }
  // With null pointers, EM_GETSEL still returns the start in the low word and the end in the high
  // word.
  const LRESULT packed = SendMessageW(edit, EM_GETSEL, 0, 0);
  EXPECT_EQ(LOWORD(packed), 4);
  EXPECT_EQ(HIWORD(packed), 4);
}

TEST_F(EditTest, NotificationsReadOnlyAndSetText) {
  const HWND edit = makeEdit(ES_READONLY, u"fixed");
  // Drops the notices from creation so only those of the steps below are compared.
  notifications.clear();
  SetFocus(edit);
  // A read-only control ignores both typing and Delete, so neither changes the text nor sends
  // EN_CHANGE.
  type(edit, u"x");
  SendMessageW(edit, WM_KEYDOWN, VK_DELETE, 0);
  EXPECT_EQ(textOf(edit), u"fixed");
  // SetWindowTextW still replaces a read-only control's text and reports EN_CHANGE, which falls
  // between the two focus notices.
  SetWindowTextW(edit, reinterpret_cast<LPCWSTR>(u"new"));
  SetFocus(parent);
  EXPECT_EQ(notifications, (std::vector<WORD>{EN_SETFOCUS, EN_CHANGE, EN_KILLFOCUS}));
  // A single-line control asks for characters and arrows, has DLGC_HASSETSEL, and asks for nothing
  // else.
  EXPECT_EQ(SendMessageW(edit, WM_GETDLGCODE, 0, 0), DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS);
}

TEST_F(EditTest, ArrowsHomeAndEndMoveTheCaretAndShiftExtends) {
  const HWND edit = makeEdit(0, u"a😀b");
  SendMessageW(edit, EM_SETSEL, 0, 0);
  // The first Right moves from 0 to 1; the second steps over both units of the pair to 3.
  SendMessageW(edit, WM_KEYDOWN, VK_RIGHT, 0);
  SendMessageW(edit, WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_EQ(selectionOf(edit), std::make_pair(DWORD{3}, DWORD{3}));
  // setKeyDown holds Shift for the Home key, so Home extends the selection from 3 back to 0 rather
  // than moving the caret.
  winstub::setKeyDown(VK_SHIFT, true);
  SendMessageW(edit, WM_KEYDOWN, VK_HOME, 0);
  winstub::setKeyDown(VK_SHIFT, false);
  EXPECT_EQ(selectionOf(edit), std::make_pair(DWORD{0}, DWORD{3}));
  // Without Shift, End collapses the selection at the end, 4.
  SendMessageW(edit, WM_KEYDOWN, VK_END, 0);
  EXPECT_EQ(selectionOf(edit), std::make_pair(DWORD{4}, DWORD{4}));
}

TEST_F(EditTest, ASubclassAnswerToNcCalcSizeGivesTheTextArea) {
  const HWND edit = makeEdit(0, u"inset");
  // Static because the replacement procedure is a captureless lambda, turned into a plain function
  // pointer by unary plus, so it can reach the previous procedure only through a static.
  static WNDPROC original = nullptr;
  original = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(edit, GWLP_WNDPROC));
  SetWindowLongPtrW(edit, GWLP_WNDPROC,
                    reinterpret_cast<LONG_PTR>(+[](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
                      // Answers only a WM_NCCALCSIZE that carries NCCALCSIZE_PARAMS (wParam
                      // nonzero). It takes 3 pixels off the left and right and 4 off the top and
                      // bottom; every other message goes to the previous procedure.
                      if (message == WM_NCCALCSIZE && wParam) {
                        RECT& rect = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0];
                        rect = RECT{rect.left + 3, rect.top + 4, rect.right - 3, rect.bottom - 4};
                        return 0;
                      }
                      return CallWindowProcW(original, window, message, wParam, lParam);
                    }));
  // SWP_FRAMECHANGED makes the control recompute its non-client area, which is when the subclass
  // inset applies.
  SetWindowPos(edit, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  RECT client{};
  GetClientRect(edit, &client);
  // 200 - 2 * 3 = 194 wide, 20 - 2 * 4 = 12 high.
  EXPECT_EQ(client.right, 194);
  EXPECT_EQ(client.bottom, 12);
  // WM_PRINT draws the text area where it sits in the window.
  const HDC screen = GetDC(nullptr);
  const HDC memory = CreateCompatibleDC(screen);
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, 200, 20);
  const HGDIOBJ previous = SelectObject(memory, bitmap);
  // PRF_CLIENT prints only the client area, placed at its offset (3, 4) in the window, into the
  // 200 by 20 bitmap.
  SendMessageW(edit, WM_PRINT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
  // Point (150, 10) lies in the text area and shows the window colour. Row 1 lies in the 4-pixel
  // top inset, which the control leaves unpainted.
  EXPECT_EQ(GetPixel(memory, 150, 10), GetSysColor(COLOR_WINDOW));
  EXPECT_NE(GetPixel(memory, 150, 1), GetSysColor(COLOR_WINDOW));  // the frame is the subclass's
  // Restores the DC's previous bitmap before the bitmap is deleted.
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

}  // namespace

namespace {

TEST(EditLines, BreaksAtCrLfAndWrapsAfterSpaces) {
  using winstub::comctl::EditLine;
  // Every unit 10 pixels wide.
  const auto measure = [](size_t, size_t count) { return static_cast<int>(count) * 10; };
  struct Case {
    std::u16string text;
    int width;
    bool wrap;
    std::vector<std::pair<size_t, size_t>> lines;
  };
  // At 10 pixels per unit, width 65 fits six units, so "aaa bbb" (70) is too wide and the break
  // comes after the space at 4. Width 35 fits three units, so a long word is cut every three.
  // Width 25 fits two, and a plus the pair (30) would not, so a stands alone and the pair stays
  // whole. Lines end before CR LF, and the next line starts after it.
  const Case cases[] = {
      {u"", 100, true, {{0, 0}}},
      {u"ab\r\ncd", 100, true, {{0, 2}, {4, 6}}},
      {u"ab\r\n", 100, true, {{0, 2}, {4, 4}}},               // an empty last line
      {u"aaa bbb ccc", 65, true, {{0, 4}, {4, 8}, {8, 11}}},  // after the spaces
      {u"aaa bbb ccc", 65, false, {{0, 11}}},                 // no wrapping
      {u"abcdefgh", 35, true, {{0, 3}, {3, 6}, {6, 8}}},      // a word wider than the line
      {u"a\U0001F600b", 25, true, {{0, 1}, {1, 3}, {3, 4}}},  // a pair is never split
  };
  for (const Case& each : cases) {
    // The measure lambda ignores its first argument and prices the unit count in its second.
    const std::vector<EditLine> lines = winstub::comctl::layoutEditLines(each.text, each.width, each.wrap, measure);
    std::vector<std::pair<size_t, size_t>> found;
    for (const EditLine& line : lines) found.emplace_back(line.start, line.end);
    EXPECT_EQ(found, each.lines) << each.width;
  }
  const std::vector<EditLine> wrapped{{0, 4}, {4, 8}, {8, 11}};
  EXPECT_EQ(winstub::comctl::editLineOf(wrapped, 4), 1u);  // the end of a wrapped line starts the next
  // An offset at the very end of the text belongs to the last line.
  EXPECT_EQ(winstub::comctl::editLineOf(wrapped, 11), 2u);
}

class MultiLineEditTest : public EditTest {
 protected:
  // Uses id 8 and ES_WANTRETURN, so Enter is typed as text; the font is set without a redraw.
  HWND makeMultiLine(const char16_t* text, int height = 60) {
    const HWND edit =
        CreateWindowExW(0, WC_EDITW, text, WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN, 10, 10, 200, height,
                        parent, reinterpret_cast<HMENU>(static_cast<uintptr_t>(8)), nullptr, nullptr);
    SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return edit;
  }
  void TearDown() override { DeleteObject(font); }
  // Created for each test and deleted in TearDown.
  HFONT font = CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Tahoma");
};

TEST_F(MultiLineEditTest, EnterAndTabTypeTextAndALineBreakIsOneCharacter) {
  const HWND edit = makeMultiLine(u"");
  // The typed CR becomes CR LF and the tab is kept, giving 7 units: a b CR LF c tab d.
  type(edit, u"ab\rc\td");
  EXPECT_EQ(textOf(edit), u"ab\r\nc\td");
  EXPECT_EQ(selectionOf(edit), std::make_pair(DWORD{7}, DWORD{7}));
  SendMessageW(edit, EM_SETSEL, 3, 3);  // between CR and LF: the break's start
  EXPECT_EQ(selectionOf(edit), std::make_pair(DWORD{2}, DWORD{2}));
  // From 2, Right passes over both units of the break to 4.
  SendMessageW(edit, WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_EQ(selectionOf(edit), std::make_pair(DWORD{4}, DWORD{4}));
  SendMessageW(edit, WM_CHAR, VK_BACK, 0);  // the whole break
  EXPECT_EQ(textOf(edit), u"abc\td");
  // With ES_WANTRETURN the multi-line control asks for all keys.
  EXPECT_EQ(SendMessageW(edit, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS, DLGC_WANTALLKEYS);
  // A single-line control types neither.
  const HWND single = makeEdit();
  type(single, u"a\r\tb");
  EXPECT_EQ(textOf(single), u"ab");
  EXPECT_EQ(SendMessageW(single, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS, 0);
}

TEST_F(MultiLineEditTest, LineKeysAndTheScrollPositionFollowTheCaret) {
  // Offsets: one 0, two 5, three 10 to 15, four 17, five 23, six 29, seven 34, eight 41 to 46;
  // each CR LF takes two units.
  const HWND edit = makeMultiLine(u"one\r\ntwo\r\nthree\r\nfour\r\nfive\r\nsix\r\nseven\r\neight", 40);
  EXPECT_EQ(GetScrollPos(edit, SB_VERT), 0);
  SendMessageW(edit, EM_SETSEL, 6, 6);  // "t|wo"
  SendMessageW(edit, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(selectionOf(edit).first, 11u);  // "t|hree"
  SendMessageW(edit, WM_KEYDOWN, VK_END, 0);
  EXPECT_EQ(selectionOf(edit).first, 15u);
  SendMessageW(edit, WM_KEYDOWN, VK_HOME, 0);
  EXPECT_EQ(selectionOf(edit).first, 10u);
  // Up from 10 goes to 5, then 0; the third Up is on the first line and stays at 0.
  SendMessageW(edit, WM_KEYDOWN, VK_UP, 0);
  SendMessageW(edit, WM_KEYDOWN, VK_UP, 0);
  SendMessageW(edit, WM_KEYDOWN, VK_UP, 0);  // stays on the first line
  EXPECT_EQ(selectionOf(edit).first, 0u);
  // Two or three lines show: the caret on the last line scrolls it into view, and back.
  SendMessageW(edit, EM_SETSEL, 44, 44);
  SendMessageW(edit, EM_SCROLLCARET, 0, 0);
  const int scrolled = GetScrollPos(edit, SB_VERT);
  EXPECT_GE(scrolled, 5);
  EXPECT_LE(scrolled, 6);
  SendMessageW(edit, WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(GetScrollPos(edit, SB_VERT), scrolled);  // still in view
  SendMessageW(edit, EM_SETSEL, 0, 0);
  SendMessageW(edit, EM_SCROLLCARET, 0, 0);
  EXPECT_EQ(GetScrollPos(edit, SB_VERT), 0);
  SendMessageW(edit, EM_SETSEL, 44, 44);
  SendMessageW(edit, EM_SCROLLCARET, 0, 0);
  SetWindowTextW(edit, u"new");  // new text starts at the top
  EXPECT_EQ(GetScrollPos(edit, SB_VERT), 0);
}

}  // namespace
