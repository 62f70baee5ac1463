// Device contexts, font objects and the enumeration of installed font families.
#include "platform/win/WinGdi.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <string>
#include <vector>

namespace {

// GetFontData takes the table tag as one DWORD. Only this table is installed for Alpha, so the
// 'cmap' query further down fails.
constexpr DWORD kName = 0x656D616E;  // 'name'

// Gathers what each call of `offer` reports, in parallel vectors in call order. A stopAfter of
// zero never equals the size after a push, so enumeration then runs to the end.
struct Offered {
  std::vector<std::u16string> faces;
  std::vector<BYTE> charSets;
  std::vector<DWORD> types;
  size_t stopAfter = 0;
};

// EnumFontFamiliesExW callback that receives the Offered through lParam. It returns 0 to end
// enumeration once stopAfter families are recorded, and 7 otherwise. Because 7 is neither 0 nor 1,
// the tests can tell that the enumeration returns the callback's last answer.
int CALLBACK offer(const LOGFONTW* font, const TEXTMETRICW*, DWORD type, LPARAM lParam) {
  auto* offered = reinterpret_cast<Offered*>(lParam);
  offered->faces.push_back(font->lfFaceName);
  offered->charSets.push_back(font->lfCharSet);
  offered->types.push_back(type);
  return offered->faces.size() == offered->stopAfter ? 0 : 7;
}

LRESULT CALLBACK quietProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window, message, wParam, lParam);
}

class Gdi : public ::testing::Test {
 protected:
  // Makes a message-only window for the paint test and a 4x4 RGB24 cairo surface with a 96 DPI
  // context over it. It then installs three entries: Alpha in ANSI with a name table holding one
  // record 'Alpha', Alpha again in SYMBOL with no table, and a raster family. The enumeration
  // tests expect them in this install order.
  void SetUp() override {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &quietProc;
    windowClass.lpszClassName = u"GdiTestClass";
    RegisterClassExW(&windowClass);
    window = CreateWindowExW(0, u"GdiTestClass", u"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 4, 4);
    dc = winstub::gdi::createSurfaceDC(surface, POINT{0, 0}, RECT{0, 0, 4, 4}, 96);
    ASSERT_NE(dc, nullptr);
    winstub::installFont({u"Alpha", ANSI_CHARSET, TRUETYPE_FONTTYPE,
                          winstub::makeNameTable({{3, 1, 0x409, 4, winstub::utf16BigEndian(u"Alpha")}})});
    winstub::installFont({u"Alpha", SYMBOL_CHARSET, TRUETYPE_FONTTYPE, {}});
    winstub::installFont({u"Raster", ANSI_CHARSET, RASTER_FONTTYPE, {}});
  }
  // Undoes SetUp in reverse: the context before the surface it draws into, then the window before
  // its class is unregistered. Clearing fonts and lifting any refusal of contexts keeps one test's
  // setup out of the next.
  void TearDown() override {
    winstub::gdi::destroySurfaceDC(dc);
    cairo_surface_destroy(surface);
    DestroyWindow(window);
    UnregisterClassW(u"GdiTestClass", nullptr);
    winstub::clearInstalledFonts();
    winstub::refuseDeviceContexts(false);
  }
  // A description naming only a face and a character set, with every other field zero. The face is
  // copied without a terminator, so it relies on the zero-initialised array.
  LOGFONTW query(const std::u16string& face, BYTE charSet) {
    LOGFONTW font{};
    font.lfCharSet = charSet;
    face.copy(font.lfFaceName, face.size());
    return font;
  }

  HWND window = nullptr;
  cairo_surface_t* surface = nullptr;
  HDC dc = nullptr;
};

TEST_F(Gdi, EnumerationOffersTheFamiliesMatchingFaceAndCharacterSet) {
  struct Case {
    std::u16string face;
    BYTE charSet;
    std::vector<std::u16string> faces;
  };
  // An empty face offers every entry, each character set separately, and 'alpha' finds both Alpha
  // entries regardless of case. SYMBOL_CHARSET keeps only the symbol Alpha, and an unknown face
  // offers nothing.
  const Case cases[] = {
      {u"", DEFAULT_CHARSET, {u"Alpha", u"Alpha", u"Raster"}},
      {u"alpha", DEFAULT_CHARSET, {u"Alpha", u"Alpha"}},
      {u"", SYMBOL_CHARSET, {u"Alpha"}},
      {u"Missing", DEFAULT_CHARSET, {}},
  };
  for (const Case& c : cases) {
    Offered offered;
    LOGFONTW font = query(c.face, c.charSet);
    // When something is offered, the result is the callback's last return, 7. When nothing is, the
    // call returns 1.
    EXPECT_EQ(EnumFontFamiliesExW(dc, &font, &offer, reinterpret_cast<LPARAM>(&offered), 0), c.faces.empty() ? 1 : 7);
    EXPECT_EQ(offered.faces, c.faces);
  }
  Offered all;
  LOGFONTW font = query(u"", DEFAULT_CHARSET);
  EnumFontFamiliesExW(dc, &font, &offer, reinterpret_cast<LPARAM>(&all), 0);
  // Each offering carries the character set and font type of its installed entry.
  EXPECT_EQ(all.charSets, (std::vector<BYTE>{ANSI_CHARSET, SYMBOL_CHARSET, ANSI_CHARSET}));
  EXPECT_EQ(all.types, (std::vector<DWORD>{TRUETYPE_FONTTYPE, TRUETYPE_FONTTYPE, RASTER_FONTTYPE}));

  Offered stopped;
  // The first callback now returns 0, which ends enumeration and becomes its result.
  stopped.stopAfter = 1;
  EXPECT_EQ(EnumFontFamiliesExW(dc, &font, &offer, reinterpret_cast<LPARAM>(&stopped), 0), 0);
  EXPECT_EQ(stopped.faces.size(), 1u);
  // A null context fails with 0.
  EXPECT_EQ(EnumFontFamiliesExW(nullptr, &font, &offer, 0, 0), 0);
}

TEST_F(Gdi, TheSelectedFontsNameTableIsReadInPieces) {
  // The same table SetUp installed for ANSI Alpha, rebuilt for a byte comparison.
  const std::vector<uint8_t> table = winstub::makeNameTable({{3, 1, 0x409, 4, winstub::utf16BigEndian(u"Alpha")}});
  // An upper-case face with DEFAULT_CHARSET still resolves to the Alpha that has the name table.
  const LOGFONTW description = query(u"ALPHA", DEFAULT_CHARSET);
  HFONT font = CreateFontIndirectW(&description);
  ASSERT_NE(font, nullptr);
  HGDIOBJ previous = SelectObject(dc, font);
  ASSERT_NE(previous, nullptr);
  // A null buffer asks for the bytes from the offset to the table's end: the whole table at offset
  // 0, four fewer at offset 4.
  EXPECT_EQ(GetFontData(dc, kName, 0, nullptr, 0), table.size());
  EXPECT_EQ(GetFontData(dc, kName, 4, nullptr, 0), table.size() - 4);
  std::vector<uint8_t> read(table.size());
  EXPECT_EQ(GetFontData(dc, kName, 0, read.data(), static_cast<DWORD>(read.size())), table.size());
  EXPECT_EQ(read, table);
  uint8_t tail[4] = {};
  // A read that runs past the end copies only what is left: starting two bytes before the end with
  // room for 4 gives 2.
  EXPECT_EQ(GetFontData(dc, kName, static_cast<DWORD>(table.size()) - 2, tail, 4), 2u);
  // An offset beyond the end is an error, and so is a table the font lacks.
  EXPECT_EQ(GetFontData(dc, kName, static_cast<DWORD>(table.size()) + 1, tail, 4), GDI_ERROR);
  EXPECT_EQ(GetFontData(dc, 0x70616D63 /* 'cmap' */, 0, nullptr, 0), GDI_ERROR);

  // Selected fonts cannot be deleted; the system font the context began with always stays.
  EXPECT_FALSE(DeleteObject(font));
  // Selecting the earlier object back returns the font it displaces, and the system font has no
  // name table to read.
  EXPECT_EQ(SelectObject(dc, previous), font);
  EXPECT_EQ(GetFontData(dc, kName, 0, nullptr, 0), GDI_ERROR);
  // Once unselected the font deletes, and a deleted handle can be neither deleted again nor
  // selected.
  EXPECT_TRUE(DeleteObject(font));
  EXPECT_FALSE(DeleteObject(font));
  EXPECT_TRUE(DeleteObject(previous));
  EXPECT_EQ(SelectObject(dc, font), nullptr);
}

TEST_F(Gdi, FontsWithoutATableOrFamilyHaveNoData) {
  // Taken before the loop so the count can show every font the loop creates is freed again.
  const size_t before = winstub::liveFontObjects();
  // A family installed without a table and a face not installed at all both give a font handle,
  // but no table data.
  for (const char16_t* face : {u"Raster", u"Not Installed"}) {
    const LOGFONTW description = query(face, DEFAULT_CHARSET);
    HFONT font = CreateFontIndirectW(&description);
    ASSERT_NE(font, nullptr);
    HGDIOBJ previous = SelectObject(dc, font);
    EXPECT_EQ(GetFontData(dc, kName, 0, nullptr, 0), GDI_ERROR);
    SelectObject(dc, previous);
    EXPECT_TRUE(DeleteObject(font));
  }
  EXPECT_EQ(winstub::liveFontObjects(), before);
  // Installed with its last field false, this family cannot become a font object, and a null
  // description fails the same way.
  winstub::installFont({u"Broken", ANSI_CHARSET, TRUETYPE_FONTTYPE, {}, false});
  const LOGFONTW broken = query(u"Broken", DEFAULT_CHARSET);
  EXPECT_EQ(CreateFontIndirectW(&broken), nullptr);
  EXPECT_EQ(CreateFontIndirectW(nullptr), nullptr);
}

TEST_F(Gdi, PaintingNeedsAWindowAndAnAvailableContext) {
  PAINTSTRUCT other{};
  // A null window gets no paint context.
  EXPECT_EQ(BeginPaint(nullptr, &other), nullptr);
  // While contexts are refused, BeginPaint fails even for a real window.
  winstub::refuseDeviceContexts(true);
  EXPECT_EQ(BeginPaint(window, &other), nullptr);
  winstub::refuseDeviceContexts(false);
  ASSERT_NE(BeginPaint(window, &other), nullptr);
  // EndPaint succeeds only for the window being painted, and only once for each BeginPaint.
  EXPECT_FALSE(EndPaint(nullptr, &other));
  EXPECT_TRUE(EndPaint(window, &other));
  EXPECT_FALSE(EndPaint(window, &other));
}

}  // namespace
