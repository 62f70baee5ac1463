// The single-line "Edit" control: its selection in UTF-16 units, typing and deleting (characters
// outside the Basic Multilingual Plane whole), its notifications, read-only and alignment styles,
// the text area a subclass's WM_NCCALCSIZE leaves it, and printing.
#include "platform/win/comctl/Edit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/WinInput.h"
#include "platform/win/WinKeyboard.h"
#include "platform/win/WinUser.h"
#include "platform/win/gdi/GdiDC.h"
#include "platform/win/gdi/GdiDraw.h"
#include "platform/win/gdi/GdiObjects.h"
#include "tests/platform/win/WindowRecorder.h"

namespace {

using winstub::testing::WindowRecorder;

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
    for (char16_t unit : text) SendMessageW(edit, WM_CHAR, unit, 0);
  }

  WindowRecorder windows;
  HWND parent = nullptr;
  std::vector<WORD> notifications;
};

TEST_F(EditTest, TypingReplacesTheSelectionAndDeletesWholeCharacters) {
  const HWND edit = makeEdit();
  type(edit, u"ab😀");
  EXPECT_EQ(textOf(edit), u"ab😀");
  EXPECT_EQ(selectionOf(edit), std::make_pair(DWORD{4}, DWORD{4}));
  // Three changes: a, b and the character of two units once it is whole.
  EXPECT_EQ(notifications, (std::vector<WORD>{EN_CHANGE, EN_CHANGE, EN_CHANGE}));
  SendMessageW(edit, WM_CHAR, VK_BACK, 0);
  EXPECT_EQ(textOf(edit), u"ab");
  SendMessageW(edit, EM_SETSEL, 0, 1);
  type(edit, u"X");
  EXPECT_EQ(textOf(edit), u"Xb");
  SendMessageW(edit, EM_SETSEL, 0, 0);
  SendMessageW(edit, WM_KEYDOWN, VK_DELETE, 0);
  EXPECT_EQ(textOf(edit), u"b");
  type(edit, std::u16string(1, u'\x1B'));  // control characters are not text
  EXPECT_EQ(textOf(edit), u"b");
}

TEST_F(EditTest, SelectionsClampAndSnapToCharacterStarts) {
  const HWND edit = makeEdit(0, u"a😀b");
  struct Case {
    int start, end;
    DWORD low, high;
  };
  const Case cases[] = {{0, -1, 0, 4}, {2, 3, 1, 3}, {3, 1, 1, 3}, {9, 9, 4, 4}, {-1, 0, 4, 4}};
  for (const Case& each : cases) {
    SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(each.start), static_cast<LPARAM>(each.end));
    EXPECT_EQ(selectionOf(edit), std::make_pair(each.low, each.high)) << each.start << ", " << each.end;
  }
  const LRESULT packed = SendMessageW(edit, EM_GETSEL, 0, 0);
  EXPECT_EQ(LOWORD(packed), 4);
  EXPECT_EQ(HIWORD(packed), 4);
}

TEST_F(EditTest, NotificationsReadOnlyAndSetText) {
  const HWND edit = makeEdit(ES_READONLY, u"fixed");
  notifications.clear();
  SetFocus(edit);
  type(edit, u"x");
  SendMessageW(edit, WM_KEYDOWN, VK_DELETE, 0);
  EXPECT_EQ(textOf(edit), u"fixed");
  SetWindowTextW(edit, reinterpret_cast<LPCWSTR>(u"new"));
  SetFocus(parent);
  EXPECT_EQ(notifications, (std::vector<WORD>{EN_SETFOCUS, EN_CHANGE, EN_KILLFOCUS}));
  EXPECT_EQ(SendMessageW(edit, WM_GETDLGCODE, 0, 0), DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS);
}

TEST_F(EditTest, ArrowsHomeAndEndMoveTheCaretAndShiftExtends) {
  const HWND edit = makeEdit(0, u"a😀b");
  SendMessageW(edit, EM_SETSEL, 0, 0);
  SendMessageW(edit, WM_KEYDOWN, VK_RIGHT, 0);
  SendMessageW(edit, WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_EQ(selectionOf(edit), std::make_pair(DWORD{3}, DWORD{3}));
  winstub::setKeyDown(VK_SHIFT, true);
  SendMessageW(edit, WM_KEYDOWN, VK_HOME, 0);
  winstub::setKeyDown(VK_SHIFT, false);
  EXPECT_EQ(selectionOf(edit), std::make_pair(DWORD{0}, DWORD{3}));
  SendMessageW(edit, WM_KEYDOWN, VK_END, 0);
  EXPECT_EQ(selectionOf(edit), std::make_pair(DWORD{4}, DWORD{4}));
}

TEST_F(EditTest, ASubclassAnswerToNcCalcSizeGivesTheTextArea) {
  const HWND edit = makeEdit(0, u"inset");
  static WNDPROC original = nullptr;
  original = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(edit, GWLP_WNDPROC));
  SetWindowLongPtrW(edit, GWLP_WNDPROC,
                    reinterpret_cast<LONG_PTR>(+[](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
                      if (message == WM_NCCALCSIZE && wParam) {
                        RECT& rect = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0];
                        rect = RECT{rect.left + 3, rect.top + 4, rect.right - 3, rect.bottom - 4};
                        return 0;
                      }
                      return CallWindowProcW(original, window, message, wParam, lParam);
                    }));
  SetWindowPos(edit, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  RECT client{};
  GetClientRect(edit, &client);
  EXPECT_EQ(client.right, 194);
  EXPECT_EQ(client.bottom, 12);
  // WM_PRINT draws the text area where it sits in the window.
  const HDC screen = GetDC(nullptr);
  const HDC memory = CreateCompatibleDC(screen);
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, 200, 20);
  const HGDIOBJ previous = SelectObject(memory, bitmap);
  SendMessageW(edit, WM_PRINT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
  EXPECT_EQ(GetPixel(memory, 150, 10), GetSysColor(COLOR_WINDOW));
  EXPECT_NE(GetPixel(memory, 150, 1), GetSysColor(COLOR_WINDOW));  // the frame is the subclass's
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

}  // namespace
