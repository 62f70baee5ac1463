// Framework-internal: reading and writing the members of a stored style dictionary. Every persistent
// value fetched here is a new object, deleted as soon as it has been used.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>

#include "core/art/ArtColor.h"
#include "core/geometry/ValueAccess.h"
#include "core/plugin/IntCoreGlobals.h"
#include "core/prefs/aipPersistentValues.h"
#include "qen_plat/Sources/qenplatPersistentData.h"

namespace qen {
namespace core {
namespace stylemembers {

using Dictionary = aip::PersistentDictionary;

template <class T>
using Owned = std::unique_ptr<T>;

// A value before anything is read into it: the default style, or the map with every flag false.
template <class V>
V blank() {
  if constexpr (std::is_default_constructible_v<V>) {
    return V();
  } else {
    return V(false);
  }
}

// A new dictionary under the key for a view to own; null when the framework is not running or the
// dictionary has no node.
inline Dictionary* newDictionary(const std::string& key) {
  if (!coreGlobals()) return nullptr;
  Owned<Dictionary> made(new Dictionary(key, nullptr));
  if (!json::NodeHolder(made->node())) return nullptr;
  return made.release();
}

// Get-or-create with the value as default, then a store of the value, so an existing member keeps its
// place.
inline void setBool(Dictionary& d, const char* key, bool value) {
  Owned<plat::PersistentBool> member(d.boolForKeyOrCreate(key, value));
  if (member) member->setValue(value);
}
inline void setReal(Dictionary& d, const char* key, double value) {
  Owned<plat::PersistentNumber> member(d.numberForKeyOrCreate(key, value));
  if (member) member->setReal(value);
}
inline void setInteger(Dictionary& d, const char* key, int64_t value) {
  Owned<plat::PersistentNumber> member(d.numberForKeyOrCreate(key, value));
  if (member) member->setInteger(value);
}
inline void setString(Dictionary& d, const char* key, const std::string& value) {
  Owned<plat::PersistentString> member(d.stringForKeyOrCreate(key, value));
  if (member) member->setValue(value);
}
// An empty colour (no implementation object) is not written.
inline void setArtColor(Dictionary& d, const char* key, const ArtColor& value) {
  const aip::ArtColor* host = __IntValueAccess::impl(value);
  if (!host) return;
  Owned<aip::PersistentArtColor> member(d.artColorForKeyOrCreate(key, *host));
  if (member) member->setValue(*host);
}

// Each reader leaves `out` alone when the member is missing or of another type.
inline void getBool(const Dictionary& d, const char* key, bool& out) {
  Owned<plat::PersistentBool> member(d.boolForKey(key));
  if (member) out = member->value();
}
inline void getReal(const Dictionary& d, const char* key, double& out) {
  Owned<plat::PersistentNumber> member(d.numberForKey(key));
  if (member) out = member->realValue();
}
inline void getArtColor(const Dictionary& d, const char* key, ArtColor& out) {
  Owned<aip::PersistentArtColor> member(d.artColorForKey(key));
  if (member) out = makeArtColor(member->value());
}

// A flag of a map (or style) and its member key.
template <class Map>
struct Flag {
  const char* key;
  bool Map::*field;
};

template <class Map, size_t N>
void setFlags(Dictionary& d, const Map& map, const Flag<Map> (&flags)[N]) {
  for (const Flag<Map>& flag : flags) setBool(d, flag.key, map.*flag.field);
}

template <class Map, size_t N>
void getFlags(const Dictionary& d, Map& map, const Flag<Map> (&flags)[N]) {
  for (const Flag<Map>& flag : flags) getBool(d, flag.key, map.*flag.field);
}

// Replaces the member under the key with a new dictionary holding the value, made by View.
template <class View, class Value>
void replaceNested(Dictionary& d, const char* key, const Value& value) {
  delete d.removeForKey(key);  // the removed member is handed to the caller
  View nested(value, key);
  if (plat::PersistentData* stored = accessSharedData(nested)) d.add(stored);
}

// Reads the dictionary member under the key through a View over it.
template <class View, class Value>
void getNested(const Dictionary& d, const char* key, Value& out) {
  plat::PersistentData* member = d.dictionaryForKey(key);
  if (!member) return;
  View nested(member);
  if (nested.isEmpty()) {
    delete member;  // not taken by the view, still this function's
    return;
  }
  out = nested.value();
}

}  // namespace stylemembers

// Defines the members of a style view (StylePref.h) over readStyle(const Dictionary&, Value&) and
// writeStyle(Dictionary&, const Value&).
#define QEN_DEFINE_STYLE_PREF(Class, Value, type) \
  QEN_DEFINE_PREF_KIND(Class) \
  Class::Class(const Value& value, const std::string& key) { \
    if (stylemembers::Dictionary* made = stylemembers::newDictionary(key)) { \
      writeStyle(*made, value); \
      attach(made); \
    } \
  } \
  PrefType Class::dataType() const { return type; } \
  Value Class::value() const { \
    Value result = stylemembers::blank<Value>(); \
    if (const stylemembers::Dictionary* stored = this->stored<stylemembers::Dictionary>()) readStyle(*stored, result); \
    return result; \
  } \
  bool Class::setValue(const Value& value) { \
    stylemembers::Dictionary* stored = this->stored<stylemembers::Dictionary>(); \
    if (!stored) return false; \
    writeStyle(*stored, value); \
    return true; \
  }

}  // namespace core
}  // namespace qen
