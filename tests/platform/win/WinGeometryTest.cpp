// Window geometry, non-client insets, z-order, styles, text and properties.
#include <gtest/gtest.h>

#include "tests/platform/win/WindowRecorder.h"

namespace {

using winstub::testing::WindowRecorder;

// Each case makes a 200x200 window at (100,50) and measures the insets as the distance from the
// outer corner to the client origin. The client size is the outer size less both insets on each
// axis. For example, WS_CAPTION at 96 DPI gives 3, 26, 3, 3, so the client is 194x171; at 144 DPI
// it gives 5, 40, 5, 5, so the client is 190x155.
TEST(Geometry, TheDefaultFrameOfEachStyleSetsTheClientArea) {
  const struct {
    DWORD style;
    DWORD exStyle;
    int dpi;
    RECT insets;  // left, top, right, bottom
  } cases[] = {
      {WS_POPUP, 0, 96, {0, 0, 0, 0}},
      {WS_POPUP | WS_BORDER, 0, 96, {1, 1, 1, 1}},
      {WS_POPUP | WS_DLGFRAME, 0, 96, {3, 3, 3, 3}},
      {WS_POPUP | WS_CAPTION, 0, 96, {3, 26, 3, 3}},
      {WS_OVERLAPPEDWINDOW, 0, 96, {3, 26, 3, 3}},
      {WS_POPUP | WS_CAPTION, 0, 144, {5, 40, 5, 5}},
      {WS_POPUP, WS_EX_DLGMODALFRAME, 96, {3, 3, 3, 3}},
  };
  for (const auto& c : cases) {
    WindowRecorder recorder;
    // DPI is restored right after creation, yet the measured insets still match the DPI at
    // creation, so the frame is fixed when the window is made.
    winstub::setScreenDpi(c.dpi);
    const HWND window = recorder.make({100, 50, 300, 250}, c.style, nullptr, 0, c.exStyle);
    winstub::setScreenDpi(96);
    RECT client{}, outer{};
    GetClientRect(window, &client);
    GetWindowRect(window, &outer);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    EXPECT_EQ(origin.x - outer.left, c.insets.left) << std::hex << c.style << " dpi " << std::dec << c.dpi;
    EXPECT_EQ(origin.y - outer.top, c.insets.top) << std::hex << c.style;
    EXPECT_EQ(client.right, 200 - c.insets.left - c.insets.right);
    EXPECT_EQ(client.bottom, 200 - c.insets.top - c.insets.bottom);
  }
}

TEST(Geometry, AWindowAnsweringNcCalcSizeChoosesItsOwnClientArea) {
  WindowRecorder recorder;
  const HWND top = recorder.make({0, 0, 300, 300}, WS_POPUP | WS_CAPTION);
  const HWND child = recorder.make({10, 10, 110, 60}, WS_VISIBLE, top, 1);
  // With calc set, the proposed client rectangle loses 5 on the left and 2 on the top. Returning 0
  // keeps it as the client area.
  recorder.on(child, WM_NCCALCSIZE, [](HWND, WPARAM calc, LPARAM lParam) -> LRESULT {
    if (calc) {
      RECT& rect = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0];
      rect.left += 5;
      rect.top += 2;
    }
    return 0;
  });
  // The move re-runs WM_NCCALCSIZE. The 100x50 child then has a 95x48 client whose origin is
  // (20+5, 20+2) in the parent's client coordinates.
  MoveWindow(child, 20, 20, 100, 50, TRUE);
  RECT client{};
  GetClientRect(child, &client);
  EXPECT_EQ(client.right, 95);
  EXPECT_EQ(client.bottom, 48);
  POINT origin{0, 0};
  MapWindowPoints(child, top, &origin, 1);
  EXPECT_EQ(origin.x, 25);
  EXPECT_EQ(origin.y, 22);
}

TEST(Geometry, ChildrenMoveWithTheirParentAndPointsMapBetweenWindows) {
  WindowRecorder recorder;
  const HWND top = recorder.make({100, 100, 400, 400}, WS_VISIBLE | WS_POPUP | WS_BORDER);
  const HWND child = recorder.make({10, 20, 60, 70}, WS_VISIBLE | WS_BORDER, top, 7);
  const HWND grandchild = recorder.make({5, 5, 15, 15}, WS_VISIBLE, child, 8);
  MoveWindow(top, 200, 150, 300, 300, TRUE);
  RECT rect{};
  GetWindowRect(grandchild, &rect);
  // Parent origin 200, parent border 1, child offset 10, child border 1, grandchild offset 5 gives
  // 217. On y the same sum gives 150+1+20+1+5 = 177.
  EXPECT_EQ(rect.left, 200 + 1 + 10 + 1 + 5);
  EXPECT_EQ(rect.top, 150 + 1 + 20 + 1 + 5);
  POINT points[2] = {{0, 0}, {3, 4}};
  // From grandchild client to top client the shift is 5+1+10 = 16 on x and 5+1+20 = 26 on y. The
  // low word of the return carries the x shift as a signed short.
  const int offset = MapWindowPoints(grandchild, top, points, 2);
  EXPECT_EQ(points[1].x, 3 + 5 + 1 + 10);
  EXPECT_EQ(points[1].y, 4 + 5 + 1 + 20);
  EXPECT_EQ(static_cast<short>(LOWORD(offset)), 16);
  // One pixel inside the grandchild hits it. In the child's client coordinates that point is 218 -
  // (200+1+10+1) = 6 on x.
  POINT screen{rect.left + 1, rect.top + 1};
  EXPECT_EQ(WindowFromPoint(screen), grandchild);
  ScreenToClient(child, &screen);
  EXPECT_EQ(screen.x, 6);
  // A child's placement is relative to its parent's client area, with the normal show command.
  WINDOWPLACEMENT placement{};
  ASSERT_TRUE(GetWindowPlacement(child, &placement));
  EXPECT_EQ(placement.showCmd, static_cast<UINT>(SW_SHOWNORMAL));
  EXPECT_EQ(placement.rcNormalPosition.left, 10);
  EXPECT_EQ(GetParent(grandchild), child);
  // GetDlgItem finds the child by the id given to make.
  EXPECT_EQ(GetDlgItem(top, 7), child);
}

TEST(Geometry, MappedPointsStopAtTheEndsOfTheCoordinateRange) {
  WindowRecorder recorder;
  const HWND top = recorder.make({100, 100, 400, 400}, WS_VISIBLE | WS_POPUP);
  POINT points[2] = {{INT32_MAX, INT32_MIN}, {INT32_MAX - 50, 0}};
  // The origin (100,100) is added but clamped at the int32 ends instead of wrapping: INT32_MAX
  // stays and INT32_MIN rises by 100.
  ClientToScreen(top, &points[0]);
  EXPECT_EQ(points[0].x, INT32_MAX);
  EXPECT_EQ(points[0].y, INT32_MIN + 100);
  // Mapping back subtracts from the clamped value, so x ends 100 below the maximum rather than
  // where it began.
  ScreenToClient(top, &points[0]);
  EXPECT_EQ(points[0].x, INT32_MAX - 100);
  // INT32_MAX-50 plus 100 would overflow, so it clamps to INT32_MAX, while y 0 becomes 100.
  MapWindowPoints(top, nullptr, &points[1], 1);
  EXPECT_EQ(points[1].x, INT32_MAX);
  EXPECT_EQ(points[1].y, 100);
}

TEST(Geometry, OverlappingSiblingsAreHitInZOrderAndHiddenOnesNotAtAll) {
  WindowRecorder recorder;
  const HWND top = recorder.make({0, 0, 300, 300}, WS_VISIBLE | WS_POPUP);
  const HWND older = recorder.make({0, 0, 100, 100}, WS_VISIBLE, top, 1);
  const HWND newer = recorder.make({50, 50, 150, 150}, WS_VISIBLE, top, 2);
  EXPECT_EQ(WindowFromPoint({75, 75}), older);  // children keep creation order, first on top
  // HWND_TOP raises `newer` above its sibling without moving or sizing it.
  SetWindowPos(newer, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(WindowFromPoint({75, 75}), newer);
  // A hidden window is skipped. A point in `top` but in no child hits `top`, and a point outside
  // every window hits nothing.
  ShowWindow(newer, SW_HIDE);
  EXPECT_EQ(WindowFromPoint({75, 75}), older);
  EXPECT_EQ(WindowFromPoint({200, 200}), top);
  EXPECT_EQ(WindowFromPoint({400, 400}), nullptr);
  // A new top-level popup starts above the existing top-level window.
  const HWND above = recorder.make({250, 250, 350, 350}, WS_VISIBLE | WS_POPUP);
  EXPECT_EQ(WindowFromPoint({260, 260}), above);
  // Raising `top` puts it back over `above` where they overlap.
  SetWindowPos(top, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(WindowFromPoint({260, 260}), top);
}

// Top-level windows share one z-order whoever owns them; a window shown to be activated comes to
// its top, and placing one leaves the order of the others as it was.
TEST(Geometry, TopLevelWindowsShareOneZOrderAndAWindowShownActiveComesOnTop) {
  WindowRecorder recorder;
  const HWND host = recorder.make({0, 0, 800, 600}, WS_VISIBLE | WS_POPUP);
  // A popup over the shared 100..300 square, whose owner is set through GWLP_HWNDPARENT after
  // creation.
  const auto owned = [&](HWND owner, DWORD style) {
    const HWND window = recorder.make({100, 100, 300, 300}, style | WS_POPUP);
    SetWindowLongPtrW(window, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
    return window;
  };
  const HWND early = owned(host, 0);  // made first, shown last
  const HWND outer = owned(host, WS_VISIBLE);
  const HWND inner = owned(outer, WS_VISIBLE);
  const POINT point{200, 200};
  // `inner`, the last visible window made, is on top at the shared point.
  EXPECT_EQ(WindowFromPoint(point), inner);
  ShowWindow(early, SW_SHOWNA);
  EXPECT_EQ(WindowFromPoint(point), inner) << "shown without activation, it keeps its place";
  ShowWindow(early, SW_HIDE);
  // Shown again with SW_SHOW, which activates, `early` comes above both owned windows.
  ShowWindow(early, SW_SHOW);
  EXPECT_EQ(WindowFromPoint(point), early);
  ShowWindow(early, SW_HIDE);
  EXPECT_EQ(WindowFromPoint(point), inner) << "the window another owns stays above the one its owner's sibling owns";
}

TEST(WindowState, StylesTextPropertiesAndEnableState) {
  WindowRecorder recorder;
  const HWND window = recorder.make({0, 0, 50, 50}, WS_POPUP | WS_TABSTOP, nullptr, 0, WS_EX_CONTROLPARENT);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)), static_cast<DWORD>(WS_POPUP | WS_TABSTOP));
  EXPECT_EQ(GetWindowLongW(window, GWL_EXSTYLE), WS_EX_CONTROLPARENT);
  // SetWindowLongW returns the style it replaces.
  EXPECT_EQ(static_cast<DWORD>(SetWindowLongW(window, GWL_STYLE, static_cast<LONG>(WS_POPUP))),
            static_cast<DWORD>(WS_POPUP | WS_TABSTOP));
  // WS_VISIBLE was never given, so the window starts hidden until SW_SHOWNA shows it.
  EXPECT_FALSE(IsWindowVisible(window));
  ShowWindow(window, SW_SHOWNA);
  EXPECT_TRUE(IsWindowVisible(window));

  // Length counts UTF-16 units, so 'Größe' is five. A four-unit buffer holds three characters and
  // the terminator, and the return counts only the three.
  EXPECT_TRUE(SetWindowTextW(window, u"Größe"));
  EXPECT_EQ(GetWindowTextLengthW(window), 5);
  WCHAR text[4];
  EXPECT_EQ(GetWindowTextW(window, text, 4), 3);
  EXPECT_EQ(std::u16string(text), u"Grö");

  int value = 0;
  // Property names match regardless of case and between the A and W forms. RemovePropA hands back
  // the stored pointer, after which the name finds nothing.
  EXPECT_TRUE(SetPropA(window, "QEN_PUI_WIDGET_ID", &value));
  EXPECT_EQ(GetPropW(window, u"qen_pui_widget_id"), &value);
  EXPECT_EQ(RemovePropA(window, "QEN_PUI_WIDGET_ID"), &value);
  EXPECT_EQ(GetPropA(window, "QEN_PUI_WIDGET_ID"), nullptr);

  // EnableWindow returns whether the window was disabled before the call. Re-enabling ends with
  // WM_ENABLE as the last message logged.
  EXPECT_FALSE(EnableWindow(window, FALSE));
  EXPECT_FALSE(IsWindowEnabled(window));
  EXPECT_TRUE(EnableWindow(window, TRUE));
  EXPECT_EQ(recorder.messages(window, {}).back(), WM_ENABLE);
}

TEST(WindowProcedures, AReplacedProcedureCanCallTheOneBefore) {
  WindowRecorder recorder;
  const HWND window = recorder.make({0, 0, 50, 50}, 0);
  // Static so that the captureless lambda, made a plain function pointer by unary +, can reach
  // them.
  static WNDPROC previous = nullptr;
  static int seen = 0;
  previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
      window, GWLP_WNDPROC,
      reinterpret_cast<LONG_PTR>(+[](HWND self, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message == WM_APP) ++seen;
        return CallWindowProcW(previous, self, message, wParam, lParam);
      })));
  ASSERT_NE(previous, nullptr);
  // Clears the log so only the WM_APP sent next is compared.
  recorder.log().clear();
  SendMessageW(window, WM_APP, 0, 0);
  EXPECT_EQ(seen, 1);
  // The message passed through the replacement and still reached the recorder once, through the
  // chain.
  EXPECT_EQ(recorder.messages(window), (std::vector<UINT>{WM_APP}));
  // Puts the earlier procedure back so later messages no longer go through the lambda.
  SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
}

// Defined in the test program and used only for its address, which lies in this program's module.
void aFunctionOfThisProgram() {}

TEST(Modules, WindowsAreListedByTheModuleOfTheirProcedure) {
  WindowRecorder recorder;
  const HWND window = recorder.make({0, 0, 50, 50}, 0);
  // windowsOfModule takes an address inside a module. A window made by the recorder is listed
  // under the test program's module, not under the module holding DefWindowProcW.
  const std::vector<HWND> mine = winstub::windowsOfModule(reinterpret_cast<const void*>(&aFunctionOfThisProgram));
  EXPECT_NE(std::find(mine.begin(), mine.end(), window), mine.end());
  const std::vector<HWND> system = winstub::windowsOfModule(reinterpret_cast<const void*>(&DefWindowProcW));
  EXPECT_EQ(std::find(system.begin(), system.end(), window), system.end());
}

}  // namespace
