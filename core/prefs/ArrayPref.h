// A view over an ordered list of preference values stored as one JSON array: inside a preferences
// document, a dictionary or another array, or free-standing. Indices are zero-based. Over anything but
// a host array (or none) every operation fails or counts 0.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/prefs/PrefData.h"
#include "core/prefs/TypedPrefs.h"

namespace qen {
namespace core {

class ArrayPref : public PrefData {
 public:
  ArrayPref(const ArrayPref& other);
  // A new free-standing array holding the listed views' values in order, whatever their keys; empty
  // when the framework is not running.
  ArrayPref(const PrefList* elements, const std::string& key);
  ~ArrayPref() override;
  ArrayPref* clone() const override;
  using PrefData::operator=;
  // Nothing on self-assignment, else the base one.
  virtual ArrayPref& operator=(const ArrayPref& other);

  virtual uint32_t count() const;
  // A view of the element, replacing what `out` held; false, with `out` unchanged, past the end or
  // for JSON null.
  virtual bool elementAt(uint32_t index, std::unique_ptr<PrefData>& out) const;
  // False when the value would contain this array.
  virtual bool pushBack(const PrefData& view);
  // The removed element as a free-standing view.
  virtual bool popBack(std::unique_ptr<PrefData>& out);
  // An index equal to the count appends; a greater one is refused.
  virtual bool insert(uint32_t index, const PrefData& view);
  virtual bool removeAt(uint32_t index, std::unique_ptr<PrefData>& out);
  virtual void clear();

#define QEN_TYPED_PREF_WHERE uint32_t
  QEN_DECLARE_TYPED_PREFS()
#undef QEN_TYPED_PREF_WHERE

  // Framework-internal: the pref factories' empty view, to which they attach a stored array.
  static PrefData* __factoryView();

 private:
  ArrayPref();
};

}  // namespace core
}  // namespace qen
