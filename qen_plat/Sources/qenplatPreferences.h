// A preferences document: one JSON file whose root object holds the member "Prefs", the preferences
// object, with "SaveCount", "__vn", "__vs" and the client's values.
#pragma once

#include <cstdint>
#include <string>

#include "qen_plat/Sources/qenplatPersistentData.h"

namespace qen {
namespace plat {

// The operations of the preferences root that come before its typed ones.
class PreferencesBase : public PersistentVersionedData {
 public:
  using PersistentVersionedData::PersistentVersionedData;

  // Adds one to "SaveCount" (whatever the outcome; it stops at the largest count), then writes the
  // whole document, pretty. The file is replaced only once the new text is written in full, through
  // a symbolic link to its target and with its permissions kept. A file that cannot be read, is
  // read-only, or holds no preferences while its ".bak" copy cannot be written is not saved over.
  // False when the object has no document root or the file was not written; the cause goes to the
  // debugger output, unless a note about the same file and cause was written there before in this
  // run (a file that cannot be read is one cause for its load and its saves).
  virtual bool save(const std::string& path);
  virtual int64_t saveCount() const;
  // True when the value's node was filed under its own key; false when the key is taken.
  virtual bool add(PersistentData* value);
  virtual PersistentData* valueForKey(const std::string& key) const;
  // True when that very value's node was a member and was removed.
  virtual bool remove(PersistentData* value);

 protected:
  // The preferences object of the file at the path, retained, with the reference to its document
  // root that the constructor's object takes over. A missing or blank file, or one that holds no
  // preferences document (a root object whose "Prefs" is an object), gives a fresh document
  // ({"Prefs":{}}); such a file with content is first copied beside it as path + ".bak", so that the
  // first save cannot lose it. What cannot be read (anything but a regular file, or a file longer
  // than json::maxTextSize) gives a fresh document too, is noted in the debugger output (once per
  // file and cause in a run, as are refused saves) and is never saved over. The path is used unchanged. Null
  // only when memory runs out.
  static json::Node* loadDocument(const std::string& path);
};

// The persistent value over the preferences object, with the typed operations by key. It also owns
// one reference to the document root (the node's parent), handed over by the loader and dropped by
// the destructor.
class Preferences : public KeyedValues<PreferencesBase> {
 public:
  // Takes over one reference to the preferences object; adds "SaveCount" (0) when missing.
  explicit Preferences(json::Node* node);
  ~Preferences() override;
};

}  // namespace plat
}  // namespace qen
