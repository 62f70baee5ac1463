// Fonts of text runs and character styles in document files (docs/document-format.md): a "font" names
// one of the host's fonts by its name; a name the host's font list does not hold yet joins it when
// the document is committed.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace hostsim {

class DocumentValue;
class Host;
struct CharFeaturesObject;

// Checks a run's or style's "font" member.
void checkRunFont(const DocumentValue& run);
// Sets the font attribute of `features` from the run's "font", when it has one.
void setRunFont(Host& host, CharFeaturesObject& features, const nlohmann::json& run);
// Sets the font attribute of `features` to the host's font of that name (added when missing).
void setRunFontNamed(Host& host, CharFeaturesObject& features, const std::string& name);

}  // namespace hostsim
