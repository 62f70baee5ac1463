// GDI+ graphics, paths and bitmaps.
#include "platform/win/gdiplus/GdiPlus.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/platform/win/gdi/GdiCanvas.h"

namespace {

using namespace Gdiplus;
using gditest::SurfaceDC;

// The fixture starts GDI+ before each test and shuts it down afterwards with the token that
// startup returned, so each test gets its own startup.
class GdiPlus : public ::testing::Test {
 protected:
  void SetUp() override {
    GdiplusStartupInput input;
    // An ASSERT failing in SetUp keeps the test body from running.
    ASSERT_EQ(GdiplusStartup(&token_, &input, nullptr), Ok);
  }
  void TearDown() override { GdiplusShutdown(token_); }

  // A stream over a new block holding the bytes; the stream frees the block.
  static IStream* streamOf(const std::vector<unsigned char>& bytes) {
    // For no bytes the block is allocated with size 0 and the copy is skipped, so nothing is
    // written through the lock of an empty block.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!bytes.empty()) std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    IStream* stream = nullptr;
    // TRUE hands the block to the stream, which frees it on its last Release. The caller owns the
    // returned reference.
    EXPECT_EQ(CreateStreamOnHGlobal(block, TRUE, &stream), S_OK);
    return stream;
  }

  // Encodes the surface as PNG with cairo's stream writer, whose callback appends each chunk to
  // the vector passed in as the closure.
  static std::vector<unsigned char> pngOf(cairo_surface_t* surface) {
    std::vector<unsigned char> bytes;
    cairo_surface_write_to_png_stream(
        surface,
        [](void* closure, const unsigned char* data, unsigned int length) {
          auto* out = static_cast<std::vector<unsigned char>*>(closure);
          out->insert(out->end(), data, data + length);
          return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    return bytes;
  }

  ULONG_PTR token_ = 0;
};

// Reads one pixel as 0xAARRGGBB; a failed read fails the test.
ARGB pixelOf(Bitmap& bitmap, int x, int y) {
  Color color;
  EXPECT_EQ(bitmap.GetPixel(x, y, &color), Ok);
  return color.GetValue();
}

// Builds a 5x3 PNG that is blue everywhere, with an opaque red pixel at (1, 1) and a
// half-transparent green one at (4, 2). The SOURCE operator makes that last pixel replace the blue
// instead of blending with it.
TEST_F(GdiPlus, PngBytesDecodeToTheirPixels) {
  cairo_surface_t* source = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 5, 3);
  cairo_t* cr = cairo_create(source);
  cairo_set_source_rgba(cr, 0, 0, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgba(cr, 1, 0, 0, 1);
  cairo_rectangle(cr, 1, 1, 1, 1);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(cr, 0, 1, 0, 0.5);
  cairo_rectangle(cr, 4, 2, 1, 1);
  cairo_fill(cr);
  cairo_destroy(cr);
  IStream* stream = streamOf(pngOf(source));
  cairo_surface_destroy(source);

  std::unique_ptr<Bitmap> bitmap(Bitmap::FromStream(stream));
  stream->Release();
  ASSERT_EQ(bitmap->GetLastStatus(), Ok);
  EXPECT_EQ(bitmap->GetWidth(), 5u);
  EXPECT_EQ(bitmap->GetHeight(), 3u);
  UINT width = 0;
  // A null image must be refused rather than read.
  EXPECT_EQ(DllExports::GdipGetImageWidth(nullptr, &width), InvalidParameter);
  // ARGB keeps alpha in the top byte: 0xFF0000FF is opaque blue and 0xFFFF0000 is opaque red.
  EXPECT_EQ(pixelOf(*bitmap, 0, 0), 0xFF0000FFu);
  EXPECT_EQ(pixelOf(*bitmap, 1, 1), 0xFFFF0000u);
  const ARGB half = pixelOf(*bitmap, 4, 2);
  // Half alpha is 0.5 * 255, so 127 or 128 is expected. The green channel stays near 255 because
  // the decoded colour is not multiplied by its alpha.
  EXPECT_NEAR(static_cast<int>(half >> 24), 128, 1);
  EXPECT_NEAR(static_cast<int>((half >> 8) & 0xFF), 255, 2) << "colours come out unpremultiplied";
}

// Empty input, plain text and a PNG signature cut short must each give a Bitmap object with an
// error status, not a null pointer.
TEST_F(GdiPlus, BytesThatAreNoPngAreRefused) {
  const std::vector<std::vector<unsigned char>> inputs = {
      {},
      {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'},
      {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0},  // signature, then truncated
  };
  for (const auto& bytes : inputs) {
    IStream* stream = streamOf(bytes);
    std::unique_ptr<Bitmap> bitmap(Bitmap::FromStream(stream));
    stream->Release();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_NE(bitmap->GetLastStatus(), Ok) << bytes.size() << " bytes";
  }
  // All three streams have been released, so every global block they held must be freed.
  EXPECT_EQ(winstub::liveGlobalBlocks(), 0u);
}

// Only SmoothingModeAntiAlias may leave pixels in colours other than white, the red fill and the
// blue outline; the other three modes must draw hard edges.
TEST_F(GdiPlus, AntialiasingOnlyWithTheAntiAliasMode) {
  struct Case {
    SmoothingMode mode;
    bool blended;
  };
  const Case cases[] = {{SmoothingModeDefault, false},
                        {SmoothingModeNone, false},
                        {SmoothingModeHighSpeed, false},
                        {SmoothingModeAntiAlias, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    SurfaceDC canvas(30, 30);
    {
      // The Graphics lives in an inner block, so it is destroyed before the pixels are read.
      Graphics graphics(canvas.dc());
      ASSERT_EQ(graphics.SetSmoothingMode(c.mode), Ok);
      SolidBrush red(Color(255, 0, 0));
      Pen blue(Color(0, 0, 255), 1.0f);
      graphics.FillEllipse(&red, 3, 3, 22, 17);
      graphics.DrawEllipse(&blue, 2, 2, 24, 19);
    }
    int blended = 0;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 30; ++x) {
        const COLORREF pixel = canvas.at(x, y);
        blended += pixel != RGB(255, 255, 255) && pixel != RGB(255, 0, 0) && pixel != RGB(0, 0, 255);
      }
    EXPECT_EQ(blended > 0, c.blended) << blended;
    // (14, 11) lies inside the ellipse, which spans 3 to 25 across and 3 to 20 down, so it is
    // plain red in every mode.
    EXPECT_EQ(canvas.at(14, 11), RGB(255, 0, 0));
  }
}

// A 5 by 6 fill at (3, 4) covers x 3 to 7 and y 4 to 9, which is 30 pixels, with exclusive right
// and bottom at 8 and 10. The expected canvas coordinates add 2 and 1 to each value, matching the
// point passed to SurfaceDC.
TEST_F(GdiPlus, RectanglesCoverWholePixelsAtTheirIntegerCorners) {
  SurfaceDC canvas(20, 20, POINT{2, 1});
  Graphics graphics(canvas.dc());
  SolidBrush green(Color(0, 255, 0));
  ASSERT_EQ(graphics.FillRectangle(&green, 3, 4, 5, 6), Ok);
  const RECT ink = canvas.inkBounds();
  EXPECT_EQ(ink.left, 2 + 3);
  EXPECT_EQ(ink.top, 1 + 4);
  EXPECT_EQ(ink.right, 2 + 8);
  EXPECT_EQ(ink.bottom, 1 + 10);
  EXPECT_EQ(canvas.inked(), 30);
}

TEST_F(GdiPlus, PathsOfIntegerBeziersFillTheirInside) {
  SurfaceDC canvas(40, 40);
  GraphicsPath path(FillModeWinding);
  // A null path must be refused.
  EXPECT_EQ(DllExports::GdipAddPathBezierI(nullptr, 0, 0, 1, 1, 2, 2, 3, 3), InvalidParameter);
  // A square of four straight Béziers, clockwise.
  const int corners[5][2] = {{5, 5}, {35, 5}, {35, 35}, {5, 35}, {5, 5}};
  for (int i = 0; i < 4; ++i) {
    const int* a = corners[i];
    const int* b = corners[i + 1];
    // Control points a third and two thirds of the way along each side make every Bézier a
    // straight edge. For the side from (5, 5) to (35, 5), they are (15, 5) and (25, 5).
    ASSERT_EQ(path.AddBezier(a[0], a[1], (2 * a[0] + b[0]) / 3, (2 * a[1] + b[1]) / 3, (a[0] + 2 * b[0]) / 3,
                             (a[1] + 2 * b[1]) / 3, b[0], b[1]),
              Ok);
  }
  // The first Bézier adds 4 points and each later one adds 3, because it starts at the previous
  // end: 4 + 3 * 3 = 13.
  EXPECT_EQ(path.GetPointCount(), 13) << "joined figures share their end points";
  path.CloseFigure();
  EXPECT_EQ(path.GetFillMode(), FillModeWinding);
  Graphics graphics(canvas.dc());
  graphics.SetSmoothingMode(SmoothingModeAntiAlias);
  SolidBrush red(Color(255, 0, 0));
  Pen black(Color(0, 0, 0), 1.0f);
  EXPECT_EQ(graphics.FillPath(&red, &path), Ok);
  EXPECT_EQ(graphics.DrawPath(&black, &path), Ok);
  // The centre must be filled and (5, 20) must lie on the left edge under the black outline, while
  // (2, 2) and (37, 20) lie outside the square.
  EXPECT_EQ(canvas.at(20, 20), RGB(255, 0, 0));
  EXPECT_EQ(canvas.at(2, 2), RGB(255, 255, 255));
  EXPECT_EQ(canvas.at(5, 20), RGB(0, 0, 0));
  EXPECT_EQ(canvas.at(37, 20), RGB(255, 255, 255));
  EXPECT_EQ(graphics.FillPath(&red, nullptr), InvalidParameter);
}

// Clones a 3x2 area starting at (2, 1), so the source pixel (3, 2) becomes (1, 1) in each clone.
TEST_F(GdiPlus, CloneCopiesAnAreaInTheFormatAsked) {
  Bitmap bitmap(6, 4, PixelFormat32bppARGB);
  ASSERT_EQ(bitmap.GetLastStatus(), Ok);
  EXPECT_EQ(pixelOf(bitmap, 0, 0), 0u) << "new bitmaps are transparent";
  bitmap.SetPixel(3, 2, Color(128, 255, 0, 0));
  std::unique_ptr<Bitmap> opaque(bitmap.Clone(Rect(2, 1, 3, 2), PixelFormat24bppRGB));
  ASSERT_NE(opaque, nullptr);
  EXPECT_EQ(opaque->GetWidth(), 3u);
  EXPECT_EQ(opaque->GetHeight(), 2u);
  // Converting to 24 bits drops alpha: the pixel comes back opaque with red near 255, not blended
  // down to a darker red.
  EXPECT_EQ(opaque->GetPixelFormat(), PixelFormat24bppRGB);
  EXPECT_EQ(pixelOf(*opaque, 1, 1) >> 24, 0xFFu);
  EXPECT_NEAR(static_cast<int>((pixelOf(*opaque, 1, 1) >> 16) & 0xFF), 255, 2);
  std::unique_ptr<Bitmap> same(bitmap.Clone(2, 1, 3, 2, PixelFormat32bppARGB));
  // Keeping 32-bit ARGB keeps the half alpha of 128.
  EXPECT_NEAR(static_cast<int>(pixelOf(*same, 1, 1) >> 24), 128, 1);
  // An area of 3 by 2 starting at (4, 3) would reach x 6 and y 4, past the 6x4 bitmap. So no clone
  // is made, and the source's last status records InvalidParameter.
  EXPECT_EQ(bitmap.Clone(Rect(4, 3, 3, 2), PixelFormat32bppARGB), nullptr) << "outside the bitmap";
  EXPECT_EQ(bitmap.GetLastStatus(), InvalidParameter);
}

TEST_F(GdiPlus, BitmapsConvertToAndFromGdiBitmaps) {
  SurfaceDC screen;
  HDC memory = CreateCompatibleDC(screen.dc());
  HBITMAP gdiBitmap = CreateCompatibleBitmap(screen.dc(), 4, 4);
  HGDIOBJ old = SelectObject(memory, gdiBitmap);
  PatBlt(memory, 0, 0, 4, 4, WHITENESS);
  SetPixel(memory, 1, 2, RGB(10, 20, 30));
  // The GDI bitmap is deselected from the memory DC before GDI+ reads it.
  SelectObject(memory, old);
  {
    std::unique_ptr<Bitmap> bitmap(Bitmap::FromHBITMAP(gdiBitmap, nullptr));
    ASSERT_EQ(bitmap->GetLastStatus(), Ok);
    EXPECT_EQ(bitmap->GetPixelFormat(), PixelFormat32bppRGB);
    // RGB(10, 20, 30) is 0x0A, 0x14, 0x1E, which reads back as the opaque 0xFF0A141E.
    EXPECT_EQ(pixelOf(*bitmap, 1, 2), 0xFF0A141Eu);
    EXPECT_EQ(pixelOf(*bitmap, 0, 0), 0xFFFFFFFFu);
  }
  Bitmap translucent(2, 1, PixelFormat32bppARGB);
  translucent.SetPixel(0, 0, Color(255, 0, 0, 255));
  HBITMAP composed = nullptr;
  ASSERT_EQ(DllExports::GdipCreateHBITMAPFromBitmap(nullptr, &composed, 0), InvalidParameter);
  // The white background is composed under the bitmap. The opaque blue pixel stays blue, and the
  // pixel never set, which is fully transparent, turns white.
  ASSERT_EQ(translucent.GetHBITMAP(Color(0xFF, 0xFF, 0xFF, 0xFF), &composed), Ok);
  old = SelectObject(memory, composed);
  EXPECT_EQ(GetPixel(memory, 0, 0), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(memory, 1, 0), RGB(255, 255, 255)) << "transparent pixels show the background";
  SelectObject(memory, old);
  DeleteObject(composed);
  DeleteObject(gdiBitmap);
  DeleteDC(memory);
  // A null handle gives a Bitmap with InvalidParameter status rather than a null pointer.
  std::unique_ptr<Bitmap> none(Bitmap::FromHBITMAP(nullptr, nullptr));
  EXPECT_EQ(none->GetLastStatus(), InvalidParameter);
}

// A negative height marks a top-down DIB. The section is written through GDI and then wrapped by
// GDI+ over the same bits.
TEST_F(GdiPlus, DibsWrapAsTheirHeaderAndStorageSay) {
  BITMAPINFO info = gditest::dibInfo(3, -2, 24);
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC memory = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(memory, section);
  SetPixel(memory, 2, 1, RGB(1, 2, 3));
  SelectObject(memory, old);
  DeleteDC(memory);
  {
    Bitmap wrapped(&info, bits);
    ASSERT_EQ(wrapped.GetLastStatus(), Ok);
    EXPECT_EQ(wrapped.GetWidth(), 3u);
    EXPECT_EQ(pixelOf(wrapped, 2, 1), 0xFF010203u) << "a section's bits as the section stores them";
  }
  DeleteObject(section);

  // Foreign 24-bit bits, bottom-up, rows padded to four bytes: blue, green, red per pixel.
  unsigned char foreign[2 * 8] = {};
  foreign[0] = 0x30;  // bottom row, first pixel
  foreign[1] = 0x20;
  foreign[2] = 0x10;
  foreign[8 + 3 + 2] = 0xFF;  // top row, second pixel: red
  // A positive height makes the rows bottom-up, so bytes 0 to 7 are row 1 and bytes 8 to 15 are
  // row 0. Byte 8 + 3 + 2 is the red of row 0's second pixel.
  info.bmiHeader.biWidth = 2;
  info.bmiHeader.biHeight = 2;
  Bitmap turned(&info, foreign);
  ASSERT_EQ(turned.GetLastStatus(), Ok);
  // The bytes 0x30, 0x20, 0x10, read as blue, green and red, give 0xFF102030 at (0, 1). The
  // untouched pixel (0, 0) is opaque black.
  EXPECT_EQ(pixelOf(turned, 0, 1), 0xFF102030u);
  EXPECT_EQ(pixelOf(turned, 1, 0), 0xFFFF0000u);
  EXPECT_EQ(pixelOf(turned, 0, 0), 0xFF000000u);
}

// The 2x2 blue image is drawn at its own size at (3, 4), covering x 3 to 4 and y 4 to 5. It is
// also stretched to 6 by 4 at (10, 10), covering x 10 to 15 and y 10 to 13, and the white samples
// lie just past each area.
TEST_F(GdiPlus, DrawImagePlacesAndScalesIntoTheRectangle) {
  Bitmap image(2, 2, PixelFormat32bppARGB);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) image.SetPixel(x, y, Color(255, 0, 0, 255));
  SurfaceDC canvas(20, 20);
  Graphics graphics(canvas.dc());
  EXPECT_EQ(DllExports::GdipDrawImageRectI(nullptr, nullptr, 0, 0, 1, 1), InvalidParameter);
  ASSERT_EQ(graphics.DrawImage(&image, 3, 4, 2, 2), Ok);
  ASSERT_EQ(graphics.DrawImage(&image, Rect(10, 10, 6, 4)), Ok);
  EXPECT_EQ(canvas.at(3, 4), RGB(0, 0, 255));
  EXPECT_EQ(canvas.at(4, 5), RGB(0, 0, 255));
  EXPECT_EQ(canvas.at(5, 5), RGB(255, 255, 255));
  EXPECT_EQ(canvas.at(10, 10), RGB(0, 0, 255));
  EXPECT_EQ(canvas.at(15, 13), RGB(0, 0, 255));
  EXPECT_EQ(canvas.at(16, 13), RGB(255, 255, 255));
  EXPECT_EQ(canvas.at(15, 14), RGB(255, 255, 255));
}

// After the bitmap is cleared to opaque green, source-copy mode makes the fully transparent brush
// replace the top-left 2x2 pixels instead of blending over them, which would leave them green. (3,
// 3) lies outside the fill.
TEST_F(GdiPlus, GraphicsOnABitmapClearAndCopy) {
  Bitmap bitmap(4, 4, PixelFormat32bppARGB);
  Graphics graphics(&bitmap);
  ASSERT_EQ(graphics.Clear(Color(255, 0, 255, 0)), Ok);
  graphics.SetCompositingMode(CompositingModeSourceCopy);
  SolidBrush clear(Color(0, 0, 0, 0));
  graphics.FillRectangle(&clear, 0, 0, 2, 2);
  EXPECT_EQ(pixelOf(bitmap, 0, 0), 0u) << "copy mode writes transparency";
  EXPECT_EQ(pixelOf(bitmap, 3, 3), 0xFF00FF00u);
}

// This test runs without the fixture, so GDI+ has not been started. Path creation must report
// GdiplusNotInitialized, and a startup asking for version 2 must be refused.
TEST(GdiPlusStartup, CallsBeforeStartupFail) {
  GpPath* path = nullptr;
  EXPECT_EQ(DllExports::GdipCreatePath(FillModeAlternate, &path), GdiplusNotInitialized);
  ULONG_PTR token = 0;
  GdiplusStartupInput input;
  input.GdiplusVersion = 2;
  EXPECT_EQ(GdiplusStartup(&token, &input, nullptr), UnsupportedGdiplusVersion);
}

}  // namespace
