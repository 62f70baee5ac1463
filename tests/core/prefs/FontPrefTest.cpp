// Fonts stored as preferences: the persistent font value and its view.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/art/aipFont.h"
#include "core/prefs/DictionaryPref.h"
#include "core/prefs/Preferences.h"
#include "core/prefs/ValuePref.h"
#include "core/prefs/aipPersistentValues.h"
#include "hostsim/suites/FontSuites.h"
#include "tests/core/prefs/PrefViewFixture.h"
#include "tests/support/TestOutput.h"

namespace {

namespace fs = std::filesystem;
using namespace qen::core;

class FontPrefTest : public testsupport::PrefViewFixture {
 protected:
  void SetUp() override {
    // Three host fonts are registered before the base SetUp runs, and index 2, Default Sans, is
    // made the default; the tests expect that font wherever a face is unknown or no font is given.
    hostsim::FontState& fonts = host->state<hostsim::FontState>();
    fonts.add("Arial");
    fonts.add("Minion Bold");
    fonts.add("Default Sans");
    fonts.defaultFont = 2;
    PrefViewFixture::SetUp();
  }
  // The public font of that host font.
  Font font(size_t index) {
    // getShared hands out a reference, which release gives back once makeFont has built the public
    // Font.
    qen::aip::Font* shared = qen::aip::Font::getShared(host->state<hostsim::FontState>().keyOf(index));
    Font made = makeFont(*shared);
    shared->release();
    return made;
  }
  // A null font compares as the text (none), so EXPECT_EQ can report it.
  static std::string nameOf(const std::unique_ptr<Font>& font) { return font ? font->name() : "(none)"; }
};

TEST_F(FontPrefTest, AnEmptyViewHasNoFontAndStoresNothing) {
  FontPref empty;
  EXPECT_EQ(empty.value(), nullptr);
  EXPECT_EQ(empty.fontSize(), 0.0);
  // A default FontPref views nothing, so both setters fail.
  EXPECT_FALSE(empty.setValue(font(0)));
  EXPECT_FALSE(empty.setFontSize(3));
  auto point = viewOf<PointPref>(R"({"__x":1,"__y":2})");
  // The assignment leaves the data type as PointPrefType; value stays null and setValue still
  // fails.
  empty = *point;  // a point seen through a font view
  EXPECT_EQ(empty.value(), nullptr);
  EXPECT_FALSE(empty.setValue(font(0)));
  EXPECT_EQ(empty.dataType(), PointPrefType);
}

TEST_F(FontPrefTest, AStoredFontIsFoundByItsFaceWithoutRegardToCase) {
  struct Case {
    const char* text;
    const char* font;    // the font held
    const char* stored;  // the JSON afterwards
  };
  const Case cases[] = {
      {R"({"__face":"Minion Bold","__size":9})", "Minion Bold", R"({"__face":"Minion Bold","__size":9})"},
      {R"({"__face":"ARIAL","__size":9})", "Arial", R"({"__face":"ARIAL","__size":9})"},
      {R"({"__face":"Nowhere","__size":9})", "Default Sans", R"({"__face":"Nowhere","__size":9})"},
  };
  // Face lookup ignores case, so ARIAL finds Arial, and an unknown face falls back to the default
  // font; the JSON keeps the face text exactly as it was read.
  for (const Case& c : cases) {
    auto view = viewOf<FontPref>(c.text);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->dataType(), FontPrefType);
    EXPECT_EQ(nameOf(view->value()), c.font) << c.text;
    EXPECT_EQ(view->fontSize(), 9.0);
    EXPECT_EQ(view->jsonText(), c.stored) << c.text;
  }
}

TEST_F(FontPrefTest, SettingAFontStoresItsNameAndTheSizeItsNumber) {
  auto view = viewOf<FontPref>(R"({"__face":"Arial","__size":9})");
  // copy is made before the changes and still sees them, so copies of a FontPref read the same
  // underlying data.
  FontPref copy(*view);
  ASSERT_TRUE(view->setValue(font(1)));
  ASSERT_TRUE(view->setFontSize(10.5));
  EXPECT_EQ(nameOf(copy.value()), "Minion Bold");
  EXPECT_EQ(copy.fontSize(), 10.5);
  EXPECT_EQ(view->jsonText(), R"({"__face":"Minion Bold","__size":10.5})");
  // An empty Font is refused and the previous face stays.
  EXPECT_FALSE(view->setValue(Font()));
  EXPECT_EQ(nameOf(view->value()), "Minion Bold");

  // A PersistentFont given no font starts on the default font with size 7; setFontByName ignores
  // case, and for an unknown name it returns true while selecting the default font.
  qen::aip::PersistentFont stored(nullptr, 7, "k");
  ASSERT_NE(stored.font(), nullptr);
  EXPECT_EQ(stored.font()->name(), "Default Sans");
  EXPECT_TRUE(stored.setFontByName("minion bold"));
  EXPECT_EQ(stored.font()->name(), "Minion Bold");
  EXPECT_TRUE(stored.setFontByName("No Such Font"));
  EXPECT_EQ(stored.font()->name(), "Default Sans");
  EXPECT_EQ(stored.size(), 7.0);
}

TEST_F(FontPrefTest, AFontPreferenceSurvivesSavingAndLoading) {
  const std::string folder = testsupport::scratchFolder("fontpref");
  const std::string path = folder + "/Preferences";
  {
    Preferences prefs;
    ASSERT_TRUE(prefs.loadFile(path));
    FontPref title;
    // title is stored as Minion Bold at size 14; the later call for the same key returns that
    // entry and ignores its own font and size.
    ASSERT_TRUE(prefs.getOrCreateFontPref("title", font(1), 14.0, title));
    FontPref body;
    ASSERT_TRUE(prefs.getOrCreateFontPref("body", Font(), 8.0, body));  // the default font stands in
    FontPref again;
    ASSERT_TRUE(prefs.getOrCreateFontPref("title", font(0), 1.0, again));  // already there
    EXPECT_EQ(nameOf(again.value()), "Minion Bold");
    ASSERT_TRUE(prefs.save(path));
  }
  // A fresh Preferences loads the file after the first one is gone, which shows that face and size
  // were written, including the default face that body fell back to.
  Preferences loaded;
  ASSERT_TRUE(loaded.loadFile(path));
  FontPref title;
  ASSERT_TRUE(loaded.getFontPref("title", title));
  EXPECT_EQ(nameOf(title.value()), "Minion Bold");
  EXPECT_EQ(title.fontSize(), 14.0);
  FontPref body;
  ASSERT_TRUE(loaded.getFontPref("body", body));
  EXPECT_EQ(nameOf(body.value()), "Default Sans");
  EXPECT_EQ(body.fontSize(), 8.0);
  // The font entry cannot be read as a number or as a point.
  NumberPref notAFont;
  EXPECT_FALSE(loaded.getNumberPref("title", notAFont));
  PointPref point;
  EXPECT_FALSE(loaded.getPointPref("title", point));
  fs::remove_all(folder);
}

}  // namespace
