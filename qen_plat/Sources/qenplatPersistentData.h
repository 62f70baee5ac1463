// Persistent values: small typed objects over one JSON node each. Whatever is changed through them is
// changed in the node, so the node's tree written as text is the stored form. No value keeps a copy:
// several objects over one node see each other's changes at once.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "core/plugin/Containers.h"
#include "core/prefs/jsonNode.h"

namespace qen {
namespace plat {

// Persistent type codes; the host-value kinds are built on the same table.
enum : int32_t {
  PersistentArrayType = 10,
  PersistentArtboardPointType = 20,
  PersistentArtboardRectType = 30,
  PersistentArtColorType = 40,
  PersistentBoolType = 50,
  PersistentColorType = 60,
  PersistentDictionaryType = 70,
  PersistentFontType = 80,
  PersistentMatrixType = 90,
  PersistentNumberType = 100,
  PersistentPointType = 130,
  PersistentRectType = 140,
  PersistentSizeType = 150,
  PersistentStringType = 160,
  PreferencesType = 1000
};

class PersistentData;
class PersistentArray;
class PersistentBool;
class PersistentDictionary;
class PersistentNumber;
class PersistentString;

// Values to put into a new array or dictionary: null entries are skipped, and the values stay owned
// by the caller (only their nodes are taken in).
using PersistentList = utils::Vector<PersistentData*>;

class PersistentData {
 public:
  // Takes over the caller's reference to the node, which may be null.
  PersistentData(json::Node* node, int32_t typeCode);
  virtual ~PersistentData();

  PersistentData(const PersistentData&) = delete;
  PersistentData& operator=(const PersistentData&) = delete;

  virtual int32_t typeCode() const;
  virtual std::string key() const;
  // The node is not re-filed in an object that holds it. Refuses a key ending in a backslash.
  virtual bool setKey(const std::string& key);
  // Writes the node, retained, to the out-pointer.
  virtual void node(json::Node** out) const;
  // The node, retained.
  json::Node* node() const;

 protected:
  // A new value of the node's kind (bool, number, string, array or dictionary), taking over the
  // reference; null, with the reference released, for JSON null and nodes of no kind.
  static PersistentData* platformValue(json::Node* node);
  // The node of a value, borrowed; null for a null value.
  static json::Node* nodeOf(const PersistentData* value);
  // Files the value's node in this object under its own key. False for a null value and when the
  // key is taken, whatever the member there holds.
  bool addMember(const PersistentData* value);

  json::Node* node_;
  int32_t typeCode_;
};

// The value when it is a T of the type code; otherwise the value is deleted and null returned.
template <class T>
T* typedValue(PersistentData* value, int32_t typeCode) {
  T* typed = value && value->typeCode() == typeCode ? dynamic_cast<T*>(value) : nullptr;
  if (!typed) delete value;  // handed over by the caller
  return typed;
}

class PersistentNumber : public PersistentData {
 public:
  explicit PersistentNumber(json::Node* node);
  // NaN becomes 0 and the value is clamped to the finite range, as with setReal.
  PersistentNumber(double value, const std::string& key);
  PersistentNumber(int64_t value, const std::string& key);

  virtual int64_t integerValue() const;
  virtual bool setInteger(int64_t value);
  virtual double realValue() const;
  virtual bool setReal(double value);
};

class PersistentString : public PersistentData {
 public:
  explicit PersistentString(json::Node* node);
  // A value ending in a backslash is refused: the object then holds no node.
  PersistentString(const std::string& value, const std::string& key);

  virtual std::string value() const;
  // Refuses a value ending in a backslash.
  virtual bool setValue(const std::string& value);
};

class PersistentBool : public PersistentData {
 public:
  explicit PersistentBool(json::Node* node);
  PersistentBool(bool value, const std::string& key);

  virtual bool value() const;
  virtual bool setValue(bool value);
};

// The typed operations by key that the dictionary and the preferences root share, in slot order,
// after the owner's own operations, over its virtual valueForKey and add. Each getter gives the
// value when it is of its kind, else null; each get-or-create never overwrites a value: when the key
// holds a value of another kind, the new value comes back detached (not stored), while a JSON null
// there gives way to it. Results are new objects owned by the caller.
template <class Owner>
class KeyedValues : public Owner {
 public:
  using Owner::Owner;

  virtual PersistentArray* arrayForKey(const std::string& key) const;
  virtual PersistentArray* arrayForKeyOrCreate(const std::string& key, const PersistentList* elements);
  virtual PersistentBool* boolForKey(const std::string& key) const;
  virtual PersistentBool* boolForKeyOrCreate(const std::string& key, bool value);
  virtual PersistentDictionary* dictionaryForKey(const std::string& key) const;
  virtual PersistentDictionary* dictionaryForKeyOrCreate(const std::string& key, const PersistentList* elements);
  virtual PersistentNumber* numberForKey(const std::string& key) const;
  virtual PersistentNumber* numberForKeyOrCreate(const std::string& key, int64_t value);
  virtual PersistentNumber* numberForKeyOrCreate(const std::string& key, double value);
  virtual PersistentString* stringForKey(const std::string& key) const;
  virtual PersistentString* stringForKeyOrCreate(const std::string& key, const std::string& value);
};

// The dictionary's own operations, which come before its typed ones.
class PersistentDictionaryBase : public PersistentData {
 public:
  using PersistentData::PersistentData;

  // True when the value's node was filed under its own key; false when the key is taken.
  virtual bool add(PersistentData* value);
  virtual PersistentData* valueForKey(const std::string& key) const;
  // The member as a new value, after its node was removed; null when there is none (or it is null).
  virtual PersistentData* removeForKey(const std::string& key);
};

class PersistentDictionary : public KeyedValues<PersistentDictionaryBase> {
 public:
  explicit PersistentDictionary(json::Node* node);
  PersistentDictionary(const std::string& key, const PersistentList* elements);
};

class PersistentArray : public PersistentData {
 public:
  explicit PersistentArray(json::Node* node);
  PersistentArray(const std::string& key, const PersistentList* elements);

  virtual uint32_t count() const;
  virtual PersistentData* valueAt(uint32_t index) const;
  virtual bool append(PersistentData* value);
  // The element as a new value after it was removed; null for an element that holds JSON null
  // (removed all the same).
  virtual PersistentData* removeLast();
  // The value's node ends at the index and the elements from there on follow in their order.
  // False for a null value, an index above the count, or a node the array refuses.
  virtual bool insertAt(uint32_t index, PersistentData* value);
  virtual PersistentData* removeAt(uint32_t index);
  virtual void clear();
  virtual PersistentArray* arrayAt(uint32_t index) const;
  virtual PersistentArray* arrayAtOrInsert(uint32_t index, const PersistentList* elements);
  virtual PersistentBool* boolAt(uint32_t index) const;
  virtual PersistentBool* boolAtOrInsert(uint32_t index, bool value);
  virtual PersistentDictionary* dictionaryAt(uint32_t index) const;
  virtual PersistentDictionary* dictionaryAtOrInsert(uint32_t index, const PersistentList* elements);
  virtual PersistentNumber* numberAt(uint32_t index) const;
  virtual PersistentNumber* numberAtOrInsert(uint32_t index, int64_t value);
  virtual PersistentNumber* numberAtOrInsert(uint32_t index, double value);
  virtual PersistentString* stringAt(uint32_t index) const;
  virtual PersistentString* stringAtOrInsert(uint32_t index, const std::string& value);
};

// An object with a version number ("__vn") and a version string ("__vs").
class PersistentVersionedData : public PersistentData {
 public:
  // Adds "__vn" (0) and "__vs" (empty) when missing; members of another JSON type stay as they are.
  PersistentVersionedData(json::Node* node, int32_t typeCode);

  virtual int32_t versionNumber() const;
  virtual bool setVersionNumber(int32_t value);
  virtual std::string versionString() const;
  virtual bool setVersionString(const std::string& value);
};

// Get-or-create's step before the add: a member of the owner object that holds JSON null under the
// made value's key reads as no value, and gives way to it.
void clearNullMember(const PersistentData& owner, const PersistentData& made);

// Get-or-create: the found value, or a new T made from the arguments and handed to the owner's add
// (or insert at the index), in place of a JSON null under its key. The result of the add or insert
// is not looked at, so a value the owner refuses comes back detached.
template <class T, class Owner, class... Args>
T* orAdded(Owner& owner, T* found, Args&&... args) {
  if (found) return found;
  T* made = new T(std::forward<Args>(args)...);
  clearNullMember(owner, *made);
  owner.add(made);
  return made;
}

template <class T, class Owner, class... Args>
T* orInserted(Owner& owner, uint32_t index, T* found, Args&&... args) {
  if (found) return found;
  T* made = new T(std::forward<Args>(args)...);
  owner.insertAt(index, made);
  return made;
}

template <class Owner>
PersistentArray* KeyedValues<Owner>::arrayForKey(const std::string& key) const {
  return typedValue<PersistentArray>(this->valueForKey(key), PersistentArrayType);
}

template <class Owner>
PersistentArray* KeyedValues<Owner>::arrayForKeyOrCreate(const std::string& key, const PersistentList* elements) {
  return orAdded(*this, arrayForKey(key), key, elements);
}

template <class Owner>
PersistentBool* KeyedValues<Owner>::boolForKey(const std::string& key) const {
  return typedValue<PersistentBool>(this->valueForKey(key), PersistentBoolType);
}

template <class Owner>
PersistentBool* KeyedValues<Owner>::boolForKeyOrCreate(const std::string& key, bool value) {
  return orAdded(*this, boolForKey(key), value, key);
}

template <class Owner>
PersistentDictionary* KeyedValues<Owner>::dictionaryForKey(const std::string& key) const {
  return typedValue<PersistentDictionary>(this->valueForKey(key), PersistentDictionaryType);
}

template <class Owner>
PersistentDictionary* KeyedValues<Owner>::dictionaryForKeyOrCreate(const std::string& key,
                                                                   const PersistentList* elements) {
  return orAdded(*this, dictionaryForKey(key), key, elements);
}

template <class Owner>
PersistentNumber* KeyedValues<Owner>::numberForKey(const std::string& key) const {
  return typedValue<PersistentNumber>(this->valueForKey(key), PersistentNumberType);
}

template <class Owner>
PersistentNumber* KeyedValues<Owner>::numberForKeyOrCreate(const std::string& key, int64_t value) {
  return orAdded(*this, numberForKey(key), value, key);
}

template <class Owner>
PersistentNumber* KeyedValues<Owner>::numberForKeyOrCreate(const std::string& key, double value) {
  return orAdded(*this, numberForKey(key), value, key);
}

template <class Owner>
PersistentString* KeyedValues<Owner>::stringForKey(const std::string& key) const {
  return typedValue<PersistentString>(this->valueForKey(key), PersistentStringType);
}

template <class Owner>
PersistentString* KeyedValues<Owner>::stringForKeyOrCreate(const std::string& key, const std::string& value) {
  return orAdded(*this, stringForKey(key), value, key);
}

}  // namespace plat
}  // namespace qen
