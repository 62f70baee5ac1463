// Update areas, paint sessions, device contexts on the backing surfaces, and window captures.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/win/WinDebug.h"
#include "platform/win/gdi/GdiDC.h"
#include "platform/win/gdi/GdiDraw.h"
#include "platform/win/gdi/GdiObjects.h"
#include "tests/platform/win/WindowRecorder.h"
#include "tests/support/TestOutput.h"

namespace {

using winstub::testing::WindowRecorder;

// Compares colour channels only; alpha is neither read nor compared.
struct Pixel {
  int r, g, b;
  bool operator==(const Pixel& other) const { return r == other.r && g == other.g && b == other.b; }
};

std::ostream& operator<<(std::ostream& out, const Pixel& pixel) {
  return out << "(" << pixel.r << ", " << pixel.g << ", " << pixel.b << ")";
}

// Flushes so pending drawing reaches memory, then reads one 32-bit word at the row stride, taking
// red from bits 16–23, green from 8–15 and blue from 0–7 as in cairo's ARGB32 layout; x and y must
// lie inside the surface.
Pixel pixelAt(cairo_surface_t* surface, int x, int y) {
  cairo_surface_flush(surface);
  const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
  const uint32_t value = reinterpret_cast<const uint32_t*>(row)[x];
  return Pixel{static_cast<int>((value >> 16) & 0xFF), static_cast<int>((value >> 8) & 0xFF),
               static_cast<int>(value & 0xFF)};
}

// Paints the window's client area in one colour on every WM_PAINT, recording the paint rectangles.
void paintSolid(WindowRecorder& recorder, HWND window, COLORREF color, std::vector<RECT>* painted = nullptr) {
  recorder.on(window, WM_PAINT, [=](HWND self, WPARAM, LPARAM) -> LRESULT {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(self, &paint);
    // Records rcPaint, the update area BeginPaint hands over, even though the whole client area is
    // filled.
    if (painted) painted->push_back(paint.rcPaint);
    RECT client{};
    GetClientRect(self, &client);
    const HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &client, brush);
    DeleteObject(brush);
    EndPaint(self, &paint);
    return 0;
  });
}

TEST(Painting, InvalidAreasGatherIntoOnePaintAndPaintingValidates) {
  WindowRecorder recorder;
  const HWND window = recorder.make({0, 0, 100, 100}, WS_VISIBLE | WS_POPUP);
  std::vector<RECT> painted;
  paintSolid(recorder, window, RGB(0, 0, 255), &painted);
  // Lets the first paint after creation happen and then clears it, so only the invalidations below
  // count.
  winstub::pumpMessages();
  painted.clear();
  const RECT a{10, 10, 20, 20}, b{30, 5, 40, 15};
  InvalidateRect(window, &a, FALSE);
  InvalidateRect(window, &b, FALSE);
  RECT update{};
  EXPECT_TRUE(GetUpdateRect(window, &update, FALSE));
  winstub::pumpMessages();
  // The two rectangles merge into one paint over their bounding box: left 10 and bottom 20 from a,
  // top 5 and right 40 from b.
  ASSERT_EQ(painted.size(), 1u);
  EXPECT_EQ(painted[0].left, 10);
  EXPECT_EQ(painted[0].top, 5);
  EXPECT_EQ(painted[0].right, 40);
  EXPECT_EQ(painted[0].bottom, 20);
  EXPECT_FALSE(GetUpdateRect(window, &update, FALSE));
  winstub::pumpMessages();
  EXPECT_EQ(painted.size(), 1u);
  // A procedure that never begins a paint still ends up valid through DefWindowProcW.
  recorder.on(window, WM_PAINT,
              [](HWND self, WPARAM wParam, LPARAM lParam) { return DefWindowProcW(self, WM_PAINT, wParam, lParam); });
  InvalidateRect(window, nullptr, TRUE);
  // Exactly one dispatched message shows WM_PAINT was not sent again after DefWindowProcW handled
  // it.
  EXPECT_EQ(winstub::pumpMessages(), 1u);
}

TEST(Painting, ChildrenUnderAnInvalidAreaRepaintAfterTheirParentUnlessItClipsThem) {
  for (const DWORD clip : {DWORD{0}, static_cast<DWORD>(WS_CLIPCHILDREN)}) {
    WindowRecorder recorder;
    const HWND top = recorder.make({0, 0, 100, 100}, WS_VISIBLE | WS_POPUP | clip);
    const HWND child = recorder.make({10, 10, 30, 30}, WS_VISIBLE, top, 1);
    // child at 10..30 lies inside the invalid area 0..40, while away at 60..90 lies wholly outside
    // it.
    const HWND away = recorder.make({60, 60, 90, 90}, WS_VISIBLE, top, 2);
    winstub::pumpMessages();
    recorder.log().clear();
    const RECT area{0, 0, 40, 40};
    InvalidateRect(top, &area, TRUE);
    winstub::pumpMessages();
    const std::vector<UINT> expectedChild = clip ? std::vector<UINT>{} : std::vector<UINT>{WM_PAINT};
    // The second argument lists messages left out, so only WM_PAINT is compared.
    EXPECT_EQ(recorder.messages(top, {WM_ERASEBKGND, WM_NCPAINT}), (std::vector<UINT>{WM_PAINT}));
    // With clipping the parent's paint leaves the child valid; without it the child repaints after
    // the parent.
    EXPECT_EQ(recorder.messages(child, {WM_ERASEBKGND, WM_NCPAINT}), expectedChild);
    EXPECT_TRUE(recorder.messages(away).empty());
  }
}

// A closed child's area repaints in its parent and in the children that show there; a child that an
// opaque sibling above it covers whole stays valid, so closing a stack of k children repaints O(k).
TEST(Painting, ClosingAStackOfChildrenRepaintsOnlyWhatComesIntoView) {
  constexpr int kStacked = 40;
  for (const bool topFirst : {true, false}) {
    SCOPED_TRACE(topFirst ? "top first" : "bottom first");
    WindowRecorder recorder;
    const HWND top = recorder.make({0, 0, 200, 200}, WS_VISIBLE | WS_POPUP);
    paintSolid(recorder, top, RGB(255, 255, 255));
    std::vector<HWND> stack;  // bottom first: each new child goes on top
    for (int i = 0; i < kStacked; ++i) {
      stack.push_back(recorder.make({20, 20, 120, 120}, WS_VISIBLE, top, i + 1));
      SetWindowPos(stack.back(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      // The blue value equals the 1-based control id, so the pixel at the centre tells which child
      // shows.
      paintSolid(recorder, stack.back(), RGB(0, 0, i + 1));
    }
    const HWND beside = recorder.make({150, 150, 190, 190}, WS_VISIBLE, top, 101);
    winstub::pumpMessages();
    size_t childPaints = 0;
    for (int closed = 0; closed < kStacked; ++closed) {
      recorder.log().clear();
      // Top first always closes the child on view; bottom first closes one that the others still
      // cover.
      const HWND closing = topFirst ? stack.back() : stack.front();
      DestroyWindow(closing);
      stack.erase(topFirst ? stack.end() - 1 : stack.begin());
      winstub::pumpMessages();
      for (HWND child : stack) childPaints += recorder.messages(child, {WM_ERASEBKGND, WM_NCPAINT}).size();
      EXPECT_TRUE(recorder.messages(beside).empty());
      // What shows is the child now on top, or the parent once the stack is gone.
      const Pixel shown = pixelAt(winstub::windowSurface(top), 70, 70);
      const int blue = stack.empty() ? 255 : static_cast<int>(GetDlgCtrlID(stack.back()));
      EXPECT_EQ(shown, (Pixel{stack.empty() ? 255 : 0, stack.empty() ? 255 : 0, blue})) << closed;
    }
    // One paint per close allows 40 in all; repainting every remaining child on each top-first
    // close would instead give 39+38+…+1 = 780.
    EXPECT_LE(childPaints, static_cast<size_t>(kStacked)) << "at most the child that comes into view per close";
  }
}

TEST(Painting, ChildDCsDrawIntoTheTopLevelSurfaceClippedToTheChild) {
  WindowRecorder recorder;
  // WS_BORDER gives a 1-pixel frame, which the pixel checks below add to the child's position.
  const HWND top = recorder.make({200, 200, 300, 300}, WS_VISIBLE | WS_POPUP | WS_BORDER);
  const HWND child = recorder.make({10, 10, 30, 30}, WS_VISIBLE, top, 1);
  paintSolid(recorder, top, RGB(255, 255, 255));
  winstub::pumpMessages();
  const HDC dc = GetDC(child);
  ASSERT_NE(dc, nullptr);
  // Reaches far past the child on every side, so only clipping keeps the fill inside it.
  const RECT everything{-50, -50, 500, 500};
  const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(dc, &everything, red);
  DeleteObject(red);
  EXPECT_EQ(ReleaseDC(child, dc), 1);
  EXPECT_EQ(ReleaseDC(child, dc), 0);
  cairo_surface_t* surface = winstub::windowSurface(top);
  ASSERT_NE(surface, nullptr);
  // A child has no surface; its drawing lands in the top-level one, which is as wide as the whole
  // window.
  EXPECT_EQ(winstub::windowSurface(child), nullptr);
  EXPECT_EQ(cairo_image_surface_get_width(surface), 100);
  EXPECT_EQ(pixelAt(surface, 11, 11), (Pixel{255, 0, 0}));  // border 1 + child at 10
  EXPECT_EQ(pixelAt(surface, 30, 30), (Pixel{255, 0, 0}));
  // The child's client area 10..30 plus the 1-pixel border covers surface pixels 11..30, so 31 and
  // 10 keep the parent's white.
  EXPECT_EQ(pixelAt(surface, 31, 31), (Pixel{255, 255, 255}));
  EXPECT_EQ(pixelAt(surface, 10, 10), (Pixel{255, 255, 255}));
}

// A hidden window (hidden itself, or under a hidden parent) gets neither frame nor background from
// BeginPaint; showing it paints them.
TEST(Painting, AHiddenWindowGetsItsFrameAndBackgroundWhenShown) {
  struct Case {
    const char* name;
    bool hiddenParent;  // else the child itself is hidden under a shown parent
  };
  for (const Case& each : {Case{"hidden child", false}, Case{"child of a hidden window", true}}) {
    SCOPED_TRACE(each.name);
    WindowRecorder recorder;
    const HWND top = recorder.make({200, 200, 300, 300}, WS_POPUP | WS_BORDER | (each.hiddenParent ? 0 : WS_VISIBLE));
    const HWND child = recorder.make({10, 10, 30, 30}, WS_BORDER | (each.hiddenParent ? WS_VISIBLE : 0), top, 1);
    paintSolid(recorder, top, RGB(255, 255, 255));
    paintSolid(recorder, child, RGB(255, 0, 0));
    winstub::pumpMessages();
    // Leaves client, background and frame pending while the child cannot be seen.
    RedrawWindow(child, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    recorder.log().clear();
    // A sent WM_PAINT reaches the hidden child directly, and BeginPaint sends neither WM_NCPAINT
    // nor WM_ERASEBKGND.
    EXPECT_EQ(SendMessageW(child, WM_PAINT, 0, 0), 0);
    EXPECT_EQ(recorder.messages(child), (std::vector<UINT>{WM_PAINT}));
    RECT update{};
    EXPECT_FALSE(GetUpdateRect(child, &update, FALSE)) << "BeginPaint validates";
    recorder.log().clear();
    // Shows whichever window was hidden, without activating it, which makes the child visible.
    ShowWindow(each.hiddenParent ? top : child, SW_SHOWNA);
    winstub::pumpMessages();
    const std::vector<UINT> childMessages = recorder.messages(child);
    for (const UINT message : {UINT{WM_NCPAINT}, UINT{WM_ERASEBKGND}, UINT{WM_PAINT}})
      EXPECT_NE(std::find(childMessages.begin(), childMessages.end(), message), childMessages.end()) << message;
    EXPECT_EQ(pixelAt(winstub::windowSurface(top), 13, 13), (Pixel{255, 0, 0}));  // border 1 + child 10 + its 1
  }
}

TEST(Capture, AWindowIsWrittenAsPngWithItsFrameAfterPendingPaints) {
  WindowRecorder recorder;
  const HWND top = recorder.make({10, 10, 210, 110}, WS_POPUP | WS_CAPTION);
  SetWindowTextW(top, u"Captured");
  const HWND child = recorder.make({20, 20, 60, 40}, WS_VISIBLE, top, 1);
  paintSolid(recorder, top, RGB(241, 241, 248));
  paintSolid(recorder, child, RGB(200, 0, 0));
  ShowWindow(top, SW_SHOW);  // painted only by the capture
  const std::string path = testsupport::testOutputFolder("paint") + "/window-capture.png";
  ASSERT_TRUE(winstub::captureWindow(top, path));
  cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(png), 200);
  EXPECT_EQ(cairo_image_surface_get_height(png), 100);
  // Non-client sizes the checks assume for WS_CAPTION: the client starts at (3, 26) in the
  // capture.
  const int frame = 3, caption = 23;
  EXPECT_EQ(pixelAt(png, frame + 5, frame + caption + 5), (Pixel{241, 241, 248}));
  // Client (25,25) falls inside the child's rectangle, 20..60 across and 20..40 down.
  EXPECT_EQ(pixelAt(png, frame + 25, frame + caption + 25), (Pixel{200, 0, 0}));
  const DWORD captionColor = GetSysColor(COLOR_ACTIVECAPTION);
  // Row 5 lies in the caption bar, halfway across the 200-pixel width.
  EXPECT_EQ(pixelAt(png, 100, frame + 2),
            (Pixel{GetRValue(captionColor), GetGValue(captionColor), GetBValue(captionColor)}));
  cairo_surface_destroy(png);
  std::remove(path.c_str());
  // A child alone is its own part of the surface.
  ASSERT_TRUE(winstub::captureWindow(child, path));
  png = cairo_image_surface_create_from_png(path.c_str());
  // The child's capture covers only its own 40-pixel-wide rectangle, so its (0,0) is already red.
  EXPECT_EQ(cairo_image_surface_get_width(png), 40);
  EXPECT_EQ(pixelAt(png, 0, 0), (Pixel{200, 0, 0}));
  cairo_surface_destroy(png);
  std::remove(path.c_str());
}

TEST(Capture, AWindowTooLargeForABackingSurfaceDrawsNothingAndItsCaptureSaysWhy) {
  WindowRecorder recorder;
  const HWND top = recorder.make({0, 0, 40000, 100}, WS_POPUP | WS_CAPTION);
  SetWindowTextW(top, u"Wide");
  paintSolid(recorder, top, RGB(241, 241, 248));
  winstub::clearDebugOutput();
  ShowWindow(top, SW_SHOW);
  // Three paints and three GetDC calls, each returning null, test that the report below still
  // comes once.
  for (int paint = 0; paint < 3; ++paint) {
    InvalidateRect(top, nullptr, TRUE);
    UpdateWindow(top);
    EXPECT_EQ(GetDC(top), nullptr);
  }
  EXPECT_EQ(winstub::windowSurface(top), nullptr);
  const std::string report = "window \"Wide\": the backing surface of 40000 x 100 pixels cannot be made: ";
  const std::string output = winstub::debugOutput();
  // The report must start the output and must not appear again from position 1 on.
  EXPECT_EQ(output.find(report), 0u) << output;
  EXPECT_EQ(output.find(report, 1), std::string::npos) << "reported once: " << output;
  std::string why;
  // The capture fails and fills why with the same reason, without the window prefix.
  EXPECT_FALSE(winstub::captureWindow(top, testsupport::testOutputFolder("paint") + "/wide.png", &why));
  EXPECT_EQ(why.rfind("the backing surface of 40000 x 100 pixels cannot be made: ", 0), 0u) << why;
  // At a size that fits it draws again.
  MoveWindow(top, 0, 0, 200, 100, TRUE);
  // Shrinking to 200 by 100 makes a surface again.
  EXPECT_NE(winstub::windowSurface(top), nullptr);
  // Clears the output so the failure report does not reach later tests.
  winstub::clearDebugOutput();
}

// Windows paint only when looked at while the mode is on; the look paints the whole tree, so that it
// sees what painting every time would have shown.
class OnlyWhenLooked {
 public:
  // The constructor switches the mode on and the destructor off, so a failing assertion still
  // restores it; copying is deleted so it is switched off once.
  OnlyWhenLooked() { winstub::paintOnlyWhenLooked(true); }
  ~OnlyWhenLooked() { winstub::paintOnlyWhenLooked(false); }
  OnlyWhenLooked(const OnlyWhenLooked&) = delete;
  OnlyWhenLooked& operator=(const OnlyWhenLooked&) = delete;
};

// Every pixel of a PNG file, row by row.
std::vector<uint32_t> pngPixels(const std::string& path) {
  // A file cairo cannot read leaves the vector empty; the returned surface is destroyed either
  // way, as cairo requires even for an error surface.
  cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
  std::vector<uint32_t> pixels;
  if (cairo_surface_status(png) == CAIRO_STATUS_SUCCESS) {
    const int width = cairo_image_surface_get_width(png), height = cairo_image_surface_get_height(png);
    const unsigned char* data = cairo_image_surface_get_data(png);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        pixels.push_back(reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(png))[x] &
                         0xFFFFFF);
  }
  cairo_surface_destroy(png);
  return pixels;
}

TEST(Painting, WhileOnlyLooksPaintNoMessageLoopOrUpdatePaintsAndACaptureShowsTheSame) {
  // Indexed by the mode flag: 0 painted as ever, 1 only when looked at.
  std::vector<uint32_t> pictures[2];
  for (const bool onlyWhenLooked : {false, true}) {
    SCOPED_TRACE(onlyWhenLooked ? "only when looked at" : "painted as ever");
    WindowRecorder recorder;
    // Declared after the recorder, so the mode is switched off before the recorder is destroyed.
    std::optional<OnlyWhenLooked> mode;
    if (onlyWhenLooked) mode.emplace();
    const HWND top = recorder.make({10, 10, 110, 90}, WS_VISIBLE | WS_POPUP | WS_CAPTION);
    SetWindowTextW(top, u"Looked at");
    const HWND child = recorder.make({20, 10, 50, 30}, WS_VISIBLE, top, 1);
    paintSolid(recorder, top, RGB(241, 241, 248));
    paintSolid(recorder, child, RGB(200, 0, 0));
    winstub::pumpMessages();
    UpdateWindow(top);
    RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    const std::vector<UINT> received = recorder.messages(child);
    // The pump and RDW_UPDATENOW each paint the child in the normal run; while only looks paint,
    // neither does.
    EXPECT_EQ(std::count(received.begin(), received.end(), UINT{WM_PAINT}), onlyWhenLooked ? 0 : 2);
    // What a DC draws outside a paint is not what a look shows while only looks paint.
    const HDC dc = GetDC(child);
    ASSERT_NE(dc, nullptr);
    const RECT corner{0, 0, 5, 5};
    const HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    FillRect(dc, &corner, blue);
    DeleteObject(blue);
    ReleaseDC(child, dc);
    // In the normal run the corner must be invalidated so the capture repaints it, matching the
    // looked-at run, where the capture paints the whole tree.
    if (!onlyWhenLooked) InvalidateRect(child, &corner, TRUE);
    recorder.log().clear();
    const std::string path = testsupport::testOutputFolder("paint") + "/looked-at.png";
    ASSERT_TRUE(winstub::captureWindow(top, path));
    // Either way the capture gives the child exactly one paint.
    EXPECT_EQ(recorder.messages(child, {WM_ERASEBKGND, WM_NCPAINT}), (std::vector<UINT>{WM_PAINT}));
    pictures[onlyWhenLooked] = pngPixels(path);
    std::remove(path.c_str());
    // A look at the surface paints too where only looks paint (elsewhere the message loop will).
    InvalidateRect(child, nullptr, TRUE);
    recorder.log().clear();
    // Asking for the surface is a look: it delivers the pending paint, but only while looks paint.
    cairo_surface_t* surface = winstub::windowSurface(top);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(recorder.messages(child, {WM_ERASEBKGND, WM_NCPAINT}),
              onlyWhenLooked ? std::vector<UINT>{WM_PAINT} : std::vector<UINT>{});
    // Child client origin (20,10) plus frame and caption; red there means the blue corner drawn
    // through the DC did not survive.
    EXPECT_EQ(pixelAt(surface, 3 + 20, 3 + 23 + 10), (Pixel{200, 0, 0}));  // frame 3, caption 23
  }
  ASSERT_FALSE(pictures[0].empty());
  EXPECT_EQ(pictures[1], pictures[0]);
  // The optional's destructor switched the mode off at the end of the second pass.
  EXPECT_FALSE(winstub::paintsOnlyWhenLooked());
}

}  // namespace
