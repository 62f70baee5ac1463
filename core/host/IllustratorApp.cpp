/*
 * Implements IllustratorApp, the one application object, which create makes, destroy frees and
 * gApplication holds. Each method looks up the host suite it needs, answers a neutral value when
 * that suite is missing, and reports failed calls through the QEN_HOST_ macros. The object also
 * keeps state between calls: a font cache keyed by name, the DocumentState of the current
 * document, a stack of app contexts that push and pop use last in first out, and the UI scale once
 * it has been read.
 */
#include "core/host/IllustratorApp.h"

#include <memory>

#include "core/art/aipDocumentState.h"
#include "core/art/aipFont.h"
#include "core/art/aipStringFormat.h"
#include "core/host/BasePlugin.h"
#include "core/host/HostFilePath.h"
#include "core/host/HostString.h"
#include "core/host/SuitePointers.h"
#include "core/host/TimerWindow.h"
#include "platform/host/AIDocumentListSuite.h"
#include "platform/host/AIDocumentSuite.h"
#include "platform/host/AIFoldersSuite.h"
#include "platform/host/AIFontSuite.h"
#include "platform/host/AIPreferenceSuite.h"
#include "platform/host/AIRuntimeSuite.h"
#include "platform/host/AIURLSuite.h"
#include "platform/host/AIUserInterfaceThemeSuite.h"
#include "qen_plat/Sources/qenplatString.h"

namespace qen {
namespace aip {

namespace detail {

IllustratorApp* gApplication = nullptr;

}  // namespace detail

namespace {

using detail::gApplication;

const char kScalePreference[] = "UIPreferences/appScaleFactor";
// The host's folder of plug-in tools is the "Tools" folder inside the folder of type 1.
constexpr int32_t kToolsFolderType = 106;
constexpr int32_t kToolsParentFolderType = 1;
const char kToolsFolder[] = "Tools\\";

constexpr int32_t kPanelContext = 10;
constexpr int32_t kBackgroundKind = 10;
constexpr double kLightBackgroundLightening = 0.09;

// Colour kinds the framework fixes itself, as grey levels.
struct FixedThemeColor {
  int32_t kind;
  double dark;
  double light;
};
// Kinds 20, 30, 80 and 90 never ask the host: themeColor answers the grey listed here, so kind 80
// is grey 0.1 in a dark theme and 0.388 in a light one.
constexpr FixedThemeColor kFixedThemeColors[] = {
    {20, 0.835, 0.0}, {30, 0.443, 0.584}, {80, 0.1, 0.388}, {90, 0.25, 0.886}};

// The host's UI component of each other colour kind; -1 for kinds it has no component for.
int32_t hostThemeComponent(int32_t kind) {
  // Kinds 10, 40, 60 and 70 map to host components 0, 3, 4 and 2; any other kind outside the fixed
  // table reaches the host as -1.
  switch (kind) {
    case 10: return 0;
    case 40: return 3;
    case 60: return 4;
    case 70: return 2;
    default: return -1;
  }
}

}  // namespace

IllustratorApp* IllustratorApp::create() {
  if (!gApplication) gApplication = new IllustratorApp();
  return gApplication;
}

void IllustratorApp::destroy() {
  delete gApplication;  // made by create, the one owner
  gApplication = nullptr;
}

IllustratorApp::IllustratorApp() {
  hostSuite<SPPluginsSuite>();
  hostSuite<AIContextSuite>();
  hostSuite<AIDocumentListSuite>();
  hostSuite<AIFoldersSuite>();
  hostSuite<AIFontSuite>();
  hostSuite<AIPreferenceSuite>();
  hostSuite<AIRuntimeSuite>();
  hostSuite<AIStringFormatUtilsSuite>();
  hostSuite<AIToolboxSuite>();
  hostSuite<AIURLSuite>();
  hostSuite<AIDocumentSuite>();
  hostSuite<AIUnicodeStringSuite>();
  hostSuite<AIFilePathSuite>();
  hostSuite<AIUserInterfaceThemeSuite>();
}

// The cache's references go with it, so its fonts do not outlive the application object.
IllustratorApp::~IllustratorApp() { clearFontCache(); }

// --- Fonts ----------------------------------------------------------------------------------

template <class Take>
void IllustratorApp::scanHostFonts(Take take) {
  const AIFontSuite* fonts = hostSuite<AIFontSuite>();
  int32_t count = 0;
  if (!fonts || !QEN_HOST_CALL(fonts, CountFonts, &count)) return;
  for (int32_t index = 0; index < count; ++index) {
    HostFontKey key = nullptr;
    // A failed lookup is reported and a null key skipped; the scan then goes on with the next
    // index.
    if (!QEN_HOST_CALL(fonts, FontKeyAt, index, &key) || !key) continue;
    // Each font from getShared belongs to the taker, which keeps or releases it; take answering
    // true ends the scan, and later indices are never visited.
    if (Font* font = Font::getShared(key))
      if (take(font)) return;
  }
}

void IllustratorApp::rebuildFontCache() {
  // Emptied first, releasing every cached font, so a rebuild does not keep references from the
  // previous scan.
  clearFontCache();
  scanHostFonts([this](Font* font) {
    // Keys are lower-cased ASCII names. When two fonts share a key, such as "Arial" and "ARIAL"
    // both giving "arial", the first is kept and each later one is released.
    if (!fontCache.items().emplace(utils::toLowerASCII(font->name()), font).second) font->release();
    return false;
  });
}

void IllustratorApp::clearFontCache() {
  for (auto& entry : fontCache.items()) entry.second->release();
  fontCache.clear();
}

Font* IllustratorApp::fontByName(const std::string& name) {
  const std::string wanted = utils::toLowerASCII(name);
  Font* found = nullptr;
  // Once the cache is built, the answer comes from it alone and gets its own retain; a name
  // missing from the cache is not searched for on the host.
  if (!fontCache.isEmpty()) {
    fontCache.get(wanted, found);
    return Font::retainShared(found);
  }
  scanHostFonts([&](Font* font) {
    if (utils::toLowerASCII(font->name()) == wanted) {
      found = font;
      return true;
    }
    // Every font that does not match is released at once; the match is returned unreleased, so its
    // reference passes to the caller.
    font->release();
    return false;
  });
  return found;
}

// --- Documents and folders ------------------------------------------------------------------

DocumentState* IllustratorApp::currentDocument() {
  const AIDocumentSuite* documents = hostSuite<AIDocumentSuite>();
  HostDocumentHandle document = nullptr;
  const bool answered = documents && QEN_HOST_CALL(documents, GetCurrentDocument, &document);
  if (currentDocument_) {
    // The cached state survives only while the host reports the same document handle; a different
    // document, no document or a failed call drops it.
    if (answered && document && document == currentDocument_->documentHandle()) return currentDocument_.get();
    currentDocument_.reset();
  }
  if (!answered || !document) return nullptr;
  currentDocument_ = std::make_unique<DocumentState>();
  return currentDocument_.get();
}

int32_t IllustratorApp::documentCount() {
  const AIDocumentListSuite* list = hostSuite<AIDocumentListSuite>();
  int32_t count = 0;
  if (!list || !QEN_HOST_CALL(list, CountDocuments, &count)) return 0;
  return count;
}

std::string IllustratorApp::folderPath(int32_t folderType) {
  const AIFoldersSuite* folders = hostSuite<AIFoldersSuite>();
  if (!folders) return std::string();
  HostFilePath path;
  path.makeEmpty();
  const bool tools = folderType == kToolsFolderType;
  // Type 106 is asked for as its parent, type 1, and the Tools folder name is appended below; a
  // failed call or an empty path gives an empty string.
  if (!QEN_HOST_CALL(folders, FindFolder, tools ? kToolsParentFolderType : folderType, 0, path.handle()) ||
      path.isEmpty())
    return std::string();
  std::string text = hostStringToUtf8(path.fullPath(0));
  if (tools) text += kToolsFolder;
  return text;
}

// --- App contexts ---------------------------------------------------------------------------

void IllustratorApp::pushAppContext() {
  const AIContextSuite* contexts = hostSuite<AIContextSuite>();
  if (!contexts) return;
  const BasePlugin* plugin = BasePlugin::instance();
  HostAppContext context = nullptr;
  // Only a context the host actually began is pushed, so popAppContext ends only contexts the host
  // handed out; without a plug-in instance the host gets a null plug-in.
  if (QEN_HOST_CALL(contexts, BeginAppContext, plugin ? plugin->pluginRef() : nullptr, &context))
    contextStack.pushBack(context);
}

void IllustratorApp::popAppContext() {
  if (contextStack.isEmpty()) return;
  const HostAppContext context = contextStack.last();
  contextStack.popBack();
  // A null context is popped but not ended. The entry leaves the stack before the host call, so a
  // failure there does not leave it on the stack.
  if (!context) return;
  if (const AIContextSuite* contexts = hostSuite<AIContextSuite>()) QEN_HOST_CALL(contexts, EndAppContext, context);
}

// --- Versions and texts ---------------------------------------------------------------------

int32_t IllustratorApp::appMajorVersion() {
  const AIRuntimeSuite* runtime = hostSuite<AIRuntimeSuite>();
  return runtime ? runtime->GetAppMajorVersion() : 0;
}

int32_t IllustratorApp::appMinorVersion() {
  const AIRuntimeSuite* runtime = hostSuite<AIRuntimeSuite>();
  return runtime ? runtime->GetAppMinorVersion() : 0;
}

std::string IllustratorApp::versionString(bool withRevision) {
  // Major 5 and minor 2 give "5.2", and with revision 1 "5.2.1"; without the runtime suite each
  // part is 0, giving "0.0".
  std::string text = utils::intToString(appMajorVersion()) + "." + utils::intToString(appMinorVersion());
  if (withRevision) {
    const AIRuntimeSuite* runtime = hostSuite<AIRuntimeSuite>();
    text += "." + utils::intToString(runtime ? runtime->GetAppRevisionVersion() : 0);
  }
  return text;
}

std::string IllustratorApp::runtimeCString() {
  const AIRuntimeSuite* runtime = hostSuite<AIRuntimeSuite>();
  const char* text = nullptr;
  if (!runtime || !QEN_HOST_CALL(runtime, GetRuntimeCString, &text)) return std::string();
  return utils::stringFromCString(text);
}

std::string IllustratorApp::runtimeText(HostErr (*const AIRuntimeSuite::*entry)(HostUnicodeString)) {
  const AIRuntimeSuite* runtime = hostSuite<AIRuntimeSuite>();
  if (!runtime) return std::string();
  // An empty host string is made first because the entry writes into a string it is given rather
  // than making one.
  HostString text = HostString::fromCString("", 0);
  if (!QEN_HOST_ENTRY_CALL(runtime, entry, text.handle())) return std::string();
  return hostStringToUtf8(text);
}

std::string IllustratorApp::runtimeTextA() { return runtimeText(&AIRuntimeSuite::GetRuntimeTextA); }

std::string IllustratorApp::runtimeTextB() { return runtimeText(&AIRuntimeSuite::GetRuntimeTextB); }

// --- Browser --------------------------------------------------------------------------------

bool IllustratorApp::openURL(const std::string& url) {
  if (!isBrowserAvailable()) return false;
  const AIURLSuite* browser = hostSuite<AIURLSuite>();
  if (!browser) return false;
  // The URL goes through a host string to be re-encoded with encoding 0; the duplicate handed to
  // the browser suite is held by a unique_ptr and freed when the method returns.
  const std::string encoded = utf8ToHostString(url).toEncoded(0);
  char* copy = nullptr;
  utils::duplicateCString(encoded.c_str(), &copy);
  const std::unique_ptr<char[]> owned(copy);
  return browser->OpenURL(copy) != 0;
}

// --- UI -------------------------------------------------------------------------------------

double IllustratorApp::uiScaleFactor() {
  // Only a positive value read from the host is cached. A failed or unset read, or a value that is
  // 0, negative or NaN, answers 1 without caching, so the next call asks again.
  if (uiScaleCached) return uiScaleFactor_;
  const AIPreferenceSuite* preferences = hostSuite<AIPreferenceSuite>();
  double value = 1.0;
  // A host that has no scale preference answers that it is not set: the scale is then 1.
  if (!preferences ||
      !QEN_HOST_CALL_EXPECTING(kHostNotFoundErr, preferences, GetRealPreference, nullptr, kScalePreference, &value) ||
      !(value > 0.0))
    return 1.0;
  uiScaleFactor_ = value;
  uiScaleCached = true;
  return value;
}

Color IllustratorApp::themeColor(int32_t context, int32_t kind) {
  const bool dark = isDarkTheme();
  for (const FixedThemeColor& fixed : kFixedThemeColors)
    if (fixed.kind == kind) {
      const double grey = dark ? fixed.dark : fixed.light;
      return Color(grey, grey, grey, 1.0);
    }
  // The record keeps this preset when the suite is missing or GetUIComponentColor fails; the host
  // gets a flag telling whether this is the panel context, not the context number itself.
  HostThemeColor record{1.0, 0.0, 0.0, 0.0};
  if (const AIUserInterfaceThemeSuite* theme = hostSuite<AIUserInterfaceThemeSuite>())
    QEN_HOST_CALL(theme, GetUIComponentColor, context == kPanelContext, hostThemeComponent(kind), &record);
  // Only the background in a light theme is lightened, by 0.09, passing through Color and back
  // into the host record.
  if (kind == kBackgroundKind && !dark) {
    Color lighter(record);
    lighter.lighten(kLightBackgroundLightening);
    lighter.toHostThemeColor(record);
  }
  return Color(record);
}

bool IllustratorApp::isDarkTheme() {
  const AIUserInterfaceThemeSuite* theme = hostSuite<AIUserInterfaceThemeSuite>();
  return theme && theme->IsDarkTheme() != 0;
}

double IllustratorApp::uiBrightness() {
  const Color background = themeColor(kPanelContext, kBackgroundKind);
  // The mean of the three channels: a background of 0.3, 0.3 and 0.6 gives 0.4.
  return (background.r + background.g + background.b) / 3.0;
}

int32_t IllustratorApp::uiLanguageCode() { return hostLanguageCode(); }

int32_t IllustratorApp::numberFormatSetting() { return uiLanguageCode(); }

}  // namespace aip
}  // namespace qen
