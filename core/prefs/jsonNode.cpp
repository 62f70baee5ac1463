#include "core/prefs/jsonNode.h"

#include <cfloat>
#include <new>
#include <unordered_set>

#include "core/geometry/NumericUtils.h"
#include "qen_plat/Sources/qenplatString.h"

namespace qen {
namespace json {

namespace {

// Nodes whose count reached zero while another node was being destroyed. Destroying them one after
// the other, rather than from inside their parent's destructor, keeps deep trees off the stack.
thread_local std::vector<Node*>* pendingDeletes = nullptr;

void destroy(Node* node) {
  if (pendingDeletes) {
    pendingDeletes->push_back(node);
    return;
  }
  std::vector<Node*> pending;
  pendingDeletes = &pending;
  delete node;
  while (!pending.empty()) {
    Node* next = pending.back();
    pending.pop_back();
    delete next;
  }
  pendingDeletes = nullptr;
}

Node* make(int32_t type, const std::string& key) {
  if (!Node::isStorableText(key)) return nullptr;
  return new (std::nothrow) Node(type, key);
}

}  // namespace

Node::Node(int32_t type, const std::string& key)
    : refCount_(1),
      key_(isStorableText(key) ? key : std::string()),
      type_(type),
      bool_(false),
      integer_(0),
      real_(0.0),
      isReal_(false),
      parent_(nullptr) {}

Node::~Node() {
  for (auto& entry : members_) {
    Node* member = entry.second;
    if (!member || member == this) continue;
    member->parent_ = nullptr;
    member->release();
  }
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    Node* child = *it;
    if (!child || child == this) continue;
    child->parent_ = nullptr;
    child->release();
  }
  parent_ = nullptr;
}

Node* Node::create(int32_t type, const std::string& key) { return make(type, key); }

Node* Node::createBool(const std::string& key, bool value) {
  Node* node = make(BoolType, key);
  if (node) node->bool_ = value;
  return node;
}

Node* Node::createReal(const std::string& key, double value) {
  Node* node = make(NumberType, key);
  if (node) {
    node->real_ = value;
    node->isReal_ = true;
  }
  return node;
}

Node* Node::createInteger(const std::string& key, int64_t value) {
  Node* node = make(NumberType, key);
  if (node) node->integer_ = value;
  return node;
}

Node* Node::createString(const std::string& key, const std::string& value) {
  if (!isStorableText(value)) return nullptr;
  Node* node = make(StringType, key);
  if (node) node->string_ = value;
  return node;
}

void Node::retain() { ++refCount_; }

void Node::release() {
  if (--refCount_ <= 0) destroy(this);
}

int32_t Node::type() const { return type_; }

std::string Node::key() const { return key_; }

bool Node::boolValue() const { return bool_; }

double Node::numberValue() const {
  switch (type_) {
    case BoolType: return bool_ ? 1.0 : 0.0;
    case NumberType: return isReal_ ? real_ : static_cast<double>(integer_);
    default: return 0.0;
  }
}

int64_t Node::integerValue() const {
  switch (type_) {
    case BoolType: return bool_ ? 1 : 0;
    case NumberType: return isReal_ ? utils::roundToInteger(real_) : integer_;
    default: return 0;
  }
}

std::string Node::valueText() const {
  switch (type_) {
    case BoolType: return bool_ ? "true" : "false";
    case NumberType: return isReal_ ? utils::doubleToString(real_) : utils::int64ToString(integer_);
    case StringType: return string_;
    default: return std::string();
  }
}

Node* Node::parent() const { return retainNode(parent_); }

uint32_t Node::childCount() const { return type_ == ArrayType ? static_cast<uint32_t>(children_.size()) : 0; }

Node* Node::childAt(uint32_t index) const {
  if (type_ != ArrayType || index >= children_.size()) return nullptr;
  return retainNode(children_[index]);
}

const Node::Children* Node::children() const { return type_ == ArrayType ? &children_ : nullptr; }

Node* Node::member(const std::string& key) const {
  if (type_ != ObjectType) return nullptr;
  auto found = members_.find(key);
  return found == members_.end() ? nullptr : retainNode(found->second);
}

const Node::Members* Node::members() const { return type_ == ObjectType ? &members_ : nullptr; }

bool Node::setBool(bool value) {
  if (type_ != BoolType) return false;
  bool_ = value;
  return true;
}

bool Node::setReal(double value) {
  if (type_ != NumberType) return false;
  value = utils::replaceNaN(value, 0.0);
  value = utils::replaceInfinity(value, DBL_MAX);
  real_ = utils::clampDouble(value, -DBL_MAX, DBL_MAX);
  isReal_ = true;
  return true;
}

bool Node::setInteger(int64_t value) {
  if (type_ != NumberType) return false;
  integer_ = value;
  isReal_ = false;
  return true;
}

bool Node::setString(const std::string& value) {
  if (type_ != StringType || !isStorableText(value)) return false;
  string_ = value;
  return true;
}

bool Node::setKey(const std::string& key) {
  if (!isStorableText(key)) return false;
  key_ = key;
  return true;
}

bool Node::isWithin(const Node* subtree) const {
  if (subtree == this) return true;
  // The parent links name only the container that took a node in last, so they cannot rule out a
  // cycle through another owner: search the subtree itself.
  if (subtree->children_.empty() && subtree->members_.empty()) return false;
  std::vector<const Node*> toVisit{subtree};
  std::unordered_set<const Node*> seen{subtree};
  auto visit = [&](const Node* node) {
    if (!node || !seen.insert(node).second) return false;
    if (node == this) return true;
    toVisit.push_back(node);
    return false;
  };
  while (!toVisit.empty()) {
    const Node* node = toVisit.back();
    toVisit.pop_back();
    for (const Node* child : node->children_)
      if (visit(child)) return true;
    for (const auto& entry : node->members_)
      if (visit(entry.second)) return true;
  }
  return false;
}

bool Node::addChild(Node* child) {
  if (!child || type_ != ArrayType || isWithin(child)) return false;
  return attachChild(child);
}

bool Node::addMember(Node* member) {
  if (!member || type_ != ObjectType || members_.count(member->key_) || isWithin(member)) return false;
  return attachMember(member);
}

bool Node::attachChild(Node* child) {
  children_.push_back(child);
  child->retain();
  child->parent_ = this;
  return true;
}

bool Node::attachMember(Node* member) {
  if (!members_.emplace(member->key_, member).second) return false;
  member->retain();
  member->parent_ = this;
  return true;
}

bool Node::removeChildAt(uint32_t index) {
  if (type_ != ArrayType || index >= children_.size()) return false;
  Node* child = children_[index];
  children_.erase(children_.begin() + index);
  child->parent_ = nullptr;
  child->release();
  return true;
}

bool Node::removeMember(Node* member) {
  if (!member || type_ != ObjectType) return false;
  auto found = members_.find(member->key_);
  if (found == members_.end() || found->second != member) return false;
  members_.erase(found);
  member->parent_ = nullptr;
  member->release();
  return true;
}

bool Node::isStorableText(const std::string& text) { return text.empty() || text.back() != '\\'; }

Node* retainNode(Node* node) {
  if (node) node->retain();
  return node;
}

void releaseNode(Node** slot) {
  if (!slot) return;
  if (*slot) (*slot)->release();
  *slot = nullptr;
}

}  // namespace json
}  // namespace qen
