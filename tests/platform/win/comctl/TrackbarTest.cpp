// The "msctls_trackbar32" class: range and position, thumb geometry, the scroll reports of a drag and
// a page click, and the custom-draw stages of its painting.
#include "platform/win/comctl/Trackbar.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/win/WinInput.h"
#include "platform/win/WinMessages.h"
#include "platform/win/mfc/CSliderCtrl.h"
#include "tests/platform/win/WindowRecorder.h"

namespace {

using winstub::testing::Received;
using winstub::testing::WindowRecorder;

struct TrackbarScene {
  WindowRecorder recorder;
  HWND parent = nullptr;
  HWND trackbar = nullptr;
  std::vector<DWORD> stages;  // (stage << 4) | item
  // Returned only at CDDS_PREPAINT, so this value alone decides whether item and post-paint stages
  // follow; every other stage gets CDRF_DODEFAULT.
  LRESULT prepaintAnswer = CDRF_DODEFAULT;

  TrackbarScene() {
    parent = recorder.make({100, 100, 400, 300}, WS_VISIBLE | WS_POPUP);
    // Control ID 9; TBS_NOTICKS is set, yet the tics stage is still reported when the control
    // paints.
    trackbar = CreateWindowExW(0, TRACKBAR_CLASSW, nullptr, WS_CHILD | WS_VISIBLE | TBS_NOTICKS, 10, 10, 216, 28,
                               parent, reinterpret_cast<HMENU>(uintptr_t{9}), nullptr, nullptr);
    recorder.on(parent, WM_NOTIFY, [this](HWND, WPARAM, LPARAM lParam) -> LRESULT {
      const auto* draw = reinterpret_cast<const NMCUSTOMDRAW*>(lParam);
      if (draw->hdr.code != NM_CUSTOMDRAW) return 0;
      // Shifting the stage four bits up leaves the item number in the low bits, so one value holds
      // both and the vector keeps their order.
      stages.push_back((draw->dwDrawStage << 4) | static_cast<DWORD>(draw->dwItemSpec));
      return draw->dwDrawStage == CDDS_PREPAINT ? prepaintAnswer : CDRF_DODEFAULT;
    });
    // Pumping lets creation-time messages and the first paint arrive before the log and stages are
    // cleared, so each test sees only what it causes.
    winstub::pumpMessages();
    recorder.log().clear();
    stages.clear();
  }
  ~TrackbarScene() { DestroyWindow(trackbar); }

  // The (code, position) of each WM_HSCROLL the parent got.
  std::vector<std::pair<WORD, WORD>> scrolls() {
    std::vector<std::pair<WORD, WORD>> found;
    // Keeps only WM_HSCROLL sent to the parent with this trackbar as lParam; the low word of
    // wParam is the scroll code, the high word the position.
    for (const Received& entry : recorder.log())
      if (entry.window == parent && entry.message == WM_HSCROLL && reinterpret_cast<HWND>(entry.lParam) == trackbar)
        found.emplace_back(LOWORD(entry.wParam), HIWORD(entry.wParam));
    return found;
  }
  POINT screen(int x, int y) {
    // Pointer input takes screen coordinates, so client points of the trackbar are converted
    // first.
    POINT point{x, y};
    ClientToScreen(trackbar, &point);
    return point;
  }
};

TEST(Trackbar, KeepsItsPositionInsideItsRange) {
  TrackbarScene scene;
  const HWND t = scene.trackbar;
  EXPECT_EQ(SendMessageW(t, TBM_GETRANGEMIN, 0, 0), 0);
  EXPECT_EQ(SendMessageW(t, TBM_GETRANGEMAX, 0, 0), 100);
  // A new trackbar's range is 0..100, and positions outside it are clamped: 150 becomes 100 and -3
  // becomes 0.
  const std::pair<LPARAM, LRESULT> cases[] = {{37, 37}, {150, 100}, {-3, 0}};
  for (const auto& c : cases) {
    SendMessageW(t, TBM_SETPOS, TRUE, c.first);
    EXPECT_EQ(SendMessageW(t, TBM_GETPOS, 0, 0), c.second) << c.first;
  }
  // The position is 0 from the last case, so raising the minimum to 20 pulls it up to 20, which is
  // still inside once the maximum drops to 40.
  SendMessageW(t, TBM_SETRANGEMIN, FALSE, 20);
  SendMessageW(t, TBM_SETRANGEMAX, TRUE, 40);
  EXPECT_EQ(SendMessageW(t, TBM_GETPOS, 0, 0), 20);
  EXPECT_TRUE(scene.scrolls().empty()) << "setting the position reports nothing";
}

TEST(Trackbar, TheThumbSitsOnItsPositionAlongTheChannel) {
  TrackbarScene scene;
  SendMessageW(scene.trackbar, TBM_SETTHUMBLENGTH, 28, 0);
  EXPECT_EQ(SendMessageW(scene.trackbar, TBM_GETTHUMBLENGTH, 0, 0), 28);
  RECT channel{}, thumb{};
  SendMessageW(scene.trackbar, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
  // The channel spans 8..208, 200 pixels for 100 units, so the thumb's center is 8 + 2 * position:
  // 0 gives 8, 50 gives 108, 100 gives 208.
  EXPECT_EQ(channel.left, 8);
  EXPECT_EQ(channel.right, 208);
  for (const std::pair<int, int>& c : {std::pair<int, int>{0, 8}, {50, 108}, {100, 208}}) {
    SendMessageW(scene.trackbar, TBM_SETPOS, TRUE, c.first);
    SendMessageW(scene.trackbar, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    EXPECT_EQ((thumb.left + thumb.right) / 2, c.second) << c.first;
    EXPECT_EQ(thumb.right - thumb.left, 11);
    EXPECT_EQ(thumb.bottom - thumb.top, 28);
  }
}

TEST(Trackbar, DraggingTheThumbReportsEachMoveThenThePositionAndTheEnd) {
  TrackbarScene scene;
  // The press at x 8 lands on the thumb at position 0; moves to 58 and 108 give (58 - 8) / 2 = 25
  // and (108 - 8) / 2 = 50.
  winstub::input::pointerDown(scene.screen(8, 10));
  winstub::input::pointerMove(scene.screen(58, 10));
  winstub::input::pointerMove(scene.screen(108, 10));
  winstub::input::pointerMove(scene.screen(108, 12));  // same position: no report
  winstub::input::pointerUp(scene.screen(108, 12));
  winstub::pumpMessages();
  EXPECT_EQ(scene.scrolls(), (std::vector<std::pair<WORD, WORD>>{
                                 {TB_THUMBTRACK, 25}, {TB_THUMBTRACK, 50}, {TB_THUMBPOSITION, 50}, {TB_ENDTRACK, 50}}));
  // After release the trackbar has the focus and no window keeps the pointer capture.
  EXPECT_EQ(GetFocus(), scene.trackbar);
  EXPECT_EQ(GetCapture(), nullptr);

  scene.recorder.log().clear();
  // A press at x 200, right of the thumb at 50, moves one page toward the maximum, here 20, so the
  // position becomes 70 and TB_ENDTRACK follows.
  winstub::input::pointerDown(scene.screen(200, 10));
  winstub::input::pointerUp(scene.screen(200, 10));
  winstub::pumpMessages();
  EXPECT_EQ(scene.scrolls(), (std::vector<std::pair<WORD, WORD>>{{TB_PAGEDOWN, 70}, {TB_ENDTRACK, 70}}));
}

TEST(Trackbar, PaintingAsksTheParentAtEachStage) {
  TrackbarScene scene;
  // Asking for item and post-paint notices gives prepaint, then pre and post for tics, channel and
  // thumb in that order, then postpaint.
  scene.prepaintAnswer = CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
  InvalidateRect(scene.trackbar, nullptr, TRUE);
  winstub::pumpMessages();
  const auto at = [](DWORD stage, DWORD item) { return (stage << 4) | item; };
  EXPECT_EQ(scene.stages, (std::vector<DWORD>{at(CDDS_PREPAINT, 0), at(CDDS_ITEMPREPAINT, TBCD_TICS),
                                              at(CDDS_ITEMPOSTPAINT, TBCD_TICS), at(CDDS_ITEMPREPAINT, TBCD_CHANNEL),
                                              at(CDDS_ITEMPOSTPAINT, TBCD_CHANNEL), at(CDDS_ITEMPREPAINT, TBCD_THUMB),
                                              at(CDDS_ITEMPOSTPAINT, TBCD_THUMB), at(CDDS_POSTPAINT, 0)}));
  scene.stages.clear();
  scene.prepaintAnswer = CDRF_DODEFAULT;
  InvalidateRect(scene.trackbar, nullptr, TRUE);
  winstub::pumpMessages();
  EXPECT_EQ(scene.stages, (std::vector<DWORD>{at(CDDS_PREPAINT, 0)}));
}

TEST(Trackbar, TheSliderControlDrivesItsMessages) {
  WindowRecorder recorder;
  const HWND parent = recorder.make({100, 100, 400, 300}, WS_VISIBLE | WS_POPUP);
  CSliderCtrl slider;
  ASSERT_TRUE(slider.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 120, 30}, CWnd::FromHandle(parent), 3));
  slider.SetRange(10, 20, TRUE);
  slider.SetPos(15);
  int low = 0, high = 0;
  slider.GetRange(low, high);
  EXPECT_EQ(low, 10);
  EXPECT_EQ(high, 20);
  EXPECT_EQ(slider.GetPos(), 15);
  slider.SetThumbLength(28);
  EXPECT_EQ(slider.GetThumbLength(), 28);
  RECT thumb{};
  slider.GetThumbRect(&thumb);
  // Position 15 is halfway through 10..20, so the thumb's center is halfway across the 120-pixel
  // control, at 60.
  EXPECT_EQ((thumb.left + thumb.right) / 2, 60);
  slider.DestroyWindow();
  // Frees the temporary CWnd that CWnd::FromHandle made for the parent.
  CWnd::DeleteTempMap();
}

}  // namespace
