// Typed preference views: small handles over a shared record that holds a persistent value and its
// JSON node. Copies share the record, so every copy sees and changes the same stored value. While the
// framework runs, records are registered under their node in the plug-in's pref-data registry.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/plugin/Counted.h"

namespace qen {
namespace json {
class Node;
}
namespace plat {
class PersistentData;
}
namespace core {

// Kinds of views, the value of `dataType`; 0 is no kind.
enum PrefType : int32_t {
  UnknownPrefType = 0,
  ArrayPrefType = 10,
  ArtboardPointPrefType = 20,
  ArtboardRectPrefType = 30,
  ArtColorPrefType = 40,
  BoolPrefType = 50,
  ColorPrefType = 60,
  DashStylePrefType = 70,
  DashStyleMapPrefType = 80,
  DictionaryPrefType = 90,
  FillStylePrefType = 100,
  FillStyleMapPrefType = 110,
  FontPrefType = 120,
  NumberPrefType = 130,
  PathStylePrefType = 150,
  PathStyleMapPrefType = 160,
  PointPrefType = 170,
  RectPrefType = 180,
  SizePrefType = 190,
  StringPrefType = 200,
  StrokeStylePrefType = 210,
  StrokeStyleMapPrefType = 220,
  TransformMatrixPrefType = 230
};

// The shared record of the views of one stored value. Deleting it deletes the value, then drops the
// node reference.
struct __IntPrefData {
  virtual ~__IntPrefData();

  utils::RefCount count;
  json::Node* node = nullptr;
  plat::PersistentData* value = nullptr;
};

class PrefData {
 public:
  // Only while the framework runs: the last view unregisters and deletes the record.
  virtual ~PrefData();
  // Shares the other view's record, whatever its kind; nothing while the framework is not running.
  virtual PrefData& operator=(const PrefData& other);
  // A new view of the same kind sharing this record; the caller owns it.
  virtual PrefData* clone() const = 0;
  virtual bool isEmpty() const;
  // Equal when neither holds a value, or both hold values over the same node.
  virtual bool operator==(const PrefData& other) const;
  virtual bool operator!=(const PrefData& other) const;
  virtual PrefType dataType() const;
  virtual std::string key() const;
  virtual void setKey(const std::string& key);
  // The stored value as compact JSON text; empty for an empty view.
  virtual std::string jsonText() const;

 protected:
  // An empty view over a new record of its own.
  PrefData();
  // Shares the other view's record.
  PrefData(const PrefData& other);

  // Puts the value (taken over) and one reference of its node into this view's empty record and, while
  // the framework runs, registers the record under the node. Nothing for a null value.
  void attach(plat::PersistentData* value);

  // Views a stored value, only while the framework runs and when the value has a node: shares the
  // record already registered under the node (deleting the given value and clearing the caller's
  // pointer when that record holds another object), else attaches the value. Otherwise the view stays
  // empty and the value stays the caller's.
  void adopt(plat::PersistentData*& value);

  // The stored value when it is a T, else null.
  template <class T>
  T* stored() const {
    return data_ ? dynamic_cast<T*>(data_->value) : nullptr;
  }

 private:
  friend plat::PersistentData* accessSharedData(const PrefData& view);
  friend PrefData* prefForType(plat::PersistentData*& value);

  __IntPrefData* data_;
};

// Declares the members every view kind has: construction as an empty view, copy construction that
// shares the record, clone, and the assignment from its own kind after the base one.
#define QEN_DECLARE_PREF_KIND(Class) \
 public: \
  Class(); \
  Class(const Class& other); \
  ~Class() override; \
  Class* clone() const override; \
  using PrefData::operator=; \
  /* Nothing on self-assignment, else the base one. */ \
  virtual Class& operator=(const Class& other);

#define QEN_DEFINE_PREF_KIND(Class) \
  Class::Class() = default; \
  Class::Class(const Class& other) : PrefData(other) {} \
  Class::~Class() = default; \
  Class* Class::clone() const { return new Class(*this); } \
  Class& Class::operator=(const Class& other) { \
    if (&other != this) PrefData::operator=(other); \
    return *this; \
  }

// The persistent value of the view's record; null for a view without record.
plat::PersistentData* accessSharedData(const PrefData& view);

// A new view of the value's kind that takes the value over (the caller owns it no more);
// the caller owns the view. Null, with the value still the caller's, for a null value, a value
// without node or a kind that has no view.
PrefData* prefForType(plat::PersistentData*& value);

// A view of the value the JSON text holds; null for text the reader rejects, JSON null, or a value
// of a kind that has no view.
std::unique_ptr<PrefData> prefFromJSON(const std::string& text);

// The kind a stored dictionary is read as: the first style kind whose members it holds, else
// DictionaryPrefType. Unknown for a null node or one that is no object.
PrefType __dictionaryPrefType(const json::Node* dictionary);

}  // namespace core
}  // namespace qen
