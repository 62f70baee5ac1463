/*
 * List view methods over a platform hierarchical view used with one level. Selection is set as
 * one-element paths, and reads report only the first path element. The rows are new tree rows
 * built from the entry list by `rowsOf`, so `selectedEntry` and `editedEntry` find the listed
 * entry by row id and return a new handle through `listedCopy`. Releasing the widget clears the
 * rows and deletes the entry list.
 */
#include "core/ui/ListView.h"

#include "core/geometry/ValueAccess.h"
#include "core/plugin/EnumConverters.h"
#include "qen_pui/Sources/qenpuiHierarchicalView.h"

namespace qen {
namespace core {

namespace {

// An empty path, meaning no selection, gives "".
std::string firstOf(const std::vector<std::string>& path) { return path.empty() ? std::string() : path.front(); }

}  // namespace

// One top-level row per entry, copied from it.
utils::Vector<pui::BaseTreeEntryData*> ListView::rowsOf(const ListEntries& list) {
  utils::Vector<pui::BaseTreeEntryData*> rows;
  for (const std::shared_ptr<ListEntry>& entry : list) {
    // Null slots in the list are skipped, so there can be fewer rows than list elements.
    if (!entry) continue;
    // Id, text, editable and enabled are copied now and user data just below, so later entry
    // changes reach the row only when the rows are rebuilt.
    auto* row = new pui::TreeEntryData<void*>(entry->id(), entry->text(), entry->editable(), entry->enabled(), false);
    row->setUserData(entry->userData());
    rows.pushBack(row);
  }
  return rows;
}

ListEntry ListView::duplicateOf(const ListEntry& entry) {
  // The duplicate keeps id, text, enabled and editable but gets null user data and its own new
  // row.
  return ListEntry(entry.id(), entry.text(), nullptr, entry.enabled(), entry.editable());
}

ListView::ListView() = default;

ListView::ListView(const Rect& frame, const std::vector<ListEntry>& entries) {
  if (!WidgetHandles::running()) return;
  adopt(new pui::HierarchicalView(__IntValueAccess::push(frame), true));
  startList(entries);
}

void ListView::releaseKind(__IntWidgetData& data) {
  // The rows are the view's own copies: they go here, as the release keeps every store's rows.
  if (auto* view = dynamic_cast<pui::HierarchicalView*>(data.platformWidget)) view->clearEntries(true);
  delete listOf(data);  // the kind link owns the entry list
}

uint32_t ListView::type() const { return kListViewWidgetType; }

int32_t ListView::selectedIndex() const {
  pui::HierarchicalView* view = typed();
  const pui::IndexPath path = view ? view->selectedIndexPath() : pui::IndexPath();
  // Only the top-level index counts; with no selection the result is -1.
  return path.empty() ? -1 : path.front();
}

bool ListView::selectIndex(int32_t index) {
  pui::HierarchicalView* view = typed();
  // False without a platform view or when the view rejects the one-element path, for example an
  // index out of range.
  return view && view->selectIndexPath({index});
}

std::string ListView::selectedID() const {
  pui::HierarchicalView* view = typed();
  return view ? firstOf(view->selectedIdPath()) : std::string();
}

bool ListView::selectID(const std::string& id) {
  pui::HierarchicalView* view = typed();
  return view && view->selectIdPath({id});
}

std::string ListView::selectedText() const {
  pui::HierarchicalView* view = typed();
  return view ? firstOf(view->selectedTextPath()) : std::string();
}

bool ListView::selectText(const std::string& text) {
  pui::HierarchicalView* view = typed();
  return view && view->selectTextPath({text});
}

ListEntry* ListView::selectedEntry() const {
  // By the selected row's id: rows and list differ in order after a reorder.
  if (!list() || selectedIndex() < 0) return nullptr;
  // Checking the index first gives null with no selection, instead of looking up the "" id.
  return listedCopy(selectedID());
}

bool ListView::selectedUserData(void*& data) const {
  std::unique_ptr<ListEntry> entry(selectedEntry());
  // An empty entry has no user data to report, so `data` is left unchanged and false is returned.
  if (!entry || entry->isEmpty()) return false;
  data = entry->userData();
  return true;
}

ListEntries* ListView::entries() const { return list(); }

bool ListView::reorderEntry(const std::string& id, const std::string& afterId) {
  pui::HierarchicalView* view = typed();
  // Both ids are wrapped as one-element paths, since the view moves entries by path.
  return view && view->moveEntry({id}, {afterId});
}

Callback* ListView::editCallback() const {
  pui::HierarchicalView* view = typed();
  return view ? view->textEditedCallback() : nullptr;
}

void ListView::setEditCallback(const Callback& callback) {
  // The view gets its own clone, so the caller's callback object may go away afterwards.
  if (pui::HierarchicalView* view = typed()) view->setTextEditedCallback(cloneCallback(callback));
}

ListEntry* ListView::editedEntry() const {
  pui::HierarchicalView* view = typed();
  const pui::BaseTreeEntryData* row = view ? view->editedEntry() : nullptr;
  // Null when the view reports no edited row, as outside an edit.
  return row ? listedCopy(row->id()) : nullptr;
}

}  // namespace core
}  // namespace qen
