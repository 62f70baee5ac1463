// Text layout over pango for the GDI sources: the private font configuration and font descriptions.
#pragma once

#include <pango/pangocairo.h>

#include <memory>
#include <string>

#include "platform/win/gdi/GdiTypes.h"

namespace winstub::gdi {

struct GObjectRelease {
  void operator()(gpointer object) const { g_object_unref(object); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, GObjectRelease>;

struct FontDescriptionRelease {
  void operator()(PangoFontDescription* description) const { pango_font_description_free(description); }
};
using FontDescriptionPtr = std::unique_ptr<PangoFontDescription, FontDescriptionRelease>;

// The one pango context over the private font configuration, made on first use: hinting off, grey
// antialiasing, sizes in pixels.
PangoContext* textContext();
// LOGFONT height -h is an em size of h pixels; a positive height is the cell height (ascent plus
// descent); 0 asks for the default size.
FontDescriptionPtr describeFont(const LOGFONTW& font);
// A layout of `text` in the font, no width set.
LayoutPtr makeLayout(const LOGFONTW& font, const std::string& text);

std::string toUtf8(const WCHAR* text, int count);

}  // namespace winstub::gdi
