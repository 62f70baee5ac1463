// "AI Runtime Suite", "AI Preference Suite", "AI Context Suite", "AI User Interface Theme Suite",
// "AI URL Suite", "AI Folders Suite" and "AI String Format Utils Suite" over the application model.
// Entries that answer a value instead of a code answer 0 when a failure is injected.
#include "hostsim/suites/ApplicationSuites.h"

#include <cstring>

#include "hostsim/suites/BlocksSuite.h"
#include "hostsim/suites/FilePathSuite.h"
#include "hostsim/suites/UnicodeStringSuite.h"
#include "platform/host/AIFoldersSuite.h"
#include "platform/host/AIPreferenceSuite.h"
#include "platform/host/AIRuntimeSuite.h"
#include "platform/host/AIStringFormatUtilsSuite.h"
#include "platform/host/AIURLSuite.h"
#include "platform/host/AIUserInterfaceThemeSuite.h"
#include "platform/host/SuiteList.h"
#include "platform/win/WinPaint.h"

namespace hostsim {

namespace {

// Suite names for enterEntry; each entry below also passes its own number within its suite.
constexpr const char* kRuntime = kHostSuiteName<AIRuntimeSuite>;
constexpr const char* kPreference = kHostSuiteName<AIPreferenceSuite>;
constexpr const char* kContext = kHostSuiteName<AIContextSuite>;
constexpr const char* kTheme = kHostSuiteName<AIUserInterfaceThemeSuite>;
constexpr const char* kURL = kHostSuiteName<AIURLSuite>;
constexpr const char* kFolders = kHostSuiteName<AIFoldersSuite>;
constexpr const char* kStringFormat = kHostSuiteName<AIStringFormatUtilsSuite>;

// --- Runtime --------------------------------------------------------------------------------

HostErr getRuntimeCString(const char** text) {
  Host& host = Host::current();
  RuntimeState& runtime = host.state<RuntimeState>();
  if (HostErr error = enterEntry(host, runtime, kRuntime, 4)) return error;
  // The text is the runtime state's own string: its pointer stays good only while `cString` is not
  // changed.
  if (!text) return invalidCall(runtime);
  *text = runtime.cString.c_str();
  return kHostNoErr;
}

// One function per version field: the member pointer picks the field and `Entry` the logged
// number, so getVersion<11, &RuntimeState::major> answers the major version.
template <int Entry, int32_t RuntimeState::*Version>
int32_t getVersion() {
  Host& host = Host::current();
  RuntimeState& runtime = host.state<RuntimeState>();
  return enterEntry(host, runtime, kRuntime, Entry) ? 0 : runtime.*Version;
}

template <int Entry, std::string RuntimeState::*Text>
HostErr getRuntimeText(HostUnicodeString text) {
  Host& host = Host::current();
  RuntimeState& runtime = host.state<RuntimeState>();
  if (HostErr error = enterEntry(host, runtime, kRuntime, Entry)) return error;
  // A string handle the text cannot be set into counts as an invalid call.
  return setHostStringText(host, text, runtime.*Text) ? kHostNoErr : invalidCall(runtime);
}

// --- Preferences ----------------------------------------------------------------------------

// Logs the call; answers the failure injected for the entry, or 0.
HostErr enterPreference(int entry, const char* prefix, const char* suffix) {
  Host& host = Host::current();
  PreferenceState& preferences = host.state<PreferenceState>();
  // The key is recorded before enterEntry, so even a call that gets an injected failure shows in
  // `asked`; ("view", null) is recorded as "view (null)".
  preferences.asked.push_back(std::string(prefix ? prefix : "(null)") + " " + (suffix ? suffix : "(null)"));
  return enterEntry(host, preferences, kPreference, entry);
}

PreferenceState::Key preferenceKey(const char* prefix, const char* suffix) {
  // Null parts become empty, so (null, "zoom") and ("", "zoom") name the same preference.
  return {prefix ? prefix : "", suffix ? suffix : ""};
}

template <class Stored, class Value>
HostErr readPreference(const std::map<PreferenceState::Key, Stored>& values, const char* prefix, const char* suffix,
                       Value* out) {
  auto found = values.find(preferenceKey(prefix, suffix));
  // A missing preference answers not-found before the output pointer is checked, so a null `out`
  // is an invalid call only for a stored preference.
  if (found == values.end()) return kHostNotFoundErr;
  if (!out) return invalidCall(Host::current().state<PreferenceState>());
  *out = static_cast<Value>(found->second);
  return kHostNoErr;
}

// Each instantiation binds one entry number to one of the three maps; `Stored` is the map's value
// type and `Value` the type the suite passes.
template <int Entry, class Stored, std::map<PreferenceState::Key, Stored> PreferenceState::*Values, class Value>
HostErr getPreference(const char* prefix, const char* suffix, Value* value) {
  if (HostErr error = enterPreference(Entry, prefix, suffix)) return error;
  return readPreference(Host::current().state<PreferenceState>().*Values, prefix, suffix, value);
}

template <int Entry, class Stored, std::map<PreferenceState::Key, Stored> PreferenceState::*Values, class Value>
HostErr putPreference(const char* prefix, const char* suffix, Value value) {
  if (HostErr error = enterPreference(Entry, prefix, suffix)) return error;
  (Host::current().state<PreferenceState>().*Values)[preferenceKey(prefix, suffix)] = static_cast<Stored>(value);
  return kHostNoErr;
}

uint8_t queryPreference(const char* prefix, const char* suffix) {
  if (enterPreference(26, prefix, suffix)) return 0;
  const PreferenceState& preferences = Host::current().state<PreferenceState>();
  const PreferenceState::Key key = preferenceKey(prefix, suffix);
  // True when the key is stored in any of the three maps, whatever its type; an injected failure
  // answers 0.
  return preferences.booleans.count(key) || preferences.integers.count(key) || preferences.reals.count(key);
}

// --- App contexts ---------------------------------------------------------------------------

HostErr getMainWindow(HWND__** window) {
  Host& host = Host::current();
  ContextState& contexts = host.state<ContextState>();
  if (HostErr error = enterEntry(host, contexts, kContext, 0)) return error;
  if (!window) return invalidCall(contexts);
  *window = contexts.mainWindow;
  return kHostNoErr;
}

HostErr beginAppContext(HostPluginRef, HostAppContext* context) {
  Host& host = Host::current();
  ContextState& contexts = host.state<ContextState>();
  if (HostErr error = enterEntry(host, contexts, kContext, 1)) return error;
  if (!context) return invalidCall(contexts);
  // Contexts are numbered from 1; the handle is never dereferenced.
  *context = reinterpret_cast<HostAppContext>(static_cast<uintptr_t>(++contexts.begun));
  // `open` is a stack of the contexts not yet ended, the most recent last.
  contexts.open.push_back(*context);
  return kHostNoErr;
}

HostErr endAppContext(HostAppContext context) {
  Host& host = Host::current();
  ContextState& contexts = host.state<ContextState>();
  if (HostErr error = enterEntry(host, contexts, kContext, 2)) return error;
  // Only the most recently begun open context may end: after begin 1 and begin 2, ending 1 is an
  // invalid call and both stay open.
  if (contexts.open.empty() || contexts.open.back() != context) return invalidCall(contexts);
  contexts.open.pop_back();
  return kHostNoErr;
}

// --- Theme ----------------------------------------------------------------------------------

HostErr getUIComponentColor(uint8_t panel, int32_t component, HostThemeColor* color) {
  Host& host = Host::current();
  ThemeState& theme = host.state<ThemeState>();
  // The query is recorded before enterEntry, so failed queries are in the list too; the flag
  // records whether a panel asked.
  theme.queries.emplace_back(panel != 0, component);
  if (HostErr error = enterEntry(host, theme, kTheme, 0)) return error;
  // A panel's query tries the panel colours first and falls back to the general ones: after
  // applyTheme a panel asking for component 1 gets the panel colour, for 3 the general one.
  auto found = panel ? theme.panelComponents.find(component) : theme.panelComponents.end();
  if (found == theme.panelComponents.end()) found = theme.components.find(component);
  // An unknown component answers not-found before a null `color` is checked.
  if (found == theme.components.end()) return kHostNotFoundErr;
  if (!color) return invalidCall(theme);
  *color = found->second;
  return kHostNoErr;
}

uint8_t isDarkTheme() {
  Host& host = Host::current();
  ThemeState& theme = host.state<ThemeState>();
  return !enterEntry(host, theme, kTheme, 1) && theme.dark;
}

// --- Browser --------------------------------------------------------------------------------

uint8_t isBrowserAvailable() {
  Host& host = Host::current();
  BrowserState& browser = host.state<BrowserState>();
  return !enterEntry(host, browser, kURL, 0) && browser.available;
}

uint8_t openURL(const char* url) {
  Host& host = Host::current();
  BrowserState& browser = host.state<BrowserState>();
  // With no browser the call answers 0 without checking or recording the address.
  if (enterEntry(host, browser, kURL, 1) || !browser.available) return 0;
  if (!url) {
    invalidCall(browser);
    return 0;
  }
  // Each opened address is kept in order and written to the host's log.
  browser.opened.push_back(url);
  host.log(std::string("browser opens \"") + url + "\"");
  return 1;
}

// --- Folders --------------------------------------------------------------------------------

HostErr findFolder(int32_t type, uint8_t, HostFilePathRef path) {
  Host& host = Host::current();
  FolderState& folders = host.state<FolderState>();
  if (HostErr error = enterEntry(host, folders, kFolders, 0)) return error;
  // Only folder types given a path in the state are found; the second argument is ignored.
  auto found = folders.paths.find(type);
  if (found == folders.paths.end()) return kHostNotFoundErr;
  // A path handle the text cannot be set into counts as an invalid call.
  return setFilePathText(host, path, found->second) ? kHostNoErr : invalidCall(folders);
}

// --- Locale text ----------------------------------------------------------------------------

HostErr getLocaleText(int32_t selector, HostByteBuffer* text) {
  Host& host = Host::current();
  LocaleState& locale = host.state<LocaleState>();
  if (HostErr error = enterEntry(host, locale, kStringFormat, 0)) return error;
  if (!text) return invalidCall(locale);
  // Only selector 2, the language text, is answered; a null `text` is an invalid call even for
  // other selectors, since it is checked first.
  if (selector != 2) return kHostNotFoundErr;
  const std::string& language = locale.languageText;
  // The block holds the text and its terminating zero, and `count` includes the zero: "fr" takes 3
  // bytes.
  text->block = allocateHostBlock(host, language.size() + 1);
  std::memcpy(text->block, language.c_str(), language.size() + 1);
  text->count = static_cast<uint32_t>(language.size() + 1);
  return kHostNoErr;
}

HostErr getLocaleCode(const char* text, int32_t* code) {
  Host& host = Host::current();
  LocaleState& locale = host.state<LocaleState>();
  if (HostErr error = enterEntry(host, locale, kStringFormat, 1)) return error;
  if (!text || !code) return invalidCall(locale);
  // The whole text must match a stored key exactly.
  auto found = locale.codes.find(text);
  if (found == locale.codes.end()) return kHostNotFoundErr;
  *code = found->second;
  return kHostNoErr;
}

// Fills each suite's table of entries and hands it to the host with `provide`.
void install(Host& host) {
  AIRuntimeSuite runtime;
  runtime.GetRuntimeCString = &getRuntimeCString;
  runtime.GetAppMajorVersion = &getVersion<11, &RuntimeState::major>;
  runtime.GetAppMinorVersion = &getVersion<12, &RuntimeState::minor>;
  runtime.GetAppRevisionVersion = &getVersion<13, &RuntimeState::revision>;
  runtime.GetRuntimeTextA = &getRuntimeText<15, &RuntimeState::textA>;
  runtime.GetRuntimeTextB = &getRuntimeText<16, &RuntimeState::textB>;
  host.provide(runtime);

  AIPreferenceSuite preferences;
  // Booleans cross the suite as bytes and are stored as bool; reals can be read here but not
  // written.
  preferences.GetBooleanPreference = &getPreference<0, bool, &PreferenceState::booleans, uint8_t>;
  preferences.PutBooleanPreference = &putPreference<1, bool, &PreferenceState::booleans, uint8_t>;
  preferences.GetIntegerPreference = &getPreference<2, int32_t, &PreferenceState::integers, int32_t>;
  preferences.PutIntegerPreference = &putPreference<3, int32_t, &PreferenceState::integers, int32_t>;
  preferences.GetRealPreference = &getPreference<4, double, &PreferenceState::reals, double>;
  preferences.QueryPreference = &queryPreference;
  host.provide(preferences);

  AIContextSuite contexts;
  contexts.GetMainWindow = &getMainWindow;
  contexts.BeginAppContext = &beginAppContext;
  contexts.EndAppContext = &endAppContext;
  host.provide(contexts);

  AIUserInterfaceThemeSuite theme;
  theme.GetUIComponentColor = &getUIComponentColor;
  theme.IsDarkTheme = &isDarkTheme;
  host.provide(theme);

  AIURLSuite browser;
  browser.IsBrowserAvailable = &isBrowserAvailable;
  browser.OpenURL = &openURL;
  host.provide(browser);

  AIFoldersSuite folders;
  folders.FindFolder = &findFolder;
  host.provide(folders);

  AIStringFormatUtilsSuite stringFormat;
  stringFormat.GetLocaleText = &getLocaleText;
  stringFormat.GetLocaleCode = &getLocaleCode;
  host.provide(stringFormat);
}

HOSTSIM_SUITES(install);

}  // namespace

// UI component, then its light and its dark colour (red, green, blue; opaque).
#define HOSTSIM_THEME_COLORS(X) \
  X(0, 0.898, 0.898, 0.898, 0.196, 0.196, 0.196) \
  X(1, 0.820, 0.820, 0.820, 0.263, 0.263, 0.263) \
  X(2, 0.102, 0.102, 0.102, 0.878, 0.878, 0.878) \
  X(3, 0.208, 0.471, 0.851, 0.275, 0.549, 0.949) \
  X(4, 1.000, 1.000, 1.000, 0.129, 0.129, 0.129) \
  X(255, 0.502, 0.502, 0.502, 0.502, 0.502, 0.502)

// Sets the dark flag and the desktop frames, then writes every table component's colour for that
// theme with 1.0 in its first field; dark makes component 3 {1.0, 0.275, 0.549, 0.949}.
void applyTheme(ThemeState& theme, bool dark) {
  theme.dark = dark;
  winstub::setDarkFrames(dark);  // the desktop's window frames follow the host's theme
#define HOSTSIM_THEME_COLOR(component, lr, lg, lb, dr, dg, db) \
  theme.components[component] = dark ? HostThemeColor{1.0, dr, dg, db} : HostThemeColor{1.0, lr, lg, lb};
  // `components` is not cleared, so a component outside the table keeps any colour set before.
  HOSTSIM_THEME_COLORS(HOSTSIM_THEME_COLOR)
#undef HOSTSIM_THEME_COLOR
  // Component 255 is -1 as a byte; the framework asks for -1.
  theme.components[-1] = theme.components[255];
  // Panels share the dialogs' background (their content views paint it in dialogs too); their
  // frames and separators are their own.
  theme.panelComponents.clear();
  // Cleared above, so component 1 is the only panel colour and every other panel query falls back
  // to `components`.
  theme.panelComponents[1] = dark ? HostThemeColor{1.0, 0.306, 0.306, 0.306} : HostThemeColor{1.0, 0.757, 0.757, 0.757};
}
#undef HOSTSIM_THEME_COLORS

}  // namespace hostsim
