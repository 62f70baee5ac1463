// The host-side application object: the host's fonts by name, the app contexts around client
// callbacks, the current-document object, versions and texts of the host, its folders, the UI
// scale and theme colours, and opening a URL in the user's browser.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/geometry/aipColor.h"
#include "core/plugin/Containers.h"
#include "platform/host/AIContextSuite.h"
#include "platform/host/AIRuntimeSuite.h"

namespace qen {
namespace aip {

class DocumentState;
class Font;

class IllustratorApp {
 public:
  // The host base plug-in makes the one application object in its constructor and destroys it in
  // its shut-down; `instance` answers it in between, null before and after.
  static IllustratorApp* create();
  static void destroy();
  static IllustratorApp* instance();

  IllustratorApp();
  ~IllustratorApp();
  IllustratorApp(const IllustratorApp&) = delete;
  IllustratorApp& operator=(const IllustratorApp&) = delete;

  // The cache holds one reference of each font under its lower-cased name; of two fonts whose
  // names differ only in case it keeps the one the host lists first.
  void rebuildFontCache();
  void clearFontCache();
  // A new reference to the font of that name, compared without regard to ASCII case, or null.
  // A filled cache answers alone; an empty one lets the host's fonts be scanned.
  Font* fontByName(const std::string& name);

  // The object of the host's current document, rebuilt when that document changed; null when no
  // document is open. Owned by the application object.
  DocumentState* currentDocument();
  int32_t documentCount();
  // UTF-8 full path of a host folder type; empty when the host has none.
  std::string folderPath(int32_t folderType);

  void pushAppContext();
  // Ends the newest context; nothing when none is open.
  void popAppContext();

  int32_t appMajorVersion();
  int32_t appMinorVersion();
  // "25.1", or "25.1.3" with the revision.
  std::string versionString(bool withRevision);
  std::string runtimeCString();
  std::string runtimeTextA();
  std::string runtimeTextB();

  // False when the host has no browser or did not open the URL.
  bool openURL(const std::string& url);

  // The host's UI scale preference, cached once read; 1.0 while it cannot be read.
  double uiScaleFactor();
  // context 10 for panels and other windows, 20 for modal and floating dialogs.
  Color themeColor(int32_t context, int32_t kind);
  bool isDarkTheme();
  double uiBrightness();
  // The host's user-interface language code (0 when the host gives none), which the localizer maps
  // to a locale.
  int32_t uiLanguageCode();
  // The same code, by the name the widgets ask it by to choose their font sizes.
  int32_t numberFormatSetting();

 private:
  // Gets the shared font of each host font in index order, skipping what the host cannot give,
  // until `take` answers true; the font is handed over with one reference.
  template <class Take>
  void scanHostFonts(Take take);
  std::string runtimeText(HostErr (*const AIRuntimeSuite::*entry)(HostUnicodeString));

  utils::Vector<HostAppContext> contextStack;
  std::unique_ptr<DocumentState> currentDocument_;
  utils::Map<std::string, Font*> fontCache;
  bool uiScaleCached = false;
  double uiScaleFactor_ = 1.0;
};

namespace detail {
extern IllustratorApp* gApplication;
}
inline IllustratorApp* IllustratorApp::instance() { return detail::gApplication; }

}  // namespace aip
}  // namespace qen
