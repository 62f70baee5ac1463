// Drawing primitives and their pixel rules.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/win/WinGdi.h"
#include "tests/platform/win/gdi/GdiCanvas.h"

namespace {

using gditest::SurfaceDC;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A point in surface coordinates and the color expected there.
struct Probe {
  int x;
  int y;
  COLORREF color;
};

// Selects a red pen and a blue brush for the drawing, restoring and deleting them after.
void withRedPenBlueBrush(HDC dc, const std::function<void()>& draw) {
  HPEN pen = CreatePen(PS_SOLID, 1, kRed);
  HBRUSH brush = CreateSolidBrush(kBlue);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  draw();
  // The originals go back before deleting, because a pen or brush still selected cannot be
  // deleted.
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_TRUE(DeleteObject(brush));
}

TEST(GdiDraw, PrimitivesFollowThePixelRules) {
  struct Case {
    std::string name;
    std::function<void(HDC)> draw;
    RECT ink;  // every pixel drawn lies inside, and the bounds are reached
    std::vector<Probe> probes;
  };
  // Each case draws on a fresh white 40 x 30 canvas, so the ink bounds come from that case alone.
  const Case cases[] = {
      {"FillRect leaves out right and bottom",
       [](HDC dc) {
         HBRUSH brush = CreateSolidBrush(kRed);
         const RECT r{2, 3, 6, 7};
         // Right and bottom edges are excluded: {2, 3, 6, 7} fills x 2..5 and y 3..6.
         FillRect(dc, &r, brush);
         DeleteObject(brush);
       },
       {2, 3, 6, 7},
       {{2, 3, kRed}, {5, 6, kRed}, {6, 6, kWhite}, {5, 7, kWhite}}},
      {"FrameRect is one pixel inside",
       [](HDC dc) {
         HBRUSH brush = CreateSolidBrush(kRed);
         const RECT r{2, 2, 8, 9};
         // A one-pixel frame on the inner edge: right column x 7, bottom row y 8, inside
         // untouched.
         FrameRect(dc, &r, brush);
         DeleteObject(brush);
       },
       {2, 2, 8, 9},
       {{2, 2, kRed}, {7, 8, kRed}, {7, 4, kRed}, {4, 8, kRed}, {3, 3, kWhite}, {6, 7, kWhite}}},
      {"LineTo leaves out its end point",
       [](HDC dc) {
         withRedPenBlueBrush(dc, [&] {
           MoveToEx(dc, 1, 1, nullptr);
           LineTo(dc, 9, 1);
           // Each LineTo stops short of its end, but the second segment starts at (9, 1), so that
           // pixel is drawn; (9, 5) is not, and bounds reach x 10.
           LineTo(dc, 9, 5);
         });
       },
       {1, 1, 10, 5},
       {{1, 1, kRed}, {8, 1, kRed}, {9, 1, kRed}, {9, 4, kRed}, {9, 5, kWhite}}},
      {"a diagonal line leaves out its end point",
       [](HDC dc) {
         withRedPenBlueBrush(dc, [&] {
           MoveToEx(dc, 0, 0, nullptr);
           // Pixels (0, 0) through (4, 4) are drawn; (5, 5) is left out, so both bounds end at 5.
           LineTo(dc, 5, 5);
         });
       },
       {0, 0, 5, 5},
       {{0, 0, kRed}, {4, 4, kRed}, {2, 2, kRed}, {5, 5, kWhite}}},
      {"Ellipse stays inside left..right-1 and top..bottom-1",
       [](HDC dc) { withRedPenBlueBrush(dc, [&] { Ellipse(dc, 2, 2, 22, 14); }); },
       {2, 2, 22, 14},
       {{2, 8, kRed}, {21, 8, kRed}, {12, 2, kRed}, {12, 13, kRed}, {12, 8, kBlue}, {2, 2, kWhite}}},
      {"Polygon is filled, outlined and closed",
       [](HDC dc) {
         withRedPenBlueBrush(dc, [&] {
           const POINT points[] = {{2, 2}, {20, 2}, {20, 12}, {2, 12}};
           // The outline closes back to (2, 2) and every vertex is drawn, so (20, 12) is inked and
           // the bounds reach 21 and 13.
           Polygon(dc, points, 4);
         });
       },
       {2, 2, 21, 13},
       {{2, 2, kRed}, {20, 12, kRed}, {2, 7, kRed}, {11, 12, kRed}, {10, 7, kBlue}}},
      {"Polyline is open and leaves out its last point",
       [](HDC dc) {
         withRedPenBlueBrush(dc, [&] {
           const POINT points[] = {{2, 2}, {10, 2}, {10, 8}};
           // The last point (10, 8) is left out and no segment returns to (2, 2), so (2, 8) stays
           // white.
           Polyline(dc, points, 3);
         });
       },
       {2, 2, 11, 8},
       {{2, 2, kRed}, {10, 7, kRed}, {10, 8, kWhite}, {2, 8, kWhite}}},
      {"a null brush leaves the inside of an ellipse",
       [](HDC dc) {
         withRedPenBlueBrush(dc, [&] {
           // Replaces the blue brush inside the helper, which still restores the DC's original
           // brush afterward.
           SelectObject(dc, GetStockObject(NULL_BRUSH));
           Ellipse(dc, 0, 0, 20, 20);
         });
       },
       {0, 0, 20, 20},
       {{10, 10, kWhite}, {0, 10, kRed}}},
      {"PatBlt copies the selected brush",
       [](HDC dc) { withRedPenBlueBrush(dc, [&] { PatBlt(dc, 3, 4, 5, 6, PATCOPY); }); },
       {3, 4, 8, 10},
       {{3, 4, kBlue}, {7, 9, kBlue}}},
      {"SetPixel sets one pixel",
       [](HDC dc) { EXPECT_EQ(SetPixel(dc, 7, 8, kRed), kRed); },
       {7, 8, 8, 9},
       {{7, 8, kRed}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SurfaceDC canvas;
    c.draw(canvas.dc());
    const RECT ink = canvas.inkBounds();
    EXPECT_EQ(ink.left, c.ink.left);
    EXPECT_EQ(ink.top, c.ink.top);
    EXPECT_EQ(ink.right, c.ink.right);
    EXPECT_EQ(ink.bottom, c.ink.bottom);
    for (const Probe& probe : c.probes) {
      // Each probe is read from the surface's memory and through GetPixel on the DC, so both paths
      // must agree.
      EXPECT_EQ(canvas.at(probe.x, probe.y), probe.color) << probe.x << "," << probe.y;
      EXPECT_EQ(GetPixel(canvas.dc(), probe.x, probe.y), probe.color);
    }
  }
}

TEST(GdiDraw, DrawingHonoursTheOriginAndTheClip) {
  // The DC's origin is surface (10, 5) and its clip is surface 10..20 by 5..15.
  SurfaceDC canvas(40, 30, POINT{10, 5}, RECT{10, 5, 20, 15});
  HBRUSH brush = CreateSolidBrush(kRed);
  const RECT everything{-100, -100, 100, 100};
  // A fill far past every edge inks only the clip rectangle.
  FillRect(canvas.dc(), &everything, brush);
  DeleteObject(brush);
  const RECT ink = canvas.inkBounds();
  EXPECT_EQ(ink.left, 10);
  EXPECT_EQ(ink.top, 5);
  EXPECT_EQ(ink.right, 20);
  EXPECT_EQ(ink.bottom, 15);
  RECT box{};
  EXPECT_EQ(GetClipBox(canvas.dc(), &box), SIMPLEREGION);
  // GetClipBox answers in DC coordinates: the clip minus the origin, 0..10 by 0..10.
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.top, 0);
  EXPECT_EQ(box.right, 10);
  EXPECT_EQ(box.bottom, 10);
  EXPECT_EQ(GetPixel(canvas.dc(), 0, 0), kRed);
  // DC (0, 0) is surface (10, 5), inside the clip; DC (10, 0) lies past it, so GetPixel gives
  // CLR_INVALID.
  EXPECT_EQ(GetPixel(canvas.dc(), 10, 0), CLR_INVALID);
}

TEST(GdiDraw, FocusRectangleDrawnTwiceLeavesNothing) {
  SurfaceDC canvas;
  const RECT r{2, 2, 12, 9};
  DrawFocusRect(canvas.dc(), &r);
  const int inked = canvas.inked();
  EXPECT_GT(inked, 10);
  // A 10 x 7 frame has about 2 * (10 + 7) edge pixels; a dotted one inks more than 10 but fewer
  // than that.
  EXPECT_LT(inked, 2 * (10 + 7));  // dotted: every other pixel of the frame
  EXPECT_EQ(canvas.at(5, 5), kWhite);
  // The second draw inverts the same pixels back to white.
  DrawFocusRect(canvas.dc(), &r);
  EXPECT_EQ(canvas.inked(), 0);
}

TEST(GdiDraw, BitBltCopiesBetweenAMemoryDCAndASurface) {
  SurfaceDC window(40, 30, POINT{5, 5}, RECT{0, 0, 40, 30});
  HBRUSH brush = CreateSolidBrush(kBlue);
  const RECT square{0, 0, 4, 4};
  // With origin (5, 5) the square at DC 0..4 covers surface 5..9.
  FillRect(window.dc(), &square, brush);

  HDC memory = CreateCompatibleDC(window.dc());
  HBITMAP bitmap = CreateCompatibleBitmap(window.dc(), 10, 10);
  HGDIOBJ old = SelectObject(memory, bitmap);
  ASSERT_NE(old, nullptr);
  EXPECT_TRUE(PatBlt(memory, 0, 0, 10, 10, WHITENESS));
  // The 4 x 4 blue square lands at memory 2..5; the rest of the 6 x 6 copy is white, so (6, 6) is
  // white.
  EXPECT_TRUE(BitBlt(memory, 2, 2, 6, 6, window.dc(), 0, 0, SRCCOPY));
  EXPECT_EQ(GetPixel(memory, 2, 2), kBlue);
  EXPECT_EQ(GetPixel(memory, 5, 5), kBlue);
  EXPECT_EQ(GetPixel(memory, 6, 6), kWhite);
  EXPECT_EQ(GetPixel(memory, 1, 1), kWhite);

  // Memory (2, 2) goes to DC (22, 12), surface (27, 17); memory (1, 1) goes to surface (26, 16),
  // which stays white.
  EXPECT_TRUE(BitBlt(window.dc(), 20, 10, 10, 10, memory, 0, 0, SRCCOPY));
  EXPECT_EQ(window.at(5 + 22, 5 + 12), kBlue);
  EXPECT_EQ(window.at(5 + 21, 5 + 11), kWhite);

  EXPECT_FALSE(DeleteObject(bitmap)) << "still selected";
  SelectObject(memory, old);
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_TRUE(DeleteDC(memory));
  DeleteObject(brush);
}

TEST(GdiDraw, ABitmapIsSelectedIntoOneMemoryDCAtATime) {
  SurfaceDC window;
  HDC first = CreateCompatibleDC(window.dc());
  HDC second = CreateCompatibleDC(window.dc());
  HBITMAP bitmap = CreateCompatibleBitmap(window.dc(), 4, 4);
  EXPECT_NE(SelectObject(first, bitmap), nullptr);
  // The bitmap already belongs to first, so second cannot take it, and a window DC takes no
  // bitmap.
  EXPECT_EQ(SelectObject(second, bitmap), nullptr);
  EXPECT_EQ(SelectObject(window.dc(), bitmap), nullptr) << "window DCs draw into their window";
  EXPECT_FALSE(DeleteDC(window.dc()));
  EXPECT_TRUE(DeleteDC(first));
  // Deleting first released the bitmap, so second can now select it.
  EXPECT_NE(SelectObject(second, bitmap), nullptr) << "deleting the DC released the bitmap";
  EXPECT_TRUE(DeleteDC(second));
  EXPECT_TRUE(DeleteObject(bitmap));
}

TEST(GdiDraw, DibSectionBitsAreTopDown32BitRows) {
  // A negative height asks for top-down rows: width 3, two rows.
  BITMAPINFO info = gditest::dibInfo(3, -2, 24);
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(dib, nullptr);
  ASSERT_NE(bits, nullptr);
  HDC memory = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(memory, dib);
  SetPixel(memory, 2, 1, RGB(10, 20, 30));
  BITMAP described{};
  ASSERT_EQ(GetObjectW(dib, sizeof described, &described), static_cast<int>(sizeof described));
  EXPECT_EQ(described.bmWidth, 3);
  EXPECT_EQ(described.bmHeight, 2);
  // Row 1 starts bmWidthBytes in and column 2 is 2 * 4 bytes along, since rows hold 4 bytes per
  // pixel though 24 bits were asked; bytes run blue, green, red.
  const auto* pixel = static_cast<const unsigned char*>(bits) + described.bmWidthBytes + 2 * 4;
  EXPECT_EQ(pixel[0], 30);  // blue
  EXPECT_EQ(pixel[1], 20);
  EXPECT_EQ(pixel[2], 10);

  info.bmiHeader.biBitCount = 8;
  // An 8-bit request is refused and the out pointer is set to null.
  EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
  EXPECT_EQ(bits, nullptr);
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(dib);
}

TEST(GdiDraw, ObjectsSelectReturnThePreviousOfTheirKindAndStockObjectsSurviveDeletion) {
  SurfaceDC canvas;
  const size_t before = winstub::gdi::liveObjects();
  HPEN pen = CreatePen(PS_SOLID, 1, kRed);
  HBRUSH brush = CreateSolidBrush(kRed);
  EXPECT_EQ(GetObjectType(pen), static_cast<DWORD>(OBJ_PEN));
  EXPECT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH));
  EXPECT_EQ(GetObjectType(canvas.dc()), static_cast<DWORD>(OBJ_DC));
  // A fresh DC holds BLACK_PEN and WHITE_BRUSH; each select returns the previous object of its
  // kind, so selecting the stock pen back returns pen.
  EXPECT_EQ(SelectObject(canvas.dc(), pen), GetStockObject(BLACK_PEN));
  EXPECT_EQ(SelectObject(canvas.dc(), brush), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(SelectObject(canvas.dc(), GetStockObject(BLACK_PEN)), pen);
  EXPECT_EQ(GetCurrentObject(canvas.dc(), OBJ_BRUSH), brush);
  // brush is still selected, so deleting it fails until NULL_BRUSH replaces it.
  EXPECT_FALSE(DeleteObject(brush)) << "selected";
  SelectObject(canvas.dc(), GetStockObject(NULL_BRUSH));
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_FALSE(DeleteObject(brush)) << "already deleted";
  // Deleting a stock object reports success, yet the object is still handed out.
  EXPECT_TRUE(DeleteObject(GetStockObject(NULL_BRUSH)));
  EXPECT_NE(GetStockObject(NULL_BRUSH), nullptr);
  // This style value is rejected and no pen is made.
  EXPECT_EQ(CreatePen(3, 1, kRed), nullptr);
  // Every object made here was deleted, so the live count is back where it started.
  EXPECT_EQ(winstub::gdi::liveObjects(), before);
}

TEST(GdiDraw, DeviceCapsAndStateAnswerTheDC) {
  SurfaceDC canvas(40, 30, POINT{0, 0}, RECT{0, 0, 0, 0}, 144);
  EXPECT_EQ(GetDeviceCaps(canvas.dc(), LOGPIXELSY), 144);
  HDC memory = CreateCompatibleDC(canvas.dc());
  // The 144 dpi of the surface DC carries over to a compatible memory DC.
  EXPECT_EQ(GetDeviceCaps(memory, LOGPIXELSY), 144);
  DeleteDC(memory);
  // A new DC starts OPAQUE with black text and a white background; each setter returns the old
  // value.
  EXPECT_EQ(SetBkMode(canvas.dc(), TRANSPARENT), OPAQUE);
  EXPECT_EQ(GetBkMode(canvas.dc()), TRANSPARENT);
  EXPECT_EQ(SetTextColor(canvas.dc(), kRed), RGB(0, 0, 0));
  EXPECT_EQ(SetBkColor(canvas.dc(), kBlue), kWhite);
  POINT previous{};
  MoveToEx(canvas.dc(), 3, 4, nullptr);
  MoveToEx(canvas.dc(), 5, 6, &previous);
  EXPECT_EQ(previous.x, 3);
  EXPECT_EQ(previous.y, 4);
  // The address of a POINT is no DC handle, so each call fails: CLR_INVALID, 0 and FALSE.
  HDC unknown = reinterpret_cast<HDC>(&previous);
  EXPECT_EQ(SetTextColor(unknown, kRed), CLR_INVALID);
  EXPECT_EQ(GetDeviceCaps(unknown, LOGPIXELSY), 0);
  EXPECT_FALSE(LineTo(unknown, 1, 1));
}

TEST(GdiDraw, RectangularRegionsAnswerTheirBox) {
  // Corners given in reverse are ordered, giving the box 2..8 by 3..9.
  HRGN region = CreateRectRgn(8, 9, 2, 3);
  RECT box{};
  EXPECT_EQ(GetRgnBox(region, &box), SIMPLEREGION);
  EXPECT_EQ(box.left, 2);
  EXPECT_EQ(box.top, 3);
  EXPECT_EQ(box.right, 8);
  EXPECT_EQ(box.bottom, 9);
  EXPECT_EQ(GetObjectType(region), static_cast<DWORD>(OBJ_REGION));
  SurfaceDC canvas;
  // Selecting a region into a DC returns null here.
  EXPECT_EQ(SelectObject(canvas.dc(), region), nullptr) << "regions are not selected";
  EXPECT_TRUE(DeleteObject(region));
  const RECT flat{4, 4, 10, 4};
  HRGN empty = CreateRectRgnIndirect(&flat);
  // A rectangle of zero height gives NULLREGION; a null region gives ERROR.
  EXPECT_EQ(GetRgnBox(empty, &box), NULLREGION);
  EXPECT_EQ(GetRgnBox(nullptr, &box), ERROR);
  DeleteObject(empty);
}

TEST(GdiDraw, PtInRectIncludesLeftTopOnly) {
  const RECT r{1, 2, 5, 6};
  // Left and top edges count as inside, right and bottom as outside; a null rectangle holds no
  // point.
  EXPECT_TRUE(PtInRect(&r, POINT{1, 2}));
  EXPECT_TRUE(PtInRect(&r, POINT{4, 5}));
  EXPECT_FALSE(PtInRect(&r, POINT{5, 5}));
  EXPECT_FALSE(PtInRect(&r, POINT{4, 6}));
  EXPECT_FALSE(PtInRect(nullptr, POINT{1, 2}));
}

}  // namespace
