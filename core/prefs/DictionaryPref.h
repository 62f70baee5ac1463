// A view over a keyed collection of preference values stored as one JSON object: a group inside a
// preferences document or another container, or free-standing. Members nest freely. Over anything
// but a host dictionary (or none) every operation fails.
#pragma once

#include <memory>
#include <string>

#include "core/prefs/PrefData.h"
#include "core/prefs/TypedPrefs.h"
#include "core/prefs/jsonNode.h"

namespace qen {
namespace core {

struct __IntDictPrefIterData;

class DictionaryPref : public PrefData {
 public:
  // Walks the members in ascending key order.
  class Iterator {
   public:
    explicit Iterator(__IntDictPrefIterData* data);
    Iterator(Iterator&& other) noexcept;
    Iterator(const Iterator&) = delete;
    Iterator& operator=(const Iterator&) = delete;
    ~Iterator();

    bool atEnd() const;
    // The key of the member at the position; empty at the end.
    std::string key() const;
    // A view of the member at the position, replacing what `out` held; false at the end or when the
    // member has no view.
    bool value(std::unique_ptr<PrefData>& out) const;
    void next();

   private:
    std::unique_ptr<__IntDictPrefIterData> data_;
  };

  DictionaryPref(const DictionaryPref& other);
  // A new free-standing dictionary holding the listed views' values under their keys (the first of a
  // repeated key only); empty when the framework is not running.
  DictionaryPref(const PrefList* members, const std::string& key);
  ~DictionaryPref() override;
  DictionaryPref* clone() const override;
  using PrefData::operator=;
  // Nothing on self-assignment, else the base one.
  virtual DictionaryPref& operator=(const DictionaryPref& other);

  // Files the view's value under its key; false when the key is taken or the value would contain
  // this dictionary.
  virtual bool add(const PrefData& view);
  // A view of the member under the key, replacing what `out` held; false, with `out` unchanged, when
  // there is none.
  virtual bool prefForKey(const std::string& key, std::unique_ptr<PrefData>& out) const;
  // Takes the member out and hands it back as a free-standing view.
  virtual bool removePrefForKey(const std::string& key, std::unique_ptr<PrefData>& out);
  // Over a new empty dictionary when this view holds none.
  virtual Iterator iterator() const;

#define QEN_TYPED_PREF_WHERE const std::string&
  QEN_DECLARE_TYPED_PREFS()
#undef QEN_TYPED_PREF_WHERE

  // Framework-internal: the pref factories' empty view, to which they attach a stored dictionary.
  static PrefData* __factoryView();

 private:
  DictionaryPref();
};

struct __IntDictPrefIterData {
  virtual ~__IntDictPrefIterData();

  // The walk's own copy of the dictionary and its position.
  std::unique_ptr<DictionaryPref> dictionary;
  std::unique_ptr<json::Node::Members::const_iterator> position;
};

}  // namespace core
}  // namespace qen
