/*
 * Turns JSON nodes into typed persistent values. persistentValueForNode switches on the node type.
 * For an object node, it tries the stored value forms in table order by their required member
 * names, and an object that matches none becomes a plain dictionary. Host dictionaries and arrays
 * read their members through it, and offer keyed or indexed typed getters with get-or-create or
 * get-or-insert variants, most of them generated by the host-kind macros.
 */
#include "core/prefs/aipPersistentData.h"

#include <initializer_list>

#include "core/prefs/aipPersistentValues.h"

namespace qen {
namespace aip {

namespace {

// True only for an object node that carries every listed member; extra members are ignored. One
// missing member is enough to fail, and a null or non-object node always fails.
bool hasMembers(const json::Node* node, std::initializer_list<const char*> names) {
  if (!node || node->type() != json::ObjectType) return false;
  for (const char* name : names) {
    if (!json::NodeHolder(node->member(name))) return false;
  }
  return true;
}

template <class T>
plat::PersistentData* make(json::Node* node) {
  return new T(node);
}

// The stored forms in the order they are probed.
struct StoredForm {
  bool (*test)(const json::Node*);
  plat::PersistentData* (*make)(json::Node*);
};

// The first form that matches wins, so overlapping member sets resolve by order. An object with
// __x, __y, __w and __h becomes a point, not a size. One with __origin, __size and __face becomes
// a font, not a rect.
const StoredForm kStoredForms[] = {
    {isArtboardPointNode, make<PersistentArtboardPoint>},
    {isArtboardRectNode, make<PersistentArtboardRect>},
    {isArtColorNode, make<PersistentArtColor>},
    {isColorNode, make<PersistentColor>},
    {isFontNode, make<PersistentFont>},
    {isMatrixNode, make<PersistentMatrix>},
    {isPointNode, make<PersistentPoint>},
    {isRectNode, make<PersistentRect>},
    {isSizeNode, make<PersistentSize>},
};

template <class T, class Owner>
T* indexedValue(const Owner& owner, uint32_t index) {
  // Gives the element at the index only when it carries T's type code.
  return plat::typedValue<T>(owner.valueAt(index), T::kTypeCode);
}

template <class T, class Owner, class Value>
T* indexedValueOrInsert(Owner& owner, uint32_t index, const Value& value) {
  // Passes the element found at the index, if any, to plat::orInserted, along with what a new
  // element needs: the value and the empty key that array elements carry.
  return plat::orInserted(owner, index, indexedValue<T>(owner, index), value, std::string());
}

template <class T, class Owner>
T* indexedValueOrInsert(Owner& owner, uint32_t index, const plat::PersistentList* elements) {
  // The container variant passes the empty key before the elements, which is the reverse order of
  // the value variant.
  return plat::orInserted(owner, index, indexedValue<T>(owner, index), std::string(), elements);
}

}  // namespace

bool isArtboardPointNode(const json::Node* node) { return hasMembers(node, {"__abx", "__aby"}); }
bool isArtboardRectNode(const json::Node* node) { return hasMembers(node, {"__aborigin", "__absize"}); }
bool isArtColorNode(const json::Node* node) {
  return hasMembers(node, {"__c1", "__c2", "__c3", "__c4", "__type", "__customFlags", "__customName", "__customTint",
                           "__customType"});
}
bool isColorNode(const json::Node* node) { return hasMembers(node, {"__r", "__g", "__b", "__o"}); }
bool isFontNode(const json::Node* node) { return hasMembers(node, {"__face", "__size"}); }
bool isMatrixNode(const json::Node* node) { return hasMembers(node, {"__a", "__b", "__c", "__d", "__tx", "__ty"}); }
bool isPointNode(const json::Node* node) { return hasMembers(node, {"__x", "__y"}); }
bool isRectNode(const json::Node* node) { return hasMembers(node, {"__origin", "__size"}); }
bool isSizeNode(const json::Node* node) { return hasMembers(node, {"__w", "__h"}); }

plat::PersistentData* persistentValueForNode(json::Node* node) {
  if (!node) return nullptr;
  switch (node->type()) {
    case json::BoolType: return new plat::PersistentBool(node);
    case json::NumberType: return new plat::PersistentNumber(node);
    case json::StringType: return new plat::PersistentString(node);
    case json::ArrayType: return new PersistentArray(node);
    case json::ObjectType:
      for (const StoredForm& form : kStoredForms) {
        if (form.test(node)) return form.make(node);
      }
      return new PersistentDictionary(node);
    // A node of any other type becomes no value and is released here, because no object takes it
    // over.
    default: node->release(); return nullptr;
  }
}

// ---- PersistentDictionary

PersistentDictionary::PersistentDictionary(json::Node* node) : plat::PersistentDictionary(node) {}

PersistentDictionary::PersistentDictionary(const std::string& key, const plat::PersistentList* elements)
    : plat::PersistentDictionary(key, elements) {}

plat::PersistentData* PersistentDictionary::valueForKey(const std::string& key) const {
  // A dictionary without a node has no members. A missing member is handled by the null check in
  // persistentValueForNode.
  return node_ ? persistentValueForNode(node_->member(key)) : nullptr;
}

PersistentDictionary* PersistentDictionary::dictionaryForKey(const std::string& key) const {
  return hostValueForKey<PersistentDictionary>(*this, key);
}

PersistentDictionary* PersistentDictionary::dictionaryForKeyOrCreate(const std::string& key,
                                                                     const plat::PersistentList* elements) {
  return hostValueForKeyOrCreate<PersistentDictionary>(*this, key, elements);
}

#define QEN_AIP_DEFINE_DICTIONARY_KEYED(forKey, forKeyOrCreate, Class, Value) \
  QEN_AIP_DEFINE_KEYED(PersistentDictionary, forKey, forKeyOrCreate, Class, Value)
// The host kinds are defined in two halves, with the font operations between them, because those
// take a size as well as the font.
QEN_AIP_DEFINE_DICTIONARY_KEYED(hostArrayForKey, hostArrayForKeyOrCreate, PersistentArray, const plat::PersistentList*)
QEN_AIP_HOST_KINDS_FIRST(QEN_AIP_DEFINE_DICTIONARY_KEYED, QEN_AIP_NO_OPERATIONS)
QEN_AIP_DEFINE_FONT_KEYED(PersistentDictionary)
QEN_AIP_HOST_KINDS_LAST(QEN_AIP_DEFINE_DICTIONARY_KEYED, QEN_AIP_NO_OPERATIONS)

// ---- PersistentArray

PersistentArray::PersistentArray(json::Node* node) : plat::PersistentArray(node) {}

PersistentArray::PersistentArray(const std::string& key, const plat::PersistentList* elements)
    : plat::PersistentArray(key, elements) {}

plat::PersistentData* PersistentArray::valueAt(uint32_t index) const {
  // An array without a node has no elements. Every element read goes through the same node-type
  // dispatch as dictionary members.
  return node_ ? persistentValueForNode(node_->childAt(index)) : nullptr;
}

PersistentArray* PersistentArray::arrayAt(uint32_t index) const { return indexedValue<PersistentArray>(*this, index); }

PersistentArray* PersistentArray::arrayAtOrInsert(uint32_t index, const plat::PersistentList* elements) {
  return indexedValueOrInsert<PersistentArray>(*this, index, elements);
}

// Every typed indexed getter filters by type code. Its insert variant puts a new element at the
// index when there is no element of that type.
#define QEN_AIP_DEFINE_INDEXED(at, atOrInsert, Class, Param) \
  Class* PersistentArray::at(uint32_t index) const { return indexedValue<Class>(*this, index); } \
  Class* PersistentArray::atOrInsert(uint32_t index, Param value) { \
    return indexedValueOrInsert<Class>(*this, index, value); \
  }
QEN_AIP_HOST_KINDS_FIRST(QEN_AIP_NO_OPERATIONS, QEN_AIP_DEFINE_INDEXED)
QEN_AIP_DEFINE_INDEXED(hostDictionaryAt, hostDictionaryAtOrInsert, PersistentDictionary, const plat::PersistentList*)

PersistentFont* PersistentArray::fontAt(uint32_t index) const { return indexedValue<PersistentFont>(*this, index); }

PersistentFont* PersistentArray::fontAtOrInsert(uint32_t index, Font* font, double size) {
  // A new font element carries the font, the size and the empty key.
  return plat::orInserted(*this, index, fontAt(index), font, size, std::string());
}

QEN_AIP_HOST_KINDS_LAST(QEN_AIP_NO_OPERATIONS, QEN_AIP_DEFINE_INDEXED)

}  // namespace aip
}  // namespace qen
