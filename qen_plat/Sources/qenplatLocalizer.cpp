/*
 * Stores localized texts as a map from key to a map from locale to text, and owns the inner maps,
 * which it deletes when it ends. A lookup tries the asked locale, then the default locale, then
 * gives an empty text. The plug-in layer's localizer turns the host's interface language code into
 * a locale through a table and looks texts up in that locale. The plug-in layer may record one
 * localizer instance for the whole module.
 */
#include "qen_plat/Sources/qenplatLocalizer.h"

#include <iterator>

#include "core/host/IllustratorApp.h"
#include "core/plugin/OwningContainers.h"

namespace qen {
namespace plat {

Localizer::Localizer(Locale defaultLocale)
    : table_(std::make_unique<utils::Map<std::string, LocaleTexts*>>()), defaultLocale_(defaultLocale) {}

// Each per-locale map is emptied before the table deletes it.
Localizer::~Localizer() {
  for (auto& entry : table_->items()) entry.second->clear();
  utils::deleteValues(*table_);
}

Locale Localizer::defaultLocale() const { return defaultLocale_; }

void Localizer::setDefaultLocale(Locale locale) { defaultLocale_ = locale; }

// A key seen for the first time gets a new per-locale map, which the table then owns.
void Localizer::add(const std::string& key, Locale locale, const std::string& text) {
  LocaleTexts* texts = find(key);
  if (!texts) {
    texts = new LocaleTexts;
    table_->insert(key, texts);
  }
  // The map never overwrites on insertion.
  if (texts->contains(locale)) remove(key, locale);
  texts->insert(locale, text);
}

void Localizer::remove(const std::string& key, Locale locale) {
  if (LocaleTexts* texts = find(key)) texts->remove(locale);
}

Localizer::LocaleTexts* Localizer::find(const std::string& key) const {
  LocaleTexts* texts = nullptr;
  return table_->get(key, texts) ? texts : nullptr;
}

std::string Localizer::get(const std::string& key, Locale locale) const {
  const LocaleTexts* texts = find(key);
  std::string text;
  // A missing key leaves the text empty. A key without the asked locale tries the default locale,
  // and when that is absent too the text stays empty.
  if (texts && !texts->get(locale, text)) texts->get(defaultLocale_, text);
  return text;
}

}  // namespace plat

namespace aip {

namespace {

// Only setGlobalLocalizer writes this pointer; nothing here creates or deletes the object.
Localizer* gLocalizer = nullptr;

// Locales of the host language codes 4 to 41.
constexpr int32_t kFirstHostCode = 4;
// Indexed by the host code minus kFirstHostCode, so code 4 reads the first entry and code 41 reads
// the last, the 38th.
constexpr int32_t kLocalesByHostCode[] = {190, 150, 250, 290, 300, 470, 480, 310, 100, 180, 240, 400, 420,
                                          370, 360, 350, 320, 130, 140, 340, 330, 230, 120, 280, 160, 390,
                                          380, 440, 430, 460, 110, 270, 450, 410, 220, 170, 200, 260};

// The host's interface language code, as the application object reports it; 0 (no language of its
// own) without the application object.
int32_t hostInterfaceLanguage() {
  aip::IllustratorApp* app = aip::IllustratorApp::instance();
  return app ? app->uiLanguageCode() : 0;
}

}  // namespace

Localizer::Localizer() : plat::Localizer(plat::HostDefaultLocale) {}

Localizer::~Localizer() = default;

std::string Localizer::get(const std::string& key) const {
  // Without the application object the code is 0, which falls outside the table and so gives the
  // host default locale.
  return get(key, localeForHostLanguage(hostInterfaceLanguage()));
}

plat::Locale Localizer::localeForHostLanguage(int32_t hostCode) {
  // Example: code 3 gives index -1 and code 42 gives index 38; both are out of range and return
  // HostDefaultLocale.
  const int32_t index = hostCode - kFirstHostCode;
  if (index < 0 || index >= static_cast<int32_t>(std::size(kLocalesByHostCode))) return plat::HostDefaultLocale;
  return static_cast<plat::Locale>(kLocalesByHostCode[index]);
}

Localizer* globalLocalizer() { return gLocalizer; }

void setGlobalLocalizer(Localizer* localizer) { gLocalizer = localizer; }

}  // namespace aip
}  // namespace qen
