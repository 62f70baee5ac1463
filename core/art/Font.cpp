/*
 * Wraps host fonts and typefaces. A Font holds one counted reference to a shared implementation
 * font, taken through retainShared or getShared and given back with release. Names come from host
 * suite calls into zeroed fixed buffers, and host codes become public codes through lookup tables.
 * createGdiFont first tries a LOGFONTW cached under the font's name in the core globals. If none
 * is cached, it builds a GDI font from the host face name, guessing weight and slant from the font
 * name. A Typeface only copies its host key, and it creates Fonts from the key of each style.
 */
#include "core/art/Font.h"

#include <cmath>
#include <vector>

#include "core/art/aipFont.h"
#include "core/host/FrameworkGlobals.h"
#include "core/host/HostString.h"
#include "core/host/SuitePointers.h"
#include "core/host/TimerWindow.h"
#include "core/plugin/IntCoreGlobals.h"
#include "platform/win/CStringW.h"
#include "platform/win/WinGdi.h"
#include "platform/win/WinSystem.h"
#include "qen_plat/Sources/qenplatString.h"

namespace qen {
namespace core {

namespace {

// The host writes at most this many units of a name, then a NUL.
constexpr int32_t kMaxNameLength = 4095;
// Buffer size and write limit for the face name. The buffer gets one extra byte, so the forced
// final NUL is never overwritten by the host.
constexpr int32_t kFaceNameBufferSize = 1024;

// Maps one host value to a public code.
struct CodeRow {
  int32_t host;
  int32_t code;
};

// Each table pairs host values with public codes. For example, in kThirdCodes, host 25 gives 50
// and host 3 gives 60.
constexpr CodeRow kFirstCodes[] = {{0, 10}, {1, 20}};
constexpr CodeRow kSecondCodes[] = {{0, 10}, {1, 20}, {2, 30}};
constexpr CodeRow kThirdCodes[] = {{-2, 10}, {0, 20},  {1, 30},   {2, 40},   {25, 50},  {3, 60},   {4, 70},  {5, 80},
                                   {6, 90},  {7, 100}, {29, 110}, {81, 120}, {85, 130}, {32, 140}, {33, 150}};
constexpr CodeRow kFourthCodes[] = {{0, 10}, {1, 20}, {2, 30}, {3, 40}};

// Scans in order and returns the first match, or 0 for a host value missing from the table; host 8
// in kThirdCodes gives 0.
template <size_t N>
int32_t publicCode(const CodeRow (&table)[N], int32_t host) {
  for (const CodeRow& row : table)
    if (row.host == host) return row.code;
  return 0;
}

// One of the font's UTF-16 names through `entry`; empty when the host fails.
std::string unicodeName(HostFontKey key, HostErr (*AIFontSuite::*entry)(HostFontKey, char16_t*, int32_t)) {
  const AIFontSuite* fonts = aip::hostSuite<AIFontSuite>();
  if (!fonts || !key) return std::string();
  // 4096 zeroed units, with the host limited to 4095. The last unit is forced to NUL, so the
  // string always ends inside the buffer and stops at the first NUL.
  std::vector<char16_t> buffer(kMaxNameLength + 1, u'\0');
  if (!QEN_HOST_ENTRY_CALL(fonts, entry, key, buffer.data(), kMaxNameLength)) return std::string();
  buffer.back() = u'\0';
  return aip::utf16ToUtf8(std::u16string(buffer.data()));
}

// One of the font's byte names through `entry` into a zeroed buffer of `size` bytes; empty when the
// host fails.
std::string byteName(HostFontKey key, HostErr (*AIFontSuite::*entry)(HostFontKey, char*, int32_t), size_t size,
                     int32_t limit) {
  const AIFontSuite* fonts = aip::hostSuite<AIFontSuite>();
  if (!fonts || !key) return std::string();
  // size and limit are separate. plainName uses a buffer of 4097 bytes with a limit of 4095. The
  // face name uses 1025 bytes with a limit of 1024.
  std::vector<char> buffer(size + 1, '\0');
  if (!QEN_HOST_ENTRY_CALL(fonts, entry, key, buffer.data(), limit)) return std::string();
  buffer.back() = '\0';
  return std::string(buffer.data());
}

// Returns a new HFONT from the cached description of name with height substituted. The copied
// width is set to 0 so GDI derives it from the height. It returns null without globals, without a
// cache entry, or for a null entry.
HFONT fontFromTable(const std::string& name, LONG height) {
  __IntCoreGlobals* globals = coreGlobals();
  if (!globals) return nullptr;
  auto found = globals->cachedPlatformFonts.find(name);
  if (found == globals->cachedPlatformFonts.end() || !found->second) return nullptr;
  LOGFONTW description = *found->second;
  description.lfWidth = 0;
  description.lfHeight = height;
  return CreateFontIndirectW(&description);
}

}  // namespace

Font::Font() = default;

Font::Font(const Font& other) : font_(aip::Font::retainShared(other.font_)) {}

Font::Font(const aip::Font& font) : font_(aip::Font::getShared(font.fontKey())) {}

Font::~Font() {
  if (font_) font_->release();
  font_ = nullptr;
}

// Equal pointers return at once, so self-assignment and assignment of the same font leave the
// count unchanged. The other font is retained before the old one is released.
Font& Font::operator=(const Font& other) {
  if (font_ == other.font_) return *this;
  aip::Font* taken = aip::Font::retainShared(other.font_);
  if (font_) font_->release();
  font_ = taken;
  return *this;
}

bool Font::operator==(const Font& other) const { return font_ == other.font_; }

bool Font::operator!=(const Font& other) const { return !(*this == other); }

HostFontKey Font::fontKey() const { return font_ ? font_->fontKey() : nullptr; }

Font::Info Font::info() const {
  Info info;
  HostFontInfo host{};
  // When the font is empty or fontInfo fails, info returns all zero.
  if (!font_ || !font_->fontInfo(host)) return info;
  info.firstCode = publicCode(kFirstCodes, host.firstCode);
  info.secondCode = publicCode(kSecondCodes, host.secondCode);
  info.thirdCode = publicCode(kThirdCodes, host.thirdCode);
  const int32_t first[] = {host.flag1, host.flag2, host.flag3, host.flag4};
  // A host flag counts as true for any non-zero value.
  for (size_t i = 0; i < 4; ++i) info.firstFlags[i] = first[i] != 0;
  info.fourthCode = publicCode(kFourthCodes, host.fourthCode);
  const int32_t last[] = {host.flag5, host.flag6, host.flag7, host.flag8, host.flag9};
  for (size_t i = 0; i < 5; ++i) info.lastFlags[i] = last[i] != 0;
  return info;
}

bool Font::typeface(Typeface& typeface, int32_t& style) const {
  const AIFontSuite* fonts = aip::hostSuite<AIFontSuite>();
  if (!font_ || !fonts) return false;
  HostTypefaceKey key = nullptr;
  int16_t index = 0;
  // A call that succeeds but yields a null key also returns false, and the out-parameters are
  // written only after every check passes.
  if (!QEN_HOST_CALL(fonts, TypefaceOfFont, font_->fontKey(), &key, &index) || !key) return false;
  typeface = Typeface(key);
  style = index;
  return true;
}

bool Font::hostFlag() const {
  const AIFontSuite* fonts = aip::hostSuite<AIFontSuite>();
  uint8_t flag = 0;
  // True only with a font, the suite, a successful host call and a non-zero flag.
  return font_ && fonts && QEN_HOST_CALL(fonts, FontFlag, font_->fontKey(), &flag) && flag != 0;
}

std::string Font::name() const { return font_ ? font_->name() : std::string(); }

std::string Font::secondName() const { return unicodeName(fontKey(), &AIFontSuite::UnicodeSecondName); }

std::string Font::thirdName() const { return unicodeName(fontKey(), &AIFontSuite::UnicodeThirdName); }

std::string Font::plainName() const {
  return byteName(fontKey(), &AIFontSuite::PlainFontName, kMaxNameLength + 1, kMaxNameLength);
}

HFONT Font::createGdiFont(double size) const {
  if (!font_ || !aip::TimerWindow::handle() || !aip::existingFrameworkGlobals() || !coreGlobals()) return nullptr;
  // Truncated towards zero; NaN and sizes beyond 32 bits give no font.
  if (!std::isfinite(size) || std::fabs(size) >= 2147483647.0) return nullptr;
  // A negative height asks GDI for character height, not cell height. MulDiv by 72/72 keeps the
  // truncated size, so 12.7 points gives -12.
  const LONG height = -MulDiv(static_cast<int>(size), 72, 72);
  const std::string fontName = name();
  // A cached description for the font's name is used before the face name is read.
  if (HFONT font = fontFromTable(fontName, height)) return font;
  const std::string face = byteName(fontKey(), &AIFontSuite::FaceName, kFaceNameBufferSize, kFaceNameBufferSize);
  if (face.empty()) return nullptr;
  const CStringW wideFace = plat::utf8ToCStringW(face);
  const std::string lower = utils::toLowerASCII(fontName);
  // The weight and slant are guessed from the lowercased name. For example, "Arial Bold Italic"
  // gives FW_BOLD with italic on.
  const bool bold = utils::countOccurrences(lower, "bold") > 0;
  const bool italic = utils::countOccurrences(lower, "italic") > 0;
  HFONT font = CreateFontW(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, italic, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0,
                           0, wideFace.GetString());
  // If the first try fails, one more is made with the same face at normal weight and without
  // italic.
  if (!font)
    font =
        CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, wideFace.GetString());
  return font;
}

Font makeFont(const aip::Font& font) { return Font(font); }

Typeface::Typeface(HostTypefaceKey key) : data(std::make_unique<__IntTypefaceData>()) {
  data->key = key;
  aip::hostSuite<AIFontSuite>();
}

// Builds its own data with the other's key, so typefaces never share data.
Typeface::Typeface(const Typeface& other) : Typeface(other.typefaceKey()) {}

Typeface::~Typeface() = default;

Typeface& Typeface::operator=(const Typeface& other) {
  if (data) data->key = other.typefaceKey();
  return *this;
}

bool Typeface::isEmpty() const { return !data || !data->key; }

HostTypefaceKey Typeface::typefaceKey() const { return data ? data->key : nullptr; }

bool Typeface::operator==(const Typeface& other) const {
  // Two typefaces without data are equal. A typeface without data never equals one that has data.
  if (!data || !other.data) return !data && !other.data;
  return data->key == other.data->key;
}

bool Typeface::operator!=(const Typeface& other) const { return !(*this == other); }

int32_t Typeface::styleCount() const {
  const AIFontSuite* fonts = aip::hostSuite<AIFontSuite>();
  int32_t count = 0;
  // -1 tells failure apart from a real count of 0.
  if (isEmpty() || !fonts || !QEN_HOST_CALL(fonts, CountTypefaceStyles, data->key, &count)) return -1;
  return count;
}

std::unique_ptr<Font> Typeface::style(int32_t index) const {
  const AIFontSuite* fonts = aip::hostSuite<AIFontSuite>();
  HostFontKey key = nullptr;
  if (isEmpty() || !fonts || !QEN_HOST_CALL(fonts, TypefaceStyleKey, data->key, index, &key) || !key) return nullptr;
  aip::Font* shared = aip::Font::getShared(key);
  if (!shared) return nullptr;
  std::unique_ptr<Font> font(new Font(makeFont(*shared)));
  // getShared gave one reference and the new Font took its own. Releasing here leaves the Font as
  // the only holder added by this call.
  shared->release();
  return font;
}

std::string Typeface::name() const {
  const AIFontSuite* fonts = aip::hostSuite<AIFontSuite>();
  if (isEmpty() || !fonts) return std::string();
  // An empty host string is made first so the host has a handle to write the name into.
  aip::HostString text = aip::HostString::fromBytes("", 0);
  if (!QEN_HOST_CALL(fonts, TypefaceName, data->key, text.handle())) return std::string();
  return aip::hostStringToUtf8(text);
}

}  // namespace core
}  // namespace qen
