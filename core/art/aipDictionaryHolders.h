// The shared holders behind the host's dictionaries, arrays, entries and unique ids: one counted
// holder per host reference, registered in the framework globals under that reference from its
// construction until its teardown, and shared by every public handle and internal user of it.
//
// getOrCreate answers the registered holder (or a new one) with one count for the caller.
// adoptHostReference does the same for a reference a host getter has just handed out: when a
// holder for it exists already, the extra host reference is given back at once. release drops one
// count; the last one unregisters the holder and gives its host reference back while a document is
// open (without one the reference is dropped without a host call).
//
// Keys are UTF-8; an empty key or one beginning with "-" (hidden) is refused before any host call.
// Operations answering a holder give the caller one count on it (null for none); bool operations
// answer false on any failure and leave their out-values alone.
#pragma once

#include <cstdint>
#include <string>

#include "core/plugin/Containers.h"
#include "core/plugin/Counted.h"
#include "platform/host/AIDictionarySuite.h"
#include "platform/host/AIEntrySuite.h"
#include "platform/host/HostTypes.h"

namespace qen {
namespace aip {

class Art;
class IllustratorArray;
class IllustratorEntry;
class UID;

// True for a key no operation may touch: empty, or beginning with "-".
bool isRefusedKey(const std::string& key);
bool isHiddenKey(const std::string& key);
// The host's current document (Document +80), null on error or when none is open.
HostDocumentHandle hostCurrentDocument();
// The value a real setter stores: NaN as 0, infinities and values beyond as ±FLT_MAX.
double sanitizedReal(double value);
// Whether a 64-bit integer survives the host's 32-bit store.
bool fitsHostInteger(int64_t value);

class IllustratorDictionary {
 public:
  static IllustratorDictionary* getOrCreate(_AIDictionary* ref);
  static IllustratorDictionary* adoptHostReference(_AIDictionary* ref);
  // The dictionary of an art (Art +128), made by the host when the art has none.
  static IllustratorDictionary* ofArt(HostArtHandle art);
  static utils::Map<_AIDictionary*, IllustratorDictionary*>& registry();
  void retain() { count.retain(); }
  void release();

  IllustratorEntry* getEntry(const std::string& key) const;
  IllustratorArray* getArray(const std::string& key) const;
  IllustratorDictionary* getDictionary(const std::string& key) const;
  UID* getUID(const std::string& key) const;
  // A new implementation art owned by the caller, or null.
  Art* getArt(const std::string& key) const;
  bool containsKey(const std::string& key) const;
  bool deleteEntry(const std::string& key);

  bool setEntry(const std::string& key, const IllustratorEntry* entry);
  bool setArray(const std::string& key, const IllustratorArray* array);
  bool setDictionary(const std::string& key, const IllustratorDictionary* dictionary);
  bool setBool(const std::string& key, bool value);
  // Refused (false, the key untouched) outside the 32-bit range.
  bool setInteger(const std::string& key, int64_t value);
  bool setReal(const std::string& key, double value);
  bool setString(const std::string& key, const std::string& value);
  bool setUID(const std::string& key, const UID* uid);
  bool setArt(const std::string& key, const Art* art);
  // Deletes every visible key.
  bool clear();

  utils::RefCount count;
  _AIDictionary* ref = nullptr;

 private:
  explicit IllustratorDictionary(_AIDictionary* ref);
  // Deletes the key, then runs `store` with the host key; false when either fails.
  template <class Store>
  bool replace(const std::string& key, Store store);
};

// Walks a dictionary's keys for clear; borrows the holder (adds no count).
class IllustratorDictionaryIterator {
 public:
  IllustratorDictionaryIterator(IllustratorDictionary* dictionary, HostDictIterator iterator)
      : dictionary(dictionary), iterator(iterator) {}
  bool atEnd() const;
  // Empty at the end.
  std::string currentKey() const;
  // To the next key that is not hidden.
  void nextVisible();

  IllustratorDictionary* dictionary;
  HostDictIterator iterator;
};

class IllustratorArray {
 public:
  static IllustratorArray* getOrCreate(_AIArray* ref);
  static IllustratorArray* adoptHostReference(_AIArray* ref);
  // A new host array, the caller owning its one count; null when the host makes none.
  static IllustratorArray* makeNew();
  static utils::Map<_AIArray*, IllustratorArray*>& registry();
  void retain() { count.retain(); }
  void release();

  IllustratorEntry* getEntry(int32_t index) const;
  IllustratorArray* getArray(int32_t index) const;
  IllustratorDictionary* getDictionary(int32_t index) const;
  UID* getUID(int32_t index) const;
  Art* getArt(int32_t index) const;
  int32_t size() const;

  bool setEntry(int32_t index, const IllustratorEntry* entry);
  bool appendArray(const IllustratorArray* other);
  bool deleteEntry(int32_t index);
  bool setArray(int32_t index, const IllustratorArray* array);
  bool setDictionary(int32_t index, const IllustratorDictionary* dictionary);
  bool setBool(int32_t index, bool value);
  bool setInteger(int32_t index, int64_t value);
  bool setReal(int32_t index, double value);
  bool setString(int32_t index, const std::string& value);
  bool setUID(int32_t index, const UID* uid);
  bool setArt(int32_t index, const Art* art);
  // A holder of a host copy with one count for the caller; a new empty array when the copy fails.
  IllustratorArray* duplicate() const;
  bool swapEntries(int32_t first, int32_t second);
  bool clear();

  utils::RefCount count;
  _AIArray* ref = nullptr;

 private:
  explicit IllustratorArray(_AIArray* ref);
};

class IllustratorEntry {
 public:
  static IllustratorEntry* getOrCreate(_AIEntry* ref);
  static IllustratorEntry* adoptHostReference(_AIEntry* ref);
  // An entry holding a reference to the unique id; one count for the caller, null when none.
  static IllustratorEntry* fromUID(const UID* uid);
  // The same through the art's unique id, which the host makes when the art has none.
  static IllustratorEntry* fromArt(const Art* art);
  static utils::Map<_AIEntry*, IllustratorEntry*>& registry();
  void retain() { count.retain(); }
  void release();

  // The host's entry type, kHostUnknownEntry on failure.
  int32_t hostType() const;
  // Typed reads: false unless the host type matches and the conversion succeeds.
  bool toBool(bool& out) const;
  bool toInteger(int64_t& out) const;
  bool toReal(double& out) const;
  bool toString(std::string& out) const;
  IllustratorArray* toArray() const;
  IllustratorDictionary* toDictionary() const;
  // Only for an entry holding a unique-id reference.
  UID* toUID() const;
  Art* toArt() const;
  // One more host reference on the entry (Entry +0), for a store that takes it over.
  bool addHostReference() const;

  utils::RefCount count;
  _AIEntry* ref = nullptr;

 private:
  explicit IllustratorEntry(_AIEntry* ref);
};

class UID {
 public:
  // Null while no document is open.
  static UID* getOrCreate(_AIUID* ref);
  static UID* adoptHostReference(_AIUID* ref);
  static utils::Map<_AIUID*, UID*>& registry();
  void retain() { count.retain(); }
  void release();

  utils::RefCount count;
  _AIUID* ref = nullptr;

 private:
  explicit UID(_AIUID* ref);
};

// Unique-id services; each runs in the document scope and answers null while no document is open.
// The art's unique id, made by the host when the art has none.
UID* uidForArt(HostArtHandle art);
// The unique id a host unique-id reference names; the reference stays the caller's.
UID* uidFromReference(HostUIDRef reference);
// A new host reference to the unique id, given back by the caller (UIDREF +4).
HostUIDRef uidReference(const UID* uid);
// A new implementation art for the art the unique id names, owned by the caller, or null.
Art* artForUID(const UID* uid);
// The unique id's name with the host's escapes turned back; empty for null.
std::string uidName(const UID* uid);

// Brackets the host calls of a unique-id operation. Only the outermost scope asks the host for the
// current document; nested ones share the cached one. A scope that found no document leaves the
// depth as it was.
class UIDDocumentScope {
 public:
  UIDDocumentScope();
  ~UIDDocumentScope();
  UIDDocumentScope(const UIDDocumentScope&) = delete;
  UIDDocumentScope& operator=(const UIDDocumentScope&) = delete;
  // False when no document is open: the operation answers its empty result.
  bool hasDocument() const { return entered_; }

 private:
  bool entered_ = false;
};

}  // namespace aip
}  // namespace qen
