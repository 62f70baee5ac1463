// The JSON document model: one intrusively counted node per value, linked into trees of arrays and
// objects. Counts are plain integers; everything runs on the host's main thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/plugin/Counted.h"
#include "core/prefs/jsonStorage.h"

namespace qen {
namespace json {

// Type codes, one bit each.
enum : int32_t { NullType = 1, BoolType = 2, NumberType = 4, StringType = 8, ArrayType = 16, ObjectType = 32 };

class Node;

// An array's elements, in order.
using Children = SlotList<Node*>;

// An object's members, ordered by unsigned byte-wise comparison of the keys they are filed under,
// which is the order the writer uses. Iteration gives (filing key, member) pairs; an iterator is a
// position, so it stays usable while the object changes and compares equal to the end once the
// object holds no member at or after it.
class Members : private SlotList<uintptr_t> {
 public:
  using value_type = std::pair<std::string, Node*>;
  using SlotList::empty;
  using SlotList::size;

  class const_iterator {
   public:
    struct Arrow {
      value_type entry;
      const value_type* operator->() const { return &entry; }
    };
    const_iterator(const Members* members, uint32_t index) : members_(members), index_(index) {}
    value_type operator*() const;
    Arrow operator->() const { return Arrow{**this}; }
    const_iterator& operator++() {
      ++index_;
      return *this;
    }
    bool operator==(const const_iterator& other) const;
    bool operator!=(const const_iterator& other) const { return !(*this == other); }

   private:
    const Members* members_;
    uint32_t index_;
  };

  const_iterator begin() const { return const_iterator(this, 0); }
  const_iterator end() const { return const_iterator(this, size()); }

  // The member at a position and the key it is filed under.
  Node* nodeAt(uint32_t index) const;
  std::string_view keyAt(uint32_t index) const;
  // The position of the first member filed under a key not below the given one.
  uint32_t lowerBound(std::string_view key) const;
  // The member filed under exactly that key, or null.
  Node* find(std::string_view key) const;

 private:
  // Entries are node addresses, tagged when they point to a keyed entry instead.
  friend class Node;
  friend class Reader;
};

class Node {
 public:
  using Children = json::Children;
  using Members = json::Members;

  // A key ending in a backslash could not be written so that it reads back: such a key is not taken
  // and the node keeps the empty key. Any type code is accepted.
  Node(int32_t type, const std::string& key);
  // Releases every member, then every child from the last to the first.
  virtual ~Node();

  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // Nodes come from a pool of blocks of their size; objects of derived classes from the heap.
  static void* operator new(size_t size);
  static void operator delete(void* block, size_t size) noexcept;

  // Each returns a new node owned by the caller (count 1), or null when memory runs out or when the
  // key or string value ends in a backslash.
  static Node* create(int32_t type, const std::string& key);
  static Node* createBool(const std::string& key, bool value);
  // Stores the value unchanged (NaN and infinities included).
  static Node* createReal(const std::string& key, double value);
  static Node* createInteger(const std::string& key, int64_t value);
  static Node* createString(const std::string& key, const std::string& value);

  void retain() { refCount_.retain(); }
  // Deletes the node when the count drops to zero or below.
  void release() {
    if (refCount_.release()) destroyUnreferenced();
  }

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
  friend class json::Members;

  // A member entry whose node is filed under a key other than the node's filing key (a node whose
  // key changed while an object held it, then taken into another object). Tagged by the low bit.
  struct KeyedEntry {
    Text key;
    Node* node;
  };
  static constexpr uintptr_t keyedEntryBit = 1;

  // Bits of the parent word beside the parent's address.
  enum : uintptr_t {
    // Some object files the node under key_, so key_ stays as it is.
    filedBit = 1,
    // The key changed while filed: the current key is kept aside.
    renamedBit = 2,
    parentMask = ~uintptr_t{3}
  };

  struct Number {
    union {
      int64_t integer;
      double real;
    };
    bool isReal;
  };
  // The value of the node's own type, made and destroyed with the node.
  union Value {
    Value() : number() {}
    ~Value() {}
    bool boolean;
    Number number;
    Text string;
    Children children;
    Members members;
  };

  // Deletes a node whose last reference went.
  void destroyUnreferenced();

  // A node with the empty key, for the reader.
  explicit Node(int32_t type);
  static Node* make(int32_t type);

  Node* parentNode() const { return reinterpret_cast<Node*>(parentWord_ & parentMask); }
  void setParent(Node* parent) { parentWord_ = reinterpret_cast<uintptr_t>(parent) | (parentWord_ & ~parentMask); }
  // The key the node reports and is written with.
  std::string_view currentKey() const;
  void forgetRename();

  // Whether this node is the argument or lies anywhere below it.
  bool isWithin(const Node* subtree) const;
  // Files the member at a position under its current key.
  bool fileMember(uint32_t position, Node* member);
  // Drops the entry at a position, releasing its node.
  void dropMemberAt(uint32_t position);
  void releaseEntry(uintptr_t entry);

  // 1 right after construction: the maker's reference.
  utils::RefCount refCount_;
  int32_t type_;
  // The key objects file the node under; the current key too unless renamed.
  Text key_;
  Value value_;
  // The parent's address with the bits above.
  uintptr_t parentWord_;
};

// Holds one reference of a node and drops it when it goes. Built from a node, it takes over a
// reference the caller owns (a new node's, or one a getter handed out).
class NodeHolder : public utils::CountedPtr<Node, utils::OwnCount> {
 public:
  using CountedPtr::CountedPtr;
  explicit NodeHolder(Node* owned) noexcept : CountedPtr(adopt(owned)) {}
};

// Adds one reference when the node is not null; returns the argument.
Node* retainNode(Node* node);
// Drops one reference of the node in the slot, if any, and clears the slot.
void releaseNode(Node** slot);

}  // namespace json
}  // namespace qen
