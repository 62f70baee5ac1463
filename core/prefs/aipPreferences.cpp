/*
 * Loads a preferences document into a Preferences root and gives it host-value typing. Members are
 * read as host values, and the keyed operations are expanded from the host-kind lists in the same
 * order as the header's declarations.
 */
#include "core/prefs/aipPreferences.h"

#include <new>

#include "core/prefs/aipPersistentValues.h"

namespace qen {
namespace aip {

Preferences::Preferences(json::Node* node) : plat::Preferences(node) {}

Preferences::~Preferences() = default;

Preferences* Preferences::fromFile(const std::string& path) {
  json::Node* prefs = loadDocument(path);
  if (!prefs) return nullptr;
  Preferences* loaded = new (std::nothrow) Preferences(prefs);
  // If the root cannot be allocated, both the loaded node and its document root are released;
  // NodeHolder keeps the root alive until prefs has dropped its reference.
  if (!loaded) {
    json::NodeHolder root(prefs->parent());
    prefs->release();
    root->release();  // the document's own reference
  }
  return loaded;
}

plat::PersistentData* Preferences::valueForKey(const std::string& key) const {
  return node_ ? persistentValueForNode(node_->member(key)) : nullptr;
}

#define QEN_AIP_DEFINE_PREFERENCES_KEYED(forKey, forKeyOrCreate, Class, Value) \
  QEN_AIP_DEFINE_KEYED(Preferences, forKey, forKeyOrCreate, Class, Value)
QEN_AIP_DEFINE_PREFERENCES_KEYED(hostArrayForKey, hostArrayForKeyOrCreate, PersistentArray, const plat::PersistentList*)
QEN_AIP_HOST_KINDS_FIRST(QEN_AIP_DEFINE_PREFERENCES_KEYED, QEN_AIP_NO_OPERATIONS)
QEN_AIP_DEFINE_PREFERENCES_KEYED(hostDictionaryForKey, hostDictionaryForKeyOrCreate, PersistentDictionary,
                                 const plat::PersistentList*)
QEN_AIP_DEFINE_FONT_KEYED(Preferences)
QEN_AIP_HOST_KINDS_LAST(QEN_AIP_DEFINE_PREFERENCES_KEYED, QEN_AIP_NO_OPERATIONS)

}  // namespace aip
}  // namespace qen
