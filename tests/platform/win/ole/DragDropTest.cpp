// Drag and drop between windows: a drag started here ends on the release over another program's
// window, or is cancelled by Escape or by input that never comes; targets see client points and the
// formats offered; the blocks and objects of a drag are all given back.
#include "platform/win/ole/DragDrop.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/win/WinDebug.h"
#include "platform/win/WinInput.h"
#include "platform/win/WinKeyboard.h"
#include "platform/win/WinMessages.h"
#include "platform/win/mfc/COleDragDrop.h"

namespace {

using winstub::ole::ExternalDropWindow;

// The size includes the terminator: u"text" is 5 units of 2 bytes, 10 bytes; the surrogate pair in
// a non-BMP character counts as two units.
HGLOBAL unicodeBlock(const std::u16string& text) {
  const size_t bytes = (text.size() + 1) * sizeof(char16_t);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
  std::memcpy(GlobalLock(block), text.c_str(), bytes);
  GlobalUnlock(block);
  return block;
}

// A drop target recording what it is offered and where.
class RecordingTarget : public COleDropTarget {
 public:
  // Records whether 16-bit and 8-bit text are offered, plus the entry point; returning
  // DROPEFFECT_COPY from enter and over keeps the drag going.
  DROPEFFECT OnDragEnter(CWnd*, COleDataObject* data, DWORD, CPoint point) override {
    unicode = data->IsDataAvailable(CF_UNICODETEXT) != FALSE;
    ansi = data->IsDataAvailable(CF_TEXT) != FALSE;
    points.push_back(point);
    return DROPEFFECT_COPY;
  }
  DROPEFFECT OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint point) override {
    points.push_back(point);
    return DROPEFFECT_COPY;
  }
  void OnDragLeave(CWnd*) override { ++leaves; }
  // Returns FALSE when no CF_TEXT block comes back; otherwise copies the text up to its first zero
  // byte and frees the block, which the fixture's block count in TearDown checks.
  BOOL OnDrop(CWnd*, COleDataObject* data, DROPEFFECT, CPoint point) override {
    points.push_back(point);
    const HGLOBAL block = data->GetGlobalData(CF_TEXT);
    if (!block) return FALSE;
    dropped = static_cast<const char*>(GlobalLock(block));
    GlobalUnlock(block);
    GlobalFree(block);
    return TRUE;
  }
  bool unicode = false;
  bool ansi = false;
  int leaves = 0;
  std::string dropped;
  // One point per enter, over and drop call, in call order, in the client pixels of the registered
  // window.
  std::vector<CPoint> points;
};

class DragDropTest : public ::testing::Test {
 protected:
  // Baselines are taken here so TearDown can show that every block and COM object made during the
  // test was given back.
  void SetUp() override {
    winstub::input::reset();
    blocks = winstub::liveGlobalBlocks();
    objects = winstub::ole::liveComObjects();
  }
  void TearDown() override {
    // Clears queued input and key state so the next test starts with none.
    winstub::input::reset();
    EXPECT_EQ(winstub::liveGlobalBlocks(), blocks) << "every block of the drag is freed";
    EXPECT_EQ(winstub::ole::liveComObjects(), objects) << "every object of the drag is released";
  }
  // The left button is down, as when a drag starts from a press.
  static void holdLeftButton() { winstub::setKeyDown(VK_LBUTTON, true); }

  size_t blocks = 0;
  size_t objects = 0;
};

// The inner scope destroys the data source, and with it the cached block, before the window's
// counts are read and before TearDown counts blocks.
TEST_F(DragDropTest, ADragEndsWithTheReleaseOverAnotherProgramsWindow) {
  ExternalDropWindow other(RECT{500, 100, 700, 300});
  {
    COleDataSource source;
    source.CacheGlobalData(CF_UNICODETEXT, unicodeBlock(u"Grüße 𝄞"));
    holdLeftButton();
    winstub::input::pointerMove(POINT{520, 120});
    winstub::input::pointerMove(POINT{560, 160});
    // The release at (560, 160) lies inside the other window's rectangle {500, 100, 700, 300}, so
    // the drop lands there.
    winstub::input::pointerUp(POINT{560, 160});
    EXPECT_EQ(source.DoDragDrop(DROPEFFECT_COPY), static_cast<DROPEFFECT>(DROPEFFECT_COPY));
  }
  EXPECT_EQ(other.enters(), 1);
  EXPECT_EQ(other.drops(), 1);
  EXPECT_EQ(other.dropped(), u"Grüße 𝄞");
  EXPECT_EQ(winstub::input::pendingInput(), 0u) << "the drag took the input";
}

// Escape is queued before the release, so the drag ends with DROPEFFECT_NONE and no drop reaches
// the window.
TEST_F(DragDropTest, EscapeOrNoInputCancels) {
  ExternalDropWindow other(RECT{500, 100, 700, 300});
  COleDataSource source;
  source.CacheGlobalData(CF_UNICODETEXT, unicodeBlock(u"text"));
  holdLeftButton();
  winstub::input::pointerMove(POINT{520, 120});
  winstub::input::keyDown(VK_ESCAPE);
  winstub::input::pointerUp(POINT{520, 120});
  EXPECT_EQ(source.DoDragDrop(DROPEFFECT_COPY), static_cast<DROPEFFECT>(DROPEFFECT_NONE));
  EXPECT_EQ(other.drops(), 0);

  // In the second half the button is held but no input is queued at all; that drag also ends with
  // DROPEFFECT_NONE.
  winstub::input::reset();
  holdLeftButton();
  const std::string before = winstub::debugOutput();
  EXPECT_EQ(source.DoDragDrop(DROPEFFECT_COPY), static_cast<DROPEFFECT>(DROPEFFECT_NONE));
  // The search starts at the old output's length, so only text written by this drag can match.
  EXPECT_NE(winstub::debugOutput().find("drag cancelled", before.size()), std::string::npos);
}

TEST_F(DragDropTest, TargetsSeeClientPointsAndTheFormatsOffered) {
  ExternalDropWindow host(RECT{100, 100, 400, 300});
  // The child sits at (50, 40) in the host; the test expects screen point (160, 150) to arrive as
  // client point (10, 10).
  const HWND child = CreateWindowExW(0, u"QenExternalDropWindow", u"", WS_CHILD | WS_VISIBLE, 50, 40, 100, 80,
                                     host.window(), nullptr, nullptr, nullptr);
  CWnd* childWindow = CWnd::FromHandle(child);
  RecordingTarget target;
  ASSERT_TRUE(target.Register(childWindow));
  // A second Register on a window that already has a target fails.
  EXPECT_FALSE(target.Register(childWindow)) << "one target per window";
  // Another program drags "plain", offering only CF_TEXT, through these points; three records
  // result, the first from the entry point and the last from the drop at (170, 160), which becomes
  // (20, 20).
  const DWORD effect = winstub::ole::externalDrop(u"plain", {CF_TEXT}, {POINT{160, 150}, POINT{170, 160}});
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
  EXPECT_TRUE(target.ansi);
  EXPECT_FALSE(target.unicode);
  EXPECT_EQ(target.dropped, "plain");
  ASSERT_EQ(target.points.size(), 3u);
  EXPECT_EQ(target.points[0], CPoint(10, 10)) << "client pixels of the registered window";
  EXPECT_EQ(target.points[2], CPoint(20, 20));

  // Over the parent (with its own target) the child's target sees the drag leave.
  winstub::ole::externalDrop(u"x", {CF_UNICODETEXT}, {POINT{160, 150}, POINT{110, 110}});
  EXPECT_EQ(target.leaves, 1);
  // The target is revoked while its window still exists, and only then is the window destroyed.
  target.Revoke();
  DestroyWindow(child);
}

}  // namespace
