// The public handle of one preferences document: a JSON file loaded into a persistent preferences
// root, from which clients get typed preference views by key and which they write back with `save`.
// Copies made by assignment share one record, which owns the document.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/plugin/Counted.h"
#include "core/prefs/DictionaryPref.h"
#include "core/prefs/PrefData.h"
#include "core/prefs/ScalarPref.h"

namespace qen {
namespace aip {
class Preferences;
}
namespace core {

// The shared record of the handles of one document. Deleting it deletes the root, then drops the node
// reference.
struct __IntPrefsData {
  virtual ~__IntPrefsData();

  utils::RefCount count;
  json::Node* node = nullptr;
  aip::Preferences* root = nullptr;
};

// The data of a document's iterator: a dictionary view over the root object and the position in it.
struct __IntPrefsIterData : __IntDictPrefIterData {};

class Preferences {
 public:
  // An empty handle over a new record without document.
  Preferences();
  // Only while the framework runs: the last handle unregisters and deletes the record.
  virtual ~Preferences();
  // Shares the other handle's record; nothing for this handle, while the framework is not running,
  // or when either side has no record.
  virtual Preferences& operator=(const Preferences& other);

  virtual bool isEmpty() const;
  // Loads the file (a fresh document when it is missing or does not parse) into a new record for this
  // handle; handles that shared the old record keep it. False while the framework is not running.
  virtual bool loadFile(const std::string& path);
  // Adds one to the save count, then writes the whole document to the file.
  virtual bool save(const std::string& path);
  virtual int64_t saveCount() const;
  // Files the view's value in the document under its key; false when the key is taken.
  virtual bool add(const PrefData& view);
  // A view of the value under the key, of the value's kind, replacing (and deleting) what `out`
  // held; false, with `out` unchanged, when the key is missing or holds JSON null.
  virtual bool prefForKey(const std::string& key, std::unique_ptr<PrefData>& out) const;
  // Takes the view's value out of the document, only when that very value is the member under its key.
  virtual bool remove(const PrefData& view);

  // Walks the document's members in ascending key order; holds nothing for an empty handle.
  using Iterator = DictionaryPref::Iterator;
  virtual Iterator iterator() const;

#define QEN_TYPED_PREF_WHERE const std::string&
  QEN_DECLARE_TYPED_PREFS()
#undef QEN_TYPED_PREF_WHERE

  virtual int32_t versionNumber() const;
  virtual bool setVersionNumber(int32_t value);
  virtual std::string versionString() const;
  virtual bool setVersionString(const std::string& value);

 private:
  Preferences(const Preferences&) = delete;

  aip::Preferences* root() const;

  __IntPrefsData* data_;
};

// Loads the file at the path into the preferences object; true on success.
bool loadPreferencesFile(const std::string& path, Preferences& preferences);

}  // namespace core
}  // namespace qen
