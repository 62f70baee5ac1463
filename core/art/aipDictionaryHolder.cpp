#include <cfloat>
#include <cstdint>

#include "core/art/aipArt.h"
#include "core/art/aipDictionaryHolders.h"
#include "core/art/aipHolderScheme.h"
#include "core/geometry/NumericUtils.h"
#include "core/host/ErrorReport.h"
#include "core/host/FrameworkGlobals.h"
#include "core/host/HostString.h"
#include "core/host/aiError.h"
#include "platform/host/AIArraySuite.h"
#include "platform/host/AIArtSuite.h"
#include "platform/host/AIDocumentSuite.h"
#include "platform/host/AIRuntimeSuite.h"
#include "qen_plat/Sources/qenplatString.h"

namespace qen {
namespace aip {

namespace {

// Any failure of a store that never reached the host.
constexpr HostErr kNotStored = -1;

}  // namespace

bool isHiddenKey(const std::string& key) { return !key.empty() && key[0] == '-'; }
bool isRefusedKey(const std::string& key) { return key.empty() || isHiddenKey(key); }

HostDocumentHandle hostCurrentDocument() {
  const AIDocumentSuite* documents = hostSuite<AIDocumentSuite>();
  HostDocumentHandle document = nullptr;
  if (!documents || documents->GetCurrentDocument(&document) != kHostNoErr) return nullptr;
  return document;
}

double sanitizedReal(double value) {
  const double limit = FLT_MAX;
  return utils::clampDouble(utils::replaceInfinity(utils::replaceNaN(value, 0.0), limit), -limit, limit);
}

bool fitsHostInteger(int64_t value) { return value >= INT32_MIN && value <= INT32_MAX; }

IllustratorDictionary::IllustratorDictionary(_AIDictionary* reference) : ref(reference) {
  acquireSuites<AIArraySuite, AIDictionarySuite, AIEntrySuite, AIRuntimeSuite, AIDocumentSuite, AIUnicodeStringSuite>();
  registry().insert(ref, this);
}

utils::Map<_AIDictionary*, IllustratorDictionary*>& IllustratorDictionary::registry() {
  return frameworkGlobals().dictionariesByRef;
}

IllustratorDictionary* IllustratorDictionary::getOrCreate(_AIDictionary* ref) {
  return getOrCreateHolder<IllustratorDictionary>(ref,
                                                  [](_AIDictionary* made) { return new IllustratorDictionary(made); });
}

IllustratorDictionary* IllustratorDictionary::adoptHostReference(_AIDictionary* ref) {
  return adoptReference<IllustratorDictionary>(ref, [](_AIDictionary* extra) {
    if (const AIDictionarySuite* dictionaries = hostSuite<AIDictionarySuite>()) dictionaries->ReleaseDictionary(extra);
  });
}

IllustratorDictionary* IllustratorDictionary::ofArt(HostArtHandle art) {
  if (!art) return nullptr;
  const AIArtSuite* arts = hostSuite<AIArtSuite>();
  _AIDictionary* dictionary = nullptr;
  if (!arts || arts->GetDictionary(art, &dictionary) != kHostNoErr || !dictionary) return nullptr;
  return adoptHostReference(dictionary);
}

void IllustratorDictionary::release() {
  if (--count > 0) return;
  if (ref) {
    unregister(this);
    const AIDictionarySuite* dictionaries = hostSuite<AIDictionarySuite>();
    if (hostCurrentDocument() && dictionaries) dictionaries->ReleaseDictionary(ref);
  }
  delete this;
}

IllustratorEntry* IllustratorDictionary::getEntry(const std::string& key) const {
  const AIDictionarySuite* dictionaries = hostSuite<AIDictionarySuite>();
  if (isRefusedKey(key) || !dictionaries) return nullptr;
  return IllustratorEntry::adoptHostReference(dictionaries->Get(ref, dictionaries->Key(key.c_str())));
}

IllustratorArray* IllustratorDictionary::getArray(const std::string& key) const {
  const AIDictionarySuite* dictionaries = hostSuite<AIDictionarySuite>();
  if (isRefusedKey(key) || !dictionaries) return nullptr;
  _AIArray* array = nullptr;
  if (dictionaries->GetArrayEntry(ref, dictionaries->Key(key.c_str()), &array) != kHostNoErr || !array) return nullptr;
  return IllustratorArray::adoptHostReference(array);
}

IllustratorDictionary* IllustratorDictionary::getDictionary(const std::string& key) const {
  const AIDictionarySuite* dictionaries = hostSuite<AIDictionarySuite>();
  if (isRefusedKey(key) || !dictionaries) return nullptr;
  _AIDictionary* dictionary = nullptr;
  dictionaries->GetDictEntry(ref, dictionaries->Key(key.c_str()), &dictionary);
  return adoptHostReference(dictionary);
}

UID* IllustratorDictionary::getUID(const std::string& key) const {
  IllustratorEntry* entry = getEntry(key);
  if (!entry) return nullptr;
  UID* uid = entry->toUID();
  entry->release();
  return uid;
}

Art* IllustratorDictionary::getArt(const std::string& key) const {
  UID* uid = getUID(key);
  if (!uid) return nullptr;
  Art* art = artForUID(uid);
  uid->release();
  return art;
}

bool IllustratorDictionary::containsKey(const std::string& key) const {
  const AIDictionarySuite* dictionaries = hostSuite<AIDictionarySuite>();
  return !isRefusedKey(key) && dictionaries && dictionaries->IsKnown(ref, dictionaries->Key(key.c_str())) != 0;
}

bool IllustratorDictionary::deleteEntry(const std::string& key) {
  const AIDictionarySuite* dictionaries = hostSuite<AIDictionarySuite>();
  return !isRefusedKey(key) && dictionaries &&
         dictionaries->DeleteEntry(ref, dictionaries->Key(key.c_str())) == kHostNoErr;
}

template <class Store>
bool IllustratorDictionary::replace(const std::string& key, Store store) {
  const AIDictionarySuite* dictionaries = hostSuite<AIDictionarySuite>();
  if (isRefusedKey(key) || !dictionaries) return false;
  const HostDictKey hostKey = dictionaries->Key(key.c_str());
  if (dictionaries->DeleteEntry(ref, hostKey) != kHostNoErr) return false;
  return store(*dictionaries, hostKey) == kHostNoErr;
}

bool IllustratorDictionary::setEntry(const std::string& key, const IllustratorEntry* entry) {
  if (!entry || !entry->ref) return false;
  return replace(key, [&](const AIDictionarySuite& dictionaries, HostDictKey hostKey) {
    if (!entry->addHostReference()) return kNotStored;
    const HostErr error = dictionaries.Set(ref, hostKey, entry->ref);
    // A store that fails does not take the added reference over.
    if (error != kHostNoErr) hostSuite<AIEntrySuite>()->Release(entry->ref);
    return error;
  });
}

bool IllustratorDictionary::setArray(const std::string& key, const IllustratorArray* array) {
  if (!array || !array->ref) return false;
  return replace(key, [&](const AIDictionarySuite& dictionaries, HostDictKey hostKey) {
    return dictionaries.SetArrayEntry(ref, hostKey, array->ref);
  });
}

bool IllustratorDictionary::setDictionary(const std::string& key, const IllustratorDictionary* dictionary) {
  if (!dictionary || !dictionary->ref) return false;
  return replace(key, [&](const AIDictionarySuite& dictionaries, HostDictKey hostKey) {
    return dictionaries.SetDictEntry(ref, hostKey, dictionary->ref);
  });
}

bool IllustratorDictionary::setBool(const std::string& key, bool value) {
  return replace(key, [&](const AIDictionarySuite& dictionaries, HostDictKey hostKey) {
    return dictionaries.SetBooleanEntry(ref, hostKey, value ? 1 : 0);
  });
}

bool IllustratorDictionary::setInteger(const std::string& key, int64_t value) {
  if (!fitsHostInteger(value)) return false;
  return replace(key, [&](const AIDictionarySuite& dictionaries, HostDictKey hostKey) {
    return dictionaries.SetIntegerEntry(ref, hostKey, static_cast<int32_t>(value));
  });
}

bool IllustratorDictionary::setReal(const std::string& key, double value) {
  return replace(key, [&](const AIDictionarySuite& dictionaries, HostDictKey hostKey) {
    return dictionaries.SetRealEntry(ref, hostKey, sanitizedReal(value));
  });
}

bool IllustratorDictionary::setString(const std::string& key, const std::string& value) {
  return replace(key, [&](const AIDictionarySuite& dictionaries, HostDictKey hostKey) {
    try {
      return dictionaries.SetUnicodeStringEntry(ref, hostKey, utf8ToHostString(value).handle());
    } catch (const ai::Error&) {
      reportCaughtException("dictionary setString");
      return kNotStored;
    }
  });
}

bool IllustratorDictionary::setUID(const std::string& key, const UID* uid) {
  if (!uid || !uid->ref) return false;
  return replace(key, [&](const AIDictionarySuite&, HostDictKey) {
    IllustratorEntry* entry = IllustratorEntry::fromUID(uid);
    if (!entry) return kNotStored;
    const bool stored = setEntry(key, entry);
    entry->release();
    return stored ? kHostNoErr : kNotStored;
  });
}

bool IllustratorDictionary::setArt(const std::string& key, const Art* art) {
  if (!art) return false;
  return replace(key, [&](const AIDictionarySuite&, HostDictKey) {
    IllustratorEntry* entry = IllustratorEntry::fromArt(art);
    if (!entry) return kNotStored;
    const bool stored = setEntry(key, entry);
    entry->release();
    return stored ? kHostNoErr : kNotStored;
  });
}

bool IllustratorDictionaryIterator::atEnd() const {
  const AIDictionaryIteratorSuite* iterators = hostSuite<AIDictionaryIteratorSuite>();
  return !iterators || iterators->AtEnd(iterator) != 0;
}

std::string IllustratorDictionaryIterator::currentKey() const {
  const AIDictionarySuite* dictionaries = hostSuite<AIDictionarySuite>();
  if (atEnd() || !dictionaries) return std::string();
  return utils::stringFromCString(dictionaries->GetKeyString(hostSuite<AIDictionaryIteratorSuite>()->GetKey(iterator)));
}

void IllustratorDictionaryIterator::nextVisible() {
  const AIDictionaryIteratorSuite* iterators = hostSuite<AIDictionaryIteratorSuite>();
  if (!iterators) return;
  do {
    iterators->Next(iterator);
  } while (!atEnd() && isHiddenKey(currentKey()));
}

bool IllustratorDictionary::clear() {
  const AIDictionarySuite* dictionaries = hostSuite<AIDictionarySuite>();
  const AIDictionaryIteratorSuite* iterators = hostSuite<AIDictionaryIteratorSuite>();
  HostDictIterator hostIterator = nullptr;
  if (!dictionaries || !iterators || dictionaries->Begin(ref, &hostIterator) != kHostNoErr || !hostIterator)
    return false;
  IllustratorDictionaryIterator keys(this, hostIterator);
  while (!keys.atEnd() && isHiddenKey(keys.currentKey())) iterators->Next(hostIterator);
  bool cleared = true;
  while (!keys.atEnd()) {
    const std::string key = keys.currentKey();
    keys.nextVisible();
    if (key.empty() || dictionaries->DeleteEntry(ref, dictionaries->Key(key.c_str())) != kHostNoErr) {
      cleared = false;
      break;
    }
  }
  if (hostCurrentDocument()) iterators->Release(hostIterator);
  return cleared;
}

}  // namespace aip
}  // namespace qen
