/*
 * Implements the tree-view handle shared by the hierarchical view and the hierarchical column
 * view, and instantiates it for both at the end. Each view keeps a list of shared top-level entry
 * handles in its widget data's kind link, beside the platform store. Changes go to the store first
 * and then to the list or to a parent entry's child list. Whole-tree changes rebuild every row's
 * child list from the entries with linkRows, give the top-level rows to the store again, and then
 * reselect by id path. Entries are found by walking id paths level by level, and platform rows are
 * mapped back to entries the same way.
 */
#include "core/ui/TreeViewHandle.h"

#include <algorithm>

#include "core/plugin/EnumConverters.h"

#include "core/ui/HierarchicalColumnView.h"
#include "core/ui/HierarchicalView.h"
#include "core/ui/WidgetHandleDefinitions.h"
#include "qen_pui/Sources/qenpuiHierColumnView.h"
#include "qen_pui/Sources/qenpuiHierarchicalView.h"

namespace qen {
namespace core {

namespace {

// The edit callbacks' names differ between the two platform views.
Callback* editCallbackOf(const pui::HierarchicalView& view) { return view.textEditedCallback(); }
Callback* editCallbackOf(const pui::HierColumnView& view) { return view.cellEditedCallback(); }
void setEditCallbackOf(pui::HierarchicalView& view, Callback* callback) { view.setTextEditedCallback(callback); }
void setEditCallbackOf(pui::HierColumnView& view, Callback* callback) { view.setCellEditedCallback(callback); }

// A new entry with the same id, value or values, flags and editability, but with no user data and
// no children; copyWithoutUserData adds the children.
TreeEntry valueCopy(const TreeEntry& entry) {
  return TreeEntry(entry.id(), entry.value(), nullptr, entry.enabled(), entry.expanded(), entry.editable());
}
TreeColumnEntry valueCopy(const TreeColumnEntry& entry) {
  return TreeColumnEntry(entry.id(), entry.values(), {}, entry.enabled(), entry.expanded(), entry.editable());
}

// Whether `target` is `root` or lies somewhere below it.
template <class Entry>
bool holds(const Entry& root, const Entry& target) {
  // Uses the entries' own operator==. Each handle from childAt is owned here and is freed once its
  // subtree has been searched.
  if (root == target) return true;
  for (uint32_t index = 0; index < root.childCount(); ++index) {
    const std::unique_ptr<Entry> child(root.childAt(index));
    if (child && holds(*child, target)) return true;
  }
  return false;
}

// Returns the first handle whose id matches, as a pointer into the list so callers can turn it
// into a position. Null handles are skipped, and a later sibling with the same id is never
// reached.
template <class Entry>
std::shared_ptr<Entry>* firstWithId(std::vector<std::shared_ptr<Entry>>& list, const std::string& id) {
  for (std::shared_ptr<Entry>& entry : list)
    if (entry && entry->id() == id) return &entry;
  return nullptr;
}

}  // namespace

#define QEN_TREE_VIEW_HANDLE TreeViewHandle<Self, Platform, Entry, Row>
#define QEN_TREE_VIEW_TEMPLATE template <class Self, class Platform, class Entry, class Row>

QEN_TREE_VIEW_TEMPLATE
void QEN_TREE_VIEW_HANDLE::clearSelection() {
  if (Platform* platform = this->typed()) platform->clearSelection();
}

QEN_TREE_VIEW_TEMPLATE
typename QEN_TREE_VIEW_HANDLE::IndexPath QEN_TREE_VIEW_HANDLE::selectedIndexPath() const {
  Platform* platform = this->typed();
  return platform ? platform->selectedIndexPath() : IndexPath();
}

QEN_TREE_VIEW_TEMPLATE
bool QEN_TREE_VIEW_HANDLE::setSelectedIndexPath(const IndexPath& path) {
  Platform* platform = this->typed();
  return platform && platform->selectIndexPath(path);
}

QEN_TREE_VIEW_TEMPLATE
typename QEN_TREE_VIEW_HANDLE::IdPath QEN_TREE_VIEW_HANDLE::selectedIDPath() const {
  Platform* platform = this->typed();
  return platform ? platform->selectedIdPath() : IdPath();
}

QEN_TREE_VIEW_TEMPLATE
bool QEN_TREE_VIEW_HANDLE::setSelectedIDPath(const IdPath& path) {
  Platform* platform = this->typed();
  return platform && platform->selectIdPath(path);
}

QEN_TREE_VIEW_TEMPLATE
Entry* QEN_TREE_VIEW_HANDLE::selectedEntry() const {
  // The lookup goes by the selected id path, so when two siblings share an id the first one is
  // returned.
  if (!list()) return nullptr;
  const std::shared_ptr<Entry> found = entryWithIDPath(selectedIDPath());
  return found ? new Entry(*found) : nullptr;
}

QEN_TREE_VIEW_TEMPLATE
typename QEN_TREE_VIEW_HANDLE::Entries* QEN_TREE_VIEW_HANDLE::entries() const {
  // The list is given out only while the handle has a platform view.
  return this->typed() ? list() : nullptr;
}

QEN_TREE_VIEW_TEMPLATE
bool QEN_TREE_VIEW_HANDLE::hasEntry(const IdPath& path) const {
  Platform* platform = this->typed();
  return platform && platform->hasEntry(path);
}

QEN_TREE_VIEW_TEMPLATE
std::shared_ptr<Entry> QEN_TREE_VIEW_HANDLE::entryWithIDPath(const IdPath& path) const {
  Entries* listed = entries();
  if (!listed || path.empty()) return nullptr;
  std::shared_ptr<Entry>* top = firstWithId(*listed, path.front());
  if (!top) return nullptr;
  std::shared_ptr<Entry> current = *top;
  // Example: path [p, c] takes the first top-level p, then the first child of p with id c. Any
  // level without a match gives null.
  for (size_t level = 1; level < path.size(); ++level) {
    std::shared_ptr<Entry> next;
    for (uint32_t index = 0; index < current->childCount() && !next; ++index) {
      // childAt hands over a new handle. The shared pointer owns it, and the handle that matches
      // becomes the next level.
      std::shared_ptr<Entry> child(current->childAt(index));
      if (child && child->id() == path[level]) next = child;
    }
    if (!next) return nullptr;
    current = next;
  }
  return current;
}

QEN_TREE_VIEW_TEMPLATE
utils::Vector<Row*> QEN_TREE_VIEW_HANDLE::linkRows(const Entries& entries) {
  // The top-level rows in list order, for the store; entries without a platform row are left out.
  utils::Vector<Row*> rows;
  // Each row's children again from its entry's children; a second child with an id already linked
  // under the same row is left out.
  struct Linker {
    static void link(const Entry& entry, Row& row) {
      // Clearing first builds the links from scratch, so a child taken out of the entry no longer
      // hangs under its row.
      row.children.clear();
      for (uint32_t index = 0; index < entry.childCount(); ++index) {
        const std::unique_ptr<Entry> child(entry.childAt(index));
        Row* childRow = child ? child->platformData() : nullptr;
        if (!childRow) continue;
        const auto& linked = row.children.items();
        if (std::any_of(linked.begin(), linked.end(), [&](const Row* each) { return each->id() == child->id(); }))
          continue;
        row.children.pushBack(childRow);
        link(*child, *childRow);
      }
    }
  };
  for (const std::shared_ptr<Entry>& entry : entries) {
    Row* row = entry ? entry->platformData() : nullptr;
    if (!row) continue;
    rows.pushBack(row);
    Linker::link(*entry, *row);
  }
  return rows;
}

QEN_TREE_VIEW_TEMPLATE
void QEN_TREE_VIEW_HANDLE::setEntries(const std::vector<Entry>& entries) {
  Platform* platform = this->typed();
  Entries* listed = list();
  if (!platform || !listed) return;
  Entries copies;
  for (const Entry& entry : entries) copies.push_back(std::make_shared<Entry>(entry));
  // The list is replaced only after the store has taken the new rows, so the old entries, which
  // own their rows, go when the store no longer holds them.
  platform->setEntries(linkRows(copies), false);
  *listed = copies;
}

QEN_TREE_VIEW_TEMPLATE
bool QEN_TREE_VIEW_HANDLE::insertEntry(const Entry& entry, const IdPath& path) {
  Platform* platform = this->typed();
  Entries* listed = list();
  // Example insertion paths: [""] puts the entry first at the top, [b] puts it after top-level b,
  // and [p, ""] makes it the first child of p.
  if (!platform || !listed || entry.isEmpty() || path.empty()) return false;
  std::shared_ptr<Entry> parent;
  if (path.size() >= 2) {
    parent = entryWithIDPath(IdPath(path.begin(), path.end() - 1));
    // Under itself or its own subtree the rows would link into a loop.
    if (!parent || holds(entry, *parent)) return false;
  }
  // The store decides first; if it refuses, neither the list nor any entry changes.
  if (!platform->insertEntry(entry.platformData(), path)) return false;
  // A nested entry goes into the parent entry's child list after sibling path.back().
  if (parent) return parent->insertChild(path.back(), entry);
  auto position = listed->begin();
  if (!path.front().empty()) {
    std::shared_ptr<Entry>* after = firstWithId(*listed, path.front());
    if (!after) return false;
    // Example: with list [a, b, c] and path [b], after points at index 1, so the entry lands at
    // index 2, giving [a, b, new, c].
    position = listed->begin() + (after - listed->data()) + 1;
  }
  listed->insert(position, std::make_shared<Entry>(entry));
  return true;
}

QEN_TREE_VIEW_TEMPLATE
std::shared_ptr<Entry> QEN_TREE_VIEW_HANDLE::takeEntry(const IdPath& path) {
  Platform* platform = this->typed();
  Entries* listed = list();
  // The entry is taken from the list only when the store has removed its row.
  if (!platform || !listed || path.empty() || !platform->removeEntry(path)) return nullptr;
  std::shared_ptr<Entry> removed;
  if (path.size() >= 2) {
    const std::shared_ptr<Entry> parent = entryWithIDPath(IdPath(path.begin(), path.end() - 1));
    Entry out;
    // The parent hands the child out through out, and a new shared handle is made from it.
    if (parent && parent->removeChild(path.back(), out)) removed = std::make_shared<Entry>(out);
  } else if (std::shared_ptr<Entry>* found = firstWithId(*listed, path.front())) {
    // A top-level entry's own list handle is returned before it is erased.
    removed = *found;
    listed->erase(listed->begin() + (found - listed->data()));
  }
  return removed;
}

QEN_TREE_VIEW_TEMPLATE
std::shared_ptr<Entry> QEN_TREE_VIEW_HANDLE::removeEntry(const IdPath& path) {
  // The selection is read before the removal so that refresh can select the same id path again.
  const IdPath selected = selectedIDPath();
  std::shared_ptr<Entry> removed = takeEntry(path);
  // The native tree never keeps an item of an entry that may go now.
  if (removed) refresh(selected);
  return removed;
}

QEN_TREE_VIEW_TEMPLATE
bool QEN_TREE_VIEW_HANDLE::reorderEntry(const IdPath& source, const IdPath& target) {
  // Moving an entry onto its own path succeeds and does nothing.
  if (source == target) return true;
  Entries* listed = entries();
  if (!listed || listed->empty() || !hasEntry(source)) return false;
  // A target that names a sibling needs that sibling to exist; an empty last id means first place.
  if (!target.empty() && !target.back().empty() && !hasEntry(target)) return false;
  // Where the entry stands now, as an insertion path, to put it back if the target refuses it.
  IdPath home(source.begin(), source.end() - 1);
  std::string previous;
  // Example: if p's children are [a, c, d] and source is [p, c], previous becomes a and home
  // becomes [p, a]; for a first child, home is [p, ""].
  if (source.size() == 1) {
    for (const std::shared_ptr<Entry>& each : *listed) {
      if (each && each->id() == source.back()) break;
      if (each) previous = each->id();
    }
  } else if (const std::shared_ptr<Entry> parent = entryWithIDPath(home)) {
    for (uint32_t index = 0; index < parent->childCount(); ++index) {
      const std::unique_ptr<Entry> child(parent->childAt(index));
      if (child && child->id() == source.back()) break;
      if (child) previous = child->id();
    }
  }
  home.push_back(previous);
  IdPath selected = selectedIDPath();
  // takeEntry does not refresh, so the native tree is refreshed once, at the end.
  const std::shared_ptr<Entry> removed = takeEntry(source);
  if (!removed) return false;
  const bool moved = insertEntry(*removed, target);
  // Putting the entry back at home still reports false.
  if (!moved) insertEntry(*removed, home);
  // A selection in the moved subtree moves with it.
  if (moved && selected.size() >= source.size() && std::equal(source.begin(), source.end(), selected.begin())) {
    // Example: source [p, c], selected [p, c, g] and target [q, x] give [q] followed by [c, g], so
    // the selection becomes [q, c, g].
    IdPath followed(target.begin(), target.end() - 1);
    followed.insert(followed.end(), selected.begin() + static_cast<std::ptrdiff_t>(source.size()) - 1, selected.end());
    selected = followed;
  }
  // Runs on every path after the take, with either the old selection or the moved one.
  refresh(selected);
  return moved;
}

QEN_TREE_VIEW_TEMPLATE
void QEN_TREE_VIEW_HANDLE::clearEntries() {
  Platform* platform = this->typed();
  Entries* listed = list();
  if (!platform || !listed) return;
  // The store lets go of the rows before the entries that own them may go.
  platform->clearEntries(false);
  listed->clear();
}

QEN_TREE_VIEW_TEMPLATE
Callback* QEN_TREE_VIEW_HANDLE::expandCollapseCallback() const {
  Platform* platform = this->typed();
  return platform ? platform->expandCallback() : nullptr;
}

QEN_TREE_VIEW_TEMPLATE
void QEN_TREE_VIEW_HANDLE::setExpandCollapseCallback(const Callback& callback) {
  // The store gets its own clone of the callback.
  if (Platform* platform = this->typed()) platform->setExpandCallback(cloneCallback(callback));
}

QEN_TREE_VIEW_TEMPLATE
Entry* QEN_TREE_VIEW_HANDLE::expandCollapseEntry() const {
  Platform* platform = this->typed();
  // The row the store reports is mapped to a new entry handle; when there is no such row the
  // result is null.
  return platform ? entryForRow(platform->expandedEntry()) : nullptr;
}

QEN_TREE_VIEW_TEMPLATE
Callback* QEN_TREE_VIEW_HANDLE::editCallback() const {
  Platform* platform = this->typed();
  // The overload for this Platform type picks the matching edit-callback name.
  return platform ? editCallbackOf(*platform) : nullptr;
}

QEN_TREE_VIEW_TEMPLATE
void QEN_TREE_VIEW_HANDLE::setEditCallback(const Callback& callback) {
  if (Platform* platform = this->typed()) setEditCallbackOf(*platform, cloneCallback(callback));
}

QEN_TREE_VIEW_TEMPLATE
Entry* QEN_TREE_VIEW_HANDLE::editedEntry() const {
  Platform* platform = this->typed();
  return platform ? entryForRow(platform->editedEntry()) : nullptr;
}

QEN_TREE_VIEW_TEMPLATE
void QEN_TREE_VIEW_HANDLE::update() {
  Platform* platform = this->typed();
  Entries* listed = list();
  // Does nothing until the platform view has a native control.
  if (!platform || !listed || !platform->nativeControl()) return;
  refresh(selectedIDPath());
}

QEN_TREE_VIEW_TEMPLATE
void QEN_TREE_VIEW_HANDLE::refresh(const IdPath& selected) {
  Platform* platform = this->typed();
  Entries* listed = list();
  if (!platform || !listed) return;
  platform->setEntries(linkRows(*listed), false);
  // With an empty path, the store's own selection is left as it is.
  if (!selected.empty()) setSelectedIDPath(selected);
}

QEN_TREE_VIEW_TEMPLATE
void QEN_TREE_VIEW_HANDLE::releaseKind(__IntWidgetData& data) {
  // Only a handle whose data holds an entry list has rows to release.
  if (!data.kindLink) return;
  // The store is cleared only when the widget really is this Platform type; the list is deleted
  // either way.
  if (auto* platform = dynamic_cast<Platform*>(data.platformWidget)) platform->clearEntries(false);
  releaseKindLink(data.kindLink);
}

QEN_TREE_VIEW_TEMPLATE
void QEN_TREE_VIEW_HANDLE::start(Platform* made, const std::vector<Entry>& entries) {
  this->adopt(made);
  __IntWidgetData* widgetData = this->data();
  if (!widgetData) return;
  // The list is created after adopt, because setEntries needs both the platform view and the list.
  widgetData->kindLink = new Entries();
  setEntries(entries);
}

QEN_TREE_VIEW_TEMPLATE
Entry* QEN_TREE_VIEW_HANDLE::entryForRow(const Row* row) const {
  Entries* listed = list();
  if (!row || !listed) return nullptr;
  IdPath ids;
  // Example: a row g under c under p gives ids [p, c, g].
  for (const Row* each = row; each; each = each->parent()) ids.insert(ids.begin(), each->id());
  std::shared_ptr<Entry>* top = firstWithId(*listed, ids.front());
  if (!top) return nullptr;
  // The walk uses new handles, one per level, each owned by the unique pointer.
  std::unique_ptr<Entry> current(new Entry(**top));
  for (size_t level = 1; level < ids.size(); ++level) {
    for (uint32_t index = 0; index < current->childCount(); ++index) {
      std::unique_ptr<Entry> child(current->childAt(index));
      if (child && child->id() == ids[level]) {
        current = std::move(child);
        break;
      }
    }
  }
  // When a level has no match, current stays at the level above, and this check rejects it unless
  // that entry shares the row's id.
  return current->id() == row->id() ? current.release() : nullptr;
}

QEN_TREE_VIEW_TEMPLATE
Entry QEN_TREE_VIEW_HANDLE::copyWithoutUserData(const Entry& entry) {
  Entry copy = valueCopy(entry);
  for (uint32_t index = 0; index < entry.childCount(); ++index) {
    const std::unique_ptr<Entry> child(entry.childAt(index));
    // Each child is copied the same way, so the copy drops user data at every depth.
    if (child) copy.pushChild(copyWithoutUserData(*child));
  }
  return copy;
}

#undef QEN_TREE_VIEW_TEMPLATE
#undef QEN_TREE_VIEW_HANDLE

// The member definitions live in this file, so both views' handle templates are instantiated here.
template class WidgetHandle<HierarchicalView, pui::HierarchicalView>;
template class WidgetHandle<HierarchicalColumnView, pui::HierColumnView>;
template class TreeViewHandle<HierarchicalView, pui::HierarchicalView, TreeEntry, pui::BaseTreeEntryData>;
template class TreeViewHandle<HierarchicalColumnView, pui::HierColumnView, TreeColumnEntry,
                              pui::BaseTreeColumnEntryData>;

}  // namespace core
}  // namespace qen
