// The public font and typeface over the in-memory host's font list.
#include "core/art/Font.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/art/aipFont.h"
#include "core/host/FrameworkGlobals.h"
#include "core/host/HostString.h"
#include "core/host/TimerWindow.h"
#include "core/plugin/IntCoreGlobals.h"
#include "hostsim/suites/FontSuites.h"
#include "hostsim/suites/UnicodeStringSuite.h"
#include "platform/host/SuiteList.h"
#include "tests/core/host/ApplicationFixture.h"
#include "tests/support/HostFixture.h"

using qen::core::Font;
using qen::core::Typeface;

namespace {

// An error code that failEntry makes the chosen font entry return.
const HostErr kFail = hostFourCC("FAIL");

// A public font for the font at `index`, made as the framework makes them.
Font publicFont(hostsim::FontState& fonts, size_t index) {
  // getShared hands back a counted object. makeFont takes its own reference, so releasing here
  // leaves the Font holding the only count, which is why two fonts give refCount 2.
  qen::aip::Font* shared = qen::aip::Font::getShared(fonts.keyOf(index));
  Font font = qen::core::makeFont(*shared);
  shared->release();
  return font;
}

class PublicFontTest : public testsupport::ApplicationFixture {
 protected:
  hostsim::FontState& fonts() { return host.state<hostsim::FontState>(); }
  // Font objects shared by host font key; an entry stays only while some reference holds it.
  qen::utils::Map<__AIFontKey*, qen::aip::Font*>& registry() { return qen::aip::frameworkGlobals().fontsByKey; }
};

// Counts go 2 for two fonts, 3 after other = first, stay 3 through self-assignment, and reach 4
// with the copy. Verdana's entry goes as soon as other is reassigned, and Arial's goes at the end
// of the scope.
TEST_F(PublicFontTest, FontsOfOneKeyShareOneObjectUntilTheLastGoes) {
  fonts().add("Arial");
  fonts().add("Verdana");
  const HostFontKey key = fonts().keyOf(0);
  {
    Font first = publicFont(fonts(), 0);
    Font second = publicFont(fonts(), 0);
    ASSERT_NE(first.impl(), nullptr);
    EXPECT_EQ(first.impl(), second.impl());
    EXPECT_EQ(first.impl()->refCount(), 2);
    EXPECT_TRUE(first == second);
    EXPECT_EQ(first.fontKey(), key);
    Font other = publicFont(fonts(), 1);
    EXPECT_TRUE(first != other);
    other = first;
    EXPECT_EQ(first.impl()->refCount(), 3);
    EXPECT_FALSE(registry().contains(fonts().keyOf(1)));
    other = *&other;  // self-assignment
    EXPECT_EQ(first.impl()->refCount(), 3);
    Font copy(first);
    EXPECT_EQ(first.impl()->refCount(), 4);
  }
  EXPECT_FALSE(registry().contains(key));
  Font empty;
  EXPECT_TRUE(empty == Font());
  EXPECT_EQ(empty.fontKey(), nullptr);
  EXPECT_EQ(empty.name(), "");
  EXPECT_FALSE(empty.hostFlag());
}

// Each row gives raw host codes and the public codes expected. Values outside the known set read
// back as 0, for example a third code of 8 or -1, or a first code of -1.
TEST_F(PublicFontTest, InfoMapsEachHostCodeAndFlag) {
  struct Case {
    int32_t first, second, third, fourth;
    int32_t firstCode, secondCode, thirdCode, fourthCode;
  };
  const Case cases[] = {
      {0, 0, -2, 0, 10, 10, 10, 10},  {1, 1, 0, 1, 20, 20, 20, 20},   {2, 2, 1, 2, 0, 30, 30, 30},
      {-1, 3, 2, 3, 0, 0, 40, 40},    {0, 0, 25, 4, 10, 10, 50, 0},   {0, 0, 3, 0, 10, 10, 60, 10},
      {0, 0, 4, 0, 10, 10, 70, 10},   {0, 0, 5, 0, 10, 10, 80, 10},   {0, 0, 6, 0, 10, 10, 90, 10},
      {0, 0, 7, 0, 10, 10, 100, 10},  {0, 0, 29, 0, 10, 10, 110, 10}, {0, 0, 81, 0, 10, 10, 120, 10},
      {0, 0, 85, 0, 10, 10, 130, 10}, {0, 0, 32, 0, 10, 10, 140, 10}, {0, 0, 33, 0, 10, 10, 150, 10},
      {0, 0, 8, 0, 10, 10, 0, 10},    {0, 0, -1, 0, 10, 10, 0, 10},
  };
  fonts().add("Arial");
  Font font = publicFont(fonts(), 0);
  for (const Case& c : cases) {
    HostFontInfo& info = fonts().fonts[0].info;
    info.firstCode = c.first;
    info.secondCode = c.second;
    info.thirdCode = c.third;
    info.fourthCode = c.fourth;
    const Font::Info read = font.info();
    EXPECT_EQ(read.firstCode, c.firstCode) << c.first;
    EXPECT_EQ(read.secondCode, c.secondCode) << c.second;
    EXPECT_EQ(read.thirdCode, c.thirdCode) << c.third;
    EXPECT_EQ(read.fourthCode, c.fourthCode) << c.fourth;
  }
  // Six fields are set nonzero, including 7 and -1, and exactly four public flags come out true,
  // two in each array.
  HostFontInfo& info = fonts().fonts[0].info;
  info = HostFontInfo{};
  info.unused0 = 1;
  info.unused24 = 1;
  info.flag2 = 7;
  info.flag4 = -1;
  info.flag5 = 1;
  info.flag9 = 1;
  const Font::Info flags = font.info();
  EXPECT_EQ((std::vector<bool>(flags.firstFlags, flags.firstFlags + 4)), (std::vector<bool>{false, true, false, true}));
  EXPECT_EQ((std::vector<bool>(flags.lastFlags, flags.lastFlags + 5)),
            (std::vector<bool>{true, false, false, false, true}));
}

// The default font and a font whose info entry 13 fails both give an all-zero Info; only one entry
// 13 call is counted, so the default font never asks the host.
TEST_F(PublicFontTest, InfoIsAllZeroForAnEmptyFontAndWhenTheHostFails) {
  fonts().add("Arial").info.firstCode = 1;
  fonts().fonts[0].info.flag1 = 1;
  Font font = publicFont(fonts(), 0);
  host.failEntry(kHostSuiteName<AIFontSuite>, 13, kFail);
  for (const Font::Info& info : {Font().info(), font.info()}) {
    EXPECT_EQ(info.firstCode, 0);
    EXPECT_FALSE(info.firstFlags[0]);
  }
  EXPECT_EQ(fonts().count(13), 1);  // the empty font asked nothing
}

TEST_F(PublicFontTest, TheTypefaceAndItsStyles) {
  fonts().add("Minion Regular");
  fonts().add("Minion Bold");
  fonts().add("Loner");
  // Minion holds fonts 0 and 1, so Bold is style 1; Loner belongs to no typeface.
  const HostTypefaceKey minion = fonts().addTypeface("Minion", {0, 1});
  Font bold = publicFont(fonts(), 1);
  Typeface typeface;
  int32_t style = -5;
  ASSERT_TRUE(bold.typeface(typeface, style));
  EXPECT_EQ(typeface.typefaceKey(), minion);
  EXPECT_EQ(style, 1);
  EXPECT_EQ(typeface.name(), "Minion");
  EXPECT_EQ(typeface.styleCount(), 2);
  std::unique_ptr<Font> regular(typeface.style(0));
  ASSERT_NE(regular, nullptr);
  EXPECT_EQ(regular->name(), "Minion Regular");
  // Style indexes outside 0 to styleCount - 1 give null.
  EXPECT_EQ(typeface.style(2), nullptr);
  EXPECT_EQ(typeface.style(-1), nullptr);

  Typeface unchanged(minion);
  style = 9;
  // On every failure, whether there is no typeface, entry 6 fails or the font is empty, the
  // Typeface and the style passed in stay exactly as they were.
  EXPECT_FALSE(publicFont(fonts(), 2).typeface(unchanged, style));  // no typeface
  EXPECT_EQ(unchanged.typefaceKey(), minion);
  EXPECT_EQ(style, 9);
  host.failEntry(kHostSuiteName<AIFontSuite>, 6, kFail);
  EXPECT_FALSE(bold.typeface(unchanged, style));
  EXPECT_FALSE(Font().typeface(unchanged, style));
  EXPECT_EQ(style, 9);

  Typeface copy(typeface);
  EXPECT_TRUE(copy == typeface);
  Typeface empty;
  EXPECT_TRUE(empty != typeface);
  EXPECT_TRUE(empty.isEmpty());
  // An empty typeface reports -1 styles rather than 0.
  EXPECT_EQ(empty.styleCount(), -1);
  EXPECT_EQ(empty.style(0), nullptr);
  EXPECT_EQ(empty.name(), "");
  empty = typeface;
  EXPECT_EQ(empty.typefaceKey(), minion);
  for (int entry : {4, 5, 63}) host.failEntry(kHostSuiteName<AIFontSuite>, entry, kFail);
  EXPECT_EQ(typeface.styleCount(), -1);
  EXPECT_EQ(typeface.style(0), nullptr);
  EXPECT_EQ(typeface.name(), "");
  // No host unicode string may outlive the name and style queries, including those that failed.
  EXPECT_EQ(host.state<hostsim::UnicodeStringState>().liveCount(), 0u);
}

TEST_F(PublicFontTest, NamesAndFlagAreTheHostsOrEmptyOnFailure) {
  hostsim::HostFont& host_font = fonts().add("Name \xC3\xA9");
  host_font.secondName = "Second";
  host_font.thirdName = std::string(5000, 't');
  host_font.plainName = "Plain\xE9";
  host_font.flag = 3;
  Font font = publicFont(fonts(), 0);
  EXPECT_EQ(font.name(), "Name \xC3\xA9");
  EXPECT_EQ(font.secondName(), "Second");
  // A 5000-character third name comes back cut to 4095 characters; the non-UTF-8 plain name comes
  // back byte for byte.
  EXPECT_EQ(font.thirdName(), std::string(4095, 't'));
  EXPECT_EQ(font.plainName(), "Plain\xE9");
  EXPECT_TRUE(font.hostFlag());
  // Failing these five entries empties every name and clears the flag.
  for (int entry : {19, 28, 48, 49, 50}) host.failEntry(kHostSuiteName<AIFontSuite>, entry, kFail);
  EXPECT_EQ(font.name(), "");
  EXPECT_EQ(font.secondName(), "");
  EXPECT_EQ(font.thirdName(), "");
  EXPECT_EQ(font.plainName(), "");
  EXPECT_FALSE(font.hostFlag());
}

TEST_F(PublicFontTest, TextEngineFontsAndTheDefaultFontShareTheObjectOfTheirKey) {
  fonts().add("Arial");
  fonts().add("Myriad");
  fonts().defaultFont = 1;
  // fromTextFont and defaultFont return objects from the same per-key registry, each holding a
  // reference the caller must release.
  qen::aip::Font* fromText = qen::aip::Font::fromTextFont(fonts().textFontOf(0));
  ASSERT_NE(fromText, nullptr);
  EXPECT_EQ(fromText->fontKey(), fonts().keyOf(0));
  EXPECT_EQ(fromText->textFontRef(), fonts().textFontOf(0));
  qen::aip::Font* byDefault = qen::aip::Font::defaultFont();
  ASSERT_NE(byDefault, nullptr);
  EXPECT_EQ(byDefault->fontKey(), fonts().keyOf(1));
  EXPECT_EQ(qen::aip::Font::fromTextFont(nullptr), nullptr);
  host.failEntry(kHostSuiteName<AIFontSuite>, 17, kFail);
  host.failEntry(kHostSuiteName<AIFontSuite>, 26, kFail);
  host.failEntry(kHostSuiteName<AIFontSuite>, 27, kFail);
  EXPECT_EQ(qen::aip::Font::defaultFont(), nullptr);
  EXPECT_EQ(qen::aip::Font::fromTextFont(fonts().textFontOf(1)), nullptr);
  // textFontRef asks the host again on each call, so the failed entries make it null even for an
  // object made before the failures.
  EXPECT_EQ(fromText->textFontRef(), nullptr);
  fromText->release();
  byDefault->release();
  // Releasing both objects empties the registry.
  EXPECT_TRUE(registry().isEmpty());
}

// GDI fonts need the plug-in's hidden window and its platform font table.
class GdiFontTest : public testsupport::HostFixture {
 protected:
  // The installed platform font table is process-wide, so it is cleared after each test.
  ~GdiFontTest() override { winstub::clearInstalledFonts(); }
  hostsim::FontState& fonts() { return host->state<hostsim::FontState>(); }
  static LOGFONTW described(HFONT font) {
    LOGFONTW description{};
    // GetObjectW returns the number of bytes it filled in, which must be the whole LOGFONTW.
    EXPECT_EQ(GetObjectW(font, sizeof description, &description), static_cast<int>(sizeof description));
    return description;
  }
};

// The font is installed before startPlugin, so the plug-in can find it in the platform table.
TEST_F(GdiFontTest, ATableFontIsCopiedAtTheTruncatedSize) {
  winstub::installFont({u"Arial", SYMBOL_CHARSET, TRUETYPE_FONTTYPE,
                        winstub::makeNameTable({{3, 1, 0x409, 4, winstub::utf16BigEndian(u"Arial")}})});
  fonts().add("Arial");
  ASSERT_TRUE(startPlugin());
  Font font = publicFont(fonts(), 0);
  struct Case {
    double size;
    LONG height;
  };
  // The size is truncated toward zero and negated into lfHeight: 12.9 gives -12, 0.5 gives 0 and
  // -3.7 gives 3.
  for (const Case& c : {Case{12.9, -12}, Case{0.5, 0}, Case{-3.7, 3}}) {
    HFONT gdi = font.createGdiFont(c.size);
    ASSERT_NE(gdi, nullptr) << c.size;
    const LOGFONTW description = described(gdi);
    EXPECT_EQ(description.lfHeight, c.height) << c.size;
    EXPECT_EQ(description.lfWidth, 0);
    EXPECT_EQ(description.lfCharSet, SYMBOL_CHARSET);
    EXPECT_EQ(std::u16string(description.lfFaceName), u"Arial");
    EXPECT_TRUE(DeleteObject(gdi));
  }
  // A NaN size, a size too large for a LONG height and an empty font all give no GDI font.
  EXPECT_EQ(font.createGdiFont(std::nan("")), nullptr);
  EXPECT_EQ(font.createGdiFont(1e300), nullptr);
  EXPECT_EQ(Font().createGdiFont(12), nullptr);
}

TEST_F(GdiFontTest, AFontOutsideTheTableIsMadeFromItsFaceWithStyleGuessedFromItsName) {
  struct Case {
    const char* name;
    const char* face;
    LONG weight;
    BYTE italic;
  };
  // Weight 700 and italic are chosen by case-insensitive "bold" and "italic" in the font name. The
  // face comes from the font's faceName, converted from UTF-8, so the last row's face differs from
  // its name.
  const Case cases[] = {
      {"Minion Pro BOLD iTaLiC", "Minion Pro", 700, 1},
      {"Minion Pro Bold", "Minion Pro", 700, 0},
      {"Minion Pro Italic", "Minion Pro", 400, 1},
      {"Minion Pro", "Minion Pro \xC3\xA9", 400, 0},
  };
  for (const Case& c : cases) fonts().add(c.name).faceName = c.face;
  ASSERT_TRUE(startPlugin());
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    HFONT gdi = publicFont(fonts(), i).createGdiFont(10);
    ASSERT_NE(gdi, nullptr) << cases[i].name;
    const LOGFONTW description = described(gdi);
    EXPECT_EQ(description.lfHeight, -10);
    EXPECT_EQ(description.lfWeight, cases[i].weight) << cases[i].name;
    EXPECT_EQ(description.lfItalic, cases[i].italic) << cases[i].name;
    EXPECT_EQ(description.lfCharSet, DEFAULT_CHARSET);
    EXPECT_EQ(qen::aip::utf16ToUtf8(description.lfFaceName), cases[i].face);
    EXPECT_TRUE(DeleteObject(gdi));
  }
}

// No GDI font is made without a face name, for a table font installed with its last field false,
// when entry 11 fails, or once the timer window is destroyed.
TEST_F(GdiFontTest, NoGdiFontWithoutAFaceAWindowOrACreatableFamily) {
  fonts().add("Faceless");
  fonts().add("Broken").faceName = "Broken";
  winstub::installFont({u"Broken", ANSI_CHARSET, TRUETYPE_FONTTYPE, {}, false});
  fonts().add("Fine").faceName = "Fine";
  ASSERT_TRUE(startPlugin());
  EXPECT_EQ(publicFont(fonts(), 0).createGdiFont(10), nullptr);
  EXPECT_EQ(publicFont(fonts(), 1).createGdiFont(10), nullptr);
  host->failEntry(kHostSuiteName<AIFontSuite>, 11, kFail);
  EXPECT_EQ(publicFont(fonts(), 2).createGdiFont(10), nullptr);
  host->failEntry(kHostSuiteName<AIFontSuite>, 11, 0);
  Font fine = publicFont(fonts(), 2);
  ASSERT_TRUE(DestroyWindow(qen::aip::TimerWindow::handle()));
  EXPECT_EQ(fine.createGdiFont(10), nullptr);
}

}  // namespace
