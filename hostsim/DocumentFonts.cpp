/*
 * Checks the "font" member of text runs and styles, and sets a run's font attribute to the host's
 * font of that name. A name that the host's font list does not hold yet is appended to the list
 * first.
 */
#include "hostsim/DocumentFonts.h"

#include <string>

#include "hostsim/DocumentFile.h"
#include "hostsim/Host.h"
#include "hostsim/suites/FontSuites.h"
#include "hostsim/suites/TextEngine.h"

namespace hostsim {

namespace {

constexpr size_t kFontNameLimit = 256;

// The index of the host's font named `name`, added to the list when there is none.
size_t fontNamed(FontState& fonts, const std::string& name) {
  // indexOf answers SIZE_MAX for an unknown name, and add appends, so a new font is the list's
  // last entry.
  const size_t known = fonts.indexOf(name);
  if (known != SIZE_MAX) return known;
  fonts.add(name);
  return fonts.fonts.size() - 1;
}

}  // namespace

void checkRunFont(const DocumentValue& run) {
  if (!run.has("font")) return;
  const DocumentValue font = run.member("font");
  const std::string name = font.asText();
  // The size counts bytes of the text, not characters, and an empty name is refused.
  if (name.empty() || name.size() > kFontNameLimit) font.fail("must be 1 to 256 bytes long");
}

void setRunFont(Host& host, CharFeaturesObject& features, const nlohmann::json& run) {
  // The raw JSON is read without checks: a non-string "font" would throw nlohmann's type error
  // here, so the run should have passed checkRunFont.
  if (run.contains("font")) setRunFontNamed(host, features, run.at("font").get<std::string>());
}

void setRunFontNamed(Host& host, CharFeaturesObject& features, const std::string& name) {
  FontState& fonts = host.state<FontState>();
  CharAttribute font;
  font.assigned = true;
  font.font = fonts.textFontOf(fontNamed(fonts, name));
  features.attributes[attributeOffset::kCharFont] = font;
}

}  // namespace hostsim
