// Raw input becomes messages when a loop retrieves it: targets, capture, disabled windows, leave
// tracking, double clicks, key state and clicks on the frame (the close box).
#include <gtest/gtest.h>

#include <functional>

#include "tests/platform/win/WindowRecorder.h"

namespace {

using winstub::input::Button;
using winstub::testing::WindowRecorder;

// Only these kinds pass pointerMessages, so cursor, hit-test and paint traffic drop out.
const std::vector<UINT> kPointer = {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_MOUSELEAVE};

// The logged messages of one window, filtered to kPointer, in the order received.
std::vector<UINT> pointerMessages(const WindowRecorder& recorder, HWND window) {
  std::vector<UINT> result;
  for (UINT message : recorder.messages(window))
    if (std::find(kPointer.begin(), kPointer.end(), message) != kPointer.end()) result.push_back(message);
  return result;
}

// A 300x200 popup at screen (100,100) with two 100x100 children: `left` covers screen 100..200 on
// both axes, and `right` covers x 250..350, y 100..200. classStyle goes to the recorder, and the
// double-click test passes CS_DBLCLKS through it. The constructor pumps creation traffic and
// clears the log so each test sees only its own messages.
struct Scene {
  WindowRecorder recorder;
  HWND top = nullptr;
  HWND left = nullptr;
  HWND right = nullptr;
  Scene(UINT classStyle = 0) : recorder(classStyle) {
    top = recorder.make({100, 100, 400, 300}, WS_VISIBLE | WS_POPUP);
    left = recorder.make({0, 0, 100, 100}, WS_VISIBLE, top, 1);
    right = recorder.make({150, 0, 250, 100}, WS_VISIBLE, top, 2);
    winstub::pumpMessages();
    recorder.log().clear();
  }
  // Each move over `left` asks for the pointer's leaving it.
  void trackLeavingLeft() {
    recorder.on(left, WM_MOUSEMOVE, [](HWND self, WPARAM, LPARAM) -> LRESULT {
      // Re-arming on every move lets a later move into `left` track again after a leave has been
      // posted.
      TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, self, HOVER_DEFAULT};
      TrackMouseEvent(&track);
      return 0;
    });
  }
};

TEST(PointerInput, TheTargetIsDecidedWhenTheEventIsRetrieved) {
  Scene scene;
  winstub::input::pointerMove({120, 120});         // over `left` when injected
  MoveWindow(scene.left, 200, 150, 50, 50, TRUE);  // which moves away before the loop runs
  winstub::pumpMessages();
  EXPECT_TRUE(pointerMessages(scene.recorder, scene.left).empty());
  // The move goes to whatever is under the point at retrieval. `left` now sits at screen x
  // 300..350, so (120,120) hits `top`.
  EXPECT_EQ(pointerMessages(scene.recorder, scene.top), (std::vector<UINT>{WM_MOUSEMOVE}));
  POINT cursor{};
  GetCursorPos(&cursor);
  EXPECT_EQ(cursor.x, 120);
  EXPECT_EQ(cursor.y, 120);
}

TEST(PointerInput, CaptureSetByTheDownHandlerReceivesTheUpOutsideTheWindow) {
  Scene scene;
  // Capture is set only when the down is dispatched. The up queued before it still reaches `left`,
  // so capture is applied when the up is retrieved.
  scene.recorder.on(scene.left, WM_LBUTTONDOWN, [](HWND self, WPARAM, LPARAM) -> LRESULT {
    SetCapture(self);
    return 0;
  });
  winstub::input::pointerDown({110, 110});
  winstub::input::pointerUp({300, 150});  // over `right`, queued before the down was handled
  winstub::pumpMessages();
  EXPECT_EQ(pointerMessages(scene.recorder, scene.left), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
  EXPECT_TRUE(pointerMessages(scene.recorder, scene.right).empty());
  const auto up = std::find_if(scene.recorder.log().begin(), scene.recorder.log().end(),
                               [](const winstub::testing::Received& r) { return r.message == WM_LBUTTONUP; });
  ASSERT_NE(up, scene.recorder.log().end());
  // Screen (300,150) less `left`'s origin (100,100) gives (200,50).
  EXPECT_EQ(GET_X_LPARAM(up->lParam), 200);  // client coordinates of `left`, past its right edge
  EXPECT_EQ(GET_Y_LPARAM(up->lParam), 50);
  // The up's key flags no longer show the left button down.
  EXPECT_EQ(up->wParam & MK_LBUTTON, 0u);
  // Releases capture so it does not outlast the scene's windows.
  ReleaseCapture();
}

TEST(PointerInput, DisabledWindowsGetNothingAndTheirParentGetsTheirArea) {
  Scene scene;
  // A disabled child is passed over, and its parent takes the click in that area.
  EnableWindow(scene.left, FALSE);
  winstub::input::pointerDown({110, 110});
  winstub::input::pointerUp({110, 110});
  winstub::pumpMessages();
  EXPECT_TRUE(pointerMessages(scene.recorder, scene.left).empty());
  EXPECT_EQ(pointerMessages(scene.recorder, scene.top), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
  scene.recorder.log().clear();
  // With the parent disabled too, no pointer message is recorded at all.
  EnableWindow(scene.top, FALSE);
  winstub::input::pointerDown({110, 110});
  winstub::pumpMessages();
  EXPECT_TRUE(pointerMessages(scene.recorder, nullptr).empty());
}

TEST(PointerInput, LeaveIsPostedOnceAfterTrackingWhenThePointerLeaves) {
  Scene scene;
  scene.trackLeavingLeft();
  // Two moves over `left`, then two over `right`. The first move off `left` posts a single leave,
  // and the second move over `right` posts no further one.
  winstub::input::pointerMove({110, 110});
  winstub::input::pointerMove({120, 120});
  winstub::input::pointerMove({300, 150});  // onto `right`
  winstub::input::pointerMove({310, 150});
  winstub::pumpMessages();
  EXPECT_EQ(pointerMessages(scene.recorder, scene.left),
            (std::vector<UINT>{WM_MOUSEMOVE, WM_MOUSEMOVE, WM_MOUSELEAVE}));
  // Tracking a window the pointer is not over reports the leave at once.
  scene.recorder.log().clear();
  TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, scene.left, HOVER_DEFAULT};
  EXPECT_TRUE(TrackMouseEvent(&track));
  winstub::pumpMessages();
  EXPECT_EQ(pointerMessages(scene.recorder, scene.left), (std::vector<UINT>{WM_MOUSELEAVE}));
}

// The pointer leaves a tracked window without moving when the window, or the one it is in, hides,
// or when a window is shown over it; windows elsewhere come and go unnoticed.
TEST(PointerInput, LeaveIsPostedWhenTheTrackedWindowHidesOrIsCoveredWithoutAMove) {
  Scene scene;
  scene.trackLeavingLeft();
  // A hidden popup far from the pointer, used to show that unrelated windows do not end tracking.
  const HWND elsewhere = scene.recorder.make({600, 600, 700, 700}, WS_POPUP);
  // Moves into `left` twice, which re-arms tracking, then clears the log and applies the change.
  // It reports whether exactly one leave, and nothing else, reached `left`.
  const auto leavesAfter = [&](const std::function<void()>& change) {
    winstub::input::pointerMove({110, 110});
    winstub::input::pointerMove({111, 111});
    winstub::pumpMessages();
    scene.recorder.log().clear();
    change();
    winstub::pumpMessages();
    const std::vector<UINT> messages = pointerMessages(scene.recorder, scene.left);
    return messages == std::vector<UINT>{WM_MOUSELEAVE};
  };
  EXPECT_FALSE(leavesAfter([&] { ShowWindow(elsewhere, SW_SHOW); }));
  EXPECT_FALSE(leavesAfter([&] { ShowWindow(elsewhere, SW_HIDE); }));
  EXPECT_TRUE(leavesAfter([&] { ShowWindow(scene.left, SW_HIDE); }));
  // `left` is shown again before the next case, whose moves re-arm tracking.
  ShowWindow(scene.left, SW_SHOWNA);
  EXPECT_TRUE(leavesAfter([&] { ShowWindow(scene.top, SW_HIDE); }));
  ShowWindow(scene.top, SW_SHOW);
  HWND cover = nullptr;
  // A visible popup at (100,100)-(200,200) comes over the pointer at (111,111).
  EXPECT_TRUE(leavesAfter([&] { cover = scene.recorder.make({100, 100, 200, 200}, WS_VISIBLE | WS_POPUP); }));
  DestroyWindow(cover);
}

TEST(PointerInput, ASecondClickSoonAndCloseIsADoubleClickForClassesThatAskForIt) {
  const struct {
    UINT classStyle;
    uint64_t pause;
    POINT second;
    UINT expected;
  } cases[] = {
      {CS_DBLCLKS, 0, {110, 110}, WM_LBUTTONDBLCLK},
      {CS_DBLCLKS, 500, {112, 108}, WM_LBUTTONDBLCLK},
      {CS_DBLCLKS, 501, {110, 110}, WM_LBUTTONDOWN},
      {CS_DBLCLKS, 100, {113, 110}, WM_LBUTTONDOWN},
      {0, 0, {110, 110}, WM_LBUTTONDOWN},
  };
  for (const auto& c : cases) {
    Scene scene(c.classStyle);
    winstub::input::pointerDown({110, 110});
    winstub::input::pointerUp({110, 110});
    winstub::pumpMessages();
    // skipClock advances winstub's clock, so the pause is exact rather than measured.
    winstub::skipClock(c.pause);
    winstub::input::pointerDown(c.second);
    winstub::input::pointerUp(c.second);
    winstub::pumpMessages();
    const std::vector<UINT> got = pointerMessages(scene.recorder, scene.left);
    // Down, up, second down or double click, up: the third entry is the one under test.
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[2], c.expected) << "pause " << c.pause << " at " << c.second.x << "," << c.second.y;
  }
}

TEST(KeyInput, KeysGoToTheFocusAndKeyStateChangesAtRetrieval) {
  Scene scene;
  SetFocus(scene.right);
  scene.recorder.log().clear();
  // Read in the handler during the Ctrl+S round, when Alt is still up.
  SHORT stateInHandler = 0;
  scene.recorder.on(scene.right, WM_KEYDOWN, [&](HWND, WPARAM, LPARAM) -> LRESULT {
    stateInHandler = GetKeyState(VK_MENU);
    return 0;
  });
  winstub::input::keyDown(VK_CONTROL);
  winstub::input::keyDown('S');
  EXPECT_EQ(GetKeyState(VK_CONTROL) & 0x8000, 0);  // not retrieved yet
  winstub::pumpMessages();
  EXPECT_NE(GetKeyState(VK_CONTROL) & 0x8000, 0);
  EXPECT_EQ(stateInHandler & 0x8000, 0);
  // The loop translated Ctrl+S into its control character.
  EXPECT_EQ(scene.recorder.messages(scene.right), (std::vector<UINT>{WM_KEYDOWN, WM_KEYDOWN, WM_CHAR}));
  // Ctrl+S gives 19, S being the nineteenth letter.
  EXPECT_EQ(scene.recorder.log().back().wParam, 19u);
  EXPECT_TRUE(scene.recorder.messages(scene.left).empty());
  // The release is only queued here. It is retrieved first in the next round, as the leading
  // WM_KEYUP shows.
  winstub::input::keyUp(VK_CONTROL);
  scene.recorder.log().clear();
  winstub::input::keyDown(VK_MENU);
  winstub::input::keyDown('F');
  winstub::pumpMessages();
  // With Alt held, keys arrive as system key messages and the letter as WM_SYSCHAR.
  EXPECT_EQ(scene.recorder.messages(scene.right),
            (std::vector<UINT>{WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYDOWN, WM_SYSCHAR}));
}

}  // namespace

namespace {

TEST(PointerInput, AClickOnTheCloseBoxClosesAndOtherFrameClicksDoNot) {
  WindowRecorder recorder;
  // Both windows have captions, but only the one with WS_SYSMENU has a close box.
  const HWND boxed = recorder.make({100, 100, 400, 300}, WS_VISIBLE | WS_CAPTION | WS_SYSMENU);
  const HWND plain = recorder.make({500, 100, 800, 300}, WS_VISIBLE | WS_CAPTION);
  winstub::pumpMessages();
  RECT box{};
  EXPECT_FALSE(winstub::closeBox(plain, &box));
  ASSERT_TRUE(winstub::closeBox(boxed, &box));
  RECT client{};
  GetClientRect(boxed, &client);
  POINT clientOrigin{0, 0};
  ClientToScreen(boxed, &clientOrigin);
  // The box lies inside the window horizontally and above the client area.
  EXPECT_GT(box.left, 100);
  EXPECT_LT(box.right, 400);
  EXPECT_LT(box.bottom, clientOrigin.y);  // in the caption
  const POINT centre{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
  // Hit testing at the box's centre reports HTCLOSE.
  EXPECT_EQ(SendMessageW(boxed, WM_NCHITTEST, 0, MAKELPARAM(centre.x, centre.y)), HTCLOSE);
  recorder.log().clear();
  // A press on the caption beside the box, released there: nothing closes.
  winstub::input::pointerDown({box.left - 20, centre.y});
  winstub::input::pointerUp({box.left - 20, centre.y});
  // A press beside the box released over it: the release decides.
  winstub::input::pointerDown({box.left - 20, centre.y});
  winstub::input::pointerUp(centre);
  winstub::pumpMessages();
  // With cursor, hit-test, activation, paint, focus, destroy and position traffic left out, each
  // press is a non-client down and up. Only the second pair, released over the box, adds
  // WM_SYSCOMMAND then WM_CLOSE, and the closing destroys the window.
  EXPECT_EQ(
      recorder.messages(boxed, {WM_SETCURSOR, WM_NCHITTEST, WM_MOUSEACTIVATE, WM_NCPAINT, WM_ERASEBKGND, WM_PAINT,
                                WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS, WM_KILLFOCUS, WM_DESTROY, WM_NCDESTROY,
                                WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_SHOWWINDOW}),
      (std::vector<UINT>{WM_NCLBUTTONDOWN, WM_NCLBUTTONUP, WM_NCLBUTTONDOWN, WM_NCLBUTTONUP, WM_SYSCOMMAND, WM_CLOSE}));
  EXPECT_FALSE(IsWindow(boxed));
}

}  // namespace
