// The product's preferences file under an application-data folder, read back as JSON.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

namespace testsupport {

inline std::string makerPreferencesFile(const std::string& appData) {
  return appData + "/Pelmora/Sorvella 23/Preferences";
}

// The document's values (under its root key); null when the file is missing or unreadable.
inline nlohmann::json makerPreferences(const std::string& appData) {
  std::ifstream in(makerPreferencesFile(appData));
  const nlohmann::json document =
      nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}), nullptr, false);
  return document.is_object() && document.contains("Prefs") ? document["Prefs"] : nlohmann::json();
}

// The five values the product keeps there.
inline nlohmann::json productValues(const nlohmann::json& values) {
  nlohmann::json picked = nlohmann::json::object();
  for (const char* key : {"vCheckDue", "vCheckFreq", "autoVCheck", "serialReport", "skipLockedHidden"})
    if (values.is_object() && values.contains(key)) picked[key] = values[key];
  return picked;
}

}  // namespace testsupport
