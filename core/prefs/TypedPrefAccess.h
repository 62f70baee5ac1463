// Framework-internal: the typed operations of TypedPrefs.h over an owner of members: the preferences
// root or a host dictionary (by key) or a host array (by index).
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "core/geometry/ValueAccess.h"
#include "core/plugin/IntCoreGlobals.h"
#include "core/prefs/ArrayPref.h"
#include "core/prefs/DictionaryPref.h"
#include "core/prefs/aipPersistentValues.h"
#include "core/prefs/aipPreferences.h"

namespace qen {
namespace core {
namespace typedprefs {

// A view of the value, which takes the value over; null, the value gone, without one.
inline std::unique_ptr<PrefData> viewTakingOver(plat::PersistentData* value) {
  std::unique_ptr<plat::PersistentData> held(value);
  std::unique_ptr<PrefData> view(prefForType(value));
  if (view) held.release();  // the view holds it now
  return view;
}

// `out` shares a view of the value when the view is of the type. The value is taken over.
template <class View>
bool bindView(plat::PersistentData* value, PrefType type, View& out) {
  const std::unique_ptr<PrefData> view = viewTakingOver(value);
  if (!view) return false;
  View* typed = dynamic_cast<View*>(view.get());
  if (!typed || view->dataType() != type) return false;
  out = *typed;
  return true;
}

// `out` takes a view of the value, which the view takes over; false (the value gone) without one.
inline bool handOut(plat::PersistentData* value, std::unique_ptr<PrefData>& out) {
  std::unique_ptr<PrefData> view = viewTakingOver(value);
  if (!view) return false;
  out = std::move(view);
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

// The host containers of an owner (the root's own container slots make platform containers), any
// member, and the placing of a new one.
using Key = const std::string&;
using Index = uint32_t;
using List = const plat::PersistentList*;

inline aip::PersistentDictionary* storedDictionary(const aip::Preferences& o, Key k) {
  return o.hostDictionaryForKey(k);
}
inline aip::PersistentDictionary* storedDictionary(const aip::PersistentDictionary& o, Key k) {
  return o.dictionaryForKey(k);
}
inline aip::PersistentDictionary* storedDictionary(const aip::PersistentArray& o, Index i) {
  return o.hostDictionaryAt(i);
}
inline aip::PersistentArray* storedArray(const aip::Preferences& o, Key k) { return o.hostArrayForKey(k); }
inline aip::PersistentArray* storedArray(const aip::PersistentDictionary& o, Key k) { return o.hostArrayForKey(k); }
inline aip::PersistentArray* storedArray(const aip::PersistentArray& o, Index i) { return o.arrayAt(i); }
inline aip::PersistentDictionary* storedDictionaryOrCreate(aip::Preferences& o, Key k, List l) {
  return o.hostDictionaryForKeyOrCreate(k, l);
}
inline aip::PersistentDictionary* storedDictionaryOrCreate(aip::PersistentDictionary& o, Key k, List l) {
  return o.dictionaryForKeyOrCreate(k, l);
}
inline aip::PersistentDictionary* storedDictionaryOrCreate(aip::PersistentArray& o, Index i, List l) {
  return o.hostDictionaryAtOrInsert(i, l);
}
inline aip::PersistentArray* storedArrayOrCreate(aip::Preferences& o, Key k, List l) {
  return o.hostArrayForKeyOrCreate(k, l);
}
inline aip::PersistentArray* storedArrayOrCreate(aip::PersistentDictionary& o, Key k, List l) {
  return o.hostArrayForKeyOrCreate(k, l);
}
inline aip::PersistentArray* storedArrayOrCreate(aip::PersistentArray& o, Index i, List l) {
  return o.arrayAtOrInsert(i, l);
}

template <class Owner>
plat::PersistentData* memberAt(const Owner& o, Key k) {
  return o.valueForKey(k);
}
inline plat::PersistentData* memberAt(const aip::PersistentArray& o, Index i) { return o.valueAt(i); }
template <class Owner>
void place(Owner& o, Key, plat::PersistentData* value) {
  o.add(value);
}
inline void place(aip::PersistentArray& o, Index i, plat::PersistentData* value) { o.insertAt(i, value); }
// Array elements made here carry the empty key.
inline std::string keyOf(Key k) { return k; }
inline std::string keyOf(Index) { return std::string(); }

// The values of the listed views, in order (a view without one gives a null entry).
inline plat::PersistentList valuesOf(const PrefList* views) {
  plat::PersistentList values;
  if (!views) return values;
  for (size_t i = 0; i < views->size(); ++i) {
    if (const std::shared_ptr<PrefData>& view = views->at(i)) values.pushBack(accessSharedData(*view));
  }
  return values;
}

// A new free-standing container holding the listed views' values; null when the framework is not
// running or the container has no node.
template <class Container>
Container* newContainer(const PrefList* views, const std::string& key) {
  if (!coreGlobals()) return nullptr;
  const plat::PersistentList values = valuesOf(views);
  std::unique_ptr<Container> made(new Container(key, &values));
  return json::NodeHolder(made->node()) ? made.release() : nullptr;
}

// Style rule: the stored style, else, when nothing is at the place, a new one put there.
template <class View, class Owner, class Where, class Value>
bool getOrCreateStyle(Owner& owner, Where where, const Value& value, PrefType type, View& out) {
  if (bindView(storedDictionary(owner, where), type, out)) return true;
  if (viewTakingOver(memberAt(owner, where))) return false;
  View made(value, keyOf(where));
  out = made;
  if (plat::PersistentData* stored = accessSharedData(made)) place(owner, where, stored);
  return true;
}

}  // namespace typedprefs
}  // namespace core
}  // namespace qen

#define QEN_TYPED_PREF_CAT_(a, b) a##b
#define QEN_TYPED_PREF_CAT(a, b) QEN_TYPED_PREF_CAT_(a, b)

// Definitions of the typed operations of QEN_TYPED_PREF_CLASS over the owner expression
// QEN_TYPED_PREF_OWNER (null: every operation false), whose getters end in QEN_TYPED_PREF_GET and
// get-or-create operations in QEN_TYPED_PREF_MAKE.
#define QEN_TYPED_PREF_DEFINE_GET(Kind, get, find) \
  bool QEN_TYPED_PREF_CLASS::get(QEN_TYPED_PREF_WHERE where, Kind##Pref& out) const { \
    auto* owner = QEN_TYPED_PREF_OWNER; \
    return owner && typedprefs::bindView(find, Kind##PrefType, out); \
  }
#define QEN_TYPED_PREF_DEFINE_VALUE(Kind, get, getOrCreate, getter, Param) \
  QEN_TYPED_PREF_DEFINE_GET(Kind, get, owner->QEN_TYPED_PREF_CAT(getter, QEN_TYPED_PREF_GET)(where)) \
  bool QEN_TYPED_PREF_CLASS::getOrCreate(QEN_TYPED_PREF_WHERE where, Param value, Kind##Pref& out) { \
    auto* owner = QEN_TYPED_PREF_OWNER; \
    const auto* host = owner ? typedprefs::hostDefault(value) : nullptr; \
    return host && typedprefs::bindView(owner->QEN_TYPED_PREF_CAT(getter, QEN_TYPED_PREF_MAKE)(where, *host), \
                                        Kind##PrefType, out); \
  }
#define QEN_TYPED_PREF_DEFINE_STYLE(Kind, get, getOrCreate, Param) \
  QEN_TYPED_PREF_DEFINE_GET(Kind, get, typedprefs::storedDictionary(*owner, where)) \
  bool QEN_TYPED_PREF_CLASS::getOrCreate(QEN_TYPED_PREF_WHERE where, Param value, Kind##Pref& out) { \
    auto* owner = QEN_TYPED_PREF_OWNER; \
    return owner && typedprefs::getOrCreateStyle(*owner, where, value, Kind##PrefType, out); \
  }
#define QEN_TYPED_PREF_DEFINE_CONTAINER(Kind, get, getOrCreate) \
  QEN_TYPED_PREF_DEFINE_GET(Kind, get, typedprefs::stored##Kind(*owner, where)) \
  bool QEN_TYPED_PREF_CLASS::getOrCreate(QEN_TYPED_PREF_WHERE where, const PrefList* members, Kind##Pref& out) { \
    auto* owner = QEN_TYPED_PREF_OWNER; \
    if (!owner) return false; \
    const plat::PersistentList values = typedprefs::valuesOf(members); \
    return typedprefs::bindView(typedprefs::stored##Kind##OrCreate(*owner, where, &values), Kind##PrefType, out); \
  }
#define QEN_TYPED_PREF_DEFINE_NUMBER_MAKE(Param) \
  bool QEN_TYPED_PREF_CLASS::getOrCreateNumberPref(QEN_TYPED_PREF_WHERE where, Param value, NumberPref& out) { \
    auto* owner = QEN_TYPED_PREF_OWNER; \
    return owner && typedprefs::bindView(owner->QEN_TYPED_PREF_CAT(number, QEN_TYPED_PREF_MAKE)(where, value), \
                                         NumberPrefType, out); \
  }
#define QEN_TYPED_PREF_DEFINE_NUMBER() \
  QEN_TYPED_PREF_DEFINE_GET(Number, getNumberPref, owner->QEN_TYPED_PREF_CAT(number, QEN_TYPED_PREF_GET)(where)) \
  QEN_TYPED_PREF_DEFINE_NUMBER_MAKE(int64_t) \
  QEN_TYPED_PREF_DEFINE_NUMBER_MAKE(double)

#define QEN_TYPED_PREF_DEFINE_FONT() \
  QEN_TYPED_PREF_DEFINE_GET(Font, getFontPref, owner->QEN_TYPED_PREF_CAT(font, QEN_TYPED_PREF_GET)(where)) \
  bool QEN_TYPED_PREF_CLASS::getOrCreateFontPref(QEN_TYPED_PREF_WHERE where, const Font& value, double size, \
                                                 FontPref& out) { \
    auto* owner = QEN_TYPED_PREF_OWNER; \
    return owner && \
           typedprefs::bindView(owner->QEN_TYPED_PREF_CAT(font, QEN_TYPED_PREF_MAKE)(where, value.impl(), size), \
                                FontPrefType, out); \
  }

#define QEN_DEFINE_TYPED_PREFS() \
  QEN_TYPED_PREF_KINDS(QEN_TYPED_PREF_DEFINE_VALUE, QEN_TYPED_PREF_DEFINE_STYLE, QEN_TYPED_PREF_DEFINE_CONTAINER, \
                       QEN_TYPED_PREF_DEFINE_NUMBER, QEN_TYPED_PREF_DEFINE_FONT)
