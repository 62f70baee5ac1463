/*
 * Implements the Illustrator singleton and HostPreferences on top of IllustratorApp and the host
 * suites. Most Illustrator methods go through withApplication: while no IllustratorApp object
 * exists they answer a neutral value, and otherwise they forward to it or call a suite themselves.
 * The current-document and preferences objects are made once in the constructor and handed out
 * from data. Preference reads share readPreference, which treats an unset preference as an
 * ordinary miss. folderTypeForCode turns framework folder codes into host folder types through a
 * table of bands.
 */
#include "core/host/Illustrator.h"

#include <memory>

#include "core/art/CurrentDocument.h"
#include "core/host/IllustratorApp.h"
#include "core/host/SuitePointers.h"
#include "core/plugin/MenuGroup.h"
#include "platform/host/AIMenuSuite.h"
#include "platform/host/AIPreferenceSuite.h"

namespace qen {
namespace core {

namespace {

constexpr int32_t kBuildBits = 32;

// Runs `forward` on the application object, or answers `neutral` without one.
template <class Result, class Forward>
Result withApplication(Result neutral, Forward forward) {
  // Looked up on every call, so an application object made or destroyed later is seen at once.
  aip::IllustratorApp* application = aip::IllustratorApp::instance();
  return application ? forward(*application) : neutral;
}

// An empty prefix reaches the host as no prefix.
const char* hostPrefix(const std::string& prefix) { return prefix.empty() ? nullptr : prefix.c_str(); }

// Reads one preference through a getter entry; the out value changes only on success. A preference
// nobody set is an ordinary answer.
template <class HostValue, class Value>
bool readPreference(HostErr (*AIPreferenceSuite::*entry)(const char*, const char*, HostValue*),
                    const std::string& prefix, const std::string& suffix, HostValue preset, Value& value) {
  const AIPreferenceSuite* preferences = aip::hostSuite<AIPreferenceSuite>();
  // Starts from the preset so the host reads into a known value; the caller's value is written
  // only after the call succeeds.
  HostValue read = preset;
  if (!preferences ||
      !QEN_HOST_ENTRY_CALL_EXPECTING(kHostNotFoundErr, preferences, entry, hostPrefix(prefix), suffix.c_str(), &read))
    return false;
  // Converts the host's type to the caller's, as for double or int32_t; getBoolPref reads a
  // uint8_t and turns it into bool itself.
  value = static_cast<Value>(read);
  return true;
}

}  // namespace

__IntIllustratorData::~__IntIllustratorData() = default;

Illustrator* Illustrator::instance() {
  // A function-local static: made on the first call, destroyed along with the other statics, and
  // never replaced.
  static const std::unique_ptr<Illustrator> handle(new Illustrator());
  return handle.get();
}

Illustrator::~Illustrator() = default;

Illustrator::Illustrator() : data(std::make_unique<__IntIllustratorData>()) {
  // The results are discarded; each call only goes through hostSuite for a suite the framework
  // uses, before the member objects are made.
  aip::hostSuite<SPPluginsSuite>();
  aip::hostSuite<SPSuitesSuite>();
  aip::hostSuite<AIFileFormatSuite>();
  aip::hostSuite<AILiveEffectSuite>();
  aip::hostSuite<AIMenuSuite>();
  aip::hostSuite<AIUserSuite>();
  aip::hostSuite<AIUnicodeStringSuite>();
  aip::hostSuite<AIFilePathSuite>();
  data->currentDocument = std::make_unique<CurrentDocument>();
  data->hostPreferences = std::make_unique<HostPreferences>();
}

int32_t Illustrator::buildBits() const { return kBuildBits; }

void Illustrator::rebuildFontCache() {
  if (aip::IllustratorApp* application = aip::IllustratorApp::instance()) application->rebuildFontCache();
}

void Illustrator::clearFontCache() {
  if (aip::IllustratorApp* application = aip::IllustratorApp::instance()) application->clearFontCache();
}

CurrentDocument* Illustrator::currentDocumentState() {
  return withApplication<CurrentDocument*>(nullptr, [this](aip::IllustratorApp& application) {
    // The same CurrentDocument object is handed out each time; only whether the application
    // reports a current document decides between it and null.
    return application.currentDocument() ? data->currentDocument.get() : nullptr;
  });
}

int32_t Illustrator::documentCount() {
  return withApplication(0, [](aip::IllustratorApp& application) { return application.documentCount(); });
}

std::string Illustrator::folderPath(int32_t folderCode) {
  return withApplication(std::string(), [folderCode](aip::IllustratorApp& application) {
    return application.folderPath(folderTypeForCode(folderCode));
  });
}

int32_t Illustrator::majorVersion() {
  return withApplication(0, [](aip::IllustratorApp& application) { return application.appMajorVersion(); });
}

void Illustrator::menuGroup(int32_t index, MenuGroup*& group) {
  group = withApplication<MenuGroup*>(nullptr, [index](aip::IllustratorApp&) -> MenuGroup* {
    const AIMenuSuite* menus = aip::hostSuite<AIMenuSuite>();
    HostMenuGroup host = nullptr;
    // A failed call, which is reported, and a call that succeeds but gives no group both answer
    // null.
    if (!menus || !QEN_HOST_CALL(menus, GetNthMenuGroup, index, &host) || !host) return nullptr;
    // Made with new: the caller owns the new handle and must delete it.
    return new MenuGroup(makeMenuGroup(host, nullptr));
  });
}

int32_t Illustrator::menuGroupCount() {
  return withApplication(0, [](aip::IllustratorApp&) {
    const AIMenuSuite* menus = aip::hostSuite<AIMenuSuite>();
    int32_t count = 0;
    if (!menus || !QEN_HOST_CALL(menus, CountMenuGroups, &count)) return 0;
    return count;
  });
}

bool Illustrator::openURL(const std::string& url) {
  return withApplication(false, [&url](aip::IllustratorApp& application) { return application.openURL(url); });
}

HostPreferences* Illustrator::hostPreferences() {
  return withApplication<HostPreferences*>(nullptr,
                                           [this](aip::IllustratorApp&) { return data->hostPreferences.get(); });
}

std::string Illustrator::runtimeCString() {
  return withApplication(std::string(), [](aip::IllustratorApp& application) { return application.runtimeCString(); });
}

std::string Illustrator::runtimeTextA() {
  return withApplication(std::string(), [](aip::IllustratorApp& application) { return application.runtimeTextA(); });
}

std::string Illustrator::runtimeTextB() {
  return withApplication(std::string(), [](aip::IllustratorApp& application) { return application.runtimeTextB(); });
}

std::string Illustrator::versionString(bool withRevision) {
  return withApplication(std::string(), [withRevision](aip::IllustratorApp& application) {
    return application.versionString(withRevision);
  });
}

// --- Host preferences -----------------------------------------------------------------------

HostPreferences::HostPreferences() { aip::hostSuite<AIPreferenceSuite>(); }

bool HostPreferences::getBoolPref(const std::string& prefix, const std::string& suffix, bool& value) const {
  uint8_t read = 0;
  // A nonzero byte reads as true; value is left alone when the read fails or the preference is
  // unset.
  if (!readPreference(&AIPreferenceSuite::GetBooleanPreference, prefix, suffix, uint8_t(0), read)) return false;
  value = read != 0;
  return true;
}

bool HostPreferences::getIntegerPref(const std::string& prefix, const std::string& suffix, int32_t& value) const {
  return readPreference(&AIPreferenceSuite::GetIntegerPreference, prefix, suffix, int32_t(0), value);
}

bool HostPreferences::putIntegerPref(const std::string& prefix, const std::string& suffix, int32_t value) const {
  const AIPreferenceSuite* preferences = aip::hostSuite<AIPreferenceSuite>();
  // Unlike the reads, no code is treated as ordinary here, so any failure is reported.
  return preferences && QEN_HOST_CALL(preferences, PutIntegerPreference, hostPrefix(prefix), suffix.c_str(), value);
}

bool HostPreferences::getRealPref(const std::string& prefix, const std::string& suffix, double& value) const {
  return readPreference(&AIPreferenceSuite::GetRealPreference, prefix, suffix, 0.0, value);
}

bool HostPreferences::queryPref(const std::string& prefix, const std::string& suffix) const {
  const AIPreferenceSuite* preferences = aip::hostSuite<AIPreferenceSuite>();
  // The answer is compared with 0 rather than checked as an error code, so nothing is reported.
  return preferences && preferences->QueryPreference(hostPrefix(prefix), suffix.c_str()) != 0;
}

// --- Folder codes ---------------------------------------------------------------------------

namespace {
// Framework folder codes run in steps of 10; each band maps to host types code/10 + offset, so
// that host types 42, 76, 92 and 99 are skipped.
struct FolderCodeBand {
  int32_t first;
  int32_t last;
  int32_t offset;
};
// Worked example: 420 falls in the first band and gives 42 - 1 = 41, while 430 opens the second
// band and gives 43, so type 42 is never produced. 1030 lands in the last band and gives 103 + 3 =
// 106.
constexpr FolderCodeBand kFolderCodeBands[] = {
    {10, 420, -1}, {430, 750, 0}, {760, 900, 1}, {910, 960, 2}, {970, 1060, 3}};
}  // namespace

int32_t folderTypeForCode(int32_t folderCode) {
  // Codes that are not multiples of 10 are refused at once. 0 and negative multiples such as -10
  // pass this test but match no band, so they also give -1.
  if (folderCode % 10 != 0) return -1;
  for (const FolderCodeBand& band : kFolderCodeBands)
    if (folderCode >= band.first && folderCode <= band.last) return folderCode / 10 + band.offset;
  return -1;
}

}  // namespace core
}  // namespace qen
