// The public handle on the host application: a singleton made on first use that forwards to the
// application object, and the accessor of the host's own preferences.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace qen {
namespace core {

class CurrentDocument;
class HostPreferences;

struct __IntIllustratorData {
  virtual ~__IntIllustratorData();
  std::unique_ptr<CurrentDocument> currentDocument;
  std::unique_ptr<HostPreferences> hostPreferences;
};

// Every operation answers its neutral value while no application object exists.
class MenuGroup;

class Illustrator {
 public:
  // Made on the first call and kept for the plug-in's life; freed when the plug-in library is
  // unloaded, so an unloaded plug-in leaves nothing behind.
  static Illustrator* instance();
  ~Illustrator();

  int32_t buildBits() const;
  void rebuildFontCache();
  void clearFontCache();
  // The current-document object while a document is open, else null.
  CurrentDocument* currentDocumentState();
  int32_t documentCount();
  // The full path of a framework folder code (see folderTypeForCode).
  std::string folderPath(int32_t folderCode);
  int32_t majorVersion();
  // A new handle of the host menu group at `index`, owned by the caller; null when there is none.
  void menuGroup(int32_t index, MenuGroup*& group);
  int32_t menuGroupCount();
  bool openURL(const std::string& url);
  HostPreferences* hostPreferences();
  std::string runtimeCString();
  std::string runtimeTextA();
  std::string runtimeTextB();
  std::string versionString(bool withRevision);

 private:
  Illustrator();
  Illustrator(const Illustrator&) = delete;
  Illustrator& operator=(const Illustrator&) = delete;

  std::unique_ptr<__IntIllustratorData> data;
};

// The host's preferences, addressed by a prefix (empty for none) and a suffix. Reads leave the out
// value untouched and answer false when the host fails.
class HostPreferences {
 public:
  HostPreferences();
  virtual ~HostPreferences() = default;

  bool getBoolPref(const std::string& prefix, const std::string& suffix, bool& value) const;
  bool getIntegerPref(const std::string& prefix, const std::string& suffix, int32_t& value) const;
  bool putIntegerPref(const std::string& prefix, const std::string& suffix, int32_t value) const;
  bool getRealPref(const std::string& prefix, const std::string& suffix, double& value) const;
  // True when the host answers that it has the preference.
  bool queryPref(const std::string& prefix, const std::string& suffix) const;
};

// The host folder type of a framework folder code (a multiple of 10 from 10 to 1060); -1 for any
// other value. Code 1030 gives 106, the host's "Tools" folder.
int32_t folderTypeForCode(int32_t folderCode);

}  // namespace core
}  // namespace qen
