/*
 * Wraps reference-counted JSON nodes as typed persistent values (bool, number, string, array,
 * dictionary), each holding one node reference that its destructor releases. platformValue turns a
 * node fetched from a container into a new wrapper of its JSON type, built around the reference
 * the node call gave. Containers link the nodes of other wrappers without taking the wrappers.
 * Versioned data adds a version number member and a version text member to its object node on
 * construction. A wrapper around a null node answers every read with 0, false or an empty text,
 * and every change with false.
 */
#include "qen_plat/Sources/qenplatPersistentData.h"

#include <vector>

#include "core/plugin/Constants.h"

namespace qen {
namespace plat {

namespace {

// Node creation can fail; the null node is passed on, and the wrapper then holds nothing.
json::Node* newNumber(double value, const std::string& key) {
  json::Node* node = json::Node::create(json::NumberType, key);
  if (node) node->setReal(value);
  return node;
}

json::Node* newContainer(int32_t type, const std::string& key) { return json::Node::create(type, key); }

}  // namespace

// ---- PersistentData

PersistentData::PersistentData(json::Node* node, int32_t typeCode) : node_(node), typeCode_(typeCode) {}

// Gives back the one node reference this wrapper holds.
PersistentData::~PersistentData() { json::releaseNode(&node_); }

int32_t PersistentData::typeCode() const { return typeCode_; }

std::string PersistentData::key() const { return node_ ? node_->key() : std::string(); }

bool PersistentData::setKey(const std::string& key) { return node_ && node_->setKey(key); }

// Each call hands out a new reference of its own, as node() below does, for the caller to release.
void PersistentData::node(json::Node** out) const {
  if (out) *out = json::retainNode(node_);
}

json::Node* PersistentData::node() const { return json::retainNode(node_); }

// Takes over the reference in `node`: a wrapper adopts it, and a type with no wrapper, JSON null
// among them, releases it here and returns null.
PersistentData* PersistentData::platformValue(json::Node* node) {
  if (!node) return nullptr;
  switch (node->type()) {
    case json::BoolType: return new PersistentBool(node);
    case json::NumberType: return new PersistentNumber(node);
    case json::StringType: return new PersistentString(node);
    case json::ArrayType: return new PersistentArray(node);
    case json::ObjectType: return new PersistentDictionary(node);
    default: node->release(); return nullptr;
  }
}

// Borrows the node without a new reference, unlike node(); the pointer is good only while the
// wrapper lives.
json::Node* PersistentData::nodeOf(const PersistentData* value) { return value ? value->node_ : nullptr; }

bool PersistentData::addMember(const PersistentData* value) {
  json::Node* member = nodeOf(value);
  // False when either side has no node or when the object refuses the member.
  return node_ && member && node_->addMember(member);
}

// Works on retained references to both nodes and acts only when the owner is a JSON object. It
// removes a JSON null member under the value's key, because an object refuses a member whose key
// it already holds, and the value could not take that key otherwise.
void clearNullMember(const PersistentData& owner, const PersistentData& value) {
  json::NodeHolder object(owner.node());
  json::NodeHolder made(value.node());
  if (!object || !made || object->type() != json::ObjectType) return;
  json::NodeHolder there(object->member(made->key()));
  if (there && there->type() == json::NullType) object->removeMember(there.get());
}

// ---- Scalars

PersistentNumber::PersistentNumber(json::Node* node) : PersistentData(node, PersistentNumberType) {}

PersistentNumber::PersistentNumber(double value, const std::string& key)
    : PersistentData(newNumber(value, key), PersistentNumberType) {}

PersistentNumber::PersistentNumber(int64_t value, const std::string& key)
    : PersistentData(json::Node::createInteger(key, value), PersistentNumberType) {}

// Both number reads give 0 without a node; the integer view and the real view read the same node.
int64_t PersistentNumber::integerValue() const { return node_ ? node_->integerValue() : 0; }

bool PersistentNumber::setInteger(int64_t value) { return node_ && node_->setInteger(value); }

double PersistentNumber::realValue() const { return node_ ? node_->numberValue() : 0.0; }

bool PersistentNumber::setReal(double value) { return node_ && node_->setReal(value); }

PersistentString::PersistentString(json::Node* node) : PersistentData(node, PersistentStringType) {}

PersistentString::PersistentString(const std::string& value, const std::string& key)
    : PersistentData(json::Node::createString(key, value), PersistentStringType) {}

std::string PersistentString::value() const { return node_ ? node_->valueText() : std::string(); }

bool PersistentString::setValue(const std::string& value) { return node_ && node_->setString(value); }

PersistentBool::PersistentBool(json::Node* node) : PersistentData(node, PersistentBoolType) {}

PersistentBool::PersistentBool(bool value, const std::string& key)
    : PersistentData(json::Node::createBool(key, value), PersistentBoolType) {}

bool PersistentBool::value() const { return node_ && node_->boolValue(); }

bool PersistentBool::setValue(bool value) { return node_ && node_->setBool(value); }

// ---- PersistentDictionary

bool PersistentDictionaryBase::add(PersistentData* value) { return addMember(value); }

// A missing key gives a null node, which platformValue turns into a null result.
PersistentData* PersistentDictionaryBase::valueForKey(const std::string& key) const {
  return node_ ? platformValue(node_->member(key)) : nullptr;
}

PersistentData* PersistentDictionaryBase::removeForKey(const std::string& key) {
  PersistentData* value = valueForKey(key);
  // The returned wrapper still holds the reference that member() gave it, so it stays usable after
  // the object drops the member.
  if (value) node_->removeMember(nodeOf(value));
  return value;
}

PersistentDictionary::PersistentDictionary(json::Node* node) : KeyedValues(node, PersistentDictionaryType) {}

PersistentDictionary::PersistentDictionary(const std::string& key, const PersistentList* elements)
    : KeyedValues(newContainer(json::ObjectType, key), PersistentDictionaryType) {
  // Without a list the dictionary starts empty. An element the object refuses, one with no node or
  // one whose key is already held, is skipped with no report.
  if (!elements) return;
  for (PersistentData* element : elements->items()) PersistentDictionaryBase::add(element);
}

// ---- PersistentArray

PersistentArray::PersistentArray(json::Node* node) : PersistentData(node, PersistentArrayType) {}

PersistentArray::PersistentArray(const std::string& key, const PersistentList* elements)
    : PersistentData(newContainer(json::ArrayType, key), PersistentArrayType) {
  if (!elements) return;
  // Elements are appended in list order; one without a node is skipped.
  for (PersistentData* element : elements->items()) PersistentArray::append(element);
}

// The array operations below test the size through count(), so a missing node behaves as an empty
// array.
uint32_t PersistentArray::count() const { return node_ ? node_->childCount() : 0; }

PersistentData* PersistentArray::valueAt(uint32_t index) const {
  return node_ ? platformValue(node_->childAt(index)) : nullptr;
}

bool PersistentArray::append(PersistentData* value) {
  json::Node* child = nodeOf(value);
  return node_ && child && node_->addChild(child);
}

PersistentData* PersistentArray::removeLast() {
  const uint32_t size = count();
  // An empty array gives null instead of computing index 0 - 1.
  return size == 0 ? nullptr : removeAt(size - 1);
}

bool PersistentArray::insertAt(uint32_t index, PersistentData* value) {
  const uint32_t size = count();
  // An index past the end fails with no change. An index equal to the size is a plain append, for
  // which the loop below moves nothing.
  if (index > size || !append(value)) return false;
  // The node has no insertion at an index: move the elements from the index on behind the new one.
  // Moving the nodes themselves keeps elements that hold JSON null, which have no persistent kind.
  std::vector<json::NodeHolder> moved;
  // Example: size 3 and index 1, with children a b c plus the appended n. The loop takes out c and
  // then b, leaving a n, and adding them back from the rear of `moved` gives a n b c.
  for (uint32_t i = size; i-- > index;) {
    moved.emplace_back(node_->childAt(i));
    node_->removeChildAt(i);
  }
  for (auto it = moved.rbegin(); it != moved.rend(); ++it) node_->addChild(it->get());
  return true;
}

PersistentData* PersistentArray::removeAt(uint32_t index) {
  if (index >= count()) return nullptr;
  // An element of a kind with no wrapper is still removed, and null is returned.
  PersistentData* value = valueAt(index);
  node_->removeChildAt(index);
  return value;
}

void PersistentArray::clear() {
  // Removes from the back so that the indices still to be removed stay valid.
  for (uint32_t i = count(); i-- > 0;) node_->removeChildAt(i);
}

PersistentArray* PersistentArray::arrayAt(uint32_t index) const {
  return typedValue<PersistentArray>(valueAt(index), PersistentArrayType);
}

PersistentArray* PersistentArray::arrayAtOrInsert(uint32_t index, const PersistentList* elements) {
  return orInserted(*this, index, arrayAt(index), std::string(), elements);
}

PersistentBool* PersistentArray::boolAt(uint32_t index) const {
  return typedValue<PersistentBool>(valueAt(index), PersistentBoolType);
}

PersistentBool* PersistentArray::boolAtOrInsert(uint32_t index, bool value) {
  return orInserted(*this, index, boolAt(index), value, std::string());
}

PersistentDictionary* PersistentArray::dictionaryAt(uint32_t index) const {
  return typedValue<PersistentDictionary>(valueAt(index), PersistentDictionaryType);
}

PersistentDictionary* PersistentArray::dictionaryAtOrInsert(uint32_t index, const PersistentList* elements) {
  return orInserted(*this, index, dictionaryAt(index), std::string(), elements);
}

PersistentNumber* PersistentArray::numberAt(uint32_t index) const {
  return typedValue<PersistentNumber>(valueAt(index), PersistentNumberType);
}

PersistentNumber* PersistentArray::numberAtOrInsert(uint32_t index, int64_t value) {
  return orInserted(*this, index, numberAt(index), value, std::string());
}

PersistentNumber* PersistentArray::numberAtOrInsert(uint32_t index, double value) {
  return orInserted(*this, index, numberAt(index), value, std::string());
}

PersistentString* PersistentArray::stringAt(uint32_t index) const {
  return typedValue<PersistentString>(valueAt(index), PersistentStringType);
}

PersistentString* PersistentArray::stringAtOrInsert(uint32_t index, const std::string& value) {
  return orInserted(*this, index, stringAt(index), value, std::string());
}

// ---- PersistentVersionedData

PersistentVersionedData::PersistentVersionedData(json::Node* node, int32_t typeCode) : PersistentData(node, typeCode) {
  // Without a node nothing is added, and the version reads give 0 and an empty text.
  if (!node_) return;
  // The object refuses a member whose key it holds already, whatever its type.
  json::NodeHolder number(json::Node::createInteger(kVersionNumberKey, 0));
  json::NodeHolder text(json::Node::createString(kVersionStringKey, std::string()));
  // On a node that already carries these keys both additions are refused, so stored versions
  // survive; a new node starts at 0 with an empty text.
  if (number) node_->addMember(number.get());
  if (text) node_->addMember(text.get());
}

int32_t PersistentVersionedData::versionNumber() const {
  json::NodeHolder member(node_ ? node_->member(kVersionNumberKey) : nullptr);
  // Only the low 32 bits of the stored integer are kept, read as signed: 4294967295 gives -1 and
  // 4294967301 gives 5.
  return member ? static_cast<int32_t>(static_cast<uint32_t>(member->integerValue())) : 0;
}

bool PersistentVersionedData::setVersionNumber(int32_t value) {
  json::NodeHolder member(node_ ? node_->member(kVersionNumberKey) : nullptr);
  // False when there is no node or no version member.
  return member && member->setInteger(value);
}

std::string PersistentVersionedData::versionString() const {
  json::NodeHolder member(node_ ? node_->member(kVersionStringKey) : nullptr);
  return member ? member->valueText() : std::string();
}

bool PersistentVersionedData::setVersionString(const std::string& value) {
  json::NodeHolder member(node_ ? node_->member(kVersionStringKey) : nullptr);
  return member && member->setString(value);
}

}  // namespace plat
}  // namespace qen
