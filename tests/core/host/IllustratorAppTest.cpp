/*
 * Tests the application object, IllustratorApp, against a simulated host whose suites keep state
 * that the tests set and inspect: fonts, documents, folders, contexts, runtime texts, browser,
 * preferences, theme and locale. Each test starts from ApplicationFixture, which supplies a live
 * app. It then changes host state or makes chosen suite entries fail with failEntry, and checks
 * what the app answers and which entries it called. The font tests follow reference counts and the
 * framework-wide font registry to show how the cache and host scans share fonts. Other tests show
 * when an answer is cached and when the host is asked again.
 */
#include "core/host/IllustratorApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/art/aipDocumentState.h"
#include "core/art/aipFont.h"
#include "core/host/FrameworkGlobals.h"
#include "hostsim/suites/ApplicationSuites.h"
#include "hostsim/suites/DocumentSuites.h"
#include "hostsim/suites/FontSuites.h"
#include "hostsim/suites/UnicodeStringSuite.h"
#include "platform/host/SuiteList.h"
#include "tests/core/host/ApplicationFixture.h"

using qen::aip::Color;
using qen::aip::DocumentState;
using qen::aip::Font;
using qen::aip::IllustratorApp;

namespace {

class IllustratorAppTest : public testsupport::ApplicationFixture {
 protected:
  hostsim::FontState& fonts() { return host.state<hostsim::FontState>(); }
  // Number of fonts in the framework-wide registry, keyed by font key; the tests below show a font
  // leaving it when its last reference is released.
  size_t registeredFonts() { return qen::aip::frameworkGlobals().fontsByKey.size(); }
  // The name of a font the application handed out, and its reference given back.
  std::string takeName(Font* font) {
    // A null font gives the marker "(none)", so results can be compared as plain strings.
    if (!font) return "(none)";
    const std::string name = font->name();
    // The font is released after reading, so the test holds no reference and later registry counts
    // stay comparable.
    font->release();
    return name;
  }
};

TEST_F(IllustratorAppTest, ExistsOnlyBetweenCreateAndDestroy) {
  EXPECT_EQ(IllustratorApp::instance(), app);
  // create while an instance exists returns that instance instead of making a second one.
  EXPECT_EQ(IllustratorApp::create(), app);
  IllustratorApp::destroy();
  EXPECT_EQ(IllustratorApp::instance(), nullptr);
}

TEST_F(IllustratorAppTest, TheConstructorAcquiresItsSuitesInOrder) {
  const std::vector<std::string> expected = {"SP Plug-ins Suite 6",       "AI Context Suite 10",
                                             "AI Document List Suite 11", "AI Folders Suite 5",
                                             "AI Font Suite 6",           "AI Preference Suite 7",
                                             "AI Runtime Suite 14",       "AI String Format Utils Suite 3",
                                             "AI Toolbox Suite 7",        "AI URL Suite 3",
                                             "AI Document Suite 21",      "AI Unicode String Suite 9",
                                             "AI File Path Suite 8",      "AI User Interface Theme Suite 2"};
  std::vector<std::string> asked;
  // Each logged line starts with a word before the first space; the rest is the suite's name and
  // version, compared in the order the constructor asked for them.
  for (const std::string& line : host.suiteLog()) asked.push_back(line.substr(line.find(' ') + 1));
  EXPECT_EQ(asked, expected);
}

// --- Fonts ----------------------------------------------------------------------------------

TEST_F(IllustratorAppTest, FontByNameScansTheHostWithoutRegardToCase) {
  fonts().add("Arial");
  fonts().add("Tahoma Bold");
  fonts().add("Verdana");
  Font* font = app->fontByName("TAHOMA bold");
  ASSERT_NE(font, nullptr);
  // The key of the second font added, index 1, matched even though the case differs.
  EXPECT_EQ(font->fontKey(), fonts().keyOf(1));
  // A font found by scanning has no cache reference, so the caller's reference is the only one.
  EXPECT_EQ(font->refCount(), 1);
  // The font looked at before it was given back; the one after it never asked for.
  EXPECT_EQ(registeredFonts(), 1u);
  EXPECT_EQ(fonts().count(1), 2);
  font->release();
  EXPECT_EQ(registeredFonts(), 0u);

  // No match returns null and registers nothing.
  EXPECT_EQ(app->fontByName("Helvetica"), nullptr);
  EXPECT_EQ(registeredFonts(), 0u);
}

TEST_F(IllustratorAppTest, TheCacheKeepsTheFirstOfTwoNamesDifferingInCase) {
  fonts().add("Courier");
  fonts().add("COURIER");
  app->rebuildFontCache();
  Font* font = app->fontByName("courier");
  ASSERT_NE(font, nullptr);
  // Both names fold to the same key in the cache, and the first one added, index 0, is the one
  // kept.
  EXPECT_EQ(font->fontKey(), fonts().keyOf(0));
  EXPECT_EQ(font->refCount(), 2);  // the cache's and the caller's
  EXPECT_EQ(registeredFonts(), 1u);
  font->release();
}

TEST_F(IllustratorAppTest, AFilledCacheAnswersAloneAndSkipsWhatTheHostCannotGive) {
  // The font whose key fails and the one with a null key are both left out of the cache, so only
  // Myriad is registered.
  fonts().add("Failing").keyError = hostFourCC("FAIL");
  fonts().add("Keyless").nullKey = true;
  fonts().add("Myriad");
  app->rebuildFontCache();
  EXPECT_EQ(registeredFonts(), 1u);
  fonts().add("Minion");
  // Minion was added after the rebuild; a filled cache answers alone, so Minion, missing from it,
  // is not found.
  EXPECT_EQ(takeName(app->fontByName("minion")), "(none)");
  EXPECT_EQ(takeName(app->fontByName("Failing")), "(none)");
  EXPECT_EQ(takeName(app->fontByName("MYRIAD")), "Myriad");

  app->clearFontCache();
  EXPECT_EQ(registeredFonts(), 0u);
  // An empty cache lets the host be asked again.
  EXPECT_EQ(takeName(app->fontByName("minion")), "Minion");
}

// The second rebuild gave back the first build's references, so the count is still the cache's one
// plus the caller's.
TEST_F(IllustratorAppTest, RebuildingReplacesTheCachedFonts) {
  fonts().add("Arial");
  app->rebuildFontCache();
  app->rebuildFontCache();
  Font* font = app->fontByName("arial");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->refCount(), 2);
  font->release();
}

TEST_F(IllustratorAppTest, DestroyingTheApplicationGivesItsCachedFontsBack) {
  fonts().add("Arial");
  app->rebuildFontCache();
  Font* kept = app->fontByName("Arial");
  IllustratorApp::destroy();
  // destroy gave back the cache's reference; the caller's reference keeps the font registered
  // until it too is released.
  EXPECT_EQ(kept->refCount(), 1);
  EXPECT_EQ(registeredFonts(), 1u);
  kept->release();
  EXPECT_EQ(registeredFonts(), 0u);
}

// --- Documents ------------------------------------------------------------------------------

TEST_F(IllustratorAppTest, TheCurrentDocumentObjectFollowsTheHostsCurrentDocument) {
  auto& documents = host.state<hostsim::DocumentListState>();
  EXPECT_EQ(app->currentDocument(), nullptr);
  EXPECT_EQ(app->documentCount(), 0);

  hostsim::HostDocument& first = documents.open("first");
  // The first call builds a DocumentState for the host's current document; calling again while
  // that document is current returns the same object.
  DocumentState* state = app->currentDocument();
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->documentHandle(), documents.handleOf(&first));
  EXPECT_EQ(app->currentDocument(), state);

  hostsim::HostDocument& second = documents.open("second");
  EXPECT_EQ(app->documentCount(), 2);
  // When the host's current document changes, an object for the new document replaces the cached
  // one.
  DocumentState* replaced = app->currentDocument();
  ASSERT_NE(replaced, nullptr);
  EXPECT_EQ(replaced->documentHandle(), documents.handleOf(&second));

  documents.close(second);
  documents.close(first);
  EXPECT_EQ(app->currentDocument(), nullptr);
  EXPECT_EQ(app->documentCount(), 0);
}

TEST_F(IllustratorAppTest, AFailedDocumentQueryDropsTheCachedObject) {
  auto& documents = host.state<hostsim::DocumentListState>();
  documents.open("only");
  ASSERT_NE(app->currentDocument(), nullptr);
  // With entry 20 of the document suite and entry 0 of the list suite failing, currentDocument
  // returns null, documentCount returns zero and the cached object is dropped.
  host.failEntry(kHostSuiteName<AIDocumentSuite>, 20, hostFourCC("FAIL"));
  host.failEntry(kHostSuiteName<AIDocumentListSuite>, 0, hostFourCC("FAIL"));
  EXPECT_EQ(app->currentDocument(), nullptr);
  EXPECT_EQ(app->documentCount(), 0);
  host.clearFailures();
  // Once the host answers again, a fresh object is built for its current document.
  DocumentState* again = app->currentDocument();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->documentHandle(), documents.handleOf(documents.current));
}

// --- Folders --------------------------------------------------------------------------------

TEST_F(IllustratorAppTest, FolderPathsComeFromTheHostWithToolsInsideFolderOne) {
  auto& folders = host.state<hostsim::FolderState>();
  folders.paths[1] = "C:\\Host\\Plug-ins\\";
  folders.paths[5] = "C:\\Users\\me\\Presets\\";
  EXPECT_EQ(app->folderPath(5), "C:\\Users\\me\\Presets\\");
  // Folder 106 is built from folder 1's path with Tools and a separator appended.
  EXPECT_EQ(app->folderPath(106), "C:\\Host\\Plug-ins\\Tools\\");
  // An unset folder and a folder set to an empty path both give an empty result.
  EXPECT_EQ(app->folderPath(7), "");
  folders.paths[8] = "";
  EXPECT_EQ(app->folderPath(8), "");
}

// --- App contexts ---------------------------------------------------------------------------

TEST_F(IllustratorAppTest, ContextsArePushedAndPoppedInPairs) {
  auto& contexts = host.state<hostsim::ContextState>();
  app->pushAppContext();
  app->pushAppContext();
  EXPECT_EQ(contexts.depth(), 2);
  app->popAppContext();
  app->popAppContext();
  EXPECT_EQ(contexts.depth(), 0);
  // A pop with nothing pushed makes no host call: entry 2 was counted twice, for the two real
  // pops, and no call was invalid.
  app->popAppContext();
  EXPECT_EQ(contexts.count(2), 2);
  EXPECT_EQ(contexts.invalidCalls, 0);
}

TEST_F(IllustratorAppTest, AContextTheHostRefusedIsNeverEnded) {
  auto& contexts = host.state<hostsim::ContextState>();
  host.failEntry(kHostSuiteName<AIContextSuite>, 1, hostFourCC("FAIL"));
  // The push fails at entry 1, so the matching pop must not call entry 2 to end a context that
  // never began.
  app->pushAppContext();
  host.clearFailures();
  app->popAppContext();
  EXPECT_EQ(contexts.count(2), 0);
}

// --- Versions and texts ---------------------------------------------------------------------

TEST_F(IllustratorAppTest, VersionsAndTextsOfTheHost) {
  auto& runtime = host.state<hostsim::RuntimeState>();
  runtime.major = 25;
  runtime.minor = 1;
  runtime.revision = 3;
  runtime.cString = "runtime";
  runtime.textA = "Texte A é";
  runtime.textB = "B";
  EXPECT_EQ(app->appMajorVersion(), 25);
  EXPECT_EQ(app->appMinorVersion(), 1);
  // The short form joins major and minor with a dot; the long form adds the revision.
  EXPECT_EQ(app->versionString(false), "25.1");
  EXPECT_EQ(app->versionString(true), "25.1.3");
  EXPECT_EQ(app->runtimeCString(), "runtime");
  EXPECT_EQ(app->runtimeTextA(), "Texte A é");
  EXPECT_EQ(app->runtimeTextB(), "B");
  // The host strings made for the texts were given back.
  EXPECT_EQ(host.state<hostsim::UnicodeStringState>().liveCount(), 0u);
}

TEST_F(IllustratorAppTest, FailedRuntimeQueriesGiveEmptyTexts) {
  // With entries 4 and 15 failing, the C string and text A come back empty instead of throwing,
  // even though text A holds a value.
  host.failEntry(kHostSuiteName<AIRuntimeSuite>, 4, hostFourCC("FAIL"));
  host.failEntry(kHostSuiteName<AIRuntimeSuite>, 15, hostFourCC("FAIL"));
  host.state<hostsim::RuntimeState>().textA = "lost";
  EXPECT_EQ(app->runtimeCString(), "");
  EXPECT_EQ(app->runtimeTextA(), "");
}

// --- Browser --------------------------------------------------------------------------------

TEST_F(IllustratorAppTest, AURLIsOpenedOnlyWithABrowserInThePlatformEncoding) {
  auto& browser = host.state<hostsim::BrowserState>();
  // The URL arrives as UTF-8; the browser receives it in the platform's eight-bit encoding, with
  // one byte in place of the two-byte sequence.
  EXPECT_TRUE(app->openURL("https://example.test/caf\xC3\xA9"));
  ASSERT_EQ(browser.opened.size(), 1u);
  EXPECT_EQ(browser.opened[0], "https://example.test/caf\xE9");

  browser.available = false;
  // With no browser available, openURL returns false and the entry 1 count stays at one.
  EXPECT_FALSE(app->openURL("https://example.test/"));
  EXPECT_EQ(browser.opened.size(), 1u);
  EXPECT_EQ(browser.count(1), 1);
}

// --- UI scale -------------------------------------------------------------------------------

TEST_F(IllustratorAppTest, UnusableScalePreferencesGiveOneAndAreAskedAgain) {
  auto& preferences = host.state<hostsim::PreferenceState>();
  // The scale preference is read with an empty prefix, which the host logs as (null).
  const std::pair<std::string, std::string> key{"", "UIPreferences/appScaleFactor"};
  EXPECT_EQ(app->uiScaleFactor(), 1.0);  // not set
  for (double unusable : {0.0, -1.5}) {
    preferences.reals[key] = unusable;
    EXPECT_EQ(app->uiScaleFactor(), 1.0) << unusable;
  }
  preferences.reals[key] = 2.0;
  host.failEntry(kHostSuiteName<AIPreferenceSuite>, 4, hostFourCC("FAIL"));
  EXPECT_EQ(app->uiScaleFactor(), 1.0);
  // Entry 4 was read four times: not set, 0.0, -1.5, and the failed call. None of these was
  // usable, so none was remembered and each call asked again.
  EXPECT_EQ(preferences.count(4), 4);
  EXPECT_EQ(preferences.asked.back(), "(null) UIPreferences/appScaleFactor");
}

TEST_F(IllustratorAppTest, AUsableScalePreferenceIsReadOnce) {
  auto& preferences = host.state<hostsim::PreferenceState>();
  preferences.reals[{"", "UIPreferences/appScaleFactor"}] = 1.5;
  // 1.5 is usable and is kept, so the later change to 2.0 is never seen and entry 4 is called
  // once.
  EXPECT_EQ(app->uiScaleFactor(), 1.5);
  preferences.reals[{"", "UIPreferences/appScaleFactor"}] = 2.0;
  EXPECT_EQ(app->uiScaleFactor(), 1.5);
  EXPECT_EQ(preferences.count(4), 1);
}

// --- Theme ----------------------------------------------------------------------------------

void expectColor(const Color& color, double r, double g, double b, double a, const std::string& what) {
  EXPECT_DOUBLE_EQ(color.r, r) << what;
  EXPECT_DOUBLE_EQ(color.g, g) << what;
  EXPECT_DOUBLE_EQ(color.b, b) << what;
  EXPECT_DOUBLE_EQ(color.a, a) << what;
}

TEST_F(IllustratorAppTest, FixedThemeColorsDependOnlyOnTheTheme) {
  struct Case {
    int32_t kind;
    double dark;
    double light;
  };
  // Kinds 20, 30, 80 and 90 give fixed greys chosen only by the theme, the same in contexts 10 and
  // 20, and they never query the host.
  const Case cases[] = {{20, 0.835, 0.0}, {30, 0.443, 0.584}, {80, 0.1, 0.388}, {90, 0.25, 0.886}};
  auto& theme = host.state<hostsim::ThemeState>();
  for (bool dark : {false, true}) {
    theme.dark = dark;
    for (const Case& c : cases)
      for (int32_t context : {10, 20}) {
        const double grey = dark ? c.dark : c.light;
        expectColor(app->themeColor(context, c.kind), grey, grey, grey, 1.0, "kind " + std::to_string(c.kind));
      }
  }
  EXPECT_TRUE(theme.queries.empty());
}

TEST_F(IllustratorAppTest, OtherKindsAskTheHostForTheirComponent) {
  auto& theme = host.state<hostsim::ThemeState>();
  theme.dark = true;
  // Each pair is a kind and the theme component it asks for; kinds 50 and 55 both ask for -1.
  const std::pair<int32_t, int32_t> kinds[] = {{10, 0}, {40, 3}, {60, 4}, {70, 2}, {50, -1}, {55, -1}};
  for (const auto& kind : kinds) {
    // HostThemeColor's first field is the alpha: this preset reads back as r 0.1, g 0.2, b 0.3, a
    // 0.5.
    theme.components[kind.second] = HostThemeColor{0.5, 0.1, 0.2, 0.3};
    expectColor(app->themeColor(20, kind.first), 0.1, 0.2, 0.3, 0.5, "kind " + std::to_string(kind.first));
    // Context 20 queries with false, and context 10 with true.
    EXPECT_EQ(theme.queries.back(), std::make_pair(false, kind.second));
    theme.components.clear();
  }
  app->themeColor(10, 40);
  EXPECT_EQ(theme.queries.back(), std::make_pair(true, 3));
  // A component the host does not know leaves the preset opaque black.
  expectColor(app->themeColor(10, 40), 0.0, 0.0, 0.0, 1.0, "unknown component");
}

TEST_F(IllustratorAppTest, TheLightBackgroundIsNinePercentLighterCappedAtOne) {
  auto& theme = host.state<hostsim::ThemeState>();
  theme.components[0] = HostThemeColor{1.0, 0.5, 0.95, 0.0};
  // In the light theme, each component is raised by nine percent and capped at 1.0: 0.5 becomes
  // 0.545, 0.95 gives 1.0355 capped to 1.0, 0.0 stays 0.0, and the alpha of 1.0 is kept.
  expectColor(app->themeColor(10, 10), 0.545, 1.0, 0.0, 1.0, "light background");
  // Brightness is the mean of the three channels: (0.545 + 1.0 + 0.0) / 3.
  EXPECT_DOUBLE_EQ(app->uiBrightness(), 1.545 / 3.0);
  theme.dark = true;
  EXPECT_TRUE(app->isDarkTheme());
  // The dark theme takes the component unchanged, so brightness is (0.5 + 0.95 + 0.0) / 3.
  expectColor(app->themeColor(10, 10), 0.5, 0.95, 0.0, 1.0, "dark background");
  EXPECT_DOUBLE_EQ(app->uiBrightness(), 1.45 / 3.0);
}

// --- Locale code ----------------------------------------------------------------------------

TEST_F(IllustratorAppTest, TheLanguageCodeIsTheCodeOfTheLocaleText) {
  auto& locale = host.state<hostsim::LocaleState>();
  locale.languageText = "ja_JP";
  locale.codes["ja_JP"] = 9;
  // Both answers come from the host's code for the language text, which is 9 here.
  EXPECT_EQ(app->uiLanguageCode(), 9);
  EXPECT_EQ(app->numberFormatSetting(), 9);
  locale.languageText = "xx";  // a text the host has no code for
  // A text the host has no code for gives 0 for both answers.
  EXPECT_EQ(app->uiLanguageCode(), 0);
  EXPECT_EQ(app->numberFormatSetting(), 0);
}

}  // namespace
