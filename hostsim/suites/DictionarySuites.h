// Model state of the host's dictionaries, arrays, entries and unique ids ("AI Dictionary Suite",
// "AI Dictionary Iterator Suite", "AI Array Suite", "AI Entry Suite", "AI UID Suite", "AI UIDREF
// Suite", "AI UID Utils Suite").
//
// Every object is counted. `refs` counts the references the plug-in holds: a getter or maker that
// hands one out adds one, a release takes one, and an object the plug-in uses without holding a
// reference is refused as an invalid call. What the model stores inside dictionaries and arrays
// keeps objects alive on its own, and no object is freed while the host lives, so a stale handle
// stays distinct. Reference rules: every To* conversion of an entry consumes one reference of the
// entry, failed or not; a store of an entry (Set, SetEntry) or of another array (AppendArray)
// takes over one reference only when it succeeds; To* results, Get/GetEntry, Get*Entry, Clone,
// CreateArray, Begin, the art's dictionary and unique id, MakeUIDREF and GetUID hand one out.
//
// Unique ids belong to one art of one document. Their names are written with the host's escapes:
// "_x", the code point in upper-case hexadecimal, "_" for ASCII punctuation other than ':' and '_'
// (and a few other characters), and for a digit that begins the name.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "hostsim/suites/EntryLog.h"
#include "platform/host/AIDictionarySuite.h"
#include "platform/host/AIEntrySuite.h"
#include "platform/host/HostArtColor.h"
#include "platform/host/HostTypes.h"

namespace hostsim {

struct HostArt;
struct HostDocument;

struct DictionaryModel {
  enum class Kind { Dictionary, Array, Entry, UID, UIDRef, Iterator };
  struct Entry;
  struct Object {
    explicit Object(Kind kind) : kind(kind) {}
    virtual ~Object() = default;
    Kind kind;
    int32_t refs = 0;
  };
  struct Dictionary : Object {
    Dictionary() : Object(Kind::Dictionary) {}
    std::map<std::string, Entry*> items;
  };
  struct Array : Object {
    Array() : Object(Kind::Array) {}
    std::vector<Entry*> items;
  };
  struct UID : Object {
    UID() : Object(Kind::UID) {}
    std::string name;
    HostArt* art = nullptr;
  };
  struct UIDRef : Object {
    UIDRef() : Object(Kind::UIDRef) {}
    UID* uid = nullptr;
  };
  struct Entry : Object {
    Entry() : Object(Kind::Entry) {}
    int32_t type = kHostUnknownEntry;
    bool boolean = false;
    int32_t integer = 0;
    double real = 0.0;
    std::string text;
    Dictionary* dictionary = nullptr;
    Array* array = nullptr;
    UID* uid = nullptr;
    UIDRef* reference = nullptr;
    HostPatternHandle pattern = nullptr;
  };
  struct Iterator : Object {
    Iterator() : Object(Kind::Iterator) {}
    std::vector<std::string> keys;
    size_t position = 0;
  };

  // New objects, owned by the model; their refs start at 0.
  template <class T>
  T& make() {
    objects.push_back(std::make_unique<T>());
    T& made = static_cast<T&>(*objects.back());
    known.insert(&made);
    return made;
  }
  Entry& makeEntry(int32_t type) {
    Entry& entry = make<Entry>();
    entry.type = type;
    return entry;
  }
  // The object behind a handle the plug-in holds a reference to, of kind `kind`, else null.
  Object* held(const void* handle, Kind kind) const;
  template <class T>
  T* held(const void* handle, Kind kind) const {
    return static_cast<T*>(held(handle, kind));
  }
  // An object of the model, whatever its count.
  bool isKnown(const void* handle) const { return known.count(static_cast<const Object*>(handle)) > 0; }
  // Hands one reference out.
  template <class T>
  T* handOut(T* object) {
    if (object) ++object->refs;
    return object;
  }

  // The interned key of a text; keys live as long as the model.
  HostDictKey key(const std::string& text);
  const std::string* keyText(HostDictKey key) const;

  // The art's dictionary, made on first use.
  Dictionary& dictionaryOf(const HostArt& art);
  // The art's unique id; made with `name` (or a name no unique id has, when empty) when `create` and
  // it has none.
  UID* uidOf(const HostArt& art, bool create, const std::string& name = std::string());
  // The art that holds the unique id named `name`, else null.
  UID* uidNamed(const std::string& name) const;

  // References the plug-in holds, over every object.
  int32_t outstandingReferences() const;

  std::vector<std::unique_ptr<Object>> objects;
  std::set<const Object*> known;
  std::map<std::string, std::unique_ptr<std::string>> keys;
  std::unordered_map<const HostArt*, Dictionary*> artDictionaries;
  std::unordered_map<const HostArt*, UID*> artUIDs;
  int32_t madeNames = 0;
  // Every call of the seven suites, as "<suite> <entry>", in order.
  std::vector<std::string> sequence;
};

// The calls of each suite.
struct DictionaryLog : EntryLog {};
struct DictionaryIteratorLog : EntryLog {};
struct ArrayLog : EntryLog {};
struct EntrySuiteLog : EntryLog {};
struct UIDLog : EntryLog {};
struct UIDREFLog : EntryLog {};
struct UIDUtilsLog : EntryLog {};

// Answers of entries called with a key, index or entry the call cannot use (not invalid calls).
constexpr HostErr kNoSuchEntry = hostFourCC("NOKY");
constexpr HostErr kWrongEntryType = hostFourCC("TYPE");

// A unique-id name as the host writes it.
std::string escapedUIDName(const std::string& name);

// "AI Art Suite" entry 32: the art's dictionary, one reference for the caller.
HostErr getArtDictionary(HostArtHandle art, _AIDictionary** dictionary);

}  // namespace hostsim
