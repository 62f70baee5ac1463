/*
 * Implements the Dictionary, Array and Entry handles over shared holders of host dictionaries,
 * arrays and entries. Each method answers false, 0 or an empty result when its holder, or the
 * holder of a handle passed in, is missing. Getters for handle values pass the holder's result
 * through detail::handOut with the matching make function. Scalar and string getters first fetch
 * the entry and then read it through an Entry conversion, which checks the entry type. Setters
 * write straight through the holder. The macro lists produce the bool, 64-bit integer and real
 * pairs for both containers.
 */
#include "core/art/Dictionary.h"

#include "core/art/Art.h"
#include "core/art/SharedHolderHandle.h"
#include "core/art/UID.h"
#include "core/art/aipArt.h"
#include "core/art/aipDictionaryHolders.h"

namespace qen {
namespace core {
namespace ai {

namespace {

// The implementation art of a public art, or null.
const aip::Art* implOf(const Art& art) {
  const __IntArtData* data = accessSharedData(art);
  return data ? data->art : nullptr;
}

// A new implementation art handed out through `out`, which takes it over; false for null.
bool handOutArt(aip::Art* art, Art& out) {
  // On failure `out` is left untouched.
  if (!art) return false;
  out = makeArt(art);
  return true;
}

}  // namespace

QEN_DEFINE_SHARED_HOLDER_HANDLE(Dictionary, aip::IllustratorDictionary, makeDictionary)

_AIDictionary* Dictionary::hostDictionary() const { return holder ? holder->ref : nullptr; }

bool Dictionary::getEntry(const std::string& key, Entry& out) const {
  return holder && detail::handOut(holder->getEntry(key), out, &makeEntry);
}

bool Dictionary::setEntry(const std::string& key, const Entry& entry) {
  // An entry without a holder is refused before the host is asked.
  return holder && entry.holder && holder->setEntry(key, entry.holder);
}

bool Dictionary::deleteEntry(const std::string& key) { return holder && holder->deleteEntry(key); }

bool Dictionary::getArray(const std::string& key, Array& out) const {
  return holder && detail::handOut(holder->getArray(key), out, &makeArray);
}

bool Dictionary::setArray(const std::string& key, const Array& array) {
  return holder && array.holder && holder->setArray(key, array.holder);
}

bool Dictionary::getDictionary(const std::string& key, Dictionary& out) const {
  return holder && detail::handOut(holder->getDictionary(key), out, &makeDictionary);
}

bool Dictionary::setDictionary(const std::string& key, const Dictionary& dictionary) {
  return holder && dictionary.holder && holder->setDictionary(key, dictionary.holder);
}

// X(type, getter, entry read, setter): the scalar values of dictionaries and arrays, read through
// the entry at the key or index.
#define QEN_SCALAR_VALUES(X) \
  X(bool, getBool, asBool, setBool) \
  X(int64_t, getInteger, asInteger, setInteger) \
  X(double, getReal, asReal, setReal)

// Reading through the entry applies Entry's type check: getInteger on a key that holds a real
// fails because the entry reports RealEntryType.
#define QEN_DEFINE_DICTIONARY_SCALAR(Type, getter, read, setter) \
  bool Dictionary::getter(const std::string& key, Type& out) const { \
    Entry entry; \
    return getEntry(key, entry) && entry.read(out); \
  } \
  bool Dictionary::setter(const std::string& key, Type value) { return holder && holder->setter(key, value); }
// Expands to getBool/setBool, getInteger/setInteger and getReal/setReal.
QEN_SCALAR_VALUES(QEN_DEFINE_DICTIONARY_SCALAR)
#undef QEN_DEFINE_DICTIONARY_SCALAR

bool Dictionary::getString(const std::string& key, std::string& out) const {
  Entry entry;
  return getEntry(key, entry) && entry.asString(out);
}

bool Dictionary::setString(const std::string& key, const std::string& value) {
  return holder && holder->setString(key, value);
}

bool Dictionary::getUID(const std::string& key, UID& out) const {
  return holder && detail::handOut(holder->getUID(key), out, &makeUID);
}

bool Dictionary::setUID(const std::string& key, const UID& uid) {
  return holder && uid.holder && holder->setUID(key, uid.holder);
}

bool Dictionary::getArt(const std::string& key, Art& out) const {
  return holder && handOutArt(holder->getArt(key), out);
}

bool Dictionary::setArt(const std::string& key, const Art& art) {
  // An art handle without an implementation art is refused, so nothing is stored for an empty art.
  const aip::Art* impl = implOf(art);
  return holder && impl && holder->setArt(key, impl);
}

bool Dictionary::containsKey(const std::string& key) const { return holder && holder->containsKey(key); }

bool Dictionary::clear() { return holder && holder->clear(); }

QEN_DEFINE_SHARED_HOLDER_HANDLE(Array, aip::IllustratorArray, makeArray)

_AIArray* Array::hostArray() const { return holder ? holder->ref : nullptr; }

bool Array::getEntry(int32_t index, Entry& out) const {
  return holder && detail::handOut(holder->getEntry(index), out, &makeEntry);
}

bool Array::setEntry(int32_t index, const Entry& entry) {
  return holder && entry.holder && holder->setEntry(index, entry.holder);
}

bool Array::appendArray(const Array& other) { return holder && other.holder && holder->appendArray(other.holder); }

bool Array::deleteEntry(int32_t index) { return holder && holder->deleteEntry(index); }

int32_t Array::size() const { return holder ? holder->size() : 0; }

bool Array::getArray(int32_t index, Array& out) const {
  return holder && detail::handOut(holder->getArray(index), out, &makeArray);
}

bool Array::setArray(int32_t index, const Array& array) {
  return holder && array.holder && holder->setArray(index, array.holder);
}

bool Array::getDictionary(int32_t index, Dictionary& out) const {
  return holder && detail::handOut(holder->getDictionary(index), out, &makeDictionary);
}

bool Array::setDictionary(int32_t index, const Dictionary& dictionary) {
  return holder && dictionary.holder && holder->setDictionary(index, dictionary.holder);
}

#define QEN_DEFINE_ARRAY_SCALAR(Type, getter, read, setter) \
  bool Array::getter(int32_t index, Type& out) const { \
    Entry entry; \
    return getEntry(index, entry) && entry.read(out); \
  } \
  bool Array::setter(int32_t index, Type value) { return holder && holder->setter(index, value); }
// The same three scalar pairs, indexed by position.
QEN_SCALAR_VALUES(QEN_DEFINE_ARRAY_SCALAR)
#undef QEN_DEFINE_ARRAY_SCALAR
#undef QEN_SCALAR_VALUES

bool Array::getString(int32_t index, std::string& out) const {
  Entry entry;
  return getEntry(index, entry) && entry.asString(out);
}

bool Array::setString(int32_t index, const std::string& value) { return holder && holder->setString(index, value); }

bool Array::getUID(int32_t index, UID& out) const {
  return holder && detail::handOut(holder->getUID(index), out, &makeUID);
}

bool Array::setUID(int32_t index, const UID& uid) { return holder && uid.holder && holder->setUID(index, uid.holder); }

bool Array::getArt(int32_t index, Art& out) const { return holder && handOutArt(holder->getArt(index), out); }

bool Array::setArt(int32_t index, const Art& art) {
  const aip::Art* impl = implOf(art);
  return holder && impl && holder->setArt(index, impl);
}

Array Array::duplicate() const {
  // Without a holder a new empty array is returned in place of a copy.
  aip::IllustratorArray* copy = holder ? holder->duplicate() : aip::IllustratorArray::makeNew();
  // The handle is built from `copy` before `copy` is released.
  Array result(copy);
  copy->release();
  return result;
}

bool Array::swapEntries(int32_t first, int32_t second) { return holder && holder->swapEntries(first, second); }

bool Array::clear() { return holder && holder->clear(); }

// Folds host entry kinds into public EntryType codes: both string kinds give StringEntryType, both
// UID kinds give UIDEntryType, and any other kind gives UnknownEntryType.
int32_t entryTypeOfHostType(int32_t hostType) {
  switch (hostType) {
    case kHostBooleanEntry: return BoolEntryType;
    case kHostIntegerEntry: return IntegerEntryType;
    case kHostRealEntry: return RealEntryType;
    case kHostStringEntry:
    case kHostUnicodeStringEntry: return StringEntryType;
    case kHostBinaryEntry: return BinaryEntryType;
    case kHostDictEntry: return DictEntryType;
    case kHostArrayEntry: return ArrayEntryType;
    case kHostArtStyleEntry: return ArtStyleEntryType;
    case kHostUIDEntry:
    case kHostUIDREFEntry: return UIDEntryType;
    default: return UnknownEntryType;
  }
}

QEN_DEFINE_SHARED_HOLDER_HANDLE(Entry, aip::IllustratorEntry, makeEntry)

bool Entry::isEmpty() const { return !holder; }

_AIEntry* Entry::hostEntry() const { return holder ? holder->ref : nullptr; }

// An empty entry reports UnknownEntryType, so every as* conversion below fails before it touches
// the null holder.
int32_t Entry::entryType() const { return holder ? entryTypeOfHostType(holder->hostType()) : UnknownEntryType; }

bool Entry::asArray(Array& out) const {
  return entryType() == ArrayEntryType && detail::handOut(holder->toArray(), out, &makeArray);
}

bool Entry::asBool(bool& out) const { return entryType() == BoolEntryType && holder->toBool(out); }

bool Entry::asDictionary(Dictionary& out) const {
  return entryType() == DictEntryType && detail::handOut(holder->toDictionary(), out, &makeDictionary);
}

bool Entry::asInteger(int64_t& out) const { return entryType() == IntegerEntryType && holder->toInteger(out); }

bool Entry::asReal(double& out) const { return entryType() == RealEntryType && holder->toReal(out); }

bool Entry::asString(std::string& out) const { return entryType() == StringEntryType && holder->toString(out); }

bool Entry::asUID(UID& out) const {
  return entryType() == UIDEntryType && detail::handOut(holder->toUID(), out, &makeUID);
}

// Art is read only from UID entries, and the entry's art is handed out through handOutArt.
bool Entry::asArt(Art& out) const { return entryType() == UIDEntryType && handOutArt(holder->toArt(), out); }

}  // namespace ai
}  // namespace core
}  // namespace qen
