/*
 * Implements ArrayPref over a stored aip::PersistentArray reached by stored<Array>(), which is
 * null when the view holds no array, so each operation checks it and fails or counts 0. Values
 * come in through accessSharedData of the argument view and go out through typedprefs::handOut
 * into the caller's unique_ptr. The typed getters and setters come from QEN_DEFINE_TYPED_PREFS,
 * configured by the macros at the end.
 */
#include "core/prefs/ArrayPref.h"

#include "core/prefs/TypedPrefAccess.h"

namespace qen {
namespace core {

using Array = aip::PersistentArray;

QEN_DEFINE_PREF_KIND(ArrayPref)

ArrayPref::ArrayPref(const PrefList* members, const std::string& key) {
  attach(typedprefs::newContainer<Array>(members, key));
}

PrefData* ArrayPref::__factoryView() { return new ArrayPref(); }

uint32_t ArrayPref::count() const {
  const Array* array = stored<Array>();
  return array ? array->count() : 0;
}

bool ArrayPref::elementAt(uint32_t index, std::unique_ptr<PrefData>& out) const {
  const Array* array = stored<Array>();
  // Bounds-checked before valueAt, so an index past the end answers false.
  return array && index < array->count() && typedprefs::handOut(array->valueAt(index), out);
}

bool ArrayPref::pushBack(const PrefData& view) {
  Array* array = stored<Array>();
  plat::PersistentData* value = accessSharedData(view);
  return array && value && array->append(value);
}

bool ArrayPref::popBack(std::unique_ptr<PrefData>& out) {
  Array* array = stored<Array>();
  // The count check keeps removeLast from running on an empty array.
  plat::PersistentData* removed = array && array->count() > 0 ? array->removeLast() : nullptr;
  return removed && typedprefs::handOut(removed, out);
}

bool ArrayPref::insert(uint32_t index, const PrefData& view) {
  Array* array = stored<Array>();
  plat::PersistentData* value = accessSharedData(view);
  // With a count of 2, index 2 appends and index 3 is refused.
  return array && value && index <= array->count() && array->insertAt(index, value);
}

bool ArrayPref::removeAt(uint32_t index, std::unique_ptr<PrefData>& out) {
  Array* array = stored<Array>();
  // The index is checked before removeAt; an out-of-range index removes nothing.
  plat::PersistentData* removed = array && index < array->count() ? array->removeAt(index) : nullptr;
  return removed && typedprefs::handOut(removed, out);
}

void ArrayPref::clear() {
  if (Array* array = stored<Array>()) array->clear();
}

// Sets the class, the stored owner, the position type and the access-name suffixes used by the
// typed-pref expansion.
#define QEN_TYPED_PREF_CLASS ArrayPref
#define QEN_TYPED_PREF_OWNER stored<Array>()
#define QEN_TYPED_PREF_WHERE uint32_t
#define QEN_TYPED_PREF_GET At
#define QEN_TYPED_PREF_MAKE AtOrInsert
QEN_DEFINE_TYPED_PREFS()

}  // namespace core
}  // namespace qen
