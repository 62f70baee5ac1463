/*
 * Implements DictionaryPref over a stored aip::PersistentDictionary, and its Iterator, which walks
 * the JSON object node beneath the stored value. iterator() gives the walk its own DictionaryPref
 * copy, or a new empty one, with a position at the first member. atEnd reads the object again on
 * each call, and key, value and next each check atEnd first, so calling them past the end does
 * nothing. Member access goes through accessSharedData and typedprefs::handOut.
 */
#include "core/prefs/DictionaryPref.h"

#include "core/prefs/TypedPrefAccess.h"

namespace qen {
namespace core {

// ---- Iterator

__IntDictPrefIterData::~__IntDictPrefIterData() = default;

// Takes ownership of the walk data.
DictionaryPref::Iterator::Iterator(__IntDictPrefIterData* data) : data_(data) {}

DictionaryPref::Iterator::Iterator(Iterator&& other) noexcept : data_(std::move(other.data_)) {}

DictionaryPref::Iterator::~Iterator() = default;

namespace {

// Null for a null view, a view without data, or a node that is not a JSON object.
const json::Node* objectOf(const PrefData* view) {
  const plat::PersistentData* value = view ? accessSharedData(*view) : nullptr;
  const json::NodeHolder node(value ? value->node() : nullptr);
  // The data holds the node too, so it outlives this holder's count.
  const json::Node* object = node && node->type() == json::ObjectType ? node.get() : nullptr;
  return object;
}

}  // namespace

bool DictionaryPref::Iterator::atEnd() const {
  const json::Node* object = data_ ? objectOf(data_->dictionary.get()) : nullptr;
  // A null position, left when no object existed at creation, counts as the end.
  return !object || !data_->position || *data_->position == object->members()->end();
}

std::string DictionaryPref::Iterator::key() const { return atEnd() ? std::string() : (*data_->position)->first; }

bool DictionaryPref::Iterator::value(std::unique_ptr<PrefData>& out) const {
  // Looks the member up by key through the walk's dictionary copy instead of reading the node
  // directly.
  return !atEnd() && data_->dictionary->prefForKey(key(), out);
}

void DictionaryPref::Iterator::next() {
  // Advancing stops at the end instead of stepping past members().end().
  if (!atEnd()) ++*data_->position;
}

// ---- DictionaryPref

using Dictionary = aip::PersistentDictionary;

QEN_DEFINE_PREF_KIND(DictionaryPref)

DictionaryPref::DictionaryPref(const PrefList* members, const std::string& key) {
  attach(typedprefs::newContainer<Dictionary>(members, key));
}

PrefData* DictionaryPref::__factoryView() { return new DictionaryPref(); }

bool DictionaryPref::add(const PrefData& view) {
  Dictionary* dictionary = stored<Dictionary>();
  plat::PersistentData* value = accessSharedData(view);
  return dictionary && value && dictionary->add(value);
}

bool DictionaryPref::prefForKey(const std::string& key, std::unique_ptr<PrefData>& out) const {
  const Dictionary* dictionary = stored<Dictionary>();
  return dictionary && typedprefs::handOut(dictionary->valueForKey(key), out);
}

bool DictionaryPref::removePrefForKey(const std::string& key, std::unique_ptr<PrefData>& out) {
  Dictionary* dictionary = stored<Dictionary>();
  plat::PersistentData* removed = dictionary ? dictionary->removeForKey(key) : nullptr;
  // Only a removed member is handed out; a missing key answers false.
  return removed && typedprefs::handOut(removed, out);
}

DictionaryPref::Iterator DictionaryPref::iterator() const {
  auto data = std::make_unique<__IntDictPrefIterData>();
  // Without a stored dictionary, the walk gets a new empty one; if even that holds no object,
  // position stays null and atEnd is true at once.
  data->dictionary.reset(stored<Dictionary>() ? new DictionaryPref(*this) : new DictionaryPref(nullptr, ""));
  if (const json::Node* object = objectOf(data->dictionary.get()))
    data->position = std::make_unique<json::Node::Members::const_iterator>(object->members()->begin());
  return Iterator(data.release());
}

// Sets the class, the stored owner, the key type and the access-name suffixes used by the
// typed-pref expansion.
#define QEN_TYPED_PREF_CLASS DictionaryPref
#define QEN_TYPED_PREF_OWNER stored<Dictionary>()
#define QEN_TYPED_PREF_WHERE const std::string&
#define QEN_TYPED_PREF_GET ForKey
#define QEN_TYPED_PREF_MAKE ForKeyOrCreate
QEN_DEFINE_TYPED_PREFS()

}  // namespace core
}  // namespace qen
