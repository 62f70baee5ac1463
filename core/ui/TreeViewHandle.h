// Framework-internal: what the public hierarchical view and hierarchical column view share. Each
// keeps its top-level entries as a list of entry handles beside the platform store; the platform
// draws the entries' own rows, linked into a tree from the entries' child lists. Entries are named
// by index paths, id paths and insertion paths (the parent's ids, then the sibling to follow, ""
// for first).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/plugin/Containers.h"
#include "core/ui/HandleOperations.h"
#include "core/ui/Widget.h"

namespace qen {
namespace core {

template <class Self, class Platform, class Entry, class Row>
class TreeViewHandle : public WidgetHandle<Self, Platform>, public ValueChangedOperations, public ReorderOperations {
 public:
  using Entries = std::vector<std::shared_ptr<Entry>>;
  using IdPath = std::vector<std::string>;
  using IndexPath = std::vector<int32_t>;

  // Deselects without a value-changed callback.
  virtual void clearSelection();
  virtual IndexPath selectedIndexPath() const;
  virtual bool setSelectedIndexPath(const IndexPath& path);
  virtual IdPath selectedIDPath() const;
  virtual bool setSelectedIDPath(const IdPath& path);
  // A new handle of the selected entry (caller owns), found by the selected row's ids; or null.
  virtual Entry* selectedEntry() const;
  // The view's own list (not a copy), or null.
  virtual Entries* entries() const;
  virtual bool hasEntry(const IdPath& path) const;
  virtual std::shared_ptr<Entry> entryWithIDPath(const IdPath& path) const;
  virtual void setEntries(const std::vector<Entry>& entries);
  // At an insertion path; false for an empty entry, a missing parent or sibling, an id held, or a
  // parent that is the entry itself or lies below it.
  virtual bool insertEntry(const Entry& entry, const IdPath& path);
  // Takes the entry out and refreshes the native tree; null when there is none.
  virtual std::shared_ptr<Entry> removeEntry(const IdPath& path);
  // Moves the entry to the insertion path; when it cannot go there it is put back where it was.
  virtual bool reorderEntry(const IdPath& source, const IdPath& target);
  virtual void clearEntries();
  virtual Callback* expandCollapseCallback() const;
  virtual void setExpandCollapseCallback(const Callback& callback);
  // While the callback runs: a new handle of the entry (caller owns); else null.
  virtual Entry* expandCollapseEntry() const;
  virtual Callback* editCallback() const;
  virtual void setEditCallback(const Callback& callback);
  virtual Entry* editedEntry() const;
  void setText(const std::string&) override {}
  // Links the entries again, refreshes the native tree and selects the same entry again.
  void update() override;

  static Entries* listOf(const __IntWidgetData& data) { return static_cast<Entries*>(data.kindLink); }
  // The last handle's step: the store lets go of the rows, then the entry list goes.
  static void releaseKind(__IntWidgetData& data);
  // The kind link owns the entry list.
  static void releaseKindLink(void* kindLink) { delete static_cast<Entries*>(kindLink); }

 protected:
  TreeViewHandle() = default;
  TreeViewHandle(const TreeViewHandle& other) = default;

  Entries* list() const {
    __IntWidgetData* widgetData = this->data();
    return widgetData ? listOf(*widgetData) : nullptr;
  }
  // The creating constructors' and `duplicate`'s step: adopts the platform view with a new list.
  void start(Platform* made, const std::vector<Entry>& entries);
  // Takes the entry out of the store and the list without refreshing the native tree.
  std::shared_ptr<Entry> takeEntry(const IdPath& path);
  // Links the listed entries again, refreshes the native tree and selects `selected` again.
  void refresh(const IdPath& selected);
  // A new handle of the listed entry the row stands for (by the ids along its parents), or null.
  Entry* entryForRow(const Row* row) const;
  // The entries' rows linked into trees, from scratch: every row's child list is rebuilt from its
  // entry's children.
  static utils::Vector<Row*> linkRows(const Entries& entries);
  // A copy of the entry and its subtree without user data.
  static Entry copyWithoutUserData(const Entry& entry);
};

}  // namespace core
}  // namespace qen
