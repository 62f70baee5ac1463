/*
 * Implements the reference-counted JSON tree: each node keeps its value in a union, arrays hold
 * child pointers, and objects hold members sorted by key for binary search. Containers retain what
 * they take in and release it when it is dropped or when they are destroyed. When a count reaches
 * zero, the node is deleted through destroy, which turns the recursive teardown of nested
 * containers into a loop. Renaming a node that an object has filed moves its new key into a
 * shared, locked table, so the object's order stays valid. Nodes come from a block pool unless the
 * address sanitizer is on.
 */
#include "core/prefs/jsonNode.h"

#include <cfloat>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/geometry/NumericUtils.h"
#include "qen_plat/Sources/qenplatString.h"

// Under the address sanitizer every node comes from the heap, so that it sees each one's life.
#if defined(__SANITIZE_ADDRESS__)
#define QEN_JSON_HEAP_NODES 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QEN_JSON_HEAP_NODES 1
#endif
#endif
#ifndef QEN_JSON_HEAP_NODES
#define QEN_JSON_HEAP_NODES 0
#endif

namespace qen {
namespace json {

namespace {

// With heap nodes, operator new and operator delete below fall through to the global allocator.
constexpr bool pooledNodes = !QEN_JSON_HEAP_NODES;
#undef QEN_JSON_HEAP_NODES

using NodePool = BlockPool<sizeof(Node)>;

// Nodes whose count reached zero while another node was being destroyed. Destroying them one after
// the other, rather than from inside their parent's destructor, keeps deep trees off the stack.
thread_local std::vector<Node*>* pendingDeletes = nullptr;

void destroy(Node* node) {
  // When a destroy is already running on this thread, it takes the node onto its list, so the
  // inner delete returns without recursing.
  if (pendingDeletes) {
    pendingDeletes->push_back(node);
    return;
  }
  std::vector<Node*> pending;
  pendingDeletes = &pending;
  delete node;  // its count reached zero: it owned itself
  // Deleting one container may queue more nodes, so the list is drained last-in first-out until it
  // is empty.
  while (!pending.empty()) {
    Node* next = pending.back();
    pending.pop_back();
    delete next;  // the same, deferred
  }
  // Cleared before returning because the list lives on this frame.
  pendingDeletes = nullptr;
}

// The current keys of nodes renamed while an object held them; rare, so kept out of the node.
struct Renames {
  std::mutex lock;
  std::unordered_map<const Node*, std::string> keys;
};

Renames& renames() {
  static Renames table;
  return table;
}

}  // namespace

// ---- Members

Node* Members::nodeAt(uint32_t index) const {
  const uintptr_t entry = (*this)[index];
  // An entry tagged with keyedEntryBit points at a KeyedEntry holding the key the member was filed
  // under; an untagged entry is the node itself, keyed by its key_.
  if (entry & Node::keyedEntryBit) return reinterpret_cast<const Node::KeyedEntry*>(entry - Node::keyedEntryBit)->node;
  return reinterpret_cast<Node*>(entry);
}

std::string_view Members::keyAt(uint32_t index) const {
  const uintptr_t entry = (*this)[index];
  if (entry & Node::keyedEntryBit)
    return reinterpret_cast<const Node::KeyedEntry*>(entry - Node::keyedEntryBit)->key.view();
  return reinterpret_cast<const Node*>(entry)->key_.view();
}

// Binary search for the first entry whose key is not less than key. For keys "a", "c", "e" and key
// "d", it narrows low 0 and high 3 down to 2 and 2, and returns 2. It relies on the entries
// staying in key order.
uint32_t Members::lowerBound(std::string_view key) const {
  uint32_t low = 0, high = size();
  while (low < high) {
    const uint32_t middle = low + (high - low) / 2;
    if (keyAt(middle) < key)
      low = middle + 1;
    else
      high = middle;
  }
  return low;
}

Node* Members::find(std::string_view key) const {
  const uint32_t position = lowerBound(key);
  return position < size() && keyAt(position) == key ? nodeAt(position) : nullptr;
}

Members::value_type Members::const_iterator::operator*() const {
  return value_type(std::string(members_->keyAt(index_)), members_->nodeAt(index_));
}

bool Members::const_iterator::operator==(const const_iterator& other) const {
  const bool atEnd = index_ >= members_->size();
  const bool otherAtEnd = other.index_ >= other.members_->size();
  // Any two iterators at or past the end of the same members compare equal, whatever their
  // indices.
  return members_ == other.members_ && (atEnd || otherAtEnd ? atEnd == otherAtEnd : index_ == other.index_);
}

// ---- Node

Node::Node(int32_t type) : type_(type), parentWord_(0) {
  switch (type_) {
    // The union member matching the type is constructed in place; the destructor ends the same
    // one.
    case StringType: new (&value_.string) Text(); break;
    case ArrayType: new (&value_.children) Children(); break;
    case ObjectType: new (&value_.members) Members(); break;
    default: break;
  }
}

Node::Node(int32_t type, const std::string& key) : Node(type) {
  // An unstorable key leaves the node with an empty key, whereas create returns null instead.
  if (isStorableText(key)) key_ = Text(key);
}

Node::~Node() {
  if (type_ == ObjectType) {
    for (uint32_t i = 0; i < value_.members.size(); ++i) {
      if (i + 1 < value_.members.size()) __builtin_prefetch(value_.members.nodeAt(i + 1));
      releaseEntry(value_.members[i]);
    }
    value_.members.~Members();
  } else if (type_ == ArrayType) {
    // Children are released from last to first; null entries and the node itself are skipped.
    for (auto it = value_.children.end(); it != value_.children.begin();) {
      Node* child = *--it;
      if (it != value_.children.begin()) __builtin_prefetch(it[-1]);
      if (!child || child == this) continue;
      child->setParent(nullptr);
      child->release();
    }
    value_.children.~Children();
  } else if (type_ == StringType) {
    value_.string.~Text();
  }
  // A renamed node leaves the shared table, or the table would keep a key for a freed address.
  if (parentWord_ & renamedBit) forgetRename();
}

void Node::releaseEntry(uintptr_t entry) {
  Node* member;
  if (entry & keyedEntryBit) {
    auto* keyed = reinterpret_cast<KeyedEntry*>(entry - keyedEntryBit);
    member = keyed->node;
    delete keyed;  // owned by the tagged entry just dropped
  } else {
    member = reinterpret_cast<Node*>(entry);
  }
  if (!member || member == this) return;
  member->setParent(nullptr);
  member->release();
}

void* Node::operator new(size_t size) {
  // Only allocations of exactly sizeof(Node) come from the pool, so a larger derived type still
  // goes to the global heap. An empty pool becomes bad_alloc, as a new expression expects.
  if (!pooledNodes || size != sizeof(Node)) return ::operator new(size);
  void* block = NodePool::allocate();
  if (!block) throw std::bad_alloc();
  return block;
}

void Node::operator delete(void* block, size_t size) noexcept {
  if (!pooledNodes || size != sizeof(Node))
    ::operator delete(block);
  else
    NodePool::deallocate(block);
}

Node* Node::make(int32_t type) {
  try {
    return new Node(type);
  } catch (const std::bad_alloc&) {
    // Allocation failure becomes null, which every create function passes on.
    return nullptr;
  }
}

Node* Node::create(int32_t type, const std::string& key) {
  // Keys ending in a backslash are refused before anything is allocated.
  if (!isStorableText(key)) return nullptr;
  Node* node = make(type);
  if (node) node->key_ = Text(key);
  return node;
}

Node* Node::createBool(const std::string& key, bool value) {
  Node* node = create(BoolType, key);
  if (node) node->value_.boolean = value;
  return node;
}

Node* Node::createReal(const std::string& key, double value) {
  Node* node = create(NumberType, key);
  if (node) {
    node->value_.number.real = value;
    node->value_.number.isReal = true;
  }
  return node;
}

Node* Node::createInteger(const std::string& key, int64_t value) {
  Node* node = create(NumberType, key);
  if (node) node->value_.number.integer = value;
  return node;
}

Node* Node::createString(const std::string& key, const std::string& value) {
  if (!isStorableText(value)) return nullptr;
  Node* node = create(StringType, key);
  if (node) node->value_.string = Text(value);
  return node;
}

void Node::destroyUnreferenced() {
  // A node that holds no others can go at once, whatever is being destroyed around it.
  if (type_ != ArrayType && type_ != ObjectType)
    delete this;  // its count reached zero: it owned itself
  else
    destroy(this);
}

int32_t Node::type() const { return type_; }

std::string_view Node::currentKey() const {
  if (!(parentWord_ & renamedBit)) return key_.view();
  Renames& table = renames();
  std::lock_guard<std::mutex> hold(table.lock);
  // The map's strings stay where they are until their node is renamed again or destroyed.
  return table.keys[this];
}

void Node::forgetRename() {
  Renames& table = renames();
  std::lock_guard<std::mutex> hold(table.lock);
  table.keys.erase(this);
  parentWord_ &= ~uintptr_t{renamedBit};
}

std::string Node::key() const { return std::string(currentKey()); }

bool Node::boolValue() const { return type_ == BoolType && value_.boolean; }

double Node::numberValue() const {
  switch (type_) {
    case BoolType: return value_.boolean ? 1.0 : 0.0;
    // Booleans read as 1 or 0, integers are converted, and other types give 0.
    case NumberType: return value_.number.isReal ? value_.number.real : static_cast<double>(value_.number.integer);
    default: return 0.0;
  }
}

int64_t Node::integerValue() const {
  switch (type_) {
    case BoolType: return value_.boolean ? 1 : 0;
    // A real is rounded with roundToInteger; booleans give 1 or 0, and other types give 0.
    case NumberType: return value_.number.isReal ? utils::roundToInteger(value_.number.real) : value_.number.integer;
    default: return 0;
  }
}

std::string Node::valueText() const {
  switch (type_) {
    case BoolType: return value_.boolean ? "true" : "false";
    case NumberType:
      return value_.number.isReal ? utils::doubleToString(value_.number.real)
                                  : utils::int64ToString(value_.number.integer);
    case StringType: return value_.string.str();
    default: return std::string();
  }
}

// The parent comes back retained, and the caller releases it.
Node* Node::parent() const { return retainNode(parentNode()); }

uint32_t Node::childCount() const { return type_ == ArrayType ? value_.children.size() : 0; }

Node* Node::childAt(uint32_t index) const {
  if (type_ != ArrayType || index >= value_.children.size()) return nullptr;
  // Retained for the caller, as member is too.
  return retainNode(value_.children[index]);
}

const Node::Children* Node::children() const { return type_ == ArrayType ? &value_.children : nullptr; }

Node* Node::member(const std::string& key) const {
  if (type_ != ObjectType) return nullptr;
  return retainNode(value_.members.find(key));
}

const Node::Members* Node::members() const { return type_ == ObjectType ? &value_.members : nullptr; }

bool Node::setBool(bool value) {
  if (type_ != BoolType) return false;
  value_.boolean = value;
  return true;
}

bool Node::setReal(double value) {
  if (type_ != NumberType) return false;
  // NaN is stored as 0 and the value is clamped to the finite double range, so a stored real is
  // always finite.
  value = utils::replaceNaN(value, 0.0);
  value = utils::replaceInfinity(value, DBL_MAX);
  value_.number.real = utils::clampDouble(value, -DBL_MAX, DBL_MAX);
  value_.number.isReal = true;
  return true;
}

bool Node::setInteger(int64_t value) {
  if (type_ != NumberType) return false;
  value_.number.integer = value;
  value_.number.isReal = false;
  return true;
}

bool Node::setString(const std::string& value) {
  if (type_ != StringType || !isStorableText(value)) return false;
  value_.string = Text(value);
  return true;
}

bool Node::setKey(const std::string& key) {
  if (!isStorableText(key)) return false;
  // A node that no object has filed under key_ can take the new key directly.
  if (!(parentWord_ & filedBit)) {
    key_ = Text(key);
  } else if (key == key_.view()) {
    if (parentWord_ & renamedBit) forgetRename();
  } else {
    // Objects may file the node under key_: it stays, and the new key is kept aside.
    Renames& table = renames();
    std::lock_guard<std::mutex> hold(table.lock);
    table.keys[this] = key;
    parentWord_ |= renamedBit;
  }
  return true;
}

bool Node::isWithin(const Node* subtree) const {
  if (subtree == this) return true;
  // The parent links name only the container that took a node in last, so they cannot rule out a
  // cycle through another owner: search the subtree itself.
  auto isLeaf = [](const Node* node) {
    return node->type_ == ArrayType ? node->value_.children.empty()
                                    : node->type_ != ObjectType || node->value_.members.empty();
  };
  // A leaf subtree can only contain itself, which was checked above.
  if (isLeaf(subtree)) return false;
  std::vector<const Node*> toVisit{subtree};
  std::unordered_set<const Node*> seen{subtree};
  auto visit = [&](const Node* node) {
    // The seen set keeps a node reached through several owners from being searched twice.
    if (!node || !seen.insert(node).second) return false;
    if (node == this) return true;
    if (!isLeaf(node)) toVisit.push_back(node);
    return false;
  };
  while (!toVisit.empty()) {
    const Node* node = toVisit.back();
    toVisit.pop_back();
    if (node->type_ == ArrayType) {
      for (const Node* child : node->value_.children)
        if (visit(child)) return true;
    } else {
      const Members& members = node->value_.members;
      for (uint32_t i = 0; i < members.size(); ++i)
        if (visit(members.nodeAt(i))) return true;
    }
  }
  return false;
}

bool Node::addChild(Node* child) {
  // isWithin(child) rejects adding an array into its own subtree, which would make a cycle of
  // references; the child is retained only after append succeeds.
  if (!child || type_ != ArrayType || isWithin(child) || !value_.children.append(child)) return false;
  child->retain();
  child->setParent(this);
  return true;
}

bool Node::addMember(Node* member) {
  if (!member || type_ != ObjectType) return false;
  const std::string_view key = member->currentKey();
  const uint32_t position = value_.members.lowerBound(key);
  // A member whose current key is already present is refused, leaving the existing one in place.
  if (position < value_.members.size() && value_.members.keyAt(position) == key) return false;
  if (isWithin(member)) return false;
  return fileMember(position, member);
}

bool Node::fileMember(uint32_t position, Node* member) {
  uintptr_t entry = reinterpret_cast<uintptr_t>(member);
  // Owned by the tagged entry once filed.
  std::unique_ptr<KeyedEntry> keyed;
  // A renamed member is filed under its current key through a KeyedEntry, since keyAt reads key_
  // for untagged entries.
  if (member->parentWord_ & renamedBit) {
    keyed.reset(new (std::nothrow) KeyedEntry{Text(member->currentKey()), member});
    if (!keyed) return false;
    entry = reinterpret_cast<uintptr_t>(keyed.get()) | keyedEntryBit;
  }
  // On a failed insert, the unique_ptr frees the entry and the member is left untouched.
  if (!value_.members.insert(position, entry)) return false;
  member->retain();
  member->setParent(this);
  if (keyed)
    keyed.release();
  else
    member->parentWord_ |= filedBit;
  return true;
}

bool Node::removeChildAt(uint32_t index) {
  if (type_ != ArrayType || index >= value_.children.size()) return false;
  Node* child = value_.children[index];
  // Erased before the release, so the array no longer lists a child that may be destroyed.
  value_.children.erase(index);
  child->setParent(nullptr);
  child->release();
  return true;
}

bool Node::removeMember(Node* member) {
  if (!member || type_ != ObjectType) return false;
  const std::string_view key = member->currentKey();
  const uint32_t position = value_.members.lowerBound(key);
  // Found by current key and by identity, so another node with the same key is not removed.
  if (position >= value_.members.size() || value_.members.keyAt(position) != key ||
      value_.members.nodeAt(position) != member)
    return false;
  dropMemberAt(position);
  return true;
}

void Node::dropMemberAt(uint32_t position) {
  const uintptr_t entry = value_.members[position];
  value_.members.erase(position);
  releaseEntry(entry);
}

// Empty text is storable; any other text is refused only when its last character is a backslash.
bool Node::isStorableText(const std::string& text) { return text.empty() || text.back() != '\\'; }

Node* retainNode(Node* node) {
  if (node) node->retain();
  return node;
}

void releaseNode(Node** slot) {
  if (!slot) return;
  // The slot is cleared even when it held null.
  if (*slot) (*slot)->release();
  *slot = nullptr;
}

}  // namespace json
}  // namespace qen
