/*
 * Implements the DC text calls. Each call takes the GDI lock, looks up the DC, records the call
 * and builds one pango layout through layOut in the DC's selected font. DrawTextW uses that layout
 * either to measure (DT_CALCRECT) or to draw through show, so the measured and drawn extents
 * agree. ExtTextOutW and GetTextExtentPoint32W reuse layOut as single-line, prefix-free text at a
 * point or in an empty rectangle. GetTextMetricsW builds no layout; it reads pango font metrics
 * for the selected font's description.
 */
#include "platform/win/gdi/GdiText.h"

#include <algorithm>
#include <cmath>

#include "platform/win/gdi/GdiLog.h"
#include "platform/win/gdi/GdiPango.h"
#include "platform/win/gdi/GdiState.h"

using namespace winstub::gdi;

namespace {

// The text with its '&' prefixes resolved, and the byte offset of the character to underline.
struct Prefixed {
  std::string text;
  // -1 means nothing is underlined. Otherwise the value is a byte offset into text, so it can be
  // used directly as a pango attribute index.
  int underlined = -1;
};

// Scans bytes. '&' is ASCII, so it never occurs inside a UTF-8 multibyte sequence. Example:
// "a&&b&c" gives "a&bc" with underlined 3, the 'c'. A trailing lone '&' is dropped and underlines
// nothing. With several single '&', the last one wins.
Prefixed resolvePrefixes(const std::string& text) {
  Prefixed out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      out.text.push_back(text[i]);
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '&') {
      out.text.push_back('&');
      ++i;
    } else if (i + 1 < text.size()) {
      out.underlined = static_cast<int>(out.text.size());
    }
  }
  return out;
}

struct TextBlock {
  LayoutPtr layout;
  // Where the layout's origin goes and the extent it covers, in logical coordinates.
  int x = 0;
  int y = 0;
  RECT extent{};
};

// The one layout DrawTextExW measures and draws.
TextBlock layOut(const DeviceContext& dc, const std::string& utf8, const RECT& rect, UINT format) {
  // With DT_NOPREFIX the text is kept as is and nothing is underlined.
  Prefixed text{utf8, -1};
  if (!(format & DT_NOPREFIX)) text = resolvePrefixes(utf8);
  TextBlock block;
  block.layout = makeLayout(dc.font->font, text.text);
  PangoLayout* layout = block.layout.get();
  // The underline covers exactly one UTF-8 character, whose end byte g_utf8_next_char finds. Any
  // attribute list makeLayout set is copied rather than changed in place, and the copy replaces
  // it. pango_layout_set_attributes takes its own reference, so the unref releases only this one.
  if (text.underlined >= 0) {
    PangoAttrList* attributes = pango_layout_get_attributes(layout);
    PangoAttrList* own = attributes ? pango_attr_list_copy(attributes) : pango_attr_list_new();
    PangoAttribute* underline = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
    underline->start_index = static_cast<guint>(text.underlined);
    underline->end_index =
        static_cast<guint>(g_utf8_next_char(text.text.c_str() + text.underlined) - text.text.c_str());
    pango_attr_list_insert(own, underline);
    pango_layout_set_attributes(layout, own);
    pango_attr_list_unref(own);
  }
  // An inverted rectangle clamps its width or height to 0.
  const int width = std::max<int>(rect.right - rect.left, 0);
  const int height = std::max<int>(rect.bottom - rect.top, 0);
  const bool single = format & DT_SINGLELINE;
  if (single) pango_layout_set_single_paragraph_mode(layout, TRUE);
  // Only word-break or ellipsis bind the layout to the rectangle's width. Otherwise the text keeps
  // its natural width and is aligned by hand below.
  const bool boxed = (format & DT_WORDBREAK) || (format & DT_END_ELLIPSIS);
  if (boxed) {
    pango_layout_set_width(layout, width * PANGO_SCALE);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
    // For an ellipsizing layout, height -1 limits pango to one line. DT_END_ELLIPSIS without
    // DT_WORDBREAK, or in a single-line box, therefore cuts at the end of the first line.
    if (!(format & DT_WORDBREAK) || single) pango_layout_set_height(layout, -1);
    if (format & DT_END_ELLIPSIS) {
      pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
      // With word-break and ellipsis over several lines, the box height bounds the lines and the
      // last visible one ends in an ellipsis. DT_CALCRECT leaves the height unbounded, so
      // measuring reports the full wrapped height.
      if ((format & DT_WORDBREAK) && !single && !(format & DT_CALCRECT))
        pango_layout_set_height(layout, height * PANGO_SCALE);
    }
  }
  // DT_CENTER takes precedence over DT_RIGHT. Pango alignment only matters for boxed layouts,
  // which have a width.
  const PangoAlignment alignment = format & DT_CENTER  ? PANGO_ALIGN_CENTER
                                   : format & DT_RIGHT ? PANGO_ALIGN_RIGHT
                                                       : PANGO_ALIGN_LEFT;
  pango_layout_set_alignment(layout, alignment);

  PangoRectangle ink;
  PangoRectangle logical;
  // The size comes from the logical extents, not the ink, so spaces and the font's line height
  // count.
  pango_layout_get_pixel_extents(layout, &ink, &logical);
  const int textWidth = logical.width;
  const int textHeight = logical.height;
  block.x = rect.left;
  // Unboxed text is placed by hand. For a rect from 0 to 100 and text 40 wide, DT_CENTER gives x =
  // 30 and DT_RIGHT gives 60. Subtracting logical.x puts the logical box there, not the layout
  // origin.
  if (!boxed) {
    if (format & DT_CENTER) block.x += (width - textWidth) / 2;
    if (format & DT_RIGHT) block.x += width - textWidth;
    block.x -= logical.x;
  }
  block.y = rect.top;
  // Vertical alignment applies to single-line text only. For a rect 50 high and text 20 high,
  // DT_VCENTER puts y at top + 15.
  if (single && (format & DT_VCENTER)) block.y += (height - textHeight) / 2;
  if (single && (format & DT_BOTTOM)) block.y += height - textHeight;
  // The extent is the logical box in DC coordinates. It is the area DT_CALCRECT reports and the
  // area an opaque background fills.
  const int left = block.x + logical.x;
  block.extent = RECT{left, block.y, left + textWidth, block.y + textHeight};
  return block;
}

// Draws in order: the optional extra clip, the background fill in OPAQUE mode, then the text in
// the text colour at the block's origin. The Canvas already clips to the DC, and clip only narrows
// that further.
void show(const DeviceContext& dc, const TextBlock& block, const RECT* clip) {
  const Canvas canvas(dc, CAIRO_ANTIALIAS_GRAY);
  cairo_t* cr = canvas.get();
  if (clip) {
    cairo_rectangle(cr, clip->left, clip->top, clip->right - clip->left, clip->bottom - clip->top);
    cairo_clip(cr);
  }
  if (dc.bkMode == OPAQUE)
    canvas.fillRect(block.extent.left, block.extent.top, block.extent.right, block.extent.bottom, dc.bkColor);
  canvas.setColor(dc.textColor);
  cairo_move_to(cr, block.x, block.y);
  // Updates the layout to the context's transform and font options before drawing, so its metrics
  // match the target.
  pango_cairo_update_layout(cr, block.layout.get());
  pango_cairo_show_layout(cr, block.layout.get());
}

}  // namespace

// The DRAWTEXTPARAMS are not read, so margins and tab length have no effect.
int DrawTextExW(HDC handle, LPWSTR text, int count, LPRECT rect, UINT format, LPDRAWTEXTPARAMS) {
  return DrawTextW(handle, text, count, rect, format);
}

int DrawTextW(HDC handle, LPCWSTR text, int count, LPRECT rect, UINT format) {
  GdiLock lock(gdiMutex());
  const DeviceContext* dc = findDC(handle);
  if (!dc || !rect || !text) return 0;
  // A negative count is treated as a null-terminated string, both for the conversion and for the
  // recorded copy.
  const std::string utf8 = toUtf8(text, count);
  winstub::recordDrawCall("DrawTextW", {format, rect->left, rect->top, rect->right, rect->bottom},
                          count < 0 ? std::u16string(text) : std::u16string(text, static_cast<size_t>(count)));
  const TextBlock block = layOut(*dc, utf8, *rect, format);
  const int height = block.extent.bottom - block.extent.top;
  // Measuring returns before anything is drawn. Only right and bottom change, so left and top keep
  // their values.
  if (format & DT_CALCRECT) {
    const int width = block.extent.right - block.extent.left;
    rect->right = rect->left + width;
    rect->bottom = rect->top + height;
    return height;
  }
  show(*dc, block, format & DT_NOCLIP ? nullptr : rect);
  // With vertical alignment, the answer runs from the rectangle's top to the text's bottom and so
  // includes the offset. Top 0, a VCENTER offset of 15 and text 20 high answer 35.
  return (format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM)) ? block.extent.bottom - rect->top : height;
}

BOOL ExtTextOutW(HDC handle, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count, const int*) {
  GdiLock lock(gdiMutex());
  const DeviceContext* dc = findDC(handle);
  if (!dc) return FALSE;
  winstub::recordDrawCall("ExtTextOutW", {x, y, options}, text ? std::u16string(text, count) : std::u16string());
  // The ETO_OPAQUE fill uses no antialiasing, so its edges are hard. It happens even when there is
  // no text.
  if (rect && (options & ETO_OPAQUE))
    Canvas(*dc, CAIRO_ANTIALIAS_NONE).fillRect(rect->left, rect->top, rect->right, rect->bottom, dc->bkColor);
  // Empty text still succeeds after the optional fill.
  if (!text || count == 0) return TRUE;
  // A zero-size rectangle at (x, y) with single-line, no-prefix format puts the text's logical
  // top-left corner at that point.
  const RECT at{x, y, x, y};
  const TextBlock block = layOut(*dc, toUtf8(text, static_cast<int>(count)), at, DT_NOPREFIX | DT_SINGLELINE);
  show(*dc, block, rect && (options & ETO_CLIPPED) ? rect : nullptr);
  return TRUE;
}

BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int count) {
  // A negative count becomes 0, which draws nothing and returns TRUE.
  return ExtTextOutW(dc, x, y, 0, nullptr, text, static_cast<UINT>(std::max(count, 0)), nullptr);
}

BOOL GetTextExtentPoint32W(HDC handle, LPCWSTR text, int count, LPSIZE size) {
  GdiLock lock(gdiMutex());
  const DeviceContext* dc = findDC(handle);
  if (!dc || !size || count < 0 || (!text && count > 0)) return FALSE;
  winstub::recordDrawCall("GetTextExtentPoint32W", {count},
                          text ? std::u16string(text, static_cast<size_t>(count)) : std::u16string());
  // Only the size of the extent is used, so the empty rectangle's position doesn't matter.
  const TextBlock block = layOut(*dc, toUtf8(text, count), RECT{}, DT_NOPREFIX | DT_SINGLELINE);
  size->cx = block.extent.right - block.extent.left;
  size->cy = block.extent.bottom - block.extent.top;
  return TRUE;
}

BOOL GetTextMetricsW(HDC handle, LPTEXTMETRICW metrics) {
  GdiLock lock(gdiMutex());
  const DeviceContext* dc = findDC(handle);
  if (!dc || !metrics) return FALSE;
  const LOGFONTW& font = dc->font->font;
  FontDescriptionPtr description = describeFont(font);
  PangoFontMetrics* measured = pango_context_get_metrics(textContext(), description.get(), nullptr);
  // Pango units round up to whole pixels, so an ascent of 10.2 pixels becomes 11.
  const auto pixels = [](int units) { return static_cast<LONG>(std::ceil(units / static_cast<double>(PANGO_SCALE))); };
  *metrics = TEXTMETRICW{};
  metrics->tmAscent = pixels(pango_font_metrics_get_ascent(measured));
  metrics->tmDescent = pixels(pango_font_metrics_get_descent(measured));
  metrics->tmHeight = metrics->tmAscent + metrics->tmDescent;
  const double em = pango_font_description_get_size(description.get()) / static_cast<double>(PANGO_SCALE);
  // Internal leading is the cell height minus the em size, never below 0. A height of 19 with a
  // 16-pixel em gives 3.
  metrics->tmInternalLeading = std::max<LONG>(metrics->tmHeight - static_cast<LONG>(std::lround(em)), 0);
  metrics->tmAveCharWidth = pixels(pango_font_metrics_get_approximate_char_width(measured));
  // No true maximum width is measured. The larger of the average width and the em size is
  // reported.
  metrics->tmMaxCharWidth = std::max(metrics->tmAveCharWidth, static_cast<LONG>(std::lround(em)));
  // FW_DONTCARE is reported as FW_NORMAL; other weights pass through unchanged.
  metrics->tmWeight = font.lfWeight == FW_DONTCARE ? FW_NORMAL : font.lfWeight;
  metrics->tmItalic = font.lfItalic;
  metrics->tmUnderlined = font.lfUnderline;
  metrics->tmStruckOut = font.lfStrikeOut;
  metrics->tmCharSet = font.lfCharSet;
  metrics->tmFirstChar = u' ';
  metrics->tmLastChar = 0xFFFC;
  metrics->tmDefaultChar = u'?';
  metrics->tmBreakChar = u' ';
  // Both aspect values report the DC's dpi.
  metrics->tmDigitizedAspectX = metrics->tmDigitizedAspectY = dc->dpi;
  pango_font_metrics_unref(measured);
  return TRUE;
}
