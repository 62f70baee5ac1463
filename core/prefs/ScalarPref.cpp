/*
 * Implements the number, string and bool views. Each accessor casts the stored value to the
 * expected platform type through stored<T>(). On an empty view or a type mismatch, getters give 0,
 * empty text or false, and setters return false. Otherwise setters return the platform setter's
 * own result.
 */
#include "core/prefs/ScalarPref.h"

#include "qen_plat/Sources/qenplatPersistentData.h"

namespace qen {
namespace core {

QEN_DEFINE_PREF_KIND(NumberPref)
QEN_DEFINE_PREF_KIND(StringPref)
QEN_DEFINE_PREF_KIND(BoolPref)

int64_t NumberPref::intValue() const {
  const plat::PersistentNumber* number = stored<plat::PersistentNumber>();
  return number ? number->integerValue() : 0;
}

bool NumberPref::setIntValue(int64_t value) {
  plat::PersistentNumber* number = stored<plat::PersistentNumber>();
  return number && number->setInteger(value);
}

double NumberPref::realValue() const {
  const plat::PersistentNumber* number = stored<plat::PersistentNumber>();
  return number ? number->realValue() : 0.0;
}

bool NumberPref::setRealValue(double value) {
  plat::PersistentNumber* number = stored<plat::PersistentNumber>();
  return number && number->setReal(value);
}

std::string StringPref::value() const {
  const plat::PersistentString* text = stored<plat::PersistentString>();
  return text ? text->value() : std::string();
}

bool StringPref::setValue(const std::string& value) {
  plat::PersistentString* text = stored<plat::PersistentString>();
  return text && text->setValue(value);
}

bool BoolPref::value() const {
  const plat::PersistentBool* flag = stored<plat::PersistentBool>();
  // False both for a stored false and for a value of another kind; isEmpty or dataType tell these
  // cases apart.
  return flag && flag->value();
}

bool BoolPref::setValue(bool value) {
  plat::PersistentBool* flag = stored<plat::PersistentBool>();
  return flag && flag->setValue(value);
}

}  // namespace core
}  // namespace qen
