// What the two native trees (the hierarchical view and the hierarchical column view) do alike over
// their tree controls: filling the control from the entries, finding items by index path and entries
// by item, the index path of an entry and where the insertion mark goes. Each item carries its entry
// as its item data.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/plugin/Containers.h"
#include "platform/win/mfc/CTreeCtrl.h"
#include "qen_pui/Sources/qenpuiEntryStoreCore.h"
#include "qen_pui/Sources/win/qenpuiWinMfcTreeView.h"
#include "qen_pui/Sources/win/qenpuiWinMfcViewGeometry.h"

namespace qen {
namespace pui {

template <class Record>
Record* treeItemEntry(const CTreeCtrl& tree, HTREEITEM item) {
  if (!item) return nullptr;
  TVITEMW described{};
  described.mask = TVIF_PARAM | TVIF_HANDLE;
  described.hItem = item;
  if (!tree.GetItem(&described)) return nullptr;
  return reinterpret_cast<Record*>(described.lParam);
}

// Deletes every item (with `rebuilding` raised meanwhile) and inserts the entries depth first, each
// with `label` as its text; expanded entries are expanded once their children are in, with
// `expandFlag` raised so that no expand callback fires.
template <class Record>
void fillTreeControl(WinMfcTreeView& tree, const utils::Vector<Record*>& entries, bool& rebuilding, uint8_t& expandFlag,
                     const std::function<std::u16string(const Record&)>& label) {
  const bool wasRebuilding = rebuilding;
  rebuilding = true;
  tree.DeleteItem(TVI_ROOT);
  tree.forgetShownRows();
  rebuilding = wasRebuilding;
  std::function<void(const utils::Vector<Record*>&, HTREEITEM)> insertLevel = [&](const utils::Vector<Record*>& level,
                                                                                  HTREEITEM parent) {
    HTREEITEM previous = TVI_FIRST;
    for (Record* entry : level.items()) {
      if (!entry) continue;
      std::u16string text = label(*entry);
      TVINSERTSTRUCTW insert{};
      insert.hParent = parent;
      insert.hInsertAfter = previous;
      insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_CHILDREN;
      insert.item.pszText = text.data();
      insert.item.cchTextMax = static_cast<int>(text.size()) + 1;
      insert.item.cChildren = entry->children.isEmpty() ? 0 : 1;
      insert.item.lParam = reinterpret_cast<LPARAM>(entry);
      const HTREEITEM item = tree.InsertItem(&insert);
      if (!item) continue;
      tree.rowShown(entry);
      previous = item;
      insertLevel(entry->children, item);
      if (entry->expanded()) {
        const uint8_t saved = expandFlag;
        expandFlag = 1;
        tree.Expand(item, TVE_EXPAND);
        expandFlag = saved;
      }
    }
  };
  insertLevel(entries, TVI_ROOT);
}

// The item the index path names (root level first), or null.
HTREEITEM treeItemAt(const CTreeCtrl& tree, const IndexPath& path);

// The entry's position among its parent's children at each level, and at the top among `entries`,
// root level first; a level where the entry is not found adds nothing.
template <class Record>
IndexPath entryIndexPath(const Record* entry, const utils::Vector<Record*>& entries) {
  IndexPath path;
  auto positionIn = [](const std::vector<Record*>& level, const Record* wanted) -> int32_t {
    for (size_t index = 0; index < level.size(); ++index)
      if (level[index] == wanted) return static_cast<int32_t>(index);
    return -1;
  };
  const Record* current = entry;
  while (current && current->parent()) {
    const int32_t position = positionIn(current->parent()->children.items(), current);
    if (position >= 0) path.insert(path.begin(), position);
    current = current->parent();
  }
  if (current) {
    const int32_t position = positionIn(entries.items(), current);
    if (position >= 0) path.insert(path.begin(), position);
  }
  return path;
}

// Whether the insertion mark of `target` runs along the top of the entry's row: the entry follows
// the position the target names among its siblings.
template <class Record>
bool treeMarkAboveEntry(const ViewIdPath& target, const Record& entry, const utils::Vector<Record*>& entries) {
  const std::vector<Record*>& siblings = entry.parent() ? entry.parent()->children.items() : entries.items();
  const std::string* previousId = nullptr;
  std::string previous;
  for (size_t index = 0; index < siblings.size(); ++index) {
    if (siblings[index] != &entry) continue;
    if (index > 0 && siblings[index - 1]) {
      previous = siblings[index - 1]->id();
      previousId = &previous;
    }
    break;
  }
  return treeMarkAbove(target, entry.idPath(), previousId);
}

// A native tree over the view class `View` whose items carry `Record`s; `muted` is the UI plug-in
// data's flag under which expansions fire no expand callback.
template <class View, class Record, uint8_t UIPluginData::*muted>
class WinMfcTreeViewOf : public WinMfcTreeView {
 public:
  explicit WinMfcTreeViewOf(View* view) : WinMfcTreeView(view), view_(view) {}

 protected:
  ViewIdPath itemPath(HTREEITEM item) const override {
    const Record* entry = treeItemEntry<Record>(*this, item);
    return entry ? entry->idPath() : ViewIdPath();
  }
  bool viewHasEntry(const ViewIdPath& path) const override { return view_ && view_->entryByPath(path); }
  bool viewHasEntries() const override { return view_ && !view_->entries()->isEmpty(); }
  void itemExpanded(HTREEITEM item, bool expanded) override {
    UIPluginData* data = uiPluginData();
    Record* entry = treeItemEntry<Record>(*this, item);
    if (!data || !view_ || !entry) return;
    entry->setExpanded(expanded);
    if (view_->expandCallback() && !(data->*muted)) view_->fireExpanded(entry);
  }

  View* view_;
};

}  // namespace pui
}  // namespace qen
