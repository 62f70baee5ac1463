/*
 * Wraps the host's dictionaries in counted holders kept in a framework-wide registry keyed by host
 * reference, so that every caller of one host dictionary shares one holder. Getters first refuse
 * empty or hidden keys, then turn the UTF-8 key into a host key, call the host, and adopt any
 * reference it hands out into a holder that carries one count for the caller. Setters go through
 * replace, which deletes the old entry before storing the new one. Unique ids and art are stored
 * and read through entries that hold unique-id references. clear walks the keys with an iterator
 * that skips hidden ones.
 */
#include <cfloat>
#include <cstdint>

#include "core/art/aipArt.h"
#include "core/art/aipDictionaryHolders.h"
#include "core/art/aipHolderScheme.h"
#include "core/geometry/NumericUtils.h"
#include "core/host/ErrorReport.h"
#include "core/host/FrameworkGlobals.h"
#include "core/host/HostCall.h"
#include "core/host/HostString.h"
#include "core/host/aiError.h"
#include "platform/host/AIArraySuite.h"
#include "platform/host/AIArtSuite.h"
#include "platform/host/AIDocumentSuite.h"
#include "platform/host/AIRuntimeSuite.h"
#include "qen_plat/Sources/qenplatString.h"

namespace qen {
namespace aip {

// A key beginning with '-' is hidden: "-abc" is hidden, while "" is not hidden but is still
// refused by isRefusedKey.
bool isHiddenKey(const std::string& key) { return !key.empty() && key[0] == '-'; }
bool isRefusedKey(const std::string& key) { return key.empty() || isHiddenKey(key); }

// A null answer covers three cases: the suite is missing, the call fails, or no document is open.
// Release paths check this before handing references back.
HostDocumentHandle hostCurrentDocument() {
  const AIDocumentSuite* documents = hostSuite<AIDocumentSuite>();
  HostDocumentHandle document = nullptr;
  if (!documents || !QEN_HOST_CALL(documents, GetCurrentDocument, &document)) return nullptr;
  return document;
}

// NaN becomes 0 first, then infinities become ±FLT_MAX, and the clamp catches finite values beyond
// that range. For example, 1e300 is stored as FLT_MAX (about 3.4e38).
double sanitizedReal(double value) {
  const double limit = FLT_MAX;
  return utils::clampDouble(utils::replaceInfinity(utils::replaceNaN(value, 0.0), limit), -limit, limit);
}

// 2147483647 fits; 2147483648 (2^31) does not, so setInteger refuses it.
bool fitsHostInteger(int64_t value) { return value >= INT32_MIN && value <= INT32_MAX; }

// The holder registers itself under its host reference as soon as it is built, so a later
// getOrCreate or adoptHostReference for the same reference finds it instead of building a second
// one.
IllustratorDictionary::IllustratorDictionary(_AIDictionary* reference) : ref(reference) {
  acquireSuites<AIArraySuite, AIDictionarySuite, AIEntrySuite, AIRuntimeSuite, AIDocumentSuite, AIUnicodeStringSuite>();
  registry().insert(ref, this);
}

// The map lives in the framework globals, so every holder sees the same registry whichever code
// made it.
utils::Map<_AIDictionary*, IllustratorDictionary*>& IllustratorDictionary::registry() {
  return frameworkGlobals().dictionariesByRef;
}

IllustratorDictionary* IllustratorDictionary::getOrCreate(_AIDictionary* ref) {
  return getOrCreateHolder<IllustratorDictionary>(ref,
                                                  [](_AIDictionary* made) { return new IllustratorDictionary(made); });
}

// The lambda runs only when a holder for the reference is already registered. It hands back the
// host reference the getter just gave out, so the existing holder keeps owning exactly one.
IllustratorDictionary* IllustratorDictionary::adoptHostReference(_AIDictionary* ref) {
  return adoptReference<IllustratorDictionary>(ref, [](_AIDictionary* extra) {
    if (const AIDictionarySuite* dictionaries = hostSuite<AIDictionarySuite>())
      QEN_HOST_CALL(dictionaries, ReleaseDictionary, extra);
  });
}

// The host's GetDictionary hands out a reference, which is adopted so that a repeated call for the
// same art does not pile up host references.
IllustratorDictionary* IllustratorDictionary::ofArt(HostArtHandle art) {
  if (!art) return nullptr;
  const AIArtSuite* arts = hostSuite<AIArtSuite>();
  _AIDictionary* dictionary = nullptr;
  if (!arts || !QEN_HOST_CALL(arts, GetDictionary, art, &dictionary) || !dictionary) return nullptr;
  return adoptHostReference(dictionary);
}

// The host reference is handed back only while a document is open; otherwise it is dropped without
// a host call.
void IllustratorDictionary::release() {
  releaseHostHolder(this, [](_AIDictionary* reference) {
    const AIDictionarySuite* dictionaries = hostSuite<AIDictionarySuite>();
    if (hostCurrentDocument() && dictionaries) QEN_HOST_CALL(dictionaries, ReleaseDictionary, reference);
  });
}

// Get answers the entry directly, with no error code, and its reference is adopted into a holder
// carrying one count for the caller.
IllustratorEntry* IllustratorDictionary::getEntry(const std::string& key) const {
  const AIDictionarySuite* dictionaries = hostSuite<AIDictionarySuite>();
  if (isRefusedKey(key) || !dictionaries) return nullptr;
  return IllustratorEntry::adoptHostReference(dictionaries->Get(ref, dictionaries->Key(key.c_str())));
}

IllustratorArray* IllustratorDictionary::getArray(const std::string& key) const {
  const AIDictionarySuite* dictionaries = hostSuite<AIDictionarySuite>();
  if (isRefusedKey(key) || !dictionaries) return nullptr;
  _AIArray* array = nullptr;
  if (!QEN_HOST_CALL(dictionaries, GetArrayEntry, ref, dictionaries->Key(key.c_str()), &array) || !array)
    return nullptr;
  return IllustratorArray::adoptHostReference(array);
}

IllustratorDictionary* IllustratorDictionary::getDictionary(const std::string& key) const {
  const AIDictionarySuite* dictionaries = hostSuite<AIDictionarySuite>();
  if (isRefusedKey(key) || !dictionaries) return nullptr;
  _AIDictionary* dictionary = nullptr;
  QEN_HOST_CALL(dictionaries, GetDictEntry, ref, dictionaries->Key(key.c_str()), &dictionary);
  return adoptHostReference(dictionary);
}

// The entry is held only for the lookup. The answered UID carries its own count for the caller.
UID* IllustratorDictionary::getUID(const std::string& key) const {
  const HolderPtr<IllustratorEntry> entry = holdCount(getEntry(key));
  return entry ? entry->toUID() : nullptr;
}

// The UID's count is held only while artForUID builds the new art, which the caller then owns.
Art* IllustratorDictionary::getArt(const std::string& key) const {
  const HolderPtr<UID> uid = holdCount(getUID(key));
  return uid ? artForUID(uid.get()) : nullptr;
}

bool IllustratorDictionary::containsKey(const std::string& key) const {
  const AIDictionarySuite* dictionaries = hostSuite<AIDictionarySuite>();
  return !isRefusedKey(key) && dictionaries && dictionaries->IsKnown(ref, dictionaries->Key(key.c_str())) != 0;
}

bool IllustratorDictionary::deleteEntry(const std::string& key) {
  const AIDictionarySuite* dictionaries = hostSuite<AIDictionarySuite>();
  return !isRefusedKey(key) && dictionaries &&
         QEN_HOST_CALL(dictionaries, DeleteEntry, ref, dictionaries->Key(key.c_str()));
}

// The store runs only after the delete succeeds. A failed delete answers false and leaves the key
// as it was. Once the delete has succeeded, a failing store leaves the key absent.
template <class Store>
bool IllustratorDictionary::replace(const std::string& key, Store store) {
  const AIDictionarySuite* dictionaries = hostSuite<AIDictionarySuite>();
  if (isRefusedKey(key) || !dictionaries) return false;
  const HostDictKey hostKey = dictionaries->Key(key.c_str());
  if (!QEN_HOST_CALL(dictionaries, DeleteEntry, ref, hostKey)) return false;
  return store(*dictionaries, hostKey);
}

// The host's Set takes over the entry's reference, so one extra reference is added first. This
// keeps the caller's holder from losing the reference it owns.
bool IllustratorDictionary::setEntry(const std::string& key, const IllustratorEntry* entry) {
  if (!entry || !entry->ref) return false;
  return replace(key, [&](const AIDictionarySuite& dictionaries, HostDictKey hostKey) {
    if (!entry->addHostReference()) return false;
    if (QEN_HOST_CALL(&dictionaries, Set, ref, hostKey, entry->ref)) return true;
    // A store that fails does not take the added reference over.
    QEN_HOST_CALL(hostSuite<AIEntrySuite>(), Release, entry->ref);
    return false;
  });
}

bool IllustratorDictionary::setArray(const std::string& key, const IllustratorArray* array) {
  if (!array || !array->ref) return false;
  return replace(key, [&](const AIDictionarySuite& dictionaries, HostDictKey hostKey) {
    return QEN_HOST_CALL(&dictionaries, SetArrayEntry, ref, hostKey, array->ref);
  });
}

bool IllustratorDictionary::setDictionary(const std::string& key, const IllustratorDictionary* dictionary) {
  if (!dictionary || !dictionary->ref) return false;
  return replace(key, [&](const AIDictionarySuite& dictionaries, HostDictKey hostKey) {
    return QEN_HOST_CALL(&dictionaries, SetDictEntry, ref, hostKey, dictionary->ref);
  });
}

bool IllustratorDictionary::setBool(const std::string& key, bool value) {
  return replace(key, [&](const AIDictionarySuite& dictionaries, HostDictKey hostKey) {
    return QEN_HOST_CALL(&dictionaries, SetBooleanEntry, ref, hostKey, value ? 1 : 0);
  });
}

// The range is checked before replace, so an out-of-range value such as 3000000000 answers false
// without deleting the current entry.
bool IllustratorDictionary::setInteger(const std::string& key, int64_t value) {
  if (!fitsHostInteger(value)) return false;
  return replace(key, [&](const AIDictionarySuite& dictionaries, HostDictKey hostKey) {
    return QEN_HOST_CALL(&dictionaries, SetIntegerEntry, ref, hostKey, static_cast<int32_t>(value));
  });
}

bool IllustratorDictionary::setReal(const std::string& key, double value) {
  return replace(key, [&](const AIDictionarySuite& dictionaries, HostDictKey hostKey) {
    return QEN_HOST_CALL(&dictionaries, SetRealEntry, ref, hostKey, sanitizedReal(value));
  });
}

// utf8ToHostString and the host call may throw ai::Error. The exception is caught and reported
// here so that it never leaves the dictionary layer. By this point the old entry has already been
// deleted.
bool IllustratorDictionary::setString(const std::string& key, const std::string& value) {
  return replace(key, [&](const AIDictionarySuite& dictionaries, HostDictKey hostKey) {
    try {
      return QEN_HOST_CALL(&dictionaries, SetUnicodeStringEntry, ref, hostKey, utf8ToHostString(value).handle());
    } catch (const ai::Error&) {
      reportCaughtException("dictionary setString");
      return false;
    }
  });
}

// The lambda ignores the suite and key that replace passes in. It builds a unique-id entry and
// stores it through setEntry, which adds the reference the store takes over.
bool IllustratorDictionary::setUID(const std::string& key, const UID* uid) {
  if (!uid || !uid->ref) return false;
  return replace(key, [&](const AIDictionarySuite&, HostDictKey) {
    const HolderPtr<IllustratorEntry> entry = holdCount(IllustratorEntry::fromUID(uid));
    return entry && setEntry(key, entry.get());
  });
}

bool IllustratorDictionary::setArt(const std::string& key, const Art* art) {
  if (!art) return false;
  return replace(key, [&](const AIDictionarySuite&, HostDictKey) {
    const HolderPtr<IllustratorEntry> entry = holdCount(IllustratorEntry::fromArt(art));
    return entry && setEntry(key, entry.get());
  });
}

// A missing suite counts as the end, so no loop over keys can run without it.
bool IllustratorDictionaryIterator::atEnd() const {
  const AIDictionaryIteratorSuite* iterators = hostSuite<AIDictionaryIteratorSuite>();
  return !iterators || iterators->AtEnd(iterator) != 0;
}

// The host iterator's current key is turned into its key string and copied into a std::string. At
// the end, or without the suite, the answer is empty.
std::string IllustratorDictionaryIterator::currentKey() const {
  const AIDictionarySuite* dictionaries = hostSuite<AIDictionarySuite>();
  if (atEnd() || !dictionaries) return std::string();
  return utils::stringFromCString(dictionaries->GetKeyString(hostSuite<AIDictionaryIteratorSuite>()->GetKey(iterator)));
}

// The do-while always advances at least once, then keeps moving past hidden keys. It stops on the
// next visible key or at the end.
void IllustratorDictionaryIterator::nextVisible() {
  const AIDictionaryIteratorSuite* iterators = hostSuite<AIDictionaryIteratorSuite>();
  if (!iterators) return;
  do {
    QEN_HOST_CALL(iterators, Next, iterator);
  } while (!atEnd() && isHiddenKey(currentKey()));
}

// Deletes every visible key one at a time and stops at the first failure, answering false. Hidden
// keys are skipped, not deleted.
bool IllustratorDictionary::clear() {
  const AIDictionarySuite* dictionaries = hostSuite<AIDictionarySuite>();
  const AIDictionaryIteratorSuite* iterators = hostSuite<AIDictionaryIteratorSuite>();
  HostDictIterator hostIterator = nullptr;
  if (!dictionaries || !iterators || !QEN_HOST_CALL(dictionaries, Begin, ref, &hostIterator) || !hostIterator)
    return false;
  // The first loop skips hidden keys at the start, because nextVisible only skips them after an
  // advance.
  IllustratorDictionaryIterator keys(this, hostIterator);
  while (!keys.atEnd() && isHiddenKey(keys.currentKey())) QEN_HOST_CALL(iterators, Next, hostIterator);
  bool cleared = true;
  while (!keys.atEnd()) {
    const std::string key = keys.currentKey();
    // The iterator moves past the key before that key is deleted, so the deletion never removes
    // the entry the iterator stands on.
    keys.nextVisible();
    if (key.empty() || !QEN_HOST_CALL(dictionaries, DeleteEntry, ref, dictionaries->Key(key.c_str()))) {
      cleared = false;
      break;
    }
  }
  // The iterator is released only while a document is open, the same rule release uses for
  // dictionary references.
  if (hostCurrentDocument()) QEN_HOST_CALL(iterators, Release, hostIterator);
  return cleared;
}

}  // namespace aip
}  // namespace qen
