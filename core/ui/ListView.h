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
#include "core/ui/RowLists.h"

namespace qen {
namespace pui {
class HierarchicalView;
}
namespace core {

using ListEntries = std::vector<std::shared_ptr<ListEntry>>;

class ListView : public RowListWidget<ListView, pui::HierarchicalView, ListEntry>,
                 public ValueChangedOperations,
                 public ReorderOperations {
 public:
  ListView();
  ListView(const Rect& frame, const std::vector<ListEntry>& entries);
  ListView(const ListView& other) = default;
  ListView& operator=(const ListView& other) = default;

  // Always 110.
  uint32_t type() const override;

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
  // Moves the row only ("" moves it first); the list keeps its order until `update`.
  virtual bool reorderEntry(const std::string& id, const std::string& afterId);

  // Run after the user changed an editable row's text in place.
  virtual Callback* editCallback() const;
  virtual void setEditCallback(const Callback& callback);
  // While the edit callback runs: a new handle of the edited row's listed entry (caller owns).
  virtual ListEntry* editedEntry() const;

  static void releaseKind(__IntWidgetData& data);

 private:
  friend class RowListWidget<ListView, pui::HierarchicalView, ListEntry>;
  // The rows are the view's own copies of the entries.
  static constexpr bool kViewOwnsRows = true;
  static utils::Vector<pui::BaseTreeEntryData*> rowsOf(const ListEntries& list);
  static ListEntry duplicateOf(const ListEntry& entry);
};

}  // namespace core
}  // namespace qen
