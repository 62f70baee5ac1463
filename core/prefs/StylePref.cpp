/*
 * Stores dash, fill and stroke styles, and their maps of known fields, as members of a dictionary,
 * and defines the six style preference classes. Each style type and each map type has a writeStyle
 * and a readStyle overload. A map's flags sit under the style's keys with "Kn" appended, and
 * setFlags and getFlags walk a table for them. Caps and joins are stored by name through the
 * lookup tables below. A stroke style nests its dash style as a whole dictionary under "__dash",
 * and a stroke map nests its dash map under "__dashKn".
 */
#include "core/prefs/StylePref.h"

#include <algorithm>
#include <cstdlib>

#include "core/prefs/StyleMembers.h"

namespace qen {
namespace core {

using namespace stylemembers;

namespace {

// Caps the dash count on both write and read, and bounds the known-lengths flags that are read
// back.
constexpr int kMaxDashLengths = 6;

struct Name {
  int32_t code;
  const char* text;
};

// Pairs each cap code with the name it is stored under. The first entry, butt here and miter in
// kJoins, is what getCode gives for any stored name it does not recognise.
const Name kCaps[] = {
    {StrokeStyle::CapButt, "butt"}, {StrokeStyle::CapRound, "round"}, {StrokeStyle::CapProjecting, "proj"}};
const Name kJoins[] = {
    {StrokeStyle::JoinMiter, "miter"}, {StrokeStyle::JoinRound, "round"}, {StrokeStyle::JoinBevel, "bevel"}};

// The empty string for a code without a name.
template <size_t N>
const char* nameOf(const Name (&names)[N], int32_t code) {
  for (const Name& name : names) {
    if (name.code == code) return name.text;
  }
  return "";
}

// Case-sensitive and whole; any other text reads as the first code.
template <size_t N>
void getCode(const Dictionary& d, const char* key, const Name (&names)[N], int32_t& out) {
  Owned<plat::PersistentString> member(d.stringForKey(key));
  // A missing or non-string member leaves `out` as it was, so the caller's value stays in place.
  if (!member) return;
  const std::string text = member->value();
  out = names[0].code;
  for (const Name& name : names) {
    if (text == name.text) out = name.code;
  }
}

// Pairs each map flag key with the map member it carries, one table per map type. Stroke maps nest
// their dash map separately in writeStyle and readStyle and so have no entry for it here.
const Flag<FillStyle::Map> kFillFlags[] = {{"__colKn", &FillStyle::Map::color},
                                           {"__oprntKn", &FillStyle::Map::overprint}};
const Flag<StrokeStyle::Map> kStrokeFlags[] = {
    {"__colKn", &StrokeStyle::Map::color}, {"__oprntKn", &StrokeStyle::Map::overprint},
    {"__wKn", &StrokeStyle::Map::width},   {"__capKn", &StrokeStyle::Map::cap},
    {"__jnKn", &StrokeStyle::Map::join},   {"__mlKn", &StrokeStyle::Map::miterLimit}};
const Flag<DashStyle::Map> kDashFlags[] = {{"__ctKn", &DashStyle::Map::count}, {"__offKn", &DashStyle::Map::offset}};

// The member array under the key, emptied (made when missing).
Owned<aip::PersistentArray> emptiedArray(Dictionary& d, const char* key) {
  // The array is cleared so that a rewrite does not keep stale entries. For example, six stored
  // lengths followed by a write of two would otherwise leave four old lengths after the new ones.
  Owned<aip::PersistentArray> array(d.hostArrayForKeyOrCreate(key, nullptr));
  if (array) array->clear();
  return array;
}

template <class T, class V>
void append(aip::PersistentArray* array, V value) {
  // A null array, when it could not be found or made, skips the append instead of failing. Each
  // element carries the empty key.
  if (array) array->append(Owned<T>(new T(value, "")).get());
}

void writeStyle(Dictionary& d, const DashStyle& dash) {
  // The sign is dropped and the result is capped at six: a count of -3 writes 3, and 9 writes 6.
  // Only that many lengths are written.
  const int count = std::min(std::abs(static_cast<int>(dash.count)), kMaxDashLengths);
  setInteger(d, "__ct", count);
  setReal(d, "__off", dash.offset);
  Owned<aip::PersistentArray> lengths = emptiedArray(d, "__lens");
  for (int i = 0; i < count; ++i) append<plat::PersistentNumber>(lengths.get(), dash.lengths[i]);
}

void readStyle(const Dictionary& d, DashStyle& dash) {
  if (Owned<plat::PersistentNumber> count{d.numberForKey("__ct")}) {
    // The stored count is narrowed to int16_t and capped at six, the same cap used on write, so a
    // stored 9 reads back as 6.
    dash.count = std::min<int16_t>(static_cast<int16_t>(count->integerValue()), kMaxDashLengths);
  }
  getReal(d, "__off", dash.offset);
  Owned<aip::PersistentArray> lengths(d.hostArrayForKey("__lens"));
  if (!lengths) return;
  const int16_t stored = static_cast<int16_t>(lengths->count());
  // Both the array size and the count bound the loop. With a count of 4 and only 2 stored lengths,
  // lengths[2] and lengths[3] keep their prior values. An element that is not a number is skipped.
  for (int16_t i = 0; i < stored && i < dash.count; ++i) {
    if (Owned<plat::PersistentNumber> length{lengths->numberAt(i)}) dash.lengths[i] = length->realValue();
  }
}

void writeStyle(Dictionary& d, const DashStyle::Map& map) {
  setFlags(d, map, kDashFlags);
  Owned<aip::PersistentArray> lengths = emptiedArray(d, "__lensKn");
  // One bool is written for every entry of map.lengths, whatever the dash count.
  for (bool known : map.lengths) append<plat::PersistentBool>(lengths.get(), known);
}

void readStyle(const Dictionary& d, DashStyle::Map& map) {
  getFlags(d, map, kDashFlags);
  Owned<aip::PersistentArray> lengths(d.hostArrayForKey("__lensKn"));
  if (!lengths) return;
  // Up to six flags are read. A missing or non-bool element leaves its flag as it was.
  for (uint32_t i = 0; i < kMaxDashLengths; ++i) {
    if (Owned<plat::PersistentBool> known{lengths->boolAt(i)}) map.lengths[i] = known->value();
  }
}

void writeStyle(Dictionary& d, const FillStyle& fill) {
  setArtColor(d, "__col", fill.color);
  setBool(d, "__oprnt", fill.overprint);
}

void readStyle(const Dictionary& d, FillStyle& fill) {
  getBool(d, "__oprnt", fill.overprint);
  getArtColor(d, "__col", fill.color);
}

void writeStyle(Dictionary& d, const FillStyle::Map& map) { setFlags(d, map, kFillFlags); }
void readStyle(const Dictionary& d, FillStyle::Map& map) { getFlags(d, map, kFillFlags); }

void writeStyle(Dictionary& d, const StrokeStyle& stroke) {
  // The dash is replaced as a nested dictionary. The cap and join are written as names, so a code
  // that is not in the tables is written as the empty string and reads back as butt or miter.
  replaceNested<DashStylePref>(d, "__dash", stroke.dash);
  setArtColor(d, "__col", stroke.color);
  setBool(d, "__oprnt", stroke.overprint);
  setReal(d, "__w", stroke.width);
  setString(d, "__cap", nameOf(kCaps, stroke.cap));
  setString(d, "__jn", nameOf(kJoins, stroke.join));
  setReal(d, "__ml", stroke.miterLimit);
}

void readStyle(const Dictionary& d, StrokeStyle& stroke) {
  // Reads mirror the writes key by key, so a key that is added to one overload must also be added
  // to the other.
  getNested<DashStylePref>(d, "__dash", stroke.dash);
  getArtColor(d, "__col", stroke.color);
  getBool(d, "__oprnt", stroke.overprint);
  getReal(d, "__w", stroke.width);
  getCode(d, "__cap", kCaps, stroke.cap);
  getCode(d, "__jn", kJoins, stroke.join);
  getReal(d, "__ml", stroke.miterLimit);
}

void writeStyle(Dictionary& d, const StrokeStyle::Map& map) {
  replaceNested<DashStyleMapPref>(d, "__dashKn", map.dash);
  setFlags(d, map, kStrokeFlags);
}

void readStyle(const Dictionary& d, StrokeStyle::Map& map) {
  getNested<DashStyleMapPref>(d, "__dashKn", map.dash);
  getFlags(d, map, kStrokeFlags);
}

}  // namespace

// Adds the constructor over stored data, which hands it to adopt, to the common style preference
// definitions.
#define QEN_DEFINE_NESTED_STYLE_PREF(Class, Value, type) \
  QEN_DEFINE_STYLE_PREF(Class, Value, type) \
  Class::Class(plat::PersistentData*& stored) { adopt(stored); }

// All six classes get the stored-data constructor, although only the dash style and the dash map
// are nested inside other styles in this file.
QEN_DEFINE_NESTED_STYLE_PREF(DashStylePref, DashStyle, DashStylePrefType)
QEN_DEFINE_NESTED_STYLE_PREF(DashStyleMapPref, DashStyle::Map, DashStyleMapPrefType)
QEN_DEFINE_NESTED_STYLE_PREF(FillStylePref, FillStyle, FillStylePrefType)
QEN_DEFINE_NESTED_STYLE_PREF(FillStyleMapPref, FillStyle::Map, FillStyleMapPrefType)
QEN_DEFINE_NESTED_STYLE_PREF(StrokeStylePref, StrokeStyle, StrokeStylePrefType)
QEN_DEFINE_NESTED_STYLE_PREF(StrokeStyleMapPref, StrokeStyle::Map, StrokeStyleMapPrefType)

#undef QEN_DEFINE_NESTED_STYLE_PREF

}  // namespace core
}  // namespace qen
