// The full-name decoder of 'name' tables and the platform font cache the intermediate layer keeps.
#include "core/plugin/FontList.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/host/TimerWindow.h"
#include "core/plugin/IntCoreGlobals.h"
#include "core/plugin/Plugin.h"
#include "tests/support/HostFixture.h"

using winstub::makeNameTable;
using winstub::NameRecord;
using winstub::utf16BigEndian;

namespace {

// Text in these name records is stored as UTF-16 big-endian bytes.
const std::string kArial = utf16BigEndian(u"Arial");

TEST(FullFontName, DecodesTheFirstFullNameRecord) {
  struct Case {
    const char* what;
    std::vector<uint8_t> table;
    const char* name;  // null: no name
  };
  // truncatedRecords is cut to 10 bytes so its record list is no longer whole, and truncatedString
  // loses its last byte so its string runs past the table's end.
  std::vector<uint8_t> truncatedRecords = makeNameTable({{3, 1, 0x409, 4, kArial}});
  truncatedRecords.resize(10);
  std::vector<uint8_t> truncatedString = makeNameTable({{3, 1, 0x409, 4, kArial}});
  truncatedString.pop_back();
  // Each record gives platform, encoding, language, name ID and text. Only name ID 4 is read as a
  // full name, and the first such record alone decides the result, so in the Windows symbol case a
  // later good record is never tried.
  const Case cases[] = {
      {"windows unicode", makeNameTable({{3, 1, 0x409, 4, kArial}}), "Arial"},
      {"unicode platform, any encoding", makeNameTable({{0, 4, 0, 4, utf16BigEndian(u"Ar\u00EFal")}}),
       "Ar\xC3\xAF"
       "al"},
      {"format 1", makeNameTable({{3, 1, 0x409, 4, kArial}}, 1), "Arial"},
      {"full name after other names",
       makeNameTable({{3, 1, 0x409, 1, utf16BigEndian(u"Family")}, {1, 0, 0, 4, "Caf\x8E"}}), "Caf\xC3\xA9"},
      {"macintosh simplified chinese", makeNameTable({{1, 25, 33, 4, "\xD6\xD0"}}), "\xE4\xB8\xAD"},
      {"windows shift-jis", makeNameTable({{3, 2, 0x411, 4, "\x82\xA0"}}), "\xE3\x81\x82"},
      {"ends at its first NUL", makeNameTable({{3, 1, 0x409, 4, utf16BigEndian(std::u16string(u"Ari\0al", 6))}}),
       "Ari"},
      {"first full name is windows symbol", makeNameTable({{3, 0, 0x409, 4, kArial}, {3, 1, 0x409, 4, kArial}}),
       nullptr},
      {"unknown macintosh encoding", makeNameTable({{1, 30, 0, 4, "Arial"}}), nullptr},
      {"unknown platform", makeNameTable({{2, 0, 0, 4, "Arial"}}), nullptr},
      {"code-page text converting to nothing", makeNameTable({{1, 0, 0, 4, ""}}), nullptr},
      {"no full name", makeNameTable({{3, 1, 0x409, 1, kArial}}), nullptr},
      {"no records", makeNameTable({}), nullptr},
      {"format 2", makeNameTable({{3, 1, 0x409, 4, kArial}}, 2), nullptr},
      {"records past the end", truncatedRecords, nullptr},
      {"string past the end", truncatedString, nullptr},
      {"shorter than a header", {0, 0, 0}, nullptr},
  };
  for (const Case& c : cases) {
    // name starts as a sentinel so that every failed decode can be shown to leave it untouched.
    std::string name = "unchanged";
    EXPECT_EQ(qen::core::fullFontName(c.table, name), c.name != nullptr) << c.what;
    EXPECT_EQ(name, c.name ? c.name : "unchanged") << c.what;
  }
}

// A TrueType font in the ANSI charset whose name table holds a single Windows Unicode full-name
// record.
winstub::InstalledFont trueType(const std::u16string& face, const std::string& fullName) {
  return {face, ANSI_CHARSET, TRUETYPE_FONTTYPE, makeNameTable({{3, 1, 0x409, 4, fullName}})};
}

class PlatformFonts : public testsupport::HostFixture {
 protected:
  PlatformFonts() {
    // The log is registered in the setup hook so that the font enumeration run at startup is
    // logged.
    testsupport::TestClient::onSetup = [this](qen::core::Plugin* plugin) {
      plugin->registerLog("StartupLog", &log);
      return true;
    };
  }
  ~PlatformFonts() override {
    // Installed fonts and the device-context refusal are reset after each test so that neither
    // leaks into the next one.
    winstub::clearInstalledFonts();
    winstub::refuseDeviceContexts(false);
  }
  // Cached names with the face of their LOGFONTW.
  std::vector<std::pair<std::string, std::u16string>> cached() {
    std::vector<std::pair<std::string, std::u16string>> result;
    for (const auto& entry : qen::core::coreGlobals()->cachedPlatformFonts)
      result.emplace_back(entry.first, entry.second->lfFaceName);
    return result;
  }
  // Requiring the newline makes the match a whole logged line.
  bool logged(const std::string& line) { return log.str().find(line + "\n") != std::string::npos; }
  void fontListChanged() { host->broadcastNotifier("AI Font List Changed Notifier"); }

  std::ostringstream log;
};

TEST_F(PlatformFonts, StartupCachesTheFamiliesWithAFullNameAndNoFontStaysBehind) {
  const size_t fontObjects = winstub::liveFontObjects();
  // The raster font has no name table, the alias and the symbol-charset Arial repeat a full name
  // already cached, and Symbolic's only full name is a Windows symbol record; every font object
  // made along the way is freed again.
  winstub::installFont(trueType(u"Zed", utf16BigEndian(u"Zed Regular")));
  winstub::installFont({u"Raster", ANSI_CHARSET, RASTER_FONTTYPE, {}});
  winstub::installFont(trueType(u"Arial", kArial));
  winstub::installFont(trueType(u"Arial Alias", kArial));  // the same full name: the first keeps it
  winstub::installFont({u"Arial", SYMBOL_CHARSET, TRUETYPE_FONTTYPE, makeNameTable({{3, 1, 0x409, 4, kArial}})});
  winstub::installFont({u"Symbolic", ANSI_CHARSET, TRUETYPE_FONTTYPE, makeNameTable({{3, 0, 0x409, 4, kArial}})});
  ASSERT_TRUE(startPlugin());
  EXPECT_EQ(cached(),
            (std::vector<std::pair<std::string, std::u16string>>{{"Arial", u"Arial"}, {"Zed Regular", u"Zed"}}));
  // The cached Arial is the first one installed, with the ANSI charset, not the symbol-charset
  // one.
  EXPECT_EQ(qen::core::coreGlobals()->cachedPlatformFonts.at("Arial")->lfCharSet, ANSI_CHARSET);
  EXPECT_EQ(winstub::liveFontObjects(), fontObjects);
}

TEST_F(PlatformFonts, AFontThatCannotBeCreatedEndsTheEnumeration) {
  // Broken cannot be created, so the enumeration stops there and After is never reached, yet the
  // handler still logs its end.
  winstub::installFont(trueType(u"First", utf16BigEndian(u"First")));
  winstub::installFont({u"Broken", ANSI_CHARSET, TRUETYPE_FONTTYPE, makeNameTable({{3, 1, 0, 4, kArial}}), false});
  winstub::installFont(trueType(u"After", utf16BigEndian(u"After")));
  ASSERT_TRUE(startPlugin());
  EXPECT_EQ(cached(), (std::vector<std::pair<std::string, std::u16string>>{{"First", u"First"}}));
  EXPECT_TRUE(logged("Ending intermediate plugin font list change handler"));
}

TEST_F(PlatformFonts, AFontListChangeRebuildsTheCacheWhole) {
  winstub::installFont(trueType(u"Old", utf16BigEndian(u"Old")));
  ASSERT_TRUE(startPlugin());
  // After the installed fonts are replaced, a font list change leaves only New, so nothing from
  // the earlier cache survives.
  winstub::clearInstalledFonts();
  winstub::installFont(trueType(u"New", utf16BigEndian(u"New")));
  fontListChanged();
  EXPECT_EQ(cached(), (std::vector<std::pair<std::string, std::u16string>>{{"New", u"New"}}));
}

TEST_F(PlatformFonts, WithoutADeviceContextTheCacheIsLeftEmpty) {
  winstub::installFont(trueType(u"Old", utf16BigEndian(u"Old")));
  ASSERT_TRUE(startPlugin());
  // With device contexts refused the cache ends empty although it held Old, so it was emptied
  // before the rebuild failed.
  winstub::refuseDeviceContexts(true);
  fontListChanged();
  EXPECT_TRUE(cached().empty());
  EXPECT_TRUE(logged("Drawing context appears to be missing"));
}

TEST_F(PlatformFonts, WithoutTheHiddenWindowTheCacheIsLeftAsItWas) {
  winstub::installFont(trueType(u"Old", utf16BigEndian(u"Old")));
  ASSERT_TRUE(startPlugin());
  // Without the hidden timer window the handler stops before it touches the cache, so Old stays
  // there even though it is no longer installed.
  ASSERT_TRUE(DestroyWindow(qen::aip::TimerWindow::handle()));
  winstub::clearInstalledFonts();
  fontListChanged();
  EXPECT_EQ(cached(), (std::vector<std::pair<std::string, std::u16string>>{{"Old", u"Old"}}));
  EXPECT_TRUE(logged("qen_plat utility dialog appears to be missing"));
}

}  // namespace
