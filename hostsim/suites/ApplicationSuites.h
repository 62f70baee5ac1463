// Model state of the host application as a whole: version and texts, preferences, app contexts,
// UI theme, browser, folders and the locale text. Each state logs the entries called of its suite.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "hostsim/suites/EntryLog.h"
#include "platform/host/AIContextSuite.h"
#include "platform/host/HostGeometry.h"

namespace hostsim {

struct RuntimeState : EntryLog {
  int32_t major = 28;
  int32_t minor = 0;
  int32_t revision = 0;
  std::string cString = "hostsim";
  std::string textA;
  std::string textB;
};

// Preferences by (prefix, suffix); a null prefix is the empty prefix.
struct PreferenceState : EntryLog {
  using Key = std::pair<std::string, std::string>;
  std::map<Key, bool> booleans;
  std::map<Key, int32_t> integers;
  std::map<Key, double> reals;
  // "<prefix or (null)> <suffix>" of every call, in order.
  std::vector<std::string> asked;
};

struct ContextState : EntryLog {
  HWND__* mainWindow = nullptr;
  // Contexts begun and not yet ended, oldest first; only the newest may end.
  std::vector<HostAppContext> open;
  int begun = 0;
  int depth() const { return static_cast<int>(open.size()); }
};

struct ThemeState : EntryLog {
  bool dark = false;
  // Colours by UI component, as dialogs show them; a component not listed answers kHostNotFoundErr.
  std::map<int32_t, HostThemeColor> components;
  // The colours panels show differently; the others are the dialogs'.
  std::map<int32_t, HostThemeColor> panelComponents;
  // (panel flag, component) of every colour query, in order.
  std::vector<std::pair<bool, int32_t>> queries;
};

// Fills the colours of UI components 0 to 4 and 255 (also as -1, how the framework asks for it) of
// the light or the dark theme, the panels' own, and the flag.
void applyTheme(ThemeState& theme, bool dark);

struct BrowserState : EntryLog {
  bool available = true;
  // URLs the browser was asked to show, as the bytes the plug-in passed.
  std::vector<std::string> opened;
};

struct FolderState : EntryLog {
  // Full paths by host folder type; other types answer kHostNotFoundErr.
  std::map<int32_t, std::string> paths;
};

struct LocaleState : EntryLog {
  // The text of selector 2, handed out with its terminating NUL; other selectors give none.
  std::string languageText = "en_US";
  // Codes of the texts; another text leaves the code untouched and answers kHostNotFoundErr. US
  // English has no row of its own in the framework's locale table, which answers its default.
  std::map<std::string, int32_t> codes{{"en_US", 1}};
};

}  // namespace hostsim
