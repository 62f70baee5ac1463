// The public list view: a one-level list of entries with one selected row, in-place editing of
// editable entries and reordering by dragging. Its platform widget is a hierarchical view used as a
// flat tree, whose rows are copies the view makes from its own list of entries; `update` makes the
// rows follow the list again after entries changed or rows moved.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/geometry/Rect.h"
#include "core/ui/HandleOperations.h"
#include "core/ui/ListEntry.h"
#include "core/ui/Widget.h"

namespace qen {
namespace pui {
class HierarchicalView;
}
namespace core {

using ListEntries = std::vector<std::shared_ptr<ListEntry>>;

class ListView : public WidgetHandle<ListView, pui::HierarchicalView>,
                 public ValueChangedOperations,
                 public ReorderOperations {
 public:
  ListView();
  ListView(const Rect& frame, const std::vector<ListEntry>& entries);
  ListView(const ListView& other) = default;
  ListView& operator=(const ListView& other) = default;

  Widget* duplicate() const override;
  // Always 110.
  uint32_t type() const override;
  // Rebuilds the rows from the list, then selects the row that was selected.
  void update() override;

  virtual void clearSelection();
  virtual int32_t selectedIndex() const;
  virtual bool selectIndex(int32_t index);
  virtual std::string selectedID() const;
  virtual bool selectID(const std::string& id);
  virtual std::string selectedText() const;
  virtual bool selectText(const std::string& text);
  // A new handle of the listed entry with the selected row's id (caller owns), or null.
  virtual ListEntry* selectedEntry() const;
  virtual bool selectedUserData(void*& data) const;

  virtual ListEntries* entries() const;
  virtual bool hasEntry(const std::string& id) const;
  virtual std::shared_ptr<ListEntry> entryWithID(const std::string& id) const;
  virtual void setEntries(const std::vector<ListEntry>& entries);
  // False for an empty entry or an id listed.
  virtual bool pushEntry(const ListEntry& entry);
  virtual bool popEntry(ListEntry& out);
  virtual bool insertEntry(const std::string& afterId, const ListEntry& entry);
  virtual bool removeEntry(const std::string& id, ListEntry& out);
  // Moves the row only ("" moves it first); the list keeps its order until `update`.
  virtual bool reorderEntry(const std::string& id, const std::string& afterId);
  virtual void clearEntries();

  // Run after the user changed an editable row's text in place.
  virtual Callback* editCallback() const;
  virtual void setEditCallback(const Callback& callback);
  // While the edit callback runs: a new handle of the edited row's listed entry (caller owns).
  virtual ListEntry* editedEntry() const;

  static ListEntries* listOf(const __IntWidgetData& data);
  static void releaseKind(__IntWidgetData& data);

 private:
  ListEntries* list() const;
  std::shared_ptr<ListEntry> listedWithId(const std::string& id) const;
};

}  // namespace core
}  // namespace qen
