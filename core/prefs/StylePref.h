// Views of dash, fill and stroke styles and their maps, each stored as a plain dictionary whose
// members carry the fields (a map's keys are the style's with "Kn" appended). A stroke style nests its
// dash style, a stroke map its dash map. Over anything but a dictionary (or none) `value` gives the
// default style or the map with every flag false and `setValue` stores nothing.
#pragma once

#include <string>

#include "core/art/PathStyle.h"
#include "core/prefs/PrefData.h"

// The members of a style view: those of every view kind, the constructor that stores a value in a new
// dictionary under the key, the constant kind, and `value` and `setValue`.
#define QEN_DECLARE_STYLE_PREF(Class, Value) \
  QEN_DECLARE_PREF_KIND(Class) \
  /* Empty when the framework is not running. */ \
  Class(const Value& value, const std::string& key); \
  PrefType dataType() const override; \
  virtual Value value() const; \
  /* False when the view holds no dictionary. */ \
  virtual bool setValue(const Value& value);

// ... and the constructor over a stored dictionary, used for nested styles: shares the record already
// registered under its node, else takes the value over (see PrefData::adopt).
#define QEN_DECLARE_NESTED_STYLE_PREF(Class, Value) \
  QEN_DECLARE_STYLE_PREF(Class, Value) \
  explicit Class(plat::PersistentData*& stored);

namespace qen {
namespace core {

class DashStylePref : public PrefData {
  QEN_DECLARE_NESTED_STYLE_PREF(DashStylePref, DashStyle)
};

class DashStyleMapPref : public PrefData {
  QEN_DECLARE_NESTED_STYLE_PREF(DashStyleMapPref, DashStyle::Map)
};

class FillStylePref : public PrefData {
  QEN_DECLARE_NESTED_STYLE_PREF(FillStylePref, FillStyle)
};

class FillStyleMapPref : public PrefData {
  QEN_DECLARE_NESTED_STYLE_PREF(FillStyleMapPref, FillStyle::Map)
};

class StrokeStylePref : public PrefData {
  QEN_DECLARE_NESTED_STYLE_PREF(StrokeStylePref, StrokeStyle)
};

class StrokeStyleMapPref : public PrefData {
  QEN_DECLARE_NESTED_STYLE_PREF(StrokeStyleMapPref, StrokeStyle::Map)
};

}  // namespace core
}  // namespace qen
