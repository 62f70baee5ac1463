/*
 * Implements the counted holders over host arrays and entries that the public Array and Entry
 * handles wrap. Each holder is registered in a framework-global map under its host reference, so
 * getOrCreate answers the existing holder for a reference, while adoptHostReference also takes
 * over a reference the host has just handed out. Reads convert entries through the host entry
 * suite after adding a host reference, because the conversion consumes one. Writes of entries
 * likewise add a reference that the store takes over, and a failed call gives it back. Most
 * operations answer false, zero or null when the host suite they need is unavailable.
 */
#include <cstdint>

#include "core/art/aipArt.h"
#include "core/art/aipDictionaryHolders.h"
#include "core/art/aipHolderScheme.h"
#include "core/host/ErrorReport.h"
#include "core/host/FrameworkGlobals.h"
#include "core/host/HostCall.h"
#include "core/host/HostString.h"
#include "core/host/aiError.h"
#include "platform/host/AIArraySuite.h"
#include "platform/host/AIDocumentSuite.h"
#include "platform/host/AIRuntimeSuite.h"
#include "platform/host/AIUIDSuites.h"
#include "qen_plat/Sources/qenplatString.h"

namespace qen {
namespace aip {

namespace {

// Gives back one host reference on an entry, and does nothing when the entry suite is unavailable.
void giveBackEntryReference(_AIEntry* entry) {
  if (const AIEntrySuite* entries = hostSuite<AIEntrySuite>()) QEN_HOST_CALL(entries, Release, entry);
}

// Stores an entry through `store`, which takes over the reference added first; a failed store
// gets it back.
template <class Store>
bool storeEntry(const IllustratorEntry* entry, Store store) {
  // The reference is added before the store because the store takes one over; a null entry, a null
  // host reference or a failed AddRef stops here with false.
  if (!entry || !entry->ref || !entry->addHostReference()) return false;
  if (store(entry->ref)) return true;
  giveBackEntryReference(entry->ref);
  return false;
}

}  // namespace

// --- Arrays -----------------------------------------------------------------------------------

IllustratorArray::IllustratorArray(_AIArray* reference) : ref(reference) {
  // Acquires every suite the array operations use; a holder with a null reference stays out of the
  // registry, which makeNew relies on until the host has created the array.
  acquireSuites<AIArraySuite, AIEntrySuite, AIRuntimeSuite, AIDocumentSuite, AIUnicodeStringSuite>();
  if (ref) registry().insert(ref, this);
}

// All array holders share one map in the framework globals, keyed by host reference.
utils::Map<_AIArray*, IllustratorArray*>& IllustratorArray::registry() { return frameworkGlobals().arraysByRef; }

IllustratorArray* IllustratorArray::getOrCreate(_AIArray* ref) {
  // The factory's constructor registers the new holder itself, so it is already in the map when
  // getOrCreateHolder receives it.
  return getOrCreateHolder<IllustratorArray>(ref, [](_AIArray* made) { return new IllustratorArray(made); });
}

IllustratorArray* IllustratorArray::adoptHostReference(_AIArray* ref) {
  // The callback gives an extra host array reference back through the array suite; adoptReference
  // decides when it is called.
  return adoptReference<IllustratorArray>(ref, [](_AIArray* extra) {
    if (const AIArraySuite* arrays = hostSuite<AIArraySuite>()) QEN_HOST_CALL(arrays, Release, extra);
  });
}

// Always answers a new holder: when the suite is missing or creation fails, it keeps a null
// reference and stays unregistered.
IllustratorArray* IllustratorArray::makeNew() {
  auto* made = new IllustratorArray(nullptr);
  const AIArraySuite* arrays = hostSuite<AIArraySuite>();
  _AIArray* array = nullptr;
  if (arrays && QEN_HOST_CALL(arrays, CreateArray, &array) && array) {
    made->ref = array;
    registry().insert(array, made);
  }
  return made;
}

void IllustratorArray::release() {
  // The host array is released only while a document is current; without one, the callback skips
  // the host call.
  releaseHostHolder(this, [](_AIArray* reference) {
    const AIArraySuite* arrays = hostSuite<AIArraySuite>();
    if (hostCurrentDocument() && arrays) QEN_HOST_CALL(arrays, Release, reference);
  });
}

IllustratorEntry* IllustratorArray::getEntry(int32_t index) const {
  const AIArraySuite* arrays = hostSuite<AIArraySuite>();
  // GetEntry answers the entry itself rather than an error code, and its reference is handed to
  // adoptHostReference.
  return arrays ? IllustratorEntry::adoptHostReference(arrays->GetEntry(ref, index)) : nullptr;
}

IllustratorArray* IllustratorArray::getArray(int32_t index) const {
  const AIArraySuite* arrays = hostSuite<AIArraySuite>();
  _AIArray* array = nullptr;
  // Null for a missing suite, a failed host call or a null array, so only a real host reference is
  // adopted.
  if (!arrays || !QEN_HOST_CALL(arrays, GetArrayEntry, ref, index, &array) || !array) return nullptr;
  return adoptHostReference(array);
}

IllustratorDictionary* IllustratorArray::getDictionary(int32_t index) const {
  const AIArraySuite* arrays = hostSuite<AIArraySuite>();
  _AIDictionary* dictionary = nullptr;
  if (!arrays || !QEN_HOST_CALL(arrays, GetDictEntry, ref, index, &dictionary) || !dictionary) return nullptr;
  return IllustratorDictionary::adoptHostReference(dictionary);
}

UID* IllustratorArray::getUID(int32_t index) const {
  // The entry's count is held by a HolderPtr for the length of the call, so it is given back
  // whatever toUID answers.
  const HolderPtr<IllustratorEntry> entry = holdCount(getEntry(index));
  return entry ? entry->toUID() : nullptr;
}

Art* IllustratorArray::getArt(int32_t index) const {
  // The UID's count is given back when the call ends; the Art itself comes from artForUID.
  const HolderPtr<UID> uid = holdCount(getUID(index));
  return uid ? artForUID(uid.get()) : nullptr;
}

int32_t IllustratorArray::size() const {
  const AIArraySuite* arrays = hostSuite<AIArraySuite>();
  // Zero without an array suite, and swapEntries then rejects every index.
  return arrays ? arrays->Size(ref) : 0;
}

bool IllustratorArray::setEntry(int32_t index, const IllustratorEntry* entry) {
  const AIArraySuite* arrays = hostSuite<AIArraySuite>();
  // Unlike setArray and setDictionary, an entry goes through storeEntry, which adds the reference
  // that SetEntry takes over.
  return arrays &&
         storeEntry(entry, [&](_AIEntry* stored) { return QEN_HOST_CALL(arrays, SetEntry, ref, index, stored); });
}

bool IllustratorArray::appendArray(const IllustratorArray* other) {
  const AIArraySuite* arrays = hostSuite<AIArraySuite>();
  const AIEntrySuite* entries = hostSuite<AIEntrySuite>();
  if (!other || !other->ref || !arrays || !entries) return false;
  // The host counts arrays as it counts entries; the append takes this reference over.
  if (!QEN_HOST_CALL(entries, AddRef, reinterpret_cast<_AIEntry*>(other->ref))) return false;
  if (QEN_HOST_CALL(arrays, AppendArray, ref, other->ref)) return true;
  // A failed append gives back the reference added above, through the array suite.
  QEN_HOST_CALL(arrays, Release, other->ref);
  return false;
}

bool IllustratorArray::deleteEntry(int32_t index) {
  const AIArraySuite* arrays = hostSuite<AIArraySuite>();
  return arrays && QEN_HOST_CALL(arrays, DeleteEntry, ref, index);
}

bool IllustratorArray::setArray(int32_t index, const IllustratorArray* array) {
  const AIArraySuite* arrays = hostSuite<AIArraySuite>();
  // No extra host reference is added here, unlike setEntry and appendArray; a null handle or a
  // null host array answers false.
  return array && array->ref && arrays && QEN_HOST_CALL(arrays, SetArrayEntry, ref, index, array->ref);
}

bool IllustratorArray::setDictionary(int32_t index, const IllustratorDictionary* dictionary) {
  const AIArraySuite* arrays = hostSuite<AIArraySuite>();
  return dictionary && dictionary->ref && arrays && QEN_HOST_CALL(arrays, SetDictEntry, ref, index, dictionary->ref);
}

bool IllustratorArray::setBool(int32_t index, bool value) {
  const AIArraySuite* arrays = hostSuite<AIArraySuite>();
  // The host takes the flag as 1 or 0.
  return arrays && QEN_HOST_CALL(arrays, SetBooleanEntry, ref, index, value ? 1 : 0);
}

bool IllustratorArray::setInteger(int32_t index, int64_t value) {
  const AIArraySuite* arrays = hostSuite<AIArraySuite>();
  // A value that fitsHostInteger rejects answers false without a host call; an accepted one is
  // narrowed to the host's 32-bit integer.
  return fitsHostInteger(value) && arrays &&
         QEN_HOST_CALL(arrays, SetIntegerEntry, ref, index, static_cast<int32_t>(value));
}

bool IllustratorArray::setReal(int32_t index, double value) {
  const AIArraySuite* arrays = hostSuite<AIArraySuite>();
  // The value goes through sanitizedReal before the host sees it.
  return arrays && QEN_HOST_CALL(arrays, SetRealEntry, ref, index, sanitizedReal(value));
}

bool IllustratorArray::setString(int32_t index, const std::string& value) {
  const AIArraySuite* arrays = hostSuite<AIArraySuite>();
  if (!arrays) return false;
  try {
    // Converting to a host string can throw ai::Error, which is reported and answered as false.
    return QEN_HOST_CALL(arrays, SetUnicodeStringEntry, ref, index, utf8ToHostString(value).handle());
  } catch (const ai::Error&) {
    reportCaughtException("array setString");
    return false;
  }
}

bool IllustratorArray::setUID(int32_t index, const UID* uid) {
  // A handle without a host reference is rejected before any entry is made.
  if (!uid || !uid->ref) return false;
  // The temporary entry's count is given back when the call ends; setEntry adds its own host
  // reference for the array.
  const HolderPtr<IllustratorEntry> entry = holdCount(IllustratorEntry::fromUID(uid));
  return entry && setEntry(index, entry.get());
}

bool IllustratorArray::setArt(int32_t index, const Art* art) {
  // A null art makes fromArt answer null, and the result here is then false.
  const HolderPtr<IllustratorEntry> entry = holdCount(IllustratorEntry::fromArt(art));
  return entry && setEntry(index, entry.get());
}

IllustratorArray* IllustratorArray::duplicate() const {
  const AIArraySuite* arrays = hostSuite<AIArraySuite>();
  _AIArray* copy = nullptr;
  // Without a reference, a suite or a successful clone, the copy is a new empty array from
  // makeNew, so the result is never null; a cloned array is registered through getOrCreate.
  if (!ref || !arrays || !QEN_HOST_CALL(arrays, Clone, ref, &copy) || !copy) return makeNew();
  return getOrCreate(copy);
}

bool IllustratorArray::swapEntries(int32_t first, int32_t second) {
  // Swapping an entry with itself answers false without a host call.
  if (first == second) return false;
  const uint32_t limit = static_cast<uint32_t>(size());
  // The cast to unsigned turns a negative index into a huge one, so one comparison rejects both
  // ends: with size 3, indices 0 to 2 pass, while -1 becomes 4294967295 and fails.
  if (static_cast<uint32_t>(first) >= limit || static_cast<uint32_t>(second) >= limit) return false;
  const AIArraySuite* arrays = hostSuite<AIArraySuite>();
  return arrays && QEN_HOST_CALL(arrays, SwapEntries, ref, first, second);
}

bool IllustratorArray::clear() {
  const AIArraySuite* arrays = hostSuite<AIArraySuite>();
  if (!arrays) return false;
  // Deletes the first entry until none remain; the first failed delete stops the loop with false
  // and leaves the rest in place.
  while (size() != 0)
    if (!QEN_HOST_CALL(arrays, DeleteEntry, ref, 0)) return false;
  return true;
}

// --- Entries ----------------------------------------------------------------------------------

IllustratorEntry::IllustratorEntry(_AIEntry* reference) : ref(reference) {
  // Acquires only the entry suite; the holder registers itself under its host reference.
  acquireSuites<AIEntrySuite>();
  registry().insert(ref, this);
}

// All entry holders share one map in the framework globals, keyed by host reference.
utils::Map<_AIEntry*, IllustratorEntry*>& IllustratorEntry::registry() { return frameworkGlobals().entriesByRef; }

IllustratorEntry* IllustratorEntry::getOrCreate(_AIEntry* ref) {
  return getOrCreateHolder<IllustratorEntry>(ref, [](_AIEntry* made) { return new IllustratorEntry(made); });
}

IllustratorEntry* IllustratorEntry::adoptHostReference(_AIEntry* ref) {
  // An extra host reference is given back with the entry suite's Release.
  return adoptReference<IllustratorEntry>(ref, &giveBackEntryReference);
}

IllustratorEntry* IllustratorEntry::fromUID(const UID* uid) {
  if (!uid) return nullptr;
  // Acquires the UID suites the lookups and the UIDREF release below rely on.
  acquireSuites<AIEntrySuite, AIUIDPoolSuite, AIUIDSuite, AIUIDREFSuite, AIUIDUtilsSuite>();
  const AIEntrySuite* entries = hostSuite<AIEntrySuite>();
  HostUIDRef reference = uidReference(uid);
  if (!reference || !entries) return nullptr;
  // The host entry made from the UIDREF goes to getOrCreate, and the UIDREF is released afterwards
  // either way.
  IllustratorEntry* entry = getOrCreate(entries->FromUIDREF(reference));
  if (const AIUIDREFSuite* references = hostSuite<AIUIDREFSuite>()) QEN_HOST_CALL(references, Release, reference);
  return entry;
}

IllustratorEntry* IllustratorEntry::fromArt(const Art* art) {
  if (!art) return nullptr;
  acquireSuites<AIEntrySuite>();
  // The UID from uidForArt is given back when the call ends, after fromUID has built the entry
  // from it.
  const HolderPtr<UID> uid = holdCount(uidForArt(art->hostHandle()));
  return fromUID(uid.get());
}

namespace {

// Converts a copy of the entry's reference with `convert`, which the host consumes; for a result
// the host hands out, `giveBack` returns it.
template <class Value, class Convert, class GiveBack>
void convertAndGiveBack(_AIEntry* entry, Convert convert, GiveBack giveBack) {
  const AIEntrySuite* entries = hostSuite<AIEntrySuite>();
  Value value = nullptr;
  // The reference is added first because the conversion consumes one; giveBack runs only when the
  // call succeeds with a non-null value.
  QEN_HOST_CALL(entries, AddRef, entry);
  if (QEN_HOST_ENTRY_CALL(entries, convert, entry, &value) && value) giveBack(value);
}

}  // namespace

void IllustratorEntry::release() {
  releaseHostHolder(this, [](_AIEntry* ref) {
    // Acquires every suite the callback may need for the three kinds of contained values.
    acquireSuites<AIArraySuite, AIDictionarySuite, AIRuntimeSuite, AIDocumentSuite, AIUIDPoolSuite, AIUIDSuite,
                  AIUIDREFSuite, AIUIDUtilsSuite>();
    const AIEntrySuite* entries = hostSuite<AIEntrySuite>();
    // Without the entry suite or a current document, nothing is released on the host.
    if (!entries || !hostCurrentDocument()) return;
    // For dictionary, array and UIDREF entries the contained value is converted out and its
    // reference given back before the entry's own reference is released below; other types go
    // straight to that release.
    switch (entries->GetType(ref)) {
      case kHostDictEntry:
        convertAndGiveBack<_AIDictionary*>(ref, &AIEntrySuite::ToDict, [](_AIDictionary* value) {
          if (const AIDictionarySuite* dictionaries = hostSuite<AIDictionarySuite>())
            QEN_HOST_CALL(dictionaries, ReleaseDictionary, value);
        });
        break;
      case kHostArrayEntry:
        convertAndGiveBack<_AIArray*>(ref, &AIEntrySuite::ToArray, [](_AIArray* value) {
          if (const AIArraySuite* arrays = hostSuite<AIArraySuite>()) QEN_HOST_CALL(arrays, Release, value);
        });
        break;
      case kHostUIDREFEntry:
        convertAndGiveBack<HostUIDRef>(ref, &AIEntrySuite::ToUIDREF, [](HostUIDRef value) {
          if (const AIUIDREFSuite* references = hostSuite<AIUIDREFSuite>()) QEN_HOST_CALL(references, Release, value);
        });
        break;
      default: break;
    }
    QEN_HOST_CALL(entries, Release, ref);
  });
}

int32_t IllustratorEntry::hostType() const {
  const AIEntrySuite* entries = hostSuite<AIEntrySuite>();
  // Answers kHostUnknownEntry when the entry suite is unavailable.
  return entries ? entries->GetType(ref) : kHostUnknownEntry;
}

bool IllustratorEntry::addHostReference() const {
  const AIEntrySuite* entries = hostSuite<AIEntrySuite>();
  // False without the entry suite or when AddRef fails.
  return entries && QEN_HOST_CALL(entries, AddRef, ref);
}

namespace {

// A typed read: the host type must be `type`; the conversion consumes the added reference, and a
// failed one gives it back. True when the host converted.
template <class Value, class Convert>
bool convertEntry(const IllustratorEntry& entry, int32_t type, Convert convert, Value& value) {
  // A type mismatch returns before any reference is added, so there is nothing to give back.
  if (entry.hostType() != type || !entry.addHostReference()) return false;
  // On success the conversion has consumed the reference added above.
  if (QEN_HOST_ENTRY_CALL(hostSuite<AIEntrySuite>(), convert, entry.ref, &value)) return true;
  giveBackEntryReference(entry.ref);
  return false;
}

}  // namespace

bool IllustratorEntry::toBool(bool& out) const {
  uint8_t value = 0;
  // The host's byte answer reads as true for any nonzero value, so 2 gives true.
  if (!convertEntry(*this, kHostBooleanEntry, &AIEntrySuite::ToBoolean, value)) return false;
  out = value != 0;
  return true;
}

bool IllustratorEntry::toInteger(int64_t& out) const {
  int32_t value = 0;
  // The host's 32-bit integer widens to int64_t without loss.
  if (!convertEntry(*this, kHostIntegerEntry, &AIEntrySuite::ToInteger, value)) return false;
  out = value;
  return true;
}

bool IllustratorEntry::toReal(double& out) const {
  double value = 0.0;
  if (!convertEntry(*this, kHostRealEntry, &AIEntrySuite::ToReal, value)) return false;
  out = value;
  return true;
}

bool IllustratorEntry::toString(std::string& out) const {
  const int32_t type = hostType();
  // A C string entry goes through convertEntry; a Unicode entry needs a host string to fill, so it
  // adds and gives back its reference by hand below.
  if (type == kHostStringEntry) {
    const char* text = nullptr;
    if (!convertEntry(*this, kHostStringEntry, &AIEntrySuite::ToString, text)) return false;
    out = utils::stringFromCString(text);
    return true;
  }
  if (type != kHostUnicodeStringEntry || !addHostReference()) return false;
  try {
    // An empty UTF-8 host string serves as the target the host fills.
    HostString text = HostString::fromBytes("", kHostUtf8Encoding);
    if (!QEN_HOST_CALL(hostSuite<AIEntrySuite>(), ToUnicodeString, ref, text.handle())) {
      // The failed conversion did not take the reference added above, so it is given back here.
      giveBackEntryReference(ref);
      return false;
    }
    out = hostStringToUtf8(text);
    return true;
  } catch (const ai::Error&) {
    // Exceptions from building or converting the host string are reported and answered as false.
    reportCaughtException("entry toString");
    return false;
  }
}

IllustratorArray* IllustratorEntry::toArray() const {
  _AIArray* array = nullptr;
  if (!convertEntry(*this, kHostArrayEntry, &AIEntrySuite::ToArray, array)) return nullptr;
  // The converted reference goes to adoptHostReference, which takes it over.
  return IllustratorArray::adoptHostReference(array);
}

IllustratorDictionary* IllustratorEntry::toDictionary() const {
  _AIDictionary* dictionary = nullptr;
  if (!convertEntry(*this, kHostDictEntry, &AIEntrySuite::ToDict, dictionary)) return nullptr;
  return IllustratorDictionary::adoptHostReference(dictionary);
}

UID* IllustratorEntry::toUID() const {
  HostUIDRef reference = nullptr;
  // A UIDREF that converts to null also answers null.
  if (!convertEntry(*this, kHostUIDREFEntry, &AIEntrySuite::ToUIDREF, reference) || !reference) return nullptr;
  UID* uid = uidFromReference(reference);
  // The UIDREF is released once uidFromReference has built the UID.
  if (const AIUIDREFSuite* references = hostSuite<AIUIDREFSuite>()) QEN_HOST_CALL(references, Release, reference);
  return uid;
}

Art* IllustratorEntry::toArt() const {
  // The UID's count is given back when the call ends; the Art is built from it by artForUID.
  const HolderPtr<UID> uid = holdCount(toUID());
  return uid ? artForUID(uid.get()) : nullptr;
}

}  // namespace aip
}  // namespace qen
