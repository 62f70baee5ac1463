// Text measured and drawn in DCs.
#include <gtest/gtest.h>

#include <string>

#include "platform/win/WinGdi.h"
#include "tests/platform/win/gdi/GdiCanvas.h"

namespace {

using gditest::SurfaceDC;

// Selects "Tahoma" of em size `pixels` into the DC for the scope.
class ScopedFont {
 public:
  // The height is passed as -pixels, which GDI reads as the character (em) height rather than the
  // cell height. The previously selected object is kept in old_ so the destructor can put it back.
  ScopedFont(HDC dc, int pixels, int weight = FW_NORMAL, LPCWSTR face = u"Tahoma") : dc_(dc) {
    font_ = CreateFontW(-pixels, 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face);
    old_ = SelectObject(dc, font_);
  }
  // The old object is restored before the font is deleted; deleting first would delete a font the
  // DC still has selected.
  ~ScopedFont() {
    SelectObject(dc_, old_);
    DeleteObject(font_);
  }
  // Copying is removed so that two objects never restore the DC and delete the same font twice.
  ScopedFont(const ScopedFont&) = delete;
  ScopedFont& operator=(const ScopedFont&) = delete;

 private:
  HDC dc_;
  HFONT font_;
  HGDIOBJ old_;
};

// Measures the whole string as one line in the DC's current font, with no prefix or break
// handling. A failed call fails the test and returns a zero size.
SIZE extent(HDC dc, const std::u16string& text) {
  SIZE size{};
  EXPECT_TRUE(GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size));
  return size;
}

// The rectangle is taken by value, so DT_CALCRECT changes only the copy and the caller's box stays
// as it was. The count of -1 makes DrawTextW find the length from the terminator.
RECT calc(HDC dc, const std::u16string& text, RECT rect, UINT format) {
  DrawTextW(dc, text.c_str(), -1, &rect, format | DT_CALCRECT);
  return rect;
}

// For each format, the rectangle from DT_CALCRECT must start at the box's corner and match the
// height DrawTextW returns when it draws. It must also bound the drawn pixels to within a few
// pixels.
TEST(GdiText, CalcRectHoldsExactlyWhatDrawingCovers) {
  struct Case {
    std::u16string text;
    UINT format;
  };
  const Case cases[] = {
      {u"Single line of text", DT_SINGLELINE | DT_NOPREFIX},
      {u"Words that wrap over several lines in a narrow box", DT_WORDBREAK | DT_NOPREFIX},
      {u"First line\r\nSecond, longer line", DT_NOPREFIX},
      {u"&Open the file", DT_SINGLELINE},
  };
  for (const Case& c : cases) {
    // Each UTF-16 unit is narrowed to a char, which is enough for these ASCII texts.
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    SurfaceDC canvas(220, 120);
    ScopedFont font(canvas.dc(), 13);
    // Transparent mode keeps the background fill out of the ink, so only glyph pixels count.
    SetBkMode(canvas.dc(), TRANSPARENT);
    const RECT box{10, 10, 110, 110};
    const RECT measured = calc(canvas.dc(), c.text, box, c.format);
    EXPECT_EQ(measured.left, box.left);
    EXPECT_EQ(measured.top, box.top);
    RECT drawn = box;
    // DT_NOCLIP lets ink outside the box show up in inkBounds instead of being cut off.
    const int height = DrawTextW(canvas.dc(), c.text.c_str(), -1, &drawn, c.format | DT_NOCLIP);
    EXPECT_EQ(height, measured.bottom - measured.top);
    const RECT ink = canvas.inkBounds();
    EXPECT_GE(ink.left, measured.left);
    EXPECT_GE(ink.top, measured.top);
    // One pixel of slack on the right allows for a glyph that overhangs its advance width.
    EXPECT_LE(ink.right, measured.right + 1);
    EXPECT_LE(ink.bottom, measured.bottom);
    // These lower bounds mirror the upper ones: the ink must come close to each reported edge. The
    // slack is 2 pixels on the left, 3 on the right for side bearings and 6 at the bottom.
    EXPECT_LE(ink.left, measured.left + 2);
    EXPECT_GE(ink.right, measured.right - 3);
    EXPECT_GE(ink.bottom, measured.bottom - 6) << "descent and leading only below the ink";
  }
}

TEST(GdiText, WordBreakWrapsWithinTheWidthAndOtherwiseLinesStayWhole) {
  SurfaceDC canvas;
  ScopedFont font(canvas.dc(), 13);
  const std::u16string text = u"alpha beta gamma delta epsilon";
  const RECT narrow{0, 0, 70, 10};
  // With DT_WORDBREAK the five words must wrap into at least three lines and stay within the
  // 70-pixel width. Without it, the result is one line exactly as wide as the unbroken extent, so
  // it runs past 70.
  const RECT wrapped = calc(canvas.dc(), text, narrow, DT_WORDBREAK | DT_NOPREFIX);
  const RECT whole = calc(canvas.dc(), text, narrow, DT_NOPREFIX);
  const SIZE line = extent(canvas.dc(), text);
  EXPECT_LE(wrapped.right, 70);
  EXPECT_GE(wrapped.bottom - wrapped.top, 3 * line.cy);
  EXPECT_EQ(whole.bottom - whole.top, line.cy);
  EXPECT_EQ(whole.right - whole.left, line.cx);
  EXPECT_GT(whole.right, 70);
  // A single word cannot be split, so in a 20-pixel box the calculated width grows to the word's
  // own extent and the word stays on one line.
  const RECT longWord = calc(canvas.dc(), u"Unbreakableword", RECT{0, 0, 20, 10}, DT_WORDBREAK | DT_NOPREFIX);
  EXPECT_EQ(longWord.right, extent(canvas.dc(), u"Unbreakableword").cx) << "a word wider than the box widens it";
  EXPECT_EQ(longWord.bottom, line.cy);
}

// The same overlong label is drawn with and without DT_END_ELLIPSIS. Both use DT_NOCLIP, so only
// the ellipsis can keep the ink inside the box.
TEST(GdiText, EndEllipsisKeepsALongLineInsideTheRectangle) {
  const std::u16string text = u"A rather long label that cannot fit";
  const RECT box{5, 5, 80, 25};
  for (UINT format : {static_cast<UINT>(DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP),
                      static_cast<UINT>(DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP | DT_END_ELLIPSIS)}) {
    SurfaceDC canvas(300, 40);
    ScopedFont font(canvas.dc(), 13);
    SetBkMode(canvas.dc(), TRANSPARENT);
    RECT r = box;
    DrawTextW(canvas.dc(), text.c_str(), -1, &r, format);
    const bool ellipsis = format & DT_END_ELLIPSIS;
    // Without the ellipsis, the ink must run at least 50 pixels past the right edge at 80, which
    // shows the text really is too long for the box.
    if (ellipsis)
      EXPECT_LE(canvas.inkBounds().right, box.right);
    else
      EXPECT_GT(canvas.inkBounds().right, box.right + 50);
  }
}

// Without DT_NOPREFIX, a single ampersand is left out of the measurement, so "&File" measures like
// "File", and a doubled one counts as one literal ampersand. With DT_NOPREFIX the ampersand is
// measured as an ordinary character.
TEST(GdiText, PrefixesHideTheAmpersandUnlessTurnedOff) {
  SurfaceDC canvas;
  ScopedFont font(canvas.dc(), 13);
  const RECT box{0, 0, 300, 20};
  const int prefixed = calc(canvas.dc(), u"&File", box, DT_SINGLELINE).right;
  EXPECT_EQ(prefixed, extent(canvas.dc(), u"File").cx);
  EXPECT_EQ(calc(canvas.dc(), u"&File", box, DT_SINGLELINE | DT_NOPREFIX).right, extent(canvas.dc(), u"&File").cx);
  EXPECT_EQ(calc(canvas.dc(), u"A&&B", box, DT_SINGLELINE).right, extent(canvas.dc(), u"A&B").cx);
}

TEST(GdiText, AlignmentPlacesTheLineInTheRectangle) {
  struct Case {
    UINT format;
    double horizontal;  // 0 left, 0.5 centre, 1 right
    // Says whether the line should be centred in the box's height; otherwise its ink must lie
    // within one line below the top.
    bool vertical;
  };
  const Case cases[] = {
      {DT_SINGLELINE, 0, false},
      {DT_SINGLELINE | DT_CENTER | DT_VCENTER, 0.5, true},
      {DT_SINGLELINE | DT_RIGHT | DT_VCENTER, 1, true},
      {DT_WORDBREAK | DT_CENTER, 0.5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    SurfaceDC canvas(200, 60);
    ScopedFont font(canvas.dc(), 13);
    SetBkMode(canvas.dc(), TRANSPARENT);
    RECT box{10, 5, 190, 55};
    DrawTextW(canvas.dc(), u"Middle", -1, &box, c.format | DT_NOPREFIX);
    const RECT ink = canvas.inkBounds();
    const SIZE size = extent(canvas.dc(), u"Middle");
    // The box is 180 pixels wide (10 to 190), so the free space is 180 minus the text width. For a
    // 40-pixel word, centring gives 10 + 0.5 * 140 = 80.
    const double expectedLeft = 10 + c.horizontal * (180 - size.cx);
    EXPECT_NEAR(ink.left, expectedLeft, 3);
    // The box spans 5 to 55, so a vertically centred line has its ink midpoint near 30. DT_VCENTER
    // needs DT_SINGLELINE, which is why the word-break case is expected at the top.
    const double middle = (ink.top + ink.bottom) / 2.0;
    if (c.vertical)
      EXPECT_NEAR(middle, 30, 4);
    else
      EXPECT_LT(middle, 5 + size.cy);
  }
}

TEST(GdiText, EmSizeAndWeightDriveTheMetrics) {
  SurfaceDC canvas;
  SIZE small{};
  SIZE large{};
  SIZE bold{};
  SIZE boldFace{};
  TEXTMETRICW metrics{};
  {
    // Each font lives in its own block, so it is deselected and deleted before the next one is
    // selected.
    ScopedFont font(canvas.dc(), 10);
    small = extent(canvas.dc(), u"Sample");
  }
  {
    ScopedFont font(canvas.dc(), 20);
    large = extent(canvas.dc(), u"Sample");
    // The metrics are read while the 20-pixel regular font is selected.
    ASSERT_TRUE(GetTextMetricsW(canvas.dc(), &metrics));
  }
  {
    ScopedFont font(canvas.dc(), 20, FW_BOLD);
    bold = extent(canvas.dc(), u"Sample");
  }
  {
    ScopedFont font(canvas.dc(), 20, FW_NORMAL, u"Tahoma Bold");
    boldFace = extent(canvas.dc(), u"Sample");
  }
  // Doubling the em size should double the width, within 2 pixels for rounding.
  EXPECT_NEAR(large.cx, 2 * small.cx, 2);
  EXPECT_GE(large.cy, 20);
  // The cell height may exceed the 20-pixel em by the internal leading, hence the range 20 to 26.
  EXPECT_LE(large.cy, 26);
  EXPECT_GT(bold.cx, large.cx);
  EXPECT_EQ(boldFace.cx, bold.cx) << "the bold face's name makes it bold";
  EXPECT_EQ(metrics.tmHeight, metrics.tmAscent + metrics.tmDescent);
  EXPECT_GE(metrics.tmHeight, 20);
  EXPECT_LE(metrics.tmHeight, 26);
  EXPECT_GT(metrics.tmAveCharWidth, 5);
  // By this point every ScopedFont is gone, so the DC's original font is selected; an empty string
  // has zero width in any font.
  EXPECT_EQ(extent(canvas.dc(), u"").cx, 0);
}

// Only calls made while a DrawLog exists are recorded. The first DrawTextW comes before any log,
// and the expected count of two shows that the SetPixel taken by the inner log does not also
// appear in the outer one.
TEST(GdiText, ADrawLogRecordsTheCallsWhileItLives) {
  SurfaceDC canvas;
  RECT r{1, 2, 90, 20};
  DrawTextW(canvas.dc(), u"before", -1, &r, DT_SINGLELINE);
  winstub::DrawLog log;
  // The count of 3 limits the text to its first three characters, so the log holds "Tip". The
  // recorded arguments are the format followed by the rectangle's left, top, right and bottom.
  DrawTextW(canvas.dc(), u"Tip text", 3, &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  {
    winstub::DrawLog inner;
    SetPixel(canvas.dc(), 4, 5, RGB(1, 2, 3));
    ASSERT_EQ(inner.calls().size(), 1u);
    EXPECT_EQ(inner.calls()[0].arguments, (std::vector<long long>{4, 5, RGB(1, 2, 3)}));
  }
  const RECT box{0, 0, 3, 3};
  HBRUSH brush = CreateSolidBrush(RGB(9, 9, 9));
  FrameRect(canvas.dc(), &box, brush);
  DeleteObject(brush);
  ASSERT_EQ(log.calls().size(), 2u);
  const auto texts = log.callsOf("DrawTextW");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, u"Tip");
  EXPECT_EQ(texts[0].arguments, (std::vector<long long>{DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX, 1, 2, 90, 20}));
  EXPECT_EQ(log.calls()[1].name, "FrameRect");
}

// ETO_OPAQUE fills the item rectangle with the background colour behind the text. The rectangle
// excludes its right and bottom edges, so (89, 27) is green while (90, 28) keeps the canvas's
// white.
TEST(GdiText, OpaqueBackgroundsFillBehindTheText) {
  SurfaceDC canvas(100, 30);
  ScopedFont font(canvas.dc(), 13);
  SetBkColor(canvas.dc(), RGB(0, 255, 0));
  SetTextColor(canvas.dc(), RGB(0, 0, 0));
  const RECT item{2, 2, 90, 28};
  ExtTextOutW(canvas.dc(), 4, 4, ETO_OPAQUE, &item, u"Item", 4, nullptr);
  EXPECT_EQ(canvas.at(2, 2), RGB(0, 255, 0));
  EXPECT_EQ(canvas.at(89, 27), RGB(0, 255, 0));
  EXPECT_EQ(canvas.at(90, 28), RGB(255, 255, 255));

  SurfaceDC clear(100, 30);
  ScopedFont clearFont(clear.dc(), 13);
  // In transparent mode the green background colour set next must not be painted anywhere, while
  // the text itself must still leave more than 10 inked pixels.
  SetBkMode(clear.dc(), TRANSPARENT);
  SetBkColor(clear.dc(), RGB(0, 255, 0));
  RECT r{0, 0, 100, 30};
  DrawTextW(clear.dc(), u"Item", -1, &r, DT_SINGLELINE);
  int green = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 100; ++x) green += clear.at(x, y) == RGB(0, 255, 0);
  EXPECT_EQ(green, 0);
  EXPECT_GT(clear.inked(), 10);
}

// The ink of the text drawn alone in the font: the sum of every pixel's distance from white.
long inkOf(int pixels, int weight, LPCWSTR face) {
  SurfaceDC canvas(200, 40);
  ScopedFont font(canvas.dc(), pixels, weight, face);
  TextOutW(canvas.dc(), 2, 2, u"Sample text", 11);
  long ink = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 200; ++x) {
      const COLORREF pixel = canvas.at(x, y);
      // 765 is three times 255, so a white pixel adds 0 and a black one adds 765; a grey of
      // RGB(100, 100, 100) adds 465.
      ink += 765 - GetRValue(pixel) - GetGValue(pixel) - GetBValue(pixel);
    }
  return ink;
}

// Bold by weight and bold by face name must each leave more than a quarter more ink than the
// regular font, at a small size and a larger one. The threshold regular * 5 / 4 uses integer
// division.
TEST(GdiText, BoldTextIsDrawnHeavierThanRegular) {
  for (int pixels : {12, 20}) {
    const long regular = inkOf(pixels, FW_NORMAL, u"Tahoma");
    EXPECT_GT(inkOf(pixels, FW_BOLD, u"Tahoma"), regular * 5 / 4) << pixels;
    EXPECT_GT(inkOf(pixels, FW_NORMAL, u"Tahoma Bold"), regular * 5 / 4) << pixels;
  }
}

}  // namespace
