// The JSON document model: one intrusively counted node per value, linked into trees of arrays and
// objects. Counts are plain integers; everything runs on the host's main thread.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qen {
namespace json {

// Type codes, one bit each.
enum : int32_t { NullType = 1, BoolType = 2, NumberType = 4, StringType = 8, ArrayType = 16, ObjectType = 32 };

class Node {
 public:
  using Children = std::vector<Node*>;
  // Ordered by unsigned byte-wise key comparison, which is the order the writer uses.
  using Members = std::map<std::string, Node*>;

  // A key ending in a backslash could not be written so that it reads back: such a key is not taken
  // and the node keeps the empty key. Any type code is accepted.
  Node(int32_t type, const std::string& key);
  // Releases every member, then every child from the last to the first.
  virtual ~Node();

  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // Each returns a new node owned by the caller (count 1), or null when memory runs out or when the
  // key or string value ends in a backslash.
  static Node* create(int32_t type, const std::string& key);
  static Node* createBool(const std::string& key, bool value);
  // Stores the value unchanged (NaN and infinities included).
  static Node* createReal(const std::string& key, double value);
  static Node* createInteger(const std::string& key, int64_t value);
  static Node* createString(const std::string& key, const std::string& value);

  void retain();
  // Deletes the node when the count drops to zero or below.
  void release();

  int32_t type() const;
  std::string key() const;
  bool boolValue() const;
  double numberValue() const;
  int64_t integerValue() const;
  std::string valueText() const;
  // Retained, or null.
  Node* parent() const;
  uint32_t childCount() const;
  // Retained; null for an index out of range or a node that is not an array.
  Node* childAt(uint32_t index) const;
  // Borrowed; null unless the node is an array.
  const Children* children() const;
  // Retained; null when there is no member of that key or the node is not an object.
  Node* member(const std::string& key) const;
  // Borrowed; null unless the node is an object.
  const Members* members() const;

  // Each stores the value and returns true only for a node of the setter's type.
  bool setBool(bool value);
  // NaN becomes 0; infinities and values beyond become +/-1.7976931348623157e308.
  bool setReal(double value);
  bool setInteger(int64_t value);
  // Refuses a value ending in a backslash.
  bool setString(const std::string& value);
  // Does not re-file the node in an object that holds it. Refuses a key ending in a backslash.
  bool setKey(const std::string& key);

  // Refuse null, this node, a node of the wrong type and a node below which this one already lies
  // (which would make a cycle); addMember also refuses a key that is taken.
  bool addChild(Node* child);
  bool addMember(Node* member);
  bool removeChildAt(uint32_t index);
  // Removes the member only when the entry under the node's current key is that very node.
  bool removeMember(Node* member);

  // Whether a key or string value can be stored: one ending in a backslash would read back
  // differently, since its closing quote would look escaped.
  static bool isStorableText(const std::string& text);

 private:
  friend class Reader;
  friend class Writer;

  // Whether this node is the argument or lies anywhere below it.
  bool isWithin(const Node* subtree) const;
  // Appends or files without the cycle test, for trees the reader builds from text.
  bool attachChild(Node* child);
  bool attachMember(Node* member);

  int32_t refCount_;
  std::string key_;
  int32_t type_;
  bool bool_;
  int64_t integer_;
  double real_;
  bool isReal_;
  std::string string_;
  Children children_;
  Members members_;
  Node* parent_;
};

// Holds one retained reference and drops it when it goes.
struct NodeReleaser {
  void operator()(Node* node) const { node->release(); }
};
using NodeHolder = std::unique_ptr<Node, NodeReleaser>;

// Adds one reference when the node is not null; returns the argument.
Node* retainNode(Node* node);
// Drops one reference of the node in the slot, if any, and clears the slot.
void releaseNode(Node** slot);

}  // namespace json
}  // namespace qen
