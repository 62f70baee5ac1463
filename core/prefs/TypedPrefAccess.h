// Framework-internal: the typed operations of TypedPrefs.h over an owner of members (the preferences
// root or a host dictionary).
#pragma once

#include <memory>

#include "core/geometry/ValueAccess.h"
#include "core/prefs/DictionaryPref.h"
#include "core/plugin/IntCoreGlobals.h"
#include "core/prefs/aipPersistentValues.h"
#include "core/prefs/aipPreferences.h"

namespace qen {
namespace core {
namespace typedprefs {

// `out` shares a view of the value when the view is of the type. The value is taken over.
template <class View>
bool bindView(plat::PersistentData* value, PrefType type, View& out) {
  std::unique_ptr<PrefData> view(prefForType(value));
  if (!view) {
    delete value;
    return false;
  }
  View* typed = dynamic_cast<View*>(view.get());
  if (!typed || view->dataType() != type) return false;
  out = *typed;
  return true;
}

// The host-side default a get-or-create hands over; null for an empty art colour.
template <class Public>
const auto* hostDefault(const Public& value) {
  return &__IntValueAccess::push(value);
}
inline const aip::ArtColor* hostDefault(const ArtColor& value) { return __IntValueAccess::impl(value); }
inline const bool* hostDefault(const bool& value) { return &value; }
inline const std::string* hostDefault(const std::string& value) { return &value; }

// The host dictionaries of an owner: the root's own slots make platform containers.
inline aip::PersistentDictionary* dictionaryForKey(const aip::Preferences& owner, const std::string& key) {
  return owner.hostDictionaryForKey(key);
}
inline aip::PersistentDictionary* dictionaryForKey(const aip::PersistentDictionary& owner, const std::string& key) {
  return owner.dictionaryForKey(key);
}
inline aip::PersistentDictionary* dictionaryForKeyOrCreate(aip::Preferences& owner, const std::string& key,
                                                           const plat::PersistentList* members) {
  return owner.hostDictionaryForKeyOrCreate(key, members);
}
inline aip::PersistentDictionary* dictionaryForKeyOrCreate(aip::PersistentDictionary& owner, const std::string& key,
                                                           const plat::PersistentList* members) {
  return owner.dictionaryForKeyOrCreate(key, members);
}

// The values of the listed views, in order (a view without one gives a null entry).
inline plat::PersistentList valuesOf(const PrefList* views) {
  plat::PersistentList values;
  if (!views) return values;
  for (size_t i = 0; i < views->size(); ++i) {
    if (const std::shared_ptr<PrefData>& view = views->at(i)) values.pushBack(accessSharedData(*view));
  }
  return values;
}

// Style rule: the stored style, else, when nothing is under the key, a new one added to the owner.
template <class View, class Owner, class Value>
bool getOrCreateStyle(Owner& owner, const std::string& key, const Value& value, PrefType type, View& out) {
  if (bindView(dictionaryForKey(owner, key), type, out)) return true;
  plat::PersistentData* existing = owner.valueForKey(key);
  std::unique_ptr<PrefData> view(prefForType(existing));
  if (!view) delete existing;
  if (view) return false;
  View made(value, key);
  out = made;
  if (plat::PersistentData* stored = accessSharedData(made)) owner.add(stored);
  return true;
}

}  // namespace typedprefs
}  // namespace core
}  // namespace qen

// Definitions of the typed operations of Class over the owner expression (null: every operation
// false).
#define QEN_TYPED_PREF_DEFINE_VALUE(Kind, getter, Param)                                                   \
  bool QEN_TYPED_PREF_CLASS::get##Kind##Pref(const std::string& key, Kind##Pref& out) const {              \
    auto* owner = QEN_TYPED_PREF_OWNER;                                                                    \
    return owner && typedprefs::bindView(owner->getter##ForKey(key), Kind##PrefType, out);                \
  }                                                                                                        \
  bool QEN_TYPED_PREF_CLASS::getOrCreate##Kind##Pref(const std::string& key, Param value, Kind##Pref& out) { \
    auto* owner = QEN_TYPED_PREF_OWNER;                                                                    \
    const auto* host = owner ? typedprefs::hostDefault(value) : nullptr;                                   \
    return host && typedprefs::bindView(owner->getter##ForKeyOrCreate(key, *host), Kind##PrefType, out);  \
  }
#define QEN_TYPED_PREF_DEFINE_STYLE(Kind, Param)                                                           \
  bool QEN_TYPED_PREF_CLASS::get##Kind##Pref(const std::string& key, Kind##Pref& out) const {              \
    auto* owner = QEN_TYPED_PREF_OWNER;                                                                    \
    return owner && typedprefs::bindView(typedprefs::dictionaryForKey(*owner, key), Kind##PrefType, out); \
  }                                                                                                        \
  bool QEN_TYPED_PREF_CLASS::getOrCreate##Kind##Pref(const std::string& key, Param value, Kind##Pref& out) { \
    auto* owner = QEN_TYPED_PREF_OWNER;                                                                    \
    return owner && typedprefs::getOrCreateStyle(*owner, key, value, Kind##PrefType, out);                 \
  }
#define QEN_TYPED_PREF_DEFINE_CONTAINER(Kind)                                                              \
  bool QEN_TYPED_PREF_CLASS::get##Kind##Pref(const std::string& key, Kind##Pref& out) const {              \
    auto* owner = QEN_TYPED_PREF_OWNER;                                                                    \
    return owner && typedprefs::bindView(typedprefs::dictionaryForKey(*owner, key), Kind##PrefType, out); \
  }                                                                                                        \
  bool QEN_TYPED_PREF_CLASS::getOrCreate##Kind##Pref(const std::string& key, const PrefList* members,      \
                                                     Kind##Pref& out) {                                    \
    auto* owner = QEN_TYPED_PREF_OWNER;                                                                    \
    if (!owner) return false;                                                                              \
    const plat::PersistentList values = typedprefs::valuesOf(members);                                     \
    return typedprefs::bindView(typedprefs::dictionaryForKeyOrCreate(*owner, key, &values), Kind##PrefType, \
                                out);                                                                      \
  }
#define QEN_TYPED_PREF_DEFINE_NUMBER()                                                                     \
  bool QEN_TYPED_PREF_CLASS::getNumberPref(const std::string& key, NumberPref& out) const {                \
    auto* owner = QEN_TYPED_PREF_OWNER;                                                                    \
    return owner && typedprefs::bindView(owner->numberForKey(key), NumberPrefType, out);                  \
  }                                                                                                        \
  bool QEN_TYPED_PREF_CLASS::getOrCreateNumberPref(const std::string& key, int64_t value, NumberPref& out) { \
    auto* owner = QEN_TYPED_PREF_OWNER;                                                                    \
    return owner && typedprefs::bindView(owner->numberForKeyOrCreate(key, value), NumberPrefType, out);   \
  }                                                                                                        \
  bool QEN_TYPED_PREF_CLASS::getOrCreateNumberPref(const std::string& key, double value, NumberPref& out) { \
    auto* owner = QEN_TYPED_PREF_OWNER;                                                                    \
    return owner && typedprefs::bindView(owner->numberForKeyOrCreate(key, value), NumberPrefType, out);   \
  }

#define QEN_DEFINE_TYPED_PREFS()                                                                           \
  QEN_TYPED_PREF_KINDS(QEN_TYPED_PREF_DEFINE_VALUE, QEN_TYPED_PREF_DEFINE_STYLE, QEN_TYPED_PREF_DEFINE_CONTAINER, \
                       QEN_TYPED_PREF_DEFINE_NUMBER)
