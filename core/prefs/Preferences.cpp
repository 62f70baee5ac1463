/*
 * Implements the document handle. Each Preferences points at a reference-counted record that owns
 * an aip::Preferences root and is registered under the root's JSON node. Every query goes through
 * root() and gives false, zero or empty when there is no document. loadFile gives this handle a
 * new record instead of changing the shared one. The typed getters come from
 * QEN_DEFINE_TYPED_PREFS, configured by the defines just before it.
 */
#include "core/prefs/Preferences.h"

#include "core/plugin/RegisteredHandle.h"
#include "core/prefs/TypedPrefAccess.h"
#include "core/prefs/aipPreferences.h"

namespace qen {
namespace core {

namespace {

using Registered = RegisteredHandle<__IntPrefsData, json::Node*, &__IntCoreGlobals::prefsRegistry,
                                    &__IntPrefsData::node, Unregister::ByKey>;

}  // namespace

__IntPrefsData::~__IntPrefsData() {
  delete root;  // the record owns its document
  json::releaseNode(&node);
}

Preferences::Preferences() : data_(new __IntPrefsData) {}

Preferences::~Preferences() { Registered::release(data_); }

Preferences& Preferences::operator=(const Preferences& other) {
  Registered::assign(data_, other.data_, &other == this);
  return *this;
}

aip::Preferences* Preferences::root() const { return data_ ? data_->root : nullptr; }

bool Preferences::isEmpty() const { return !root(); }

bool Preferences::loadFile(const std::string& path) {
  if (!Registered::registry()) return false;
  std::unique_ptr<aip::Preferences> loaded(aip::Preferences::fromFile(path));
  if (!loaded) return false;
  json::Node* node = loaded->node();
  // The node reference is released on this failure path. On success it goes to Registered::add,
  // and the record's destructor drops it later.
  if (!node || !data_) {
    json::releaseNode(&node);
    return false;
  }
  // Only this handle moves to the new record; other handles that shared the old one keep the old
  // document.
  Registered::release(data_);
  data_ = new __IntPrefsData;
  data_->root = loaded.release();
  Registered::add(data_, node);
  return true;
}

bool Preferences::save(const std::string& path) { return root() && root()->save(path); }

int64_t Preferences::saveCount() const { return root() ? root()->saveCount() : 0; }

bool Preferences::add(const PrefData& view) {
  plat::PersistentData* value = accessSharedData(view);
  // Short-circuits: with no document or an empty view, root()->add is never called.
  return root() && value && root()->add(value);
}

bool Preferences::prefForKey(const std::string& key, std::unique_ptr<PrefData>& out) const {
  if (!root()) return false;
  return typedprefs::handOut(root()->valueForKey(key), out);
}

bool Preferences::remove(const PrefData& view) { return root() && root()->remove(accessSharedData(view)); }

Preferences::Iterator Preferences::iterator() const {
  auto* data = new __IntPrefsIterData;
  if (root()) {
    // A new dictionary object over the root node is made only for this walk.
    plat::PersistentData* value = new aip::PersistentDictionary(root()->node());
    std::unique_ptr<PrefData> view(prefForType(value));
    if (!view) delete value;  // no view took it
    // If the root sorts as a style kind, the view is destroyed here, taking the value with it, and
    // the iterator holds nothing.
    if (view && view->dataType() == DictionaryPrefType) {
      data->dictionary.reset(static_cast<DictionaryPref*>(view.release()));
      json::NodeHolder node(accessSharedData(*data->dictionary)->node());
      if (node && node->type() == json::ObjectType) {
        data->position = std::make_unique<json::Node::Members::const_iterator>(node->members()->begin());
      }
    }
  }
  return Iterator(data);
}

// These defines configure QEN_DEFINE_TYPED_PREFS for this class: values are reached through root()
// by string key.
#define QEN_TYPED_PREF_CLASS Preferences
#define QEN_TYPED_PREF_OWNER root()
#define QEN_TYPED_PREF_WHERE const std::string&
#define QEN_TYPED_PREF_GET ForKey
#define QEN_TYPED_PREF_MAKE ForKeyOrCreate
QEN_DEFINE_TYPED_PREFS()

int32_t Preferences::versionNumber() const { return root() ? root()->versionNumber() : 0; }

bool Preferences::setVersionNumber(int32_t value) { return root() && root()->setVersionNumber(value); }

std::string Preferences::versionString() const { return root() ? root()->versionString() : std::string(); }

bool Preferences::setVersionString(const std::string& value) { return root() && root()->setVersionString(value); }

bool loadPreferencesFile(const std::string& path, Preferences& preferences) { return preferences.loadFile(path); }

}  // namespace core
}  // namespace qen
