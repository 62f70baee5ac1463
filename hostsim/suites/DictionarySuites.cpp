// "AI Dictionary Suite", "AI Dictionary Iterator Suite", "AI Array Suite" and "AI Entry Suite" over
// the dictionary model (DictionarySuites.h).
#include "hostsim/suites/DictionarySuites.h"

#include <string>
#include <utility>

#include "hostsim/CappedLog.h"
#include "hostsim/Host.h"
#include "hostsim/suites/ArtSuites.h"
#include "hostsim/suites/PatternSuite.h"
#include "hostsim/suites/UnicodeStringSuite.h"
#include "platform/host/AIArraySuite.h"
#include "platform/host/AIArtSuite.h"
#include "platform/host/SuiteList.h"

namespace hostsim {

namespace {

using Model = DictionaryModel;
using Kind = DictionaryModel::Kind;

// The model's type of an entry holding a pattern (no public type reads it).
constexpr int32_t kHostPatternEntry = 12;

constexpr const char* kDictionarySuite = kHostSuiteName<AIDictionarySuite>;
constexpr const char* kIteratorSuite = kHostSuiteName<AIDictionaryIteratorSuite>;
constexpr const char* kArraySuite = kHostSuiteName<AIArraySuite>;
constexpr const char* kEntrySuite = kHostSuiteName<AIEntrySuite>;

// Every function here reaches the one dictionary model through the current host.
Model& model() { return Host::current().state<Model>(); }

// Records the call in the suite's log and the model's sequence; the injected failure, or 0.
template <class Log>
HostErr enter(const char* suite, int entry) {
  Host& host = Host::current();
  // The model's sequence gets "suite entry" from all four suites in call order, before the failure
  // check, so even a failing call is recorded there.
  appendCapped(model().sequence, std::string(suite) + " " + std::to_string(entry));
  return enterEntry(host, host.state<Log>(), suite, entry);
}

template <class Log>
HostErr invalid() {
  return invalidCall(Host::current().state<Log>());
}

// Runs `act` on the held object of kind `kind` behind `handle`: the injected failure first, then
// an invalid call for a handle the plug-in holds no reference to.
template <class Log, class T, class Act>
HostErr onHeld(const char* suite, int entry, const void* handle, Kind kind, Act act) {
  if (HostErr error = enter<Log>(suite, entry)) return error;
  T* object = model().held<T>(handle, kind);
  return object ? act(*object) : invalid<Log>();
}

// --- Dictionaries -----------------------------------------------------------------------------

// A fill of a new entry that stores `value` in `member`.
template <class T>
auto storing(T Model::Entry::*member, T value) {
  // `member` points at an Entry field. The fill copies `value` into it and never fails, so
  // storeValue always stores.
  return [member, value](Model::Entry& made) {
    made.*member = value;
    return kHostNoErr;
  };
}

template <class Act>
HostErr onDictionary(int entry, _AIDictionary* dictionary, HostDictKey key, Act act) {
  return onHeld<DictionaryLog, Model::Dictionary>(kDictionarySuite, entry, dictionary, Kind::Dictionary,
                                                  [&](Model::Dictionary& held) {
                                                    // The key must be a handle that key() made. An
                                                    // unknown key is an invalid call, checked after the
                                                    // dictionary.
                                                    const std::string* text = model().keyText(key);
                                                    return text ? act(held, *text) : invalid<DictionaryLog>();
                                                  });
}

// Stores a new entry of `type` made by `fill` under the key.
template <class Fill>
HostErr storeValue(int entry, _AIDictionary* dictionary, HostDictKey key, int32_t type, Fill fill) {
  return onDictionary(entry, dictionary, key, [&](Model::Dictionary& held, const std::string& text) {
    // The entry is made before `fill` runs. When `fill` fails (for example, with a dictionary or
    // array value the plug-in doesn't hold), the key's old entry stays in place.
    Model::Entry& value = model().makeEntry(type);
    if (HostErr error = fill(value)) return error;
    // Any entry already under the key is replaced.
    held.items[text] = &value;
    return kHostNoErr;
  });
}

HostErr releaseDictionary(_AIDictionary* dictionary) {
  return onHeld<DictionaryLog, Model::Dictionary>(kDictionarySuite, 3, dictionary, Kind::Dictionary,
                                                  [](Model::Dictionary& held) {
                                                    // Releasing only drops a reference. Once refs
                                                    // reaches 0, held() rejects the handle, so a second
                                                    // release is an invalid call.
                                                    --held.refs;
                                                    return kHostNoErr;
                                                  });
}

HostErr beginIteration(_AIDictionary* dictionary, HostDictIterator* iterator) {
  return onHeld<DictionaryLog, Model::Dictionary>(
      kDictionarySuite, 7, dictionary, Kind::Dictionary, [&](Model::Dictionary& held) {
        if (!iterator) return invalid<DictionaryLog>();
        // The iterator takes a snapshot of the key texts as they are now, so later sets and
        // deletes don't change what it walks.
        Model::Iterator& made = model().make<Model::Iterator>();
        for (const auto& item : held.items) made.keys.push_back(item.first);
        *iterator = reinterpret_cast<HostDictIterator>(static_cast<Model::Object*>(model().handOut(&made)));
        return kHostNoErr;
      });
}

HostDictKey dictionaryKey(const char* text) {
  // Null answers both an injected failure and null text. Interning makes repeated calls with one
  // text give one handle.
  if (enter<DictionaryLog>(kDictionarySuite, 8) || !text) return nullptr;
  return model().key(text);
}

const char* keyString(HostDictKey key) {
  if (enter<DictionaryLog>(kDictionarySuite, 9)) return nullptr;
  const std::string* text = model().keyText(key);
  // The pointer is into the interned string, so it stays valid while the model keeps that key.
  return text ? text->c_str() : nullptr;
}

uint8_t isKnown(_AIDictionary* dictionary, HostDictKey key) {
  // 0 answers a bad dictionary, a bad key or an injected failure as well as a missing key; the
  // error itself is dropped.
  uint8_t known = 0;
  onDictionary(10, dictionary, key, [&](Model::Dictionary& held, const std::string& text) {
    known = held.items.count(text) ? 1 : 0;
    return kHostNoErr;
  });
  return known;
}

HostErr deleteEntry(_AIDictionary* dictionary, HostDictKey key) {
  // Deleting a missing key succeeds as well.
  return onDictionary(11, dictionary, key, [](Model::Dictionary& held, const std::string& text) {
    held.items.erase(text);
    return kHostNoErr;
  });
}

// The entry stored under the key, through `found`; kNoSuchEntry when there is none.
template <class Found>
HostErr findEntry(int entry, _AIDictionary* dictionary, HostDictKey key, Found found) {
  return onDictionary(entry, dictionary, key, [&](Model::Dictionary& held, const std::string& text) {
    auto item = held.items.find(text);
    // kNoSuchEntry comes from here, after the dictionary and key checks have passed.
    return item == held.items.end() ? kNoSuchEntry : found(*item->second);
  });
}

// A found entry is handed out, so the caller gets a reference to release. Any failure, including a
// missing key, gives null.
_AIEntry* getEntry(_AIDictionary* dictionary, HostDictKey key) {
  Model::Object* answer = nullptr;
  findEntry(24, dictionary, key, [&](Model::Entry& stored) {
    answer = model().handOut(&stored);
    return kHostNoErr;
  });
  return reinterpret_cast<_AIEntry*>(answer);
}

HostErr setEntry(_AIDictionary* dictionary, HostDictKey key, _AIEntry* entry) {
  // Stores the plug-in's own entry and consumes one of its references, so after this call the
  // plug-in must not release it again. An entry with no references left fails held() and is an
  // invalid call.
  return onDictionary(25, dictionary, key, [&](Model::Dictionary& held, const std::string& text) {
    auto* stored = model().held<Model::Entry>(entry, Kind::Entry);
    if (!stored) return invalid<DictionaryLog>();
    held.items[text] = stored;
    --stored->refs;
    return kHostNoErr;
  });
}

HostErr setBooleanEntry(_AIDictionary* dictionary, HostDictKey key, uint8_t value) {
  // Stored as `value != 0`, so 2 reads back as 1.
  return storeValue(27, dictionary, key, kHostBooleanEntry, storing(&Model::Entry::boolean, value != 0));
}

HostErr setIntegerEntry(_AIDictionary* dictionary, HostDictKey key, int32_t value) {
  return storeValue(29, dictionary, key, kHostIntegerEntry, storing(&Model::Entry::integer, value));
}

HostErr setRealEntry(_AIDictionary* dictionary, HostDictKey key, double value) {
  return storeValue(33, dictionary, key, kHostRealEntry, storing(&Model::Entry::real, value));
}

// Hands out the dictionary or array an entry of `type` holds.
template <class Ref, class Member>
HostErr handOutValue(Model::Entry& stored, int32_t type, Member member, Ref* out) {
  // A null out-pointer answers kBadParameter and a type mismatch kWrongEntryType, rather than an
  // invalid call.
  if (!out) return kBadParameter;
  if (stored.type != type) return kWrongEntryType;
  *out = reinterpret_cast<Ref>(static_cast<Model::Object*>(model().handOut(stored.*member)));
  return kHostNoErr;
}

HostErr getDictEntry(_AIDictionary* dictionary, HostDictKey key, _AIDictionary** value) {
  return findEntry(38, dictionary, key, [&](Model::Entry& stored) {
    return handOutValue(stored, kHostDictEntry, &Model::Entry::dictionary, value);
  });
}

HostErr getArrayEntry(_AIDictionary* dictionary, HostDictKey key, _AIArray** value) {
  return findEntry(40, dictionary, key, [&](Model::Entry& stored) {
    return handOutValue(stored, kHostArrayEntry, &Model::Entry::array, value);
  });
}

// An entry of `type` holding the held object `value` of `kind` in `member`.
template <class T, class Member>
HostErr fillHeld(Model::Entry& made, const void* value, Kind kind, Member member) {
  // A value the plug-in doesn't hold is a bad parameter. The entry points at the object without
  // taking any of the plug-in's references.
  T* held = model().held<T>(value, kind);
  if (!held) return kBadParameter;
  made.*member = held;
  return kHostNoErr;
}

HostErr setDictEntry(_AIDictionary* dictionary, HostDictKey key, _AIDictionary* value) {
  return storeValue(39, dictionary, key, kHostDictEntry, [&](Model::Entry& made) {
    return fillHeld<Model::Dictionary>(made, value, Kind::Dictionary, &Model::Entry::dictionary);
  });
}

HostErr setArrayEntry(_AIDictionary* dictionary, HostDictKey key, _AIArray* value) {
  return storeValue(41, dictionary, key, kHostArrayEntry, [&](Model::Entry& made) {
    return fillHeld<Model::Array>(made, value, Kind::Array, &Model::Entry::array);
  });
}

HostErr setUnicodeStringEntry(_AIDictionary* dictionary, HostDictKey key, HostUnicodeString value) {
  // The text is read from the plug-in's string at this call and copied into the fill, so later
  // changes to that string don't reach the entry.
  return storeValue(43, dictionary, key, kHostUnicodeStringEntry,
                    storing(&Model::Entry::text, hostStringText(Host::current(), value)));
}

// --- Dictionary iterators ---------------------------------------------------------------------

template <class Act>
HostErr onIterator(int entry, HostDictIterator iterator, Act act) {
  return onHeld<DictionaryIteratorLog, Model::Iterator>(kIteratorSuite, entry, iterator, Kind::Iterator, act);
}

HostErr releaseIterator(HostDictIterator iterator) {
  return onIterator(1, iterator, [](Model::Iterator& held) {
    // As with dictionaries, once refs is 0 the iterator handle is rejected.
    --held.refs;
    return kHostNoErr;
  });
}

uint8_t iteratorAtEnd(HostDictIterator iterator) {
  // A failing call answers 1 (at end), so a loop over a bad iterator stops at once.
  uint8_t atEnd = 1;
  onIterator(6, iterator, [&](Model::Iterator& held) {
    atEnd = held.position >= held.keys.size() ? 1 : 0;
    return kHostNoErr;
  });
  return atEnd;
}

HostErr iteratorNext(HostDictIterator iterator) {
  return onIterator(7, iterator, [](Model::Iterator& held) {
    // Next at the end stays at the end instead of failing.
    if (held.position < held.keys.size()) ++held.position;
    return kHostNoErr;
  });
}

HostDictKey iteratorKey(HostDictIterator iterator) {
  HostDictKey key = nullptr;
  onIterator(9, iterator, [&](Model::Iterator& held) {
    // The key is re-interned from the snapshot text, so a key deleted after Begin still gets a
    // handle. Past the end, the answer is null.
    if (held.position < held.keys.size()) key = model().key(held.keys[held.position]);
    return kHostNoErr;
  });
  return key;
}

// --- Arrays -----------------------------------------------------------------------------------

template <class Act>
HostErr onArray(int entry, _AIArray* array, Act act) {
  return onHeld<ArrayLog, Model::Array>(kArraySuite, entry, array, Kind::Array, act);
}

// An index of an element (or, with `orEnd`, the end too); else an invalid call.
bool inRange(const Model::Array& array, int32_t index, bool orEnd = false) {
  // With 3 items, indexes 0 to 2 pass, and 3 passes only with `orEnd`. Negative indexes fail
  // before the size_t cast.
  return index >= 0 && static_cast<size_t>(index) < array.items.size() + (orEnd ? 1 : 0);
}

// Runs `act` on the element at `index`; out of range is an invalid call.
template <class Act>
HostErr onElement(int entry, _AIArray* array, int32_t index, Act act) {
  return onArray(entry, array, [&](Model::Array& held) {
    return inRange(held, index) ? act(*held.items[static_cast<size_t>(index)]) : invalid<ArrayLog>();
  });
}

// Stores an entry at `index` (the end appends).
HostErr placeElement(Model::Array& held, int32_t index, Model::Entry& value) {
  if (!inRange(held, index, true)) return invalid<ArrayLog>();
  // An index equal to the size appends, and any smaller one replaces in place, so an array never
  // has holes.
  if (static_cast<size_t>(index) == held.items.size())
    held.items.push_back(&value);
  else
    held.items[static_cast<size_t>(index)] = &value;
  return kHostNoErr;
}

// The range is checked before the entry is made, so an out-of-range index makes nothing.
// placeElement checks again when it stores.
template <class Fill>
HostErr storeElement(int entry, _AIArray* array, int32_t index, int32_t type, Fill fill) {
  return onArray(entry, array, [&](Model::Array& held) {
    if (!inRange(held, index, true)) return invalid<ArrayLog>();
    Model::Entry& value = model().makeEntry(type);
    if (HostErr error = fill(value)) return error;
    return placeElement(held, index, value);
  });
}

// Hands out the object, giving the caller a reference, and writes the handle through `out`, which
// must not be null.
template <class Ref>
void answerObject(Ref* out, Model::Object& object) {
  *out = reinterpret_cast<Ref>(static_cast<Model::Object*>(model().handOut(&object)));
}

HostErr createArray(_AIArray** array) {
  if (HostErr error = enter<ArrayLog>(kArraySuite, 0)) return error;
  if (!array) return invalid<ArrayLog>();
  answerObject(array, model().make<Model::Array>());
  return kHostNoErr;
}

HostErr releaseArray(_AIArray* array) {
  return onArray(2, array, [](Model::Array& held) {
    --held.refs;
    return kHostNoErr;
  });
}

HostErr cloneArray(_AIArray* array, _AIArray** copy) {
  return onArray(3, array, [&](Model::Array& held) {
    if (!copy) return invalid<ArrayLog>();
    Model::Array& made = model().make<Model::Array>();
    // A shallow clone: the copy holds the same entry pointers, so both arrays share their entries.
    made.items = held.items;
    answerObject(copy, made);
    return kHostNoErr;
  });
}

int32_t arraySize(_AIArray* array) {
  int32_t size = 0;
  onArray(5, array, [&](Model::Array& held) {
    // Any failure leaves the size at 0, the same answer as an empty array.
    size = static_cast<int32_t>(held.items.size());
    return kHostNoErr;
  });
  return size;
}

HostErr deleteElement(_AIArray* array, int32_t index) {
  return onArray(6, array, [&](Model::Array& held) {
    if (!inRange(held, index)) return invalid<ArrayLog>();
    // Later elements move down one place.
    held.items.erase(held.items.begin() + index);
    return kHostNoErr;
  });
}

HostErr swapElements(_AIArray* array, int32_t first, int32_t second) {
  return onArray(11, array, [&](Model::Array& held) {
    if (!inRange(held, first) || !inRange(held, second)) return invalid<ArrayLog>();
    // An index may be swapped with itself.
    std::swap(held.items[static_cast<size_t>(first)], held.items[static_cast<size_t>(second)]);
    return kHostNoErr;
  });
}

_AIEntry* getElement(_AIArray* array, int32_t index) {
  Model::Object* answer = nullptr;
  onElement(20, array, index, [&](Model::Entry& stored) {
    // Hands out the element, adding a reference. A bad index or any other failure gives null.
    answer = model().handOut(&stored);
    return kHostNoErr;
  });
  return reinterpret_cast<_AIEntry*>(answer);
}

HostErr setElement(_AIArray* array, int32_t index, _AIEntry* entry) {
  return onArray(21, array, [&](Model::Array& held) {
    auto* stored = model().held<Model::Entry>(entry, Kind::Entry);
    if (!stored) return invalid<ArrayLog>();
    const HostErr error = placeElement(held, index, *stored);
    // Like the dictionary's Set, this consumes the entry's reference, but only once placeElement
    // succeeds. An out-of-range index leaves the plug-in's reference intact.
    if (error == kHostNoErr) --stored->refs;
    return error;
  });
}

HostErr setBooleanElement(_AIArray* array, int32_t index, uint8_t value) {
  return storeElement(23, array, index, kHostBooleanEntry, storing(&Model::Entry::boolean, value != 0));
}

HostErr setIntegerElement(_AIArray* array, int32_t index, int32_t value) {
  return storeElement(25, array, index, kHostIntegerEntry, storing(&Model::Entry::integer, value));
}

HostErr setRealElement(_AIArray* array, int32_t index, double value) {
  return storeElement(27, array, index, kHostRealEntry, storing(&Model::Entry::real, value));
}

HostErr getDictElement(_AIArray* array, int32_t index, _AIDictionary** value) {
  return onElement(32, array, index, [&](Model::Entry& stored) {
    return handOutValue(stored, kHostDictEntry, &Model::Entry::dictionary, value);
  });
}

HostErr setDictElement(_AIArray* array, int32_t index, _AIDictionary* value) {
  return storeElement(33, array, index, kHostDictEntry, [&](Model::Entry& made) {
    return fillHeld<Model::Dictionary>(made, value, Kind::Dictionary, &Model::Entry::dictionary);
  });
}

HostErr getArrayElement(_AIArray* array, int32_t index, _AIArray** value) {
  return onElement(34, array, index, [&](Model::Entry& stored) {
    return handOutValue(stored, kHostArrayEntry, &Model::Entry::array, value);
  });
}

HostErr setArrayElement(_AIArray* array, int32_t index, _AIArray* value) {
  return storeElement(35, array, index, kHostArrayEntry, [&](Model::Entry& made) {
    return fillHeld<Model::Array>(made, value, Kind::Array, &Model::Entry::array);
  });
}

HostErr setUnicodeStringElement(_AIArray* array, int32_t index, HostUnicodeString value) {
  return storeElement(37, array, index, kHostUnicodeStringEntry,
                      storing(&Model::Entry::text, hostStringText(Host::current(), value)));
}

HostErr appendArray(_AIArray* array, _AIArray* other) {
  return onArray(38, array, [&](Model::Array& held) {
    auto* appended = model().held<Model::Array>(other, Kind::Array);
    if (!appended) return invalid<ArrayLog>();
    // Copying `other`'s items first lets an array be appended to itself without inserting from its
    // own range. The caller's reference to `other` is then consumed.
    const std::vector<Model::Entry*> items = appended->items;
    held.items.insert(held.items.end(), items.begin(), items.end());
    --appended->refs;
    return kHostNoErr;
  });
}

// --- Entries ----------------------------------------------------------------------------------

// Any object the plug-in holds a reference to.
Model::Object* heldObject(const void* handle) {
  // Like held() but of any kind, so AddRef and Release also work on dictionaries, arrays and
  // iterators.
  if (!model().isKnown(handle)) return nullptr;
  auto* object = const_cast<Model::Object*>(static_cast<const Model::Object*>(handle));
  return object->refs > 0 ? object : nullptr;
}

HostErr addRef(_AIEntry* entry) {
  if (HostErr error = enter<EntrySuiteLog>(kEntrySuite, 0)) return error;
  Model::Object* object = heldObject(entry);
  if (!object) return invalid<EntrySuiteLog>();
  // Only an object still held can gain a reference; one at refs 0 cannot be revived.
  ++object->refs;
  return kHostNoErr;
}

HostErr releaseEntry(_AIEntry* entry) {
  if (HostErr error = enter<EntrySuiteLog>(kEntrySuite, 1)) return error;
  Model::Object* object = heldObject(entry);
  if (!object) return invalid<EntrySuiteLog>();
  --object->refs;
  return kHostNoErr;
}

int32_t entryType(_AIEntry* entry) {
  if (enter<EntrySuiteLog>(kEntrySuite, 2)) return kHostUnknownEntry;
  auto* held = model().held<Model::Entry>(entry, Kind::Entry);
  // An invalid handle is logged as an invalid call but still answers kHostUnknownEntry, the same
  // as an injected failure.
  if (!held) invalid<EntrySuiteLog>();
  return held ? held->type : kHostUnknownEntry;
}

// A conversion: consumes one reference of the entry whatever happens, then answers the injected
// failure, an invalid call, kWrongEntryType unless the entry has one of the types, or `act`.
template <class Act>
HostErr convert(int entry, _AIEntry* handle, std::initializer_list<int32_t> types, const void* out, Act act) {
  Host& host = Host::current();
  // The call is recorded here rather than through enter because the reference has to go before the
  // injected failure can answer.
  appendCapped(model().sequence, std::string(kEntrySuite) + " " + std::to_string(entry));
  EntrySuiteLog& log = host.state<EntrySuiteLog>();
  appendCapped(log.calls, entry);
  auto* held = model().held<Model::Entry>(handle, Kind::Entry);
  // The reference is dropped before the failure, pointer and type checks, so even a failing
  // conversion releases the entry and the caller must not release it again.
  if (held) --held->refs;
  if (HostErr error = host.injected(kEntrySuite, entry)) return error;
  if (!held || !out) return invalidCall(log);
  // The first matching type runs `act`, so toUnicodeString also accepts a plain string entry.
  for (int32_t type : types)
    if (held->type == type) return act(*held);
  return kWrongEntryType;
}

HostErr toBoolean(_AIEntry* entry, uint8_t* value) {
  return convert(3, entry, {kHostBooleanEntry}, value, [&](Model::Entry& held) {
    *value = held.boolean ? 1 : 0;
    return kHostNoErr;
  });
}

HostErr toInteger(_AIEntry* entry, int32_t* value) {
  return convert(5, entry, {kHostIntegerEntry}, value, [&](Model::Entry& held) {
    *value = held.integer;
    return kHostNoErr;
  });
}

HostErr toReal(_AIEntry* entry, double* value) {
  return convert(7, entry, {kHostRealEntry}, value, [&](Model::Entry& held) {
    *value = held.real;
    return kHostNoErr;
  });
}

HostErr toString(_AIEntry* entry, const char** value) {
  return convert(13, entry, {kHostStringEntry}, value, [&](Model::Entry& held) {
    *value = held.text.c_str();
    return kHostNoErr;
  });
}

HostErr toDict(_AIEntry* entry, _AIDictionary** value) {
  return convert(15, entry, {kHostDictEntry}, value, [&](Model::Entry& held) {
    answerObject(value, *held.dictionary);
    return kHostNoErr;
  });
}

HostErr toArray(_AIEntry* entry, _AIArray** value) {
  return convert(18, entry, {kHostArrayEntry}, value, [&](Model::Entry& held) {
    answerObject(value, *held.array);
    return kHostNoErr;
  });
}

HostErr toUIDREF(_AIEntry* entry, HostUIDRef* value) {
  return convert(38, entry, {kHostUIDREFEntry}, value, [&](Model::Entry& held) {
    answerObject(value, *held.reference);
    return kHostNoErr;
  });
}

// Makes a new entry and a new reference object that shares the uid. The plug-in's reference is not
// stored, and its refs are left as they were.
_AIEntry* fromUIDREF(HostUIDRef reference) {
  if (enter<EntrySuiteLog>(kEntrySuite, 39)) return nullptr;
  auto* held = model().held<Model::UIDRef>(reference, Kind::UIDRef);
  if (!held) {
    invalid<EntrySuiteLog>();
    return nullptr;
  }
  Model::Entry& made = model().makeEntry(kHostUIDREFEntry);
  made.reference = &model().make<Model::UIDRef>();
  made.reference->uid = held->uid;
  return reinterpret_cast<_AIEntry*>(static_cast<Model::Object*>(model().handOut(&made)));
}

HostErr toUnicodeString(_AIEntry* entry, HostUnicodeString value) {
  return convert(53, entry, {kHostUnicodeStringEntry, kHostStringEntry}, value, [&](Model::Entry& held) {
    // A failed write into the plug-in's string is a bad parameter.
    return setHostStringText(Host::current(), value, held.text) ? kHostNoErr : kBadParameter;
  });
}

// The pattern conversions of one pattern kind, entries `ToEntry` and `FromEntry`: an entry holding
// a pattern converts as the kind the pattern model gives its handle now.
template <int32_t PatternKind, int ToEntry, int FromEntry>
struct PatternEntries {
  static HostErr to(HostEntryRef entry, HostPatternHandle* pattern) {
    // The out-pointer is nulled first, so it is null on every failure, including a pattern of
    // another kind, which answers kWrongEntryType even though its entry type matched.
    if (pattern) *pattern = nullptr;
    return convert(ToEntry, entry, {kHostPatternEntry}, pattern, [&](Model::Entry& held) {
      if (patternKindOf(held.pattern) != PatternKind) return kWrongEntryType;
      *pattern = held.pattern;
      return kHostNoErr;
    });
  }
  static HostEntryRef from(HostPatternHandle pattern) {
    if (enter<EntrySuiteLog>(kEntrySuite, FromEntry)) return nullptr;
    // A null pattern is an invalid call. Any other pointer is stored without a check against the
    // pattern model.
    if (!pattern) {
      invalid<EntrySuiteLog>();
      return nullptr;
    }
    Model::Entry& made = model().makeEntry(kHostPatternEntry);
    made.pattern = pattern;
    return reinterpret_cast<HostEntryRef>(static_cast<Model::Object*>(model().handOut(&made)));
  }
};
using PlainPatternEntries = PatternEntries<10, 22, 23>;
using ThirdKindPatternEntries = PatternEntries<30, 24, 25>;
using SymbolPatternEntries = PatternEntries<20, 44, 45>;

void install(Host& host) {
  AIDictionarySuite dictionaries;
  dictionaries.ReleaseDictionary = &releaseDictionary;
  dictionaries.Begin = &beginIteration;
  dictionaries.Key = &dictionaryKey;
  dictionaries.GetKeyString = &keyString;
  dictionaries.IsKnown = &isKnown;
  dictionaries.DeleteEntry = &deleteEntry;
  dictionaries.Get = &getEntry;
  dictionaries.Set = &setEntry;
  dictionaries.SetBooleanEntry = &setBooleanEntry;
  dictionaries.SetIntegerEntry = &setIntegerEntry;
  dictionaries.SetRealEntry = &setRealEntry;
  dictionaries.GetDictEntry = &getDictEntry;
  dictionaries.SetDictEntry = &setDictEntry;
  dictionaries.GetArrayEntry = &getArrayEntry;
  dictionaries.SetArrayEntry = &setArrayEntry;
  dictionaries.SetUnicodeStringEntry = &setUnicodeStringEntry;
  host.provide(dictionaries);

  AIDictionaryIteratorSuite iterators;
  iterators.Release = &releaseIterator;
  iterators.AtEnd = &iteratorAtEnd;
  iterators.Next = &iteratorNext;
  iterators.GetKey = &iteratorKey;
  host.provide(iterators);

  AIArraySuite arrays;
  arrays.CreateArray = &createArray;
  arrays.Release = &releaseArray;
  arrays.Clone = &cloneArray;
  arrays.Size = &arraySize;
  arrays.DeleteEntry = &deleteElement;
  arrays.SwapEntries = &swapElements;
  arrays.GetEntry = &getElement;
  arrays.SetEntry = &setElement;
  arrays.SetBooleanEntry = &setBooleanElement;
  arrays.SetIntegerEntry = &setIntegerElement;
  arrays.SetRealEntry = &setRealElement;
  arrays.GetDictEntry = &getDictElement;
  arrays.SetDictEntry = &setDictElement;
  arrays.GetArrayEntry = &getArrayElement;
  arrays.SetArrayEntry = &setArrayElement;
  arrays.SetUnicodeStringEntry = &setUnicodeStringElement;
  arrays.AppendArray = &appendArray;
  host.provide(arrays);

  // Value-initialised with {}, so any member not assigned below is null.
  AIEntrySuite entries{};
  entries.AddRef = &addRef;
  entries.Release = &releaseEntry;
  entries.GetType = &entryType;
  entries.ToBoolean = &toBoolean;
  entries.ToInteger = &toInteger;
  entries.ToReal = &toReal;
  entries.ToString = &toString;
  entries.ToDict = &toDict;
  entries.ToArray = &toArray;
  entries.ToUIDREF = &toUIDREF;
  entries.FromUIDREF = &fromUIDREF;
  entries.ToUnicodeString = &toUnicodeString;
  entries.ToPattern = &PlainPatternEntries::to;
  entries.FromPattern = &PlainPatternEntries::from;
  entries.ToPatternKind30 = &ThirdKindPatternEntries::to;
  entries.FromPatternKind30 = &ThirdKindPatternEntries::from;
  entries.ToSymbolPattern = &SymbolPatternEntries::to;
  entries.FromSymbolPattern = &SymbolPatternEntries::from;
  host.provide(entries);
}

HOSTSIM_SUITES(install);

}  // namespace

HostErr getArtDictionary(HostArtHandle art, _AIDictionary** dictionary) {
  Host& host = Host::current();
  HostArtwork* artwork = currentArtwork();
  // Logged under the art suite's entry 32. With no current artwork, the art lookup passes null to
  // enterEntry. The dictionary is made on the first request and handed out each time, so every
  // call gives the caller a reference to release.
  return enterEntry(host, host.state<ArtLog>(), kHostSuiteName<AIArtSuite>, 32, artwork ? artwork->art(art) : nullptr,
                    [&](HostArt& held) {
                      if (!dictionary) return invalidCall(Host::current().state<ArtLog>());
                      answerObject(dictionary, model().dictionaryOf(held));
                      return kHostNoErr;
                    });
}

}  // namespace hostsim
