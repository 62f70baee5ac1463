#include "core/prefs/aipPersistentValues.h"

namespace qen {
namespace aip {

PersistentColor::PersistentColor(json::Node* node) : PersistentReals(node), cache_(PersistentReals::value()) {}

PersistentColor::PersistentColor(const Color& value, const std::string& key)
    : PersistentReals(value, key), cache_(PersistentReals::value()) {}

Color PersistentColor::value() const { return cache_; }

bool PersistentColor::setValue(const Color& value) {
  const bool stored = PersistentReals::setValue(value);
  cache_ = PersistentReals::value();
  return stored;
}

}  // namespace aip
}  // namespace qen
