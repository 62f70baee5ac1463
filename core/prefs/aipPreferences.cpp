#include "core/prefs/aipPreferences.h"

#include <new>

namespace qen {
namespace aip {

Preferences::Preferences(json::Node* node) : plat::Preferences(node) {}

Preferences::~Preferences() = default;

Preferences* Preferences::fromFile(const std::string& path) {
  json::Node* prefs = loadDocument(path);
  if (!prefs) return nullptr;
  Preferences* loaded = new (std::nothrow) Preferences(prefs);
  if (!loaded) {
    json::NodeHolder root(prefs->parent());
    prefs->release();
    root->release();  // the document's own reference
  }
  return loaded;
}

}  // namespace aip
}  // namespace qen
