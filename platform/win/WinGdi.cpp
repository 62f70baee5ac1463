/*
 * Process-wide GDI state behind one mutex: the installed font list, font objects keyed by their
 * own address, and the device contexts BeginPaint hands out. Each context records its window and
 * the selected font, starting with the shared system font. CreateFontIndirectW copies the 'name'
 * table of the matching installed family into the object, and GetFontData reads it through
 * whichever font the context has selected. EnumFontFamiliesExW copies the matches and calls back
 * with the lock released. makeNameTable and utf16BigEndian build tables for installed fonts.
 */
#include "platform/win/WinGdi.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

namespace {

// The tag "name", its first character in the low byte.
constexpr DWORD kNameTableTag = 'n' | ('a' << 8) | ('m' << 16) | (static_cast<DWORD>('e') << 24);

struct FontObject {
  // Kept as given, for GetObjectW to copy back.
  LOGFONTW description{};
  // The 'name' table of the family the font maps to; empty when it maps to none.
  std::vector<uint8_t> nameTable;
};

struct DeviceContext {
  HWND window = nullptr;
  // The handle currently selected.
  HGDIOBJ font = nullptr;
};

struct GdiSystem {
  std::mutex mutex;
  std::vector<winstub::InstalledFont> fonts;
  std::map<HGDIOBJ, std::unique_ptr<FontObject>> objects;
  std::map<HDC, DeviceContext> contexts;
  // Selected into every new device context; never deleted.
  FontObject systemFont;
  bool refuseContexts = false;
  // Handles step by 4 from here and are never reused.
  uintptr_t nextContext = 0x20000;

  // Its address is its handle, so it never matches an object in `objects`.
  HGDIOBJ systemFontHandle() { return &systemFont; }
  bool knownObject(HGDIOBJ object) { return object == systemFontHandle() || objects.count(object); }
  // Null for an unknown context.
  FontObject* fontOf(HDC dc) {
    auto found = contexts.find(dc);
    if (found == contexts.end()) return nullptr;
    if (found->second.font == systemFontHandle()) return &systemFont;
    auto object = objects.find(found->second.font);
    return object == objects.end() ? nullptr : object->second.get();
  }
};

// Never destroyed: libraries being unloaded may still delete their objects at exit.
GdiSystem& gdi() {
  static GdiSystem* instance = new GdiSystem;
  return *instance;
}

// Folds ASCII letters only; other units must match exactly.
char16_t foldedUnit(char16_t unit) { return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit - u'A' + u'a') : unit; }

std::u16string faceOf(const LOGFONTW& font) {
  // Up to the first null unit, or all LF_FACESIZE units when there is none.
  const WCHAR* end = std::find(font.lfFaceName, font.lfFaceName + LF_FACESIZE, u'\0');
  return std::u16string(font.lfFaceName, end);
}

bool sameFace(const std::u16string& a, const std::u16string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) {
           return foldedUnit(x) == foldedUnit(y);
         });
}

// Only weight, character set and face are filled; the face is cut to LF_FACESIZE - 1 units so a
// terminator stays.
LOGFONTW describe(const winstub::InstalledFont& font) {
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

}  // namespace

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
  if (!paint || !IsWindow(window)) return nullptr;
  GdiSystem& sys = gdi();
  std::lock_guard<std::mutex> lock(sys.mutex);
  if (sys.refuseContexts) return nullptr;
  const HDC dc = reinterpret_cast<HDC>(sys.nextContext);
  sys.nextContext += 4;
  // The paint is zeroed except its hdc, so rcPaint is empty.
  sys.contexts[dc] = DeviceContext{window, sys.systemFontHandle()};
  *paint = PAINTSTRUCT{};
  paint->hdc = dc;
  return dc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) {
  if (!paint) return FALSE;
  GdiSystem& sys = gdi();
  std::lock_guard<std::mutex> lock(sys.mutex);
  auto found = sys.contexts.find(paint->hdc);
  // A context ended with another window's handle stays live.
  if (found == sys.contexts.end() || found->second.window != window) return FALSE;
  sys.contexts.erase(found);
  return TRUE;
}

int EnumFontFamiliesExW(HDC dc, LPLOGFONTW query, FONTENUMPROCW callback, LPARAM lParam, DWORD) {
  if (!query || !callback) return 0;
  std::vector<winstub::InstalledFont> offered;
  {
    GdiSystem& sys = gdi();
    std::lock_guard<std::mutex> lock(sys.mutex);
    if (!sys.contexts.count(dc)) return 0;
    const std::u16string face = faceOf(*query);
    for (const winstub::InstalledFont& font : sys.fonts) {
      if (!face.empty() && !sameFace(face, font.face)) continue;
      if (query->lfCharSet != DEFAULT_CHARSET && query->lfCharSet != font.charSet) continue;
      offered.push_back(font);
    }
  }
  // Starts at 1, so an enumeration that offers nothing answers 1.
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

HFONT CreateFontIndirectW(const LOGFONTW* font) {
  if (!font) return nullptr;
  GdiSystem& sys = gdi();
  std::lock_guard<std::mutex> lock(sys.mutex);
  auto object = std::make_unique<FontObject>();
  object->description = *font;
  const std::u16string face = faceOf(*font);
  // The first installed family of that face wins, whatever its character set.
  auto installed = std::find_if(sys.fonts.begin(), sys.fonts.end(),
                                [&](const winstub::InstalledFont& each) { return sameFace(face, each.face); });
  if (installed != sys.fonts.end()) {
    // The unique_ptr frees the object on this return.
    if (!installed->creatable) return nullptr;
    object->nameTable = installed->nameTable;
  }
  const HFONT handle = reinterpret_cast<HFONT>(object.get());
  sys.objects.emplace(handle, std::move(object));
  return handle;
}

HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, LPCWSTR face) {
  LOGFONTW description{};
  description.lfHeight = height;
  description.lfWidth = width;
  description.lfEscapement = escapement;
  description.lfOrientation = orientation;
  description.lfWeight = weight;
  description.lfItalic = static_cast<BYTE>(italic);
  description.lfUnderline = static_cast<BYTE>(underline);
  description.lfStrikeOut = static_cast<BYTE>(strikeOut);
  description.lfCharSet = static_cast<BYTE>(charSet);
  description.lfOutPrecision = static_cast<BYTE>(outPrecision);
  description.lfClipPrecision = static_cast<BYTE>(clipPrecision);
  description.lfQuality = static_cast<BYTE>(quality);
  description.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
  // Unused units stay zero from the value-initialised description, so the face always ends in a
  // null.
  for (size_t i = 0; face && face[i] && i < LF_FACESIZE - 1; ++i) description.lfFaceName[i] = face[i];
  return CreateFontIndirectW(&description);
}

int MulDiv(int number, int numerator, int denominator) {
  if (denominator == 0) return -1;
  // Both int operands fit in 64 bits, so the product cannot overflow.
  const int64_t product = static_cast<int64_t>(number) * numerator;
  const int64_t divisor = denominator < 0 ? -static_cast<int64_t>(denominator) : denominator;
  // Adding half the divisor before truncating rounds half away from zero. Example: MulDiv(9, 96,
  // 72) gives (864 + 36) / 72 = 12; MulDiv(-5, 1, 2) gives magnitude (5 + 1) / 2 = 3, so -3.
  const int64_t magnitude = ((product < 0 ? -product : product) + divisor / 2) / divisor;
  const int64_t result = (product < 0) != (denominator < 0) ? -magnitude : magnitude;
  if (result > INT32_MAX || result < INT32_MIN) return -1;
  return static_cast<int>(result);
}

int GetObjectW(HGDIOBJ object, int size, LPVOID buffer) {
  GdiSystem& sys = gdi();
  std::lock_guard<std::mutex> lock(sys.mutex);
  auto found = sys.objects.find(object);
  // The system font is not in `objects`, so it answers 0 here.
  if (found == sys.objects.end() || size < 0) return 0;
  if (!buffer) return static_cast<int>(sizeof(LOGFONTW));
  const size_t copied = std::min(static_cast<size_t>(size), sizeof(LOGFONTW));
  std::memcpy(buffer, &found->second->description, copied);
  return static_cast<int>(copied);
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  GdiSystem& sys = gdi();
  std::lock_guard<std::mutex> lock(sys.mutex);
  auto found = sys.contexts.find(dc);
  // Selecting the font already selected answers that same font.
  if (found == sys.contexts.end() || !sys.knownObject(object)) return nullptr;
  const HGDIOBJ previous = found->second.font;
  found->second.font = object;
  return previous;
}

BOOL DeleteObject(HGDIOBJ object) {
  GdiSystem& sys = gdi();
  std::lock_guard<std::mutex> lock(sys.mutex);
  // The system font always reports success and stays.
  if (object == sys.systemFontHandle()) return TRUE;
  if (!sys.objects.count(object)) return FALSE;
  for (const auto& context : sys.contexts)
    if (context.second.font == object) return FALSE;
  sys.objects.erase(object);
  return TRUE;
}

DWORD GetFontData(HDC dc, DWORD table, DWORD offset, LPVOID buffer, DWORD size) {
  GdiSystem& sys = gdi();
  std::lock_guard<std::mutex> lock(sys.mutex);
  const FontObject* font = sys.fontOf(dc);
  // An offset equal to the table size passes and yields 0 available bytes.
  if (!font || table != kNameTableTag || font->nameTable.empty() || offset > font->nameTable.size())
    return GDI_ERROR;
  const DWORD available = static_cast<DWORD>(font->nameTable.size()) - offset;
  if (!buffer || size == 0) return available;
  // Example: a 40-byte table read at offset 30 with size 100 copies 10 bytes.
  const DWORD copied = std::min(available, size);
  std::memcpy(buffer, font->nameTable.data() + offset, copied);
  return copied;
}

namespace winstub {

void installFont(const InstalledFont& font) {
  GdiSystem& sys = gdi();
  std::lock_guard<std::mutex> lock(sys.mutex);
  // Duplicates are kept: enumeration offers each one, while font creation uses the first.
  sys.fonts.push_back(font);
}

void clearInstalledFonts() {
  GdiSystem& sys = gdi();
  std::lock_guard<std::mutex> lock(sys.mutex);
  // Font objects already made keep their copied name tables.
  sys.fonts.clear();
}

void refuseDeviceContexts(bool refuse) {
  GdiSystem& sys = gdi();
  std::lock_guard<std::mutex> lock(sys.mutex);
  sys.refuseContexts = refuse;
}

size_t liveFontObjects() {
  GdiSystem& sys = gdi();
  std::lock_guard<std::mutex> lock(sys.mutex);
  return sys.objects.size();
}

std::vector<uint8_t> makeNameTable(const std::vector<NameRecord>& records, uint16_t format) {
  // Six header bytes (format, count, string offset), 12 per record, and a 2-byte language-tag
  // count in format 1. Example: two records in format 0 give 30.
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

std::string utf16BigEndian(const std::u16string& text) {
  std::string bytes;
  for (char16_t unit : text) {
    // High byte first; each unit becomes two bytes.
    bytes.push_back(static_cast<char>(unit >> 8));
    bytes.push_back(static_cast<char>(unit & 0xFF));
  }
  return bytes;
}

}  // namespace winstub
