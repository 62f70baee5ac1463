// The public entries of hierarchical views: a tree entry carries one value, a tree-column entry one
// value per column; both have enabled and expanded flags, user data and an ordered list of child
// entries. The child list is the tree the client builds; the platform rows' own child lists and
// parent links are filled by the view that shows them. An entry is never put under itself or its
// own descendants, and when an entry's data goes, the platform links to its row go with it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/ui/ColumnEntry.h"
#include "core/ui/EntryHandle.h"
#include "qen_pui/Sources/qenpuiEntryData.h"

namespace qen {
namespace core {

class TreeEntry;
class TreeColumnEntry;

// The data of a tree entry: its platform row (owned) and its child handles.
template <class Platform, class Handle>
struct TreeEntryRecord {
  explicit TreeEntryRecord(Platform* row) : platform(row), children(new std::vector<std::shared_ptr<Handle>>()) {}
  TreeEntryRecord(const TreeEntryRecord&) = delete;
  TreeEntryRecord& operator=(const TreeEntryRecord&) = delete;
  // Releases the children, unlinks the row from its platform parent and children, deletes it.
  virtual ~TreeEntryRecord();

  Platform* platform;
  std::unique_ptr<std::vector<std::shared_ptr<Handle>>> children;
};

struct __IntTreeEntryData : TreeEntryRecord<pui::TreeEntryData<void*>, TreeEntry> {
  using TreeEntryRecord::TreeEntryRecord;
};
struct __IntTreeEntryContainer : __IntHandleContainer<__IntTreeEntryData> {};
struct __IntTreeColumnEntryData : TreeEntryRecord<pui::TreeColumnEntryData, TreeColumnEntry> {
  using TreeEntryRecord::TreeEntryRecord;
};
struct __IntTreeColumnEntryContainer : __IntHandleContainer<__IntTreeColumnEntryData> {};

// The child operations and flags both tree entries share.
template <class Self, class Data, class Container, auto Registry>
class TreeEntryHandle : protected EntryHandle<Data, Container, Registry> {
 protected:
  using Base = EntryHandle<Data, Container, Registry>;
  using Base::Base;
  using Base::data;

  auto* row() const { return data() ? data()->platform : nullptr; }
  std::vector<std::shared_ptr<Self>>* childList() const { return data() ? data()->children.get() : nullptr; }

  std::vector<std::string> pathOf() const { return row() ? row()->idPath() : std::vector<std::string>(); }
  bool hasChildWith(const std::string& id) const;
  Self* findChildWith(const std::string& id) const;
  uint32_t countChildren() const;
  Self* childAtIndex(uint32_t index) const;
  bool push(const Self& entry);
  bool pop(Self& out);
  bool insert(const std::string& afterId, const Self& entry);
  bool remove(const std::string& id, Self& out);

 private:
  // Whether `entry` is this entry or holds it somewhere below.
  bool wouldCycle(const Self& entry) const;
  static bool holds(const Self& root, const Self& target);
};

class TreeEntry : protected TreeEntryHandle<TreeEntry, __IntTreeEntryData, __IntTreeEntryContainer,
                                            &__IntCoreGlobals::treeEntryRegistry> {
 public:
  // Empty.
  TreeEntry();
  // Empty for an empty id or while the plug-in does not run; image values are never editable.
  TreeEntry(const std::string& id, const ColumnEntryValue& value, void* userData, bool enabled, bool expanded,
            bool editable);
  TreeEntry(const TreeEntry& other);
  virtual ~TreeEntry();
  virtual TreeEntry& operator=(const TreeEntry& other);

  virtual bool isEmpty() const;
  // The ids from the top-level row down, along the platform links a view made.
  virtual std::vector<std::string> idPath() const;
  virtual std::string id() const;
  virtual void setID(const std::string& id);
  virtual ColumnEntryValue value() const;
  // Sets the value's own member and clears the other two.
  virtual void setValue(const ColumnEntryValue& value);
  virtual bool enabled() const;
  virtual void setEnabled(bool enabled);
  virtual bool expanded() const;
  virtual void setExpanded(bool expanded);
  virtual bool editable() const;
  virtual void setEditable(bool editable);
  virtual void* userData() const;
  virtual void setUserData(void* data);
  virtual bool hasChild(const std::string& id) const;
  // Owning pointers to new handles sharing the child, or null.
  virtual TreeEntry* findChild(const std::string& id) const;
  virtual uint32_t childCount() const;
  virtual TreeEntry* childAt(uint32_t index) const;
  // False for an empty entry or one that holds this entry.
  virtual bool pushChild(const TreeEntry& entry);
  virtual bool popChild(TreeEntry& out);
  virtual bool insertChild(const std::string& afterId, const TreeEntry& entry);
  virtual bool removeChild(const std::string& id, TreeEntry& out);
  virtual bool operator==(const TreeEntry& other) const;
  virtual bool operator!=(const TreeEntry& other) const;

  // Framework-internal: the platform row, or null.
  pui::TreeEntryData<void*>* platformData() const;

 private:
  friend class TreeEntryHandle<TreeEntry, __IntTreeEntryData, __IntTreeEntryContainer,
                               &__IntCoreGlobals::treeEntryRegistry>;
};

// The platform row of a tree entry, or null.
inline pui::TreeEntryData<void*>* accessTreeEntryData(const TreeEntry& entry) { return entry.platformData(); }

class TreeColumnEntry
    : protected TreeEntryHandle<TreeColumnEntry, __IntTreeColumnEntryData, __IntTreeColumnEntryContainer,
                                &__IntCoreGlobals::treeColumnEntryRegistry> {
 public:
  TreeColumnEntry();
  // All three column lists are kept, as `setValues` keeps them.
  TreeColumnEntry(const std::string& id, const std::vector<ColumnEntryValue>& values,
                  const std::vector<void*>& userData, bool enabled, bool expanded, const std::vector<bool>& editable);
  TreeColumnEntry(const TreeColumnEntry& other);
  virtual ~TreeColumnEntry();
  virtual TreeColumnEntry& operator=(const TreeColumnEntry& other);

  virtual bool isEmpty() const;
  virtual std::vector<std::string> idPath() const;
  virtual std::string id() const;
  virtual void setID(const std::string& id);
  virtual std::vector<ColumnEntryValue> values() const;
  virtual void setValues(const std::vector<ColumnEntryValue>& values);
  virtual bool enabled() const;
  virtual void setEnabled(bool enabled);
  virtual bool expanded() const;
  virtual void setExpanded(bool expanded);
  virtual std::vector<bool> editable() const;
  virtual void setEditable(const std::vector<bool>& editable);
  virtual std::vector<void*> userData() const;
  virtual void setUserData(const std::vector<void*>& data);
  virtual bool hasChild(const std::string& id) const;
  virtual TreeColumnEntry* findChild(const std::string& id) const;
  virtual uint32_t childCount() const;
  virtual TreeColumnEntry* childAt(uint32_t index) const;
  virtual bool pushChild(const TreeColumnEntry& entry);
  virtual bool popChild(TreeColumnEntry& out);
  virtual bool insertChild(const std::string& afterId, const TreeColumnEntry& entry);
  virtual bool removeChild(const std::string& id, TreeColumnEntry& out);
  virtual bool operator==(const TreeColumnEntry& other) const;
  virtual bool operator!=(const TreeColumnEntry& other) const;

  pui::TreeColumnEntryData* platformData() const { return row(); }

 private:
  friend class TreeEntryHandle<TreeColumnEntry, __IntTreeColumnEntryData, __IntTreeColumnEntryContainer,
                               &__IntCoreGlobals::treeColumnEntryRegistry>;
};

}  // namespace core
}  // namespace qen
