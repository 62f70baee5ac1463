// The custom widget's drawing operations: GDI and GDI+ on the device context of the draw in
// progress, in units scaled by the window's UI scale.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/art/aipFont.h"
#include "core/geometry/NumericUtils.h"
#include "core/host/HostString.h"
#include "core/host/SuitePointers.h"
#include "platform/host/AIFontSuite.h"
#include "platform/win/WinSystem.h"
#include "platform/win/gdiplus/GdiPlus.h"
#include "qen_pui/Sources/qenpuiCustomWidget.h"
#include "qen_pui/Sources/qenpuiImageWidget.h"
#include "qen_pui/Sources/win/qenpuiWinMfcImages.h"
#include "qen_pui/Sources/win/qenpuiWinMfcOwnerDrawn.h"
#include "qen_pui/Sources/win/qenpuiWinMfcPainting.h"

namespace qen {
namespace pui {

namespace {

// The buffer is one unit longer than the length passed to the host, which leaves room for the
// terminator.
constexpr int32_t kFaceNameBufferUnits = 4096;
constexpr int32_t kFaceNameMaxLength = 4095;

// The point is multiplied by the UI scale and then converted to whole host pixels.
POINT scaledPoint(const aip::Point& point, double s) {
  const HostIntegerPoint pixel = aip::Point(point.x * s, point.y * s).toHostIntegerPoint();
  return POINT{pixel.h, pixel.v};
}

// Origin and size are both scaled before conversion to pixel edges.
RECT scaledRect(const aip::Rect& rect, double s) {
  HostIntegerRect pixels{};
  aip::Rect(rect.origin.x * s, rect.origin.y * s, rect.size.width * s, rect.size.height * s).toHostIntegerRect(pixels);
  return RECT{pixels.left, pixels.top, pixels.right, pixels.bottom};
}

int rounded(double value) { return static_cast<int>(utils::roundToInteger(value)); }

// The host's face name of the font for GDI; empty (GDI's default face) when it has none.
std::u16string faceNameOf(const aip::Font* font) {
  const AIFontSuite* fonts = aip::hostSuite<AIFontSuite>();
  if (!font || !fonts) return std::u16string();
  std::vector<char16_t> buffer(kFaceNameBufferUnits, u'\0');
  if (!QEN_HOST_CALL(fonts, UnicodeFaceName, font->fontKey(), buffer.data(), kFaceNameMaxLength))
    return std::u16string();
  // The last unit is forced to a terminator even if the host filled the whole buffer.
  buffer.back() = u'\0';
  return std::u16string(buffer.data());
}

// Selects an object into the DC for the lifetime of the holder.
class Selected {
 public:
  // The previous object is saved when the new one is selected and put back on destruction. Declare
  // the holder after the pen, brush or font it holds, so the object is deselected before it is
  // destroyed.
  Selected(CDC& dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  ~Selected() { SelectObject(dc_, previous_); }
  Selected(const Selected&) = delete;
  Selected& operator=(const Selected&) = delete;

 private:
  CDC& dc_;
  HGDIOBJ previous_;
};

}  // namespace

// Drawing works only while a draw is in progress with a native control and a window. The scale is
// written only when this succeeds, so callers start it at 1.0.
CDC* CustomWidget::drawingDC(double& scale) const {
  CDC* dc = drawContext();
  if (!dc || !nativeControl_ || !window_) return nullptr;
  scale = uiScale(window_);
  return dc;
}

void CustomWidget::drawLine(const aip::Point& from, const aip::Point& to) {
  double s = 1.0;
  CDC* dc = drawingDC(s);
  if (!dc) return;
  const COLORREF color = colorRef(drawColor_);
  CPen pen(PS_SOLID, 1, color);
  Selected selected(*dc, pen);
  const POINT a = scaledPoint(from, s);
  const POINT b = scaledPoint(to, s);
  dc->MoveTo(a);
  dc->LineTo(b);
  // LineTo leaves out the end pixel; SetPixel paints it.
  dc->SetPixel(b, color);
}

void CustomWidget::drawRect(const aip::Rect& rect, bool fill) {
  double s = 1.0;
  CDC* dc = drawingDC(s);
  if (!dc) return;
  CBrush brush(colorRef(drawColor_));
  const RECT pixels = scaledRect(rect, s);
  // FrameRect paints a border one pixel wide with the brush.
  if (fill)
    dc->FillRect(&pixels, &brush);
  else
    dc->FrameRect(&pixels, &brush);
}

void CustomWidget::drawRoundedRect(const aip::Rect& rect, double radius, bool fill) {
  double s = 1.0;
  CDC* dc = drawingDC(s);
  if (!dc) return;
  // The radius is clamped to half the smaller side and never goes below 0; radius 10 on a 12 × 30
  // rectangle gives 6.
  const double k =
      std::max(0.0, std::min({radius, std::fabs(rect.size.width) / 2.0, std::fabs(rect.size.height) / 2.0}));
  Gdiplus::GraphicsPath path;
  addRoundedRect(path, aip::Rect(rect.origin.x * s, rect.origin.y * s, rect.size.width * s, rect.size.height * s),
                 k * s);
  path.CloseFigure();
  Gdiplus::Graphics graphics(dc->GetSafeHdc());
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  const Gdiplus::Color color(argbOf(drawColor_));
  if (fill) {
    Gdiplus::SolidBrush brush(color);
    graphics.FillPath(&brush, &path);
  }
  // The outline is drawn after any fill, so filled shapes also get an anti-aliased edge.
  Gdiplus::Pen pen(color, 1.0f);
  graphics.DrawPath(&pen, &path);
}

void CustomWidget::drawEllipse(const aip::Rect& rect, bool fill) {
  double s = 1.0;
  CDC* dc = drawingDC(s);
  if (!dc) return;
  const COLORREF color = colorRef(drawColor_);
  CPen pen(PS_SOLID, 1, color);
  CBrush brush(color);
  Selected selectedPen(*dc, pen);
  // An unfilled ellipse uses the stock null brush, which leaves its interior untouched.
  Selected selectedBrush(*dc, fill ? static_cast<HGDIOBJ>(static_cast<HBRUSH>(brush)) : GetStockObject(NULL_BRUSH));
  const RECT pixels = scaledRect(rect, s);
  dc->Ellipse(&pixels);
}

void CustomWidget::drawPolygon(const aip::Point* points, size_t count, bool fill) {
  if (!points || count == 0) return;
  // An unfilled polygon is drawn as an open line with no closing segment: three points give two
  // lines, and a single point draws nothing.
  if (!fill) {
    for (size_t i = 0; i + 1 < count; ++i) drawLine(points[i], points[i + 1]);
    return;
  }
  double s = 1.0;
  CDC* dc = drawingDC(s);
  if (!dc) return;
  std::vector<POINT> pixels;
  pixels.reserve(count);
  for (size_t i = 0; i < count; ++i) pixels.push_back(scaledPoint(points[i], s));
  const COLORREF color = colorRef(drawColor_);
  CPen pen(PS_SOLID, 1, color);
  CBrush brush(color);
  Selected selectedPen(*dc, pen);
  Selected selectedBrush(*dc, brush);
  dc->Polygon(pixels.data(), static_cast<int>(pixels.size()));
}

void CustomWidget::drawImage(const aip::Point& origin, uint32_t id) {
  // Only the low 16 bits are used as the resource id; an id of 0 draws nothing.
  const auto resource = static_cast<uint16_t>(id & 0xFFFFu);
  double s = 1.0;
  CDC* dc = drawingDC(s);
  if (!dc || !resource) return;
  CGdiPlusBitmapResource bitmap;
  if (!ImageWidget::loadPngResource(resource, &bitmap) || !bitmap.m_pBitmap) return;
  const POINT at = scaledPoint(origin, s);
  Gdiplus::Graphics graphics(dc->GetSafeHdc());
  // Only the origin is scaled; the image is drawn at its own pixel size.
  graphics.DrawImage(bitmap.m_pBitmap, static_cast<INT>(at.x), static_cast<INT>(at.y),
                     static_cast<INT>(bitmap.m_pBitmap->GetWidth()), static_cast<INT>(bitmap.m_pBitmap->GetHeight()));
}

void CustomWidget::drawText(const aip::Point& origin, const std::string& text, const aip::Font* font, double size) {
  double s = 1.0;
  CDC* dc = drawingDC(s);
  if (!dc || text.empty()) return;
  const std::u16string face = faceNameOf(font);
  CFont gdiFont;
  // A negative height asks for the character height in pixels: size × DPI / 72, so 12 at 96 DPI
  // gives -16. The size is truncated to an integer first.
  if (!gdiFont.CreateFont(-MulDiv(static_cast<int>(size), dpiForDC(dc->GetSafeHdc()), 72), 0, 0, 0, FW_NORMAL, FALSE,
                          FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                          DEFAULT_PITCH, face.c_str()))
    return;
  Selected selected(*dc, gdiFont);
  const aip::Rect frame = frameInWindow(window_);
  RECT rect{rounded(origin.x * s), rounded(origin.y * s), rounded(frame.size.width * s),
            rounded(frame.size.height * s)};
  // A transparent background keeps existing drawing visible behind the text; the old mode and
  // colour are restored afterwards.
  const int mode = dc->SetBkMode(TRANSPARENT);
  const COLORREF textColor = dc->SetTextColor(colorRef(drawColor_));
  dc->DrawText(aip::utf8ToUtf16(text).c_str(), -1, &rect, DT_SINGLELINE | DT_NOPREFIX);
  dc->SetTextColor(textColor);
  dc->SetBkMode(mode);
}

}  // namespace pui
}  // namespace qen
