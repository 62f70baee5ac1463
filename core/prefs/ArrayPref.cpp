#include "core/prefs/ArrayPref.h"

#include "core/prefs/TypedPrefAccess.h"

namespace qen {
namespace core {

using Array = aip::PersistentArray;

namespace {

// `out` takes a view of the value, which the view takes over; false (the value deleted) without one.
bool handOut(plat::PersistentData* value, std::unique_ptr<PrefData>& out) {
  PrefData* view = prefForType(value);
  if (!view) {
    delete value;
    return false;
  }
  out.reset(view);
  return true;
}

}  // namespace

ArrayPref::ArrayPref() = default;

ArrayPref::ArrayPref(const ArrayPref& other) : PrefData(other) {}

ArrayPref::ArrayPref(const PrefList* elements, const std::string& key) {
  if (!coreGlobals()) return;
  const plat::PersistentList values = typedprefs::valuesOf(elements);
  std::unique_ptr<Array> made(new Array(key, &values));
  if (json::NodeHolder(made->node())) attach(made.release());
}

ArrayPref::~ArrayPref() = default;

ArrayPref* ArrayPref::clone() const { return new ArrayPref(*this); }

ArrayPref& ArrayPref::operator=(const ArrayPref& other) {
  if (&other != this) PrefData::operator=(other);
  return *this;
}

PrefData* ArrayPref::__factoryView() { return new ArrayPref(); }

uint32_t ArrayPref::count() const {
  const Array* array = stored<Array>();
  return array ? array->count() : 0;
}

bool ArrayPref::elementAt(uint32_t index, std::unique_ptr<PrefData>& out) const {
  const Array* array = stored<Array>();
  return array && index < array->count() && handOut(array->valueAt(index), out);
}

bool ArrayPref::pushBack(const PrefData& view) {
  Array* array = stored<Array>();
  plat::PersistentData* value = accessSharedData(view);
  return array && value && array->append(value);
}

bool ArrayPref::popBack(std::unique_ptr<PrefData>& out) {
  Array* array = stored<Array>();
  plat::PersistentData* removed = array && array->count() > 0 ? array->removeLast() : nullptr;
  return removed && handOut(removed, out);
}

bool ArrayPref::insert(uint32_t index, const PrefData& view) {
  Array* array = stored<Array>();
  plat::PersistentData* value = accessSharedData(view);
  return array && value && index <= array->count() && array->insertAt(index, value);
}

bool ArrayPref::removeAt(uint32_t index, std::unique_ptr<PrefData>& out) {
  Array* array = stored<Array>();
  plat::PersistentData* removed = array && index < array->count() ? array->removeAt(index) : nullptr;
  return removed && handOut(removed, out);
}

void ArrayPref::clear() {
  if (Array* array = stored<Array>()) array->clear();
}

#define QEN_TYPED_PREF_CLASS ArrayPref
#define QEN_TYPED_PREF_OWNER stored<Array>()
#define QEN_TYPED_PREF_WHERE uint32_t
#define QEN_TYPED_PREF_GET At
#define QEN_TYPED_PREF_MAKE AtOrInsert
QEN_DEFINE_TYPED_PREFS()

}  // namespace core
}  // namespace qen
