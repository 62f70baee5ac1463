// MFC's GDI wrappers: geometry, owned and temporary GDI objects, DCs and paint sessions.
#include "platform/win/mfc/CGdi.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include "platform/win/mfc/Afx.h"

namespace {

TEST(CGdiGeometry, RectanglesMoveGrowAndNormalise) {
  struct Case {
    const char* name;
    // A plain function pointer, so each case's lambda must capture nothing.
    void (*change)(CRect&);
    CRect expected;
  };
  // Every case starts from (10,20)-(30,40): inflating by (1,2) gives (9,18,31,42), and deflating
  // by sides (1,2,3,4) moves left +1, top +2, right -3 and bottom -4, giving (11,22,27,36).
  const Case cases[] = {
      {"offset", [](CRect& r) { r.OffsetRect(3, -2); }, CRect(13, 18, 33, 38)},
      {"inflate", [](CRect& r) { r.InflateRect(1, 2); }, CRect(9, 18, 31, 42)},
      {"deflate by sides", [](CRect& r) { r.DeflateRect(1, 2, 3, 4); }, CRect(11, 22, 27, 36)},
      {"normalise", [](CRect& r) { r.SetRect(30, 40, 10, 20), r.NormalizeRect(); }, CRect(10, 20, 30, 40)},
      {"empty", [](CRect& r) { r.SetRectEmpty(); }, CRect(0, 0, 0, 0)},
  };
  for (const Case& c : cases) {
    // A fresh rectangle for each case, so no case sees the change made by the one before.
    CRect r(10, 20, 30, 40);
    c.change(r);
    EXPECT_EQ(r, c.expected) << c.name;
  }
  // Built from a corner and a size, so (1,2) plus (4,6) gives right 5 and bottom 8, and the centre
  // is ((1+5)/2, (2+8)/2) = (3,5).
  const CRect r(CPoint(1, 2), CSize(4, 6));
  EXPECT_EQ(r.Width(), 4);
  EXPECT_EQ(r.Height(), 6);
  EXPECT_EQ(r.CenterPoint(), CPoint(3, 5));
  EXPECT_TRUE(r.PtInRect(CPoint(1, 2)));
  // The top-left corner counts as inside but the bottom-right does not, so right and bottom edges
  // are exclusive.
  EXPECT_FALSE(r.PtInRect(r.BottomRight()));
  // Zero width with a height of 4 still makes the rectangle empty.
  EXPECT_TRUE(CRect(5, 5, 5, 9).IsRectEmpty());
  EXPECT_EQ(CPoint(5, 7) - CPoint(2, 3), CSize(3, 4));
}

class CGdiDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    // The 20 by 20 surface backs the DC, and the 96 passed here is what the LOGPIXELSY query later
    // reads back.
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 20, 20);
    dc_ = winstub::gdi::createSurfaceDC(surface_, POINT{0, 0}, RECT{0, 0, 20, 20}, 96);
    // Counted after the DC exists, so TearDown's comparison covers only objects made during the
    // test.
    objects_ = winstub::gdi::liveObjects();
  }
  void TearDown() override {
    // Temporary CDC and CGdiObject wrappers handed out by FromHandle and SelectObject are released
    // before the object count is compared.
    CDC::DeleteTempMap();
    CGdiObject::DeleteTempMap();
    winstub::gdi::destroySurfaceDC(dc_);
    cairo_surface_destroy(surface_);
    EXPECT_EQ(winstub::gdi::liveObjects(), objects_);
  }
  cairo_surface_t* surface_ = nullptr;
  HDC dc_ = nullptr;
  size_t objects_ = 0;
};

TEST_F(CGdiDrawing, WrappersOwnWhatTheyMakeAndSelectionAnswersThePrevious) {
  CDC* dc = CDC::FromHandle(dc_);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(dc->GetSafeHdc(), dc_);
  // A second FromHandle on the same handle answers the same temporary object.
  EXPECT_EQ(CDC::FromHandle(dc_), dc) << "one temporary wrapper per handle";
  {
    // Pen and brush are selected out again before this block ends, so the DC is not left holding
    // handles of wrappers that die here.
    CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
    CBrush brush(RGB(0, 0, 255));
    // SelectObject answers the previously selected object as a wrapper; on a fresh DC these are
    // the stock black pen and white brush.
    CPen* oldPen = dc->SelectObject(&pen);
    CBrush* oldBrush = dc->SelectObject(&brush);
    ASSERT_NE(oldPen, nullptr);
    EXPECT_EQ(oldPen->m_hObject, GetStockObject(BLACK_PEN));
    EXPECT_EQ(oldBrush->m_hObject, GetStockObject(WHITE_BRUSH));
    // The blue brush fills the ellipse and the red pen outlines it, so (5,5) reads blue and (0,5),
    // on the left edge, reads red.
    dc->Ellipse(CRect(0, 0, 10, 10));
    dc->MoveTo(0, 15);
    dc->LineTo(10, 15);
    // MoveTo answers the previous current position, which LineTo left at its end point (10,15).
    EXPECT_EQ(dc->MoveTo(2, 2), CPoint(10, 15));
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
    dc->FillSolidRect(CRect(12, 0, 14, 2), RGB(0, 255, 0));
  }
  EXPECT_EQ(dc->GetPixel(5, 5), RGB(0, 0, 255));
  EXPECT_EQ(dc->GetPixel(0, 5), RGB(255, 0, 0));
  // (9,15) is the last pixel before the line's end point.
  EXPECT_EQ(dc->GetPixel(9, 15), RGB(255, 0, 0));
  // FillSolidRect uses its own colour, not the selected brush; (13,1) lies inside (12,0)-(14,2).
  EXPECT_EQ(dc->GetPixel(13, 1), RGB(0, 255, 0));
  EXPECT_EQ(dc->GetDeviceCaps(LOGPIXELSY), 96);
}

TEST_F(CGdiDrawing, AnAttachedDCIsFoundAndLeftAliveAMadeOneIsDeleted) {
  const size_t dcs = winstub::gdi::liveDeviceContexts();
  {
    CDC attached;
    ASSERT_TRUE(attached.Attach(dc_));
    EXPECT_EQ(CDC::FromHandle(dc_), &attached);
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(&attached));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&attached, 4, 4));
    CBitmap* old = memory.SelectObject(&bitmap);
    memory.PatBlt(0, 0, 4, 4, WHITENESS);
    CFont font;
    ASSERT_TRUE(font.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Tahoma"));
    LOGFONTW description{};
    EXPECT_EQ(font.GetLogFont(&description), static_cast<int>(sizeof description));
    EXPECT_EQ(description.lfHeight, -12);
    CFont* oldFont = memory.SelectObject(&font);
    EXPECT_GT(memory.GetTextExtent(CStringW(u"Wide")).cx, 10);
    memory.SelectObject(oldFont);
    EXPECT_TRUE(attached.BitBlt(0, 0, 4, 4, &memory, 0, 0, SRCCOPY));
    memory.SelectObject(old);
    EXPECT_EQ(winstub::gdi::liveDeviceContexts(), dcs + 1);
  }
  EXPECT_EQ(winstub::gdi::liveDeviceContexts(), dcs) << "the memory DC is deleted, the attached one kept";
  EXPECT_EQ(GetPixel(dc_, 3, 3), RGB(255, 255, 255));
}

LRESULT CALLBACK plainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window, message, wParam, lParam);
}

TEST(CGdiWindowDCs, PaintAndClientDCsDrawIntoTheWindow) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = &plainProc;
  windowClass.lpszClassName = u"CGdiTestWindow";
  RegisterClassExW(&windowClass);
  CWnd window;
  ASSERT_TRUE(window.CreateEx(0, u"CGdiTestWindow", u"", WS_POPUP, 0, 0, 40, 30, nullptr, nullptr));
  {
    CClientDC client(&window);
    ASSERT_NE(client.GetSafeHdc(), nullptr);
    CBrush red(RGB(255, 0, 0));
    client.FillRect(CRect(0, 0, 5, 5), &red);
    EXPECT_EQ(client.GetPixel(2, 2), RGB(255, 0, 0));
  }
  {
    CPaintDC paint(&window);
    ASSERT_NE(paint.GetSafeHdc(), nullptr);
    EXPECT_EQ(paint.m_ps.hdc, paint.GetSafeHdc());
  }
  CClientDC none(nullptr);
  EXPECT_NE(none.GetSafeHdc(), nullptr) << "the screen's DC";
  window.DestroyWindow();
  UnregisterClassW(u"CGdiTestWindow", nullptr);
}

}  // namespace
