// Localized user-interface texts: per key, one text per locale, looked up with fallback to a
// default locale and then to "".
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/plugin/Containers.h"

namespace qen {
namespace plat {

// The multiples of 10 from 100 to 480.
enum Locale : int32_t {
  FirstLocale = 100,
  HostDefaultLocale = 210,  // also every host language without its own locale
  JapaneseLocale = 300,
  LastLocale = 480,
};

class Localizer {
 public:
  using LocaleTexts = utils::Map<Locale, std::string>;

  explicit Localizer(Locale defaultLocale);
  virtual ~Localizer();

  virtual Locale defaultLocale() const;
  virtual void setDefaultLocale(Locale locale);
  // Stores the text, replacing one present for the same key and locale.
  virtual void add(const std::string& key, Locale locale, const std::string& text);
  virtual void remove(const std::string& key, Locale locale);
  // The key's per-locale texts, or null when the key was never added.
  virtual LocaleTexts* find(const std::string& key) const;
  // The text for the locale, else for the default locale, else "". A stored "" counts as found.
  virtual std::string get(const std::string& key, Locale locale) const;

 private:
  Localizer(const Localizer&) = delete;
  Localizer& operator=(const Localizer&) = delete;

  std::unique_ptr<utils::Map<std::string, LocaleTexts*>> table_;
  Locale defaultLocale_;
};

}  // namespace plat

namespace aip {

// The plug-in's localizer, which also looks up texts in the host's interface language.
class Localizer : public plat::Localizer {
 public:
  Localizer();
  ~Localizer() override;

  using plat::Localizer::get;
  virtual std::string get(const std::string& key) const;

  // The locale of a host interface language code.
  static plat::Locale localeForHostLanguage(int32_t hostCode);
};

// The plug-in's localizer; null before the plug-in layer records one and after it records null.
Localizer* globalLocalizer();
void setGlobalLocalizer(Localizer* localizer);

}  // namespace aip
}  // namespace qen
