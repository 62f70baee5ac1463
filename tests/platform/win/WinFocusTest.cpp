// Focus, activation and capture: who is told what, in which order.
#include <gtest/gtest.h>

#include "platform/win/WinDialog.h"
#include "tests/platform/win/WindowRecorder.h"

namespace {

using winstub::testing::Received;
using winstub::testing::WindowRecorder;

// The only messages focusTrace keeps; every other logged message is skipped.
const std::vector<UINT> kFocusMessages = {WM_NCACTIVATE, WM_ACTIVATE, WM_KILLFOCUS, WM_SETFOCUS, WM_CAPTURECHANGED};

// "window:message" for the focus messages, in order.
std::vector<std::string> focusTrace(WindowRecorder& recorder, const std::map<HWND, std::string>& names) {
  std::vector<std::string> trace;
  for (const Received& entry : recorder.log()) {
    if (std::find(kFocusMessages.begin(), kFocusMessages.end(), entry.message) == kFocusMessages.end()) continue;
    // WM_ACTIVATE is split by the low word of wParam, WA_INACTIVE meaning the window is losing the
    // activation.
    const char* what = entry.message == WM_NCACTIVATE ? "ncactivate"
                       : entry.message == WM_ACTIVATE
                           ? (LOWORD(entry.wParam) == WA_INACTIVE ? "deactivate" : "activate")
                       : entry.message == WM_KILLFOCUS ? "killfocus"
                       : entry.message == WM_SETFOCUS  ? "setfocus"
                                                       : "capturechanged";
    // names.at throws for an unnamed window, so every window that can receive one of these
    // messages must be in the map.
    trace.push_back(names.at(entry.window) + ":" + what);
  }
  return trace;
}

TEST(Focus, MovingTheFocusToAnotherTopLevelWindowDeactivatesBeforeTheFocusMoves) {
  WindowRecorder recorder;
  const HWND first = recorder.make({0, 0, 200, 200}, WS_VISIBLE | WS_POPUP);
  const HWND field = recorder.make({10, 10, 50, 30}, WS_VISIBLE, first, 1);
  const HWND second = recorder.make({300, 0, 500, 200}, WS_VISIBLE | WS_POPUP);
  const HWND button = recorder.make({10, 10, 50, 30}, WS_VISIBLE, second, 2);
  SetFocus(field);
  ASSERT_EQ(GetFocus(), field);
  recorder.log().clear();

  // SetFocus returns the previous focus; the second window is activated and focused itself before
  // the focus passes on to its child.
  EXPECT_EQ(SetFocus(button), field);
  const std::map<HWND, std::string> names{{first, "first"}, {field, "field"}, {second, "second"}, {button, "button"}};
  EXPECT_EQ(focusTrace(recorder, names),
            (std::vector<std::string>{"first:ncactivate", "first:deactivate", "second:ncactivate", "second:activate",
                                      "field:killfocus", "second:setfocus", "second:killfocus", "button:setfocus"}));
  EXPECT_EQ(GetActiveWindow(), second);
  EXPECT_EQ(GetFocus(), button);
  // The killfocus names the window gaining the focus; the setfocus the one losing it.
  const auto kill = std::find_if(recorder.log().begin(), recorder.log().end(),
                                 [&](const Received& r) { return r.window == field && r.message == WM_KILLFOCUS; });
  // The field loses the focus to the second window, which takes it first during activation, not to
  // the button.
  EXPECT_EQ(reinterpret_cast<HWND>(kill->wParam), second);
}

TEST(Focus, HidingOrDestroyingTheActiveWindowActivatesItsOwner) {
  WindowRecorder recorder;
  const HWND owner = recorder.make({0, 0, 200, 200}, WS_VISIBLE | WS_POPUP);
  const HWND popup = recorder.make({10, 10, 100, 100}, WS_POPUP);
  SetWindowLongPtrW(popup, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
  // SW_SHOWNOACTIVATE shows the popup while its owner keeps the activation.
  ShowWindow(popup, SW_SHOWNOACTIVATE);
  EXPECT_EQ(GetActiveWindow(), owner);
  ShowWindow(popup, SW_SHOW);
  EXPECT_EQ(GetActiveWindow(), popup);
  // Hiding the active popup passes the activation to its owner; destroying it later does the same
  // and also gives the owner the focus.
  ShowWindow(popup, SW_HIDE);
  EXPECT_EQ(GetActiveWindow(), owner);
  ShowWindow(popup, SW_SHOW);
  DestroyWindow(popup);
  EXPECT_EQ(GetActiveWindow(), owner);
  EXPECT_EQ(GetFocus(), owner);
}

TEST(Focus, ADisabledWindowIsNeitherActivatedNorFocused) {
  WindowRecorder recorder;
  const HWND owner = recorder.make({0, 0, 200, 200}, WS_VISIBLE | WS_POPUP);
  const HWND field = recorder.make({10, 10, 50, 30}, WS_VISIBLE, owner, 1);
  const HWND other = recorder.make({300, 0, 400, 100}, WS_VISIBLE | WS_POPUP);
  const HWND modal = recorder.make({10, 10, 100, 100}, WS_VISIBLE | WS_POPUP);
  SetWindowLongPtrW(modal, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
  SetActiveWindow(modal);
  EnableWindow(owner, FALSE);

  // With the owner disabled, both calls are refused with null, leaving the activation and focus on
  // the modal window.
  EXPECT_EQ(SetActiveWindow(owner), nullptr);
  EXPECT_EQ(SetFocus(field), nullptr);
  EXPECT_EQ(GetActiveWindow(), modal);
  EXPECT_EQ(GetFocus(), modal);

  // Hidden while its owner waits disabled, the modal window keeps the activation for its owner to
  // take once enabled, instead of passing it to another window.
  ShowWindow(modal, SW_HIDE);
  EXPECT_EQ(GetActiveWindow(), modal);
  EnableWindow(owner, TRUE);
  SetActiveWindow(owner);
  EXPECT_EQ(GetActiveWindow(), owner);
  // The other window stays visible, but the activation never passed to it.
  EXPECT_TRUE(IsWindowVisible(other));
}

// The host's window waits disabled under a modal window ("outer"); a second modal window owned by
// the host ("inner", made before the outer one opened) is shown over it. Whichever of the two closes
// while active, however it goes, the other takes the activation and the keys by the time a loop next
// retrieves a message, though the host cannot take them back.
TEST(Focus, AWindowClosedOverAnotherModalWindowHandsItTheActivation) {
  // A label for SCOPED_TRACE and a captureless lambda converted to a plain function pointer.
  struct Closing {
    const char* how;
    void (*close)(HWND);
  };
  const Closing closings[] = {
      {"ShowWindow", [](HWND window) { ShowWindow(window, SW_HIDE); }},
      {"SetWindowPos without activation",
       [](HWND window) {
         SetWindowPos(window, nullptr, 0, 0, 0, 0,
                      SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
       }},
      {"EndDialog", [](HWND window) { EndDialog(window, IDCANCEL); }},
      {"DestroyWindow", [](HWND window) { DestroyWindow(window); }},
  };
  for (const Closing& closing : closings) {
    // Each way of closing is run twice: closing the inner window, active as the last shown, or the
    // outer one after activating it.
    for (const bool closeOuter : {false, true}) {
      SCOPED_TRACE(std::string(closing.how) + (closeOuter ? ", the outer window clicked and closed" : ""));
      WindowRecorder recorder;
      // Fresh windows and a fresh recorder for each case, so no state carries between iterations.
      const HWND host = recorder.make({0, 0, 800, 600}, WS_VISIBLE | WS_POPUP);
      const auto modal = [&](RECT rect) {
        const HWND window = recorder.make(rect, WS_POPUP | WS_CAPTION);
        SetWindowLongPtrW(window, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(host));
        return window;
      };
      const HWND inner = modal({250, 200, 550, 400});
      const HWND outer = modal({100, 100, 700, 500});
      const HWND outerField = recorder.make({10, 10, 100, 30}, WS_VISIBLE, outer, 1);
      const HWND innerField = recorder.make({10, 10, 100, 30}, WS_VISIBLE, inner, 1);
      EnableWindow(host, FALSE);
      ShowWindow(outer, SW_SHOW);
      SetFocus(outerField);
      ShowWindow(inner, SW_SHOW);  // its owner is disabled already: its loop leaves it so
      SetFocus(innerField);
      // Reactivates the outer window over the inner one so that it is the active one when it
      // closes.
      if (closeOuter) SetActiveWindow(outer);
      const HWND closed = closeOuter ? outer : inner;
      const HWND left = closeOuter ? inner : outer;
      closing.close(closed);
      // The host is disabled, so asking to activate it returns null.
      EXPECT_EQ(SetActiveWindow(host), nullptr) << "the closed window's loop cannot give it back to its owner";
      MSG message{};
      // A peek that removes nothing counts as retrieving a message; the activation and focus are
      // checked after it.
      PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
      EXPECT_EQ(GetActiveWindow(), left);
      const HWND focus = GetFocus();
      // The focus is the window left open or one of its children, such as its field.
      EXPECT_TRUE(focus == left || IsChild(left, focus));
      recorder.log().clear();
      // Escape must reach whichever window now has the focus, as a WM_KEYDOWN first.
      winstub::input::keyDown(VK_ESCAPE);
      winstub::pumpMessages();
      ASSERT_FALSE(recorder.messages(focus, {WM_CHAR}).empty());
      EXPECT_EQ(recorder.messages(focus, {WM_CHAR}).front(), static_cast<UINT>(WM_KEYDOWN));
      // Releasing the key and re-enabling the host leaves no key held and no disabled window for
      // the next case.
      winstub::input::keyUp(VK_ESCAPE);
      EnableWindow(host, TRUE);
    }
  }
}

TEST(Capture, TheWindowLosingTheCaptureIsTold) {
  WindowRecorder recorder;
  const HWND top = recorder.make({0, 0, 200, 200}, WS_VISIBLE | WS_POPUP);
  const HWND a = recorder.make({0, 0, 50, 50}, WS_VISIBLE, top, 1);
  const HWND b = recorder.make({60, 0, 110, 50}, WS_VISIBLE, top, 2);
  recorder.log().clear();
  // SetCapture returns the previous capture window, none the first time and a the second.
  EXPECT_EQ(SetCapture(a), nullptr);
  EXPECT_EQ(SetCapture(b), a);
  EXPECT_TRUE(ReleaseCapture());
  EXPECT_EQ(GetCapture(), nullptr);
  const std::map<HWND, std::string> names{{top, "top"}, {a, "a"}, {b, "b"}};
  // a is told when b takes the capture and b when it is released; the top window is told nothing.
  EXPECT_EQ(focusTrace(recorder, names), (std::vector<std::string>{"a:capturechanged", "b:capturechanged"}));
  // Disabling the capture window ends the capture.
  SetCapture(a);
  // Disabling the window that holds the capture ends the capture.
  EnableWindow(a, FALSE);
  EXPECT_EQ(GetCapture(), nullptr);
}

}  // namespace
