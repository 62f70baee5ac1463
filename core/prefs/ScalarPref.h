// Views of stored numbers, strings and bools. A view gets its value from a preferences document, a
// dictionary or an array preference; over a value of another kind (or none) its getters return 0,
// false or the empty string and its setters store nothing and return false.
#pragma once

#include <cstdint>
#include <string>

#include "core/prefs/PrefData.h"

namespace qen {
namespace core {

class NumberPref : public PrefData {
  QEN_DECLARE_PREF_KIND(NumberPref)

  // A real rounded half away from zero.
  virtual int64_t intValue() const;
  // Stores the integer and marks the number as integer.
  virtual bool setIntValue(int64_t value);
  virtual double realValue() const;
  // Stores the real (NaN as 0, clamped to the finite range) and marks the number as real.
  virtual bool setRealValue(double value);
};

class StringPref : public PrefData {
  QEN_DECLARE_PREF_KIND(StringPref)

  virtual std::string value() const;
  virtual bool setValue(const std::string& value);
};

class BoolPref : public PrefData {
  QEN_DECLARE_PREF_KIND(BoolPref)

  virtual bool value() const;
  virtual bool setValue(bool value);
};

}  // namespace core
}  // namespace qen
