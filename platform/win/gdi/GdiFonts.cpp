/*
 * Keeps the process-wide list of installed font families, answers font enumeration and 'name'
 * table reads from it, and turns LOGFONTW descriptions into Pango layouts. mapInstalledFont
 * matches a font to the list by face name with ASCII case folded. It is also where a family marked
 * not creatable makes CreateFontIndirectW fail, and where the family's name table is copied into
 * the font object for GetFontData to serve. Layout uses one lazily built Pango context whose
 * fontconfig setup loads only the listed font files, whatever the installed list holds.
 * EnumFontFamiliesExW collects matches under the GDI lock and runs the callback after the lock is
 * released.
 */
#include "platform/win/gdi/GdiFonts.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/win/gdi/GdiPango.h"
#include "platform/win/gdi/GdiState.h"

namespace winstub::gdi {
namespace {

// The table tag with its first character in the low byte, the form GetFontData compares against.
constexpr DWORD kNameTableTag = 'n' | ('a' << 8) | ('m' << 16) | (static_cast<DWORD>('e') << 24);
// The em size in pixels used when lfHeight is 0.
constexpr int kDefaultEmPixels = 12;

// The only font files text is laid out with.
const char* const kFontFiles[] = {
    "/usr/share/wine/fonts/tahoma.ttf",
    "/usr/share/wine/fonts/tahomabd.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

// The bold face's outlines are no heavier than the regular face's (only its advances are wider), so
// its glyphs are emboldened when drawn; the metrics stay the face's own.
const char kEmboldenBoldFace[] =
    "<?xml version=\"1.0\"?><fontconfig><match target=\"font\">"
    "<test name=\"file\"><string>/usr/share/wine/fonts/tahomabd.ttf</string></test>"
    "<edit name=\"embolden\" mode=\"assign\"><bool>true</bool></edit></match></fontconfig>";

// Allocated once and never freed, so the list stays usable during static destruction.
std::vector<InstalledFont>& installedFonts() {
  static auto* fonts = new std::vector<InstalledFont>;
  return *fonts;
}

// Folds only ASCII capitals; any other unit is compared exactly.
char16_t foldedUnit(char16_t unit) {
  return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit - u'A' + u'a') : unit;
}

// Stops at the first NUL or after LF_FACESIZE units, so a name without a terminator is still
// bounded.
std::u16string faceOf(const LOGFONTW& font) {
  const WCHAR* end = std::find(font.lfFaceName, font.lfFaceName + LF_FACESIZE, u'\0');
  return std::u16string(font.lfFaceName, end);
}

bool sameFace(const std::u16string& a, const std::u16string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char16_t x, char16_t y) { return foldedUnit(x) == foldedUnit(y); });
}

// The face is cut to LF_FACESIZE-1 units, so the zero-initialised name keeps a terminating NUL.
// The weight is always reported as normal.
LOGFONTW describe(const InstalledFont& font) {
  LOGFONTW description{};
  description.lfWeight = FW_NORMAL;
  description.lfCharSet = font.charSet;
  const size_t length = std::min(font.face.size(), static_cast<size_t>(LF_FACESIZE - 1));
  std::copy(font.face.begin(), font.face.begin() + static_cast<std::ptrdiff_t>(length), description.lfFaceName);
  return description;
}

void putBigEndian(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value >> 8));
  out.push_back(static_cast<uint8_t>(value & 0xFF));
}

// The fontconfig configuration holds only the listed files plus the embolden rule. The font map
// and the context take their own references, so the local references to the configuration and the
// map are dropped here.
PangoContext* makeTextContext() {
  FcConfig* config = FcConfigCreate();
  for (const char* file : kFontFiles) FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file));
  FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kEmboldenBoldFace), FcFalse);
  PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
  pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), config);
  FcConfigDestroy(config);
  PangoContext* context = pango_font_map_create_context(map);
  g_object_unref(map);
  cairo_font_options_t* options = cairo_font_options_create();
  // Hinting of outlines and metrics is off and glyph positions are not rounded, so advances stay
  // fractional and are not snapped to whole pixels.
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(context, options);
  cairo_font_options_destroy(options);
  pango_context_set_round_glyph_positions(context, FALSE);
  return context;
}

}  // namespace

// Returns true and leaves the name table untouched for a face that is not installed. Returns
// false, so creation fails, when the first matching family is not creatable. Otherwise the
// family's name table is copied. Only the first match by face is used.
bool mapInstalledFont(const LOGFONTW& font, std::vector<uint8_t>* nameTable) {
  const std::u16string face = faceOf(font);
  const std::vector<InstalledFont>& fonts = installedFonts();
  auto installed =
      std::find_if(fonts.begin(), fonts.end(), [&](const InstalledFont& each) { return sameFace(face, each.face); });
  if (installed == fonts.end()) return true;
  if (!installed->creatable) return false;
  *nameTable = installed->nameTable;
  return true;
}

// Built on the first call and shared by every later layout and metrics query.
PangoContext* textContext() {
  static PangoContext* context = makeTextContext();
  return context;
}

// A negative count means the text ends at its NUL. A high surrogate followed by a low one becomes
// one code point: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A lone surrogate
// becomes U+FFFD.
std::string toUtf8(const WCHAR* text, int count) {
  std::string out;
  if (!text) return out;
  const size_t length = count < 0 ? std::char_traits<char16_t>::length(text) : static_cast<size_t>(count);
  for (size_t i = 0; i < length; ++i) {
    uint32_t code = text[i];
    if (code >= 0xD800 && code < 0xDC00 && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
      code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00);
    else if (code >= 0xD800 && code < 0xE000)
      code = 0xFFFD;
    char bytes[6];
    const int used = g_unichar_to_utf8(code, bytes);
    out.append(bytes, static_cast<size_t>(used));
  }
  return out;
}

FontDescriptionPtr describeFont(const LOGFONTW& font) {
  FontDescriptionPtr description(pango_font_description_new());
  // The face length comes from faceOf, so an unterminated name is still read within LF_FACESIZE.
  std::string face = toUtf8(font.lfFaceName, static_cast<int>(faceOf(font).size()));
  LONG weight = font.lfWeight == FW_DONTCARE ? FW_NORMAL : font.lfWeight;
  // A face named after its bold style ("Tahoma Bold") is that family's bold.
  const std::string boldSuffix = " bold";
  // The test is case-insensitive and needs something before the suffix: "Tahoma Bold" becomes
  // "Tahoma" with weight at least FW_BOLD, while a face of just " bold" stays as it is.
  if (face.size() > boldSuffix.size() &&
      g_ascii_strcasecmp(face.c_str() + face.size() - boldSuffix.size(), boldSuffix.c_str()) == 0) {
    face.resize(face.size() - boldSuffix.size());
    weight = std::max<LONG>(weight, FW_BOLD);
  }
  // An empty face falls back to the Tahoma family. LOGFONT weights are passed unchanged because
  // both use the same numeric weight scale.
  pango_font_description_set_family(description.get(), face.empty() ? "Tahoma" : face.c_str());
  pango_font_description_set_weight(description.get(), static_cast<PangoWeight>(weight));
  pango_font_description_set_style(description.get(), font.lfItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  double em = kDefaultEmPixels;
  // A negative height is the em size in pixels. A positive height is the cell height: the metrics
  // are measured at 100 pixels and scaled. For example, with lfHeight 16 and a 120-pixel cell at
  // that size, the em is 16 * 100 / 120 ≈ 13.3. A cell of 0 falls back to the height itself.
  if (font.lfHeight < 0) {
    em = -static_cast<double>(font.lfHeight);
  } else if (font.lfHeight > 0) {
    // Cell height: scale the em so that ascent plus descent make the height.
    pango_font_description_set_absolute_size(description.get(), 100.0 * PANGO_SCALE);
    PangoFontMetrics* metrics = pango_context_get_metrics(textContext(), description.get(), nullptr);
    const double cell = (pango_font_metrics_get_ascent(metrics) + pango_font_metrics_get_descent(metrics)) /
                        static_cast<double>(PANGO_SCALE);
    pango_font_metrics_unref(metrics);
    em = cell > 0 ? font.lfHeight * 100.0 / cell : font.lfHeight;
  }
  pango_font_description_set_absolute_size(description.get(), em * PANGO_SCALE);
  return description;
}

LayoutPtr makeLayout(const LOGFONTW& font, const std::string& text) {
  LayoutPtr layout(pango_layout_new(textContext()));
  FontDescriptionPtr description = describeFont(font);
  pango_layout_set_font_description(layout.get(), description.get());
  pango_layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));
  // The attributes cover the whole text. The layout keeps its own reference to the list, so the
  // local one is released.
  if (font.lfUnderline || font.lfStrikeOut) {
    PangoAttrList* attributes = pango_attr_list_new();
    if (font.lfUnderline) pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (font.lfStrikeOut) pango_attr_list_insert(attributes, pango_attr_strikethrough_new(TRUE));
    pango_layout_set_attributes(layout.get(), attributes);
    pango_attr_list_unref(attributes);
  }
  return layout;
}

}  // namespace winstub::gdi

using namespace winstub::gdi;

// A null query or callback, or an unknown DC, returns 0. answer starts at 1, so a query that
// matches nothing returns 1. The callback runs without the GDI lock held. Only weight and
// character set are filled in the metrics it receives.
int EnumFontFamiliesExW(HDC dc, LPLOGFONTW query, FONTENUMPROCW callback, LPARAM lParam, DWORD) {
  if (!query || !callback) return 0;
  std::vector<winstub::InstalledFont> offered;
  {
    GdiLock lock(gdiMutex());
    if (!findDC(dc)) return 0;
    const std::u16string face = faceOf(*query);
    for (const winstub::InstalledFont& font : installedFonts()) {
      if (!face.empty() && !sameFace(face, font.face)) continue;
      if (query->lfCharSet != DEFAULT_CHARSET && query->lfCharSet != font.charSet) continue;
      offered.push_back(font);
    }
  }
  int answer = 1;
  for (const winstub::InstalledFont& font : offered) {
    const LOGFONTW description = describe(font);
    TEXTMETRICW metrics{};
    metrics.tmWeight = description.lfWeight;
    metrics.tmCharSet = font.charSet;
    answer = callback(&description, &metrics, font.fontType, lParam);
    if (!answer) break;
  }
  return answer;
}

// Fails for a missing DC or font, any tag other than 'name', an empty table or an offset past the
// end. An offset equal to the size is valid and gives 0 available bytes. Copies at most size bytes
// and returns the count copied.
DWORD GetFontData(HDC handle, DWORD table, DWORD offset, LPVOID buffer, DWORD size) {
  GdiLock lock(gdiMutex());
  const DeviceContext* dc = findDC(handle);
  const GdiObject* font = dc ? dc->font : nullptr;
  if (!font || table != kNameTableTag || font->nameTable.empty() || offset > font->nameTable.size()) return GDI_ERROR;
  const DWORD available = static_cast<DWORD>(font->nameTable.size()) - offset;
  if (!buffer || size == 0) return available;
  const DWORD copied = std::min(available, size);
  std::memcpy(buffer, font->nameTable.data() + offset, copied);
  return copied;
}

namespace winstub {

// Appends under the GDI lock. A duplicate face is kept, but lookups only ever find its first
// entry.
void installFont(const InstalledFont& font) {
  gdi::GdiLock lock(gdi::gdiMutex());
  installedFonts().push_back(font);
}

void clearInstalledFonts() {
  gdi::GdiLock lock(gdi::gdiMutex());
  installedFonts().clear();
}

size_t liveFontObjects() { return gdi::liveObjectsOf(gdi::ObjectKind::Font); }

// The header is 6 bytes (format, count, string offset) plus 12 per record, plus 2 for format 1's
// language-tag count; two records in format 0 give 30. Each record's offset is counted from the
// start of the string area and equals the length of the strings before it. Lengths and offsets are
// cut to 16 bits.
std::vector<uint8_t> makeNameTable(const std::vector<NameRecord>& records, uint16_t format) {
  const size_t headerSize = 6 + 12 * records.size() + (format == 1 ? 2 : 0);
  std::vector<uint8_t> table;
  putBigEndian(table, format);
  putBigEndian(table, static_cast<uint16_t>(records.size()));
  putBigEndian(table, static_cast<uint16_t>(headerSize));
  std::string strings;
  for (const NameRecord& record : records) {
    for (uint16_t field : {record.platformID, record.encodingID, record.languageID, record.nameID,
                           static_cast<uint16_t>(record.bytes.size()), static_cast<uint16_t>(strings.size())})
      putBigEndian(table, field);
    strings += record.bytes;
  }
  if (format == 1) putBigEndian(table, 0);  // no language tags
  table.insert(table.end(), strings.begin(), strings.end());
  return table;
}

// Each code unit is written high byte first.
std::string utf16BigEndian(const std::u16string& text) {
  std::string bytes;
  for (char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit >> 8));
    bytes.push_back(static_cast<char>(unit & 0xFF));
  }
  return bytes;
}

}  // namespace winstub
