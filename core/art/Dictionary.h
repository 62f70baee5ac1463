// The public handles of the host's dictionaries, arrays and their entries. Every handle of one host
// reference shares one counted holder (core/art/aipDictionaryHolders.h), so two handles are equal
// exactly when they stand for the same host object. An empty handle answers false, 0 or null.
//
// Getters write their out-parameter through its assignment and return true, or return false and
// leave it alone. Dictionary keys are UTF-8; an empty key or one beginning with "-" (hidden) is
// refused without a host call. Integers are stored in 32 bits: a value outside that range is
// refused. Reals are stored in the range of a 32-bit float: NaN as 0, beyond the range as its end.
#pragma once

#include <cstdint>
#include <string>

#include "platform/host/HostTypes.h"

namespace qen {
namespace aip {
class IllustratorArray;
class IllustratorDictionary;
class IllustratorEntry;
}  // namespace aip
namespace core {

class Art;
class UID;

namespace ai {

class Array;
class Entry;

// The public type of an entry.
enum EntryType : int32_t {
  UnknownEntryType = 0,
  BoolEntryType = 10,
  IntegerEntryType = 20,
  RealEntryType = 30,
  StringEntryType = 40,
  BinaryEntryType = 50,
  DictEntryType = 60,
  ArrayEntryType = 70,
  ArtStyleEntryType = 130,
  // Unique ids and references to them; only a reference yields a value.
  UIDEntryType = 310,
};

// The public type of a host entry type.
int32_t entryTypeOfHostType(int32_t hostType);

class Dictionary {
 public:
  Dictionary() = default;
  Dictionary(const Dictionary& other);
  virtual ~Dictionary();

  virtual Dictionary& operator=(const Dictionary& other);
  virtual bool operator==(const Dictionary& other) const;
  virtual bool operator!=(const Dictionary& other) const;
  virtual _AIDictionary* hostDictionary() const;
  virtual bool getEntry(const std::string& key, Entry& out) const;
  virtual bool setEntry(const std::string& key, const Entry& entry);
  virtual bool deleteEntry(const std::string& key);
  virtual bool getArray(const std::string& key, Array& out) const;
  virtual bool setArray(const std::string& key, const Array& array);
  virtual bool getBool(const std::string& key, bool& out) const;
  virtual bool setBool(const std::string& key, bool value);
  virtual bool getDictionary(const std::string& key, Dictionary& out) const;
  virtual bool setDictionary(const std::string& key, const Dictionary& dictionary);
  virtual bool getInteger(const std::string& key, int64_t& out) const;
  virtual bool setInteger(const std::string& key, int64_t value);
  virtual bool getReal(const std::string& key, double& out) const;
  virtual bool setReal(const std::string& key, double value);
  virtual bool getString(const std::string& key, std::string& out) const;
  virtual bool setString(const std::string& key, const std::string& value);
  // The unique id an entry holding a unique-id reference names.
  virtual bool getUID(const std::string& key, UID& out) const;
  virtual bool setUID(const std::string& key, const UID& uid);
  // The art such an entry names; setArt stores the art's unique id, made when it has none.
  virtual bool getArt(const std::string& key, Art& out) const;
  virtual bool setArt(const std::string& key, const Art& art);
  virtual bool containsKey(const std::string& key) const;
  // Removes every key that is not hidden.
  virtual bool clear();

  aip::IllustratorDictionary* holder = nullptr;

 private:
  friend Dictionary makeDictionary(aip::IllustratorDictionary* holder);
  explicit Dictionary(aip::IllustratorDictionary* holder);
};

class Array {
 public:
  Array() = default;
  Array(const Array& other);
  virtual ~Array();

  virtual Array& operator=(const Array& other);
  virtual bool operator==(const Array& other) const;
  virtual bool operator!=(const Array& other) const;
  virtual _AIArray* hostArray() const;
  virtual bool getEntry(int32_t index, Entry& out) const;
  virtual bool setEntry(int32_t index, const Entry& entry);
  // Appends the other array's entries.
  virtual bool appendArray(const Array& other);
  virtual bool deleteEntry(int32_t index);
  virtual int32_t size() const;
  virtual bool getArray(int32_t index, Array& out) const;
  virtual bool setArray(int32_t index, const Array& array);
  virtual bool getDictionary(int32_t index, Dictionary& out) const;
  virtual bool setDictionary(int32_t index, const Dictionary& dictionary);
  virtual bool getBool(int32_t index, bool& out) const;
  virtual bool setBool(int32_t index, bool value);
  virtual bool getInteger(int32_t index, int64_t& out) const;
  virtual bool setInteger(int32_t index, int64_t value);
  virtual bool getReal(int32_t index, double& out) const;
  virtual bool setReal(int32_t index, double value);
  virtual bool getString(int32_t index, std::string& out) const;
  virtual bool setString(int32_t index, const std::string& value);
  virtual bool getUID(int32_t index, UID& out) const;
  virtual bool setUID(int32_t index, const UID& uid);
  virtual bool getArt(int32_t index, Art& out) const;
  virtual bool setArt(int32_t index, const Art& art);
  // A copy in a new host array; a new empty array for an empty handle or when the copy fails.
  virtual Array duplicate() const;
  // False for equal indices or an index outside the array.
  virtual bool swapEntries(int32_t first, int32_t second);
  virtual bool clear();

  aip::IllustratorArray* holder = nullptr;

 private:
  friend Array makeArray(aip::IllustratorArray* holder);
  explicit Array(aip::IllustratorArray* holder);
};

class Entry {
 public:
  Entry() = default;
  Entry(const Entry& other);
  virtual ~Entry();

  virtual Entry& operator=(const Entry& other);
  virtual bool operator==(const Entry& other) const;
  virtual bool operator!=(const Entry& other) const;
  virtual bool isEmpty() const;
  virtual _AIEntry* hostEntry() const;
  // An EntryType code.
  virtual int32_t entryType() const;
  // Typed reads: false unless the entry has the read's type.
  virtual bool asArray(Array& out) const;
  virtual bool asBool(bool& out) const;
  virtual bool asDictionary(Dictionary& out) const;
  virtual bool asInteger(int64_t& out) const;
  virtual bool asReal(double& out) const;
  virtual bool asString(std::string& out) const;
  virtual bool asUID(UID& out) const;
  virtual bool asArt(Art& out) const;

  aip::IllustratorEntry* holder = nullptr;

 private:
  friend Entry makeEntry(aip::IllustratorEntry* holder);
  explicit Entry(aip::IllustratorEntry* holder);
};

// Framework-internal: the handle of the holder registered for `holder`'s host reference. The
// holder passed in keeps its counts.
Dictionary makeDictionary(aip::IllustratorDictionary* holder);
Array makeArray(aip::IllustratorArray* holder);
Entry makeEntry(aip::IllustratorEntry* holder);

}  // namespace ai
}  // namespace core
}  // namespace qen
