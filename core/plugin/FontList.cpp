/*
 * Rebuilds the core globals' platform font cache when the font list changes: the handler empties
 * the cache and enumerates font families on a paint device context of the timer window. For each
 * family the callback creates a font, reads its raw 'name' table through GDI and parses its first
 * full-name record. That record is decoded as big-endian UTF-16 directly, or through a Windows
 * code page for other encodings. Each readable name maps to a heap copy of the LOGFONTW it came
 * from, owned by the cache until clearPlatformFontCache frees it.
 */
#include "core/plugin/FontList.h"

#include "core/host/TimerWindow.h"
#include "core/plugin/IntCoreGlobals.h"
#include "core/plugin/IntPluginSubclass.h"
#include "platform/win/CStringW.h"
#include "platform/win/WinNls.h"
#include "qen_plat/Sources/qenplatString.h"

namespace qen {
namespace core {

namespace {

constexpr DWORD kNameTableTag = 'n' | ('a' << 8) | ('m' << 16) | (static_cast<DWORD>('e') << 24);
constexpr uint16_t kFullFontNameID = 4;
constexpr size_t kHeaderSize = 6;
constexpr size_t kRecordSize = 12;

// Big-endian 16-bit read; callers check that both bytes lie within the table first.
uint16_t bigEndian16(const std::vector<uint8_t>& table, size_t at) {
  return static_cast<uint16_t>(table[at] << 8 | table[at + 1]);
}

// The code page a name record's text is stored in; 0 for an encoding not read here.
UINT codePageOf(uint16_t platformID, uint16_t encodingID) {
  struct Entry {
    uint16_t platformID;
    uint16_t encodingID;
    UINT codePage;
  };
  static const Entry kCodePages[] = {
      {1, 0, 10000}, {1, 1, 10001}, {1, 2, 10002}, {1, 3, 10003},  {1, 4, 10004},
      {1, 5, 10005}, {1, 6, 10006}, {1, 7, 10007}, {1, 21, 10021}, {1, 25, 10008},
      {3, 2, 932},   {3, 3, 936},   {3, 4, 950},   {3, 5, 20949},  {3, 6, 1361},
  };
  for (const Entry& entry : kCodePages)
    if (entry.platformID == platformID && entry.encodingID == encodingID) return entry.codePage;
  return 0;
}

bool decodeName(uint16_t platformID, uint16_t encodingID, const char* bytes, size_t length, std::u16string& text) {
  // Platform 0, and platform 3 with encoding 1, hold big-endian UTF-16: each byte pair becomes one
  // unit, high byte first, and an odd final byte is dropped.
  if (platformID == 0 || (platformID == 3 && encodingID == 1)) {
    for (size_t i = 0; i + 1 < length; i += 2)
      text.push_back(static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) << 8 | static_cast<uint8_t>(bytes[i + 1])));
    return true;
  }
  const UINT codePage = codePageOf(platformID, encodingID);
  if (!codePage || length == 0) return false;
  // The first call only measures the UTF-16 units needed; the second fills text resized to that
  // count, and any other count returned is a failure.
  const int units = MultiByteToWideChar(codePage, 0, bytes, static_cast<int>(length), nullptr, 0);
  if (units <= 0) return false;
  text.resize(static_cast<size_t>(units));
  return MultiByteToWideChar(codePage, 0, bytes, static_cast<int>(length), text.data(), units) == units;
}

// The font's 'name' table; empty when it has none. Leaves the device context's font as it was and
// deletes the font.
std::vector<uint8_t> readNameTable(HDC dc, HFONT font) {
  // GetFontData reads from the font selected into the device context; the old object is restored
  // before DeleteObject so the font is never deleted while still selected.
  const HGDIOBJ previous = SelectObject(dc, font);
  std::vector<uint8_t> table;
  // A null buffer asks only for the size, and GDI_ERROR means no such table; a short second read
  // empties the result instead of keeping partial data.
  const DWORD size = GetFontData(dc, kNameTableTag, 0, nullptr, 0);
  if (size != 0 && size != GDI_ERROR) {
    table.resize(size);
    if (GetFontData(dc, kNameTableTag, 0, table.data(), size) != size) table.clear();
  }
  SelectObject(dc, previous);
  DeleteObject(font);
  return table;
}

}  // namespace

bool fullFontName(const std::vector<uint8_t>& table, std::string& name) {
  // Example: count 3 needs 6 + 3 × 12 = 42 bytes before any record is read, and each record's text
  // starts at stringOffset plus that record's own offset.
  if (table.size() < kHeaderSize) return false;
  const uint16_t format = bigEndian16(table, 0);
  const uint16_t count = bigEndian16(table, 2);
  const size_t stringOffset = bigEndian16(table, 4);
  if (format > 1 || count == 0 || kHeaderSize + kRecordSize * count > table.size()) return false;
  for (size_t i = 0; i < count; ++i) {
    const size_t record = kHeaderSize + kRecordSize * i;
    // Only the first full-name record is tried: if its text runs past the table or cannot be
    // decoded, the call fails without looking at later records.
    if (bigEndian16(table, record + 6) != kFullFontNameID) continue;
    const size_t length = bigEndian16(table, record + 8);
    const size_t start = stringOffset + bigEndian16(table, record + 10);
    std::u16string text;
    if (start + length > table.size() || !decodeName(bigEndian16(table, record), bigEndian16(table, record + 2),
                                                     reinterpret_cast<const char*>(table.data() + start), length, text))
      return false;
    name = plat::cStringWToUtf8(CStringW(text.c_str()));
    return true;
  }
  return false;
}

// Returning 0 stops EnumFontFamiliesExW; 1 continues with the next family.
int CALLBACK __fontFamilyEnumProc(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM lParam) {
  const HDC dc = reinterpret_cast<HDC>(lParam);
  if (!font || !dc) return 0;
  const HFONT created = CreateFontIndirectW(font);
  if (!created) return 0;
  const std::vector<uint8_t> table = readNameTable(dc, created);
  __IntCoreGlobals* globals = coreGlobals();
  std::string name;
  // One family can arrive once per character set, and the count check keeps the first LOGFONTW
  // seen for a name; fonts whose name cannot be read are skipped without stopping enumeration.
  if (globals && fullFontName(table, name) && !globals->cachedPlatformFonts.count(name))
    globals->cachedPlatformFonts.emplace(name, new LOGFONTW(*font));
  return 1;
}

void clearPlatformFontCache(__IntCoreGlobals& globals) {
  for (auto& entry : globals.cachedPlatformFonts) delete entry.second;  // the cache owns its copies
  globals.cachedPlatformFonts.clear();
}

void __IntPluginSubclass::fontListChangedHandler() {
  startupLog("Starting intermediate plugin font list change handler");
  const HWND window = aip::TimerWindow::handle();
  if (!window) {
    startupLog("qen_plat utility dialog appears to be missing");
    return;
  }
  __IntCoreGlobals* globals = coreGlobals();
  if (!globals) {
    startupLog("qen_core globals appear to be missing");
    return;
  }
  // The cache is emptied before a device context is obtained, so a failure below leaves it empty
  // rather than stale.
  clearPlatformFontCache(*globals);
  // An empty face in the default character set enumerates every family in every character set.
  LOGFONTW query{};
  query.lfCharSet = DEFAULT_CHARSET;
  PAINTSTRUCT paint{};
  // The device context also travels to the callback as lParam; EndPaint releases it only after
  // enumeration has finished.
  const HDC dc = BeginPaint(window, &paint);
  if (!dc) {
    startupLog("Drawing context appears to be missing");
    return;
  }
  EnumFontFamiliesExW(dc, &query, &__fontFamilyEnumProc, reinterpret_cast<LPARAM>(dc), 0);
  EndPaint(window, &paint);
  startupLog("Ending intermediate plugin font list change handler");
}

}  // namespace core
}  // namespace qen
