#include "core/ui/ListView.h"

#include <algorithm>

#include "core/geometry/ValueAccess.h"
#include "core/plugin/EnumConverters.h"
#include "core/ui/WidgetHandleDefinitions.h"
#include "qen_pui/Sources/qenpuiHierarchicalView.h"

namespace qen {
namespace core {

namespace {

// One top-level row per entry, copied from it.
utils::Vector<pui::BaseTreeEntryData*> rowsOf(const ListEntries& list) {
  utils::Vector<pui::BaseTreeEntryData*> rows;
  for (const std::shared_ptr<ListEntry>& entry : list) {
    if (!entry) continue;
    auto* row = new pui::TreeEntryData<void*>(entry->id(), entry->text(), entry->editable(), entry->enabled(), false);
    row->setUserData(entry->userData());
    rows.pushBack(row);
  }
  return rows;
}

std::string firstOf(const std::vector<std::string>& path) { return path.empty() ? std::string() : path.front(); }

}  // namespace

template class WidgetHandle<ListView, pui::HierarchicalView>;

ListView::ListView() = default;

ListView::ListView(const Rect& frame, const std::vector<ListEntry>& entries) {
  if (!WidgetHandles::running()) return;
  adopt(new pui::HierarchicalView(__IntValueAccess::push(frame), true));
  __IntWidgetData* widgetData = data();
  if (!widgetData) return;
  widgetData->kindLink = new ListEntries();
  setEntries(entries);
}

ListEntries* ListView::listOf(const __IntWidgetData& data) { return static_cast<ListEntries*>(data.kindLink); }

void ListView::releaseKind(__IntWidgetData& data) {
  // The rows are the view's own copies: they go here, as the release keeps every store's rows.
  if (auto* view = dynamic_cast<pui::HierarchicalView*>(data.platformWidget)) view->clearEntries(true);
  delete listOf(data);
}

ListEntries* ListView::list() const {
  __IntWidgetData* widgetData = data();
  return widgetData && typed() ? listOf(*widgetData) : nullptr;
}

std::shared_ptr<ListEntry> ListView::listedWithId(const std::string& id) const {
  if (const ListEntries* listed = list())
    for (const std::shared_ptr<ListEntry>& entry : *listed)
      if (entry && entry->id() == id) return entry;
  return nullptr;
}

Widget* ListView::duplicate() const {
  pui::HierarchicalView* source = typed();
  if (!source || !WidgetHandles::running()) return nullptr;
  pui::HierarchicalView* platformCopy = source->duplicate();
  platformCopy->clearEntries(true);
  auto* copy = new ListView();
  copy->adopt(platformCopy);
  __IntWidgetData* copyData = copy->data();
  if (!copyData) return copy;
  copyData->kindLink = new ListEntries();
  std::vector<ListEntry> entries;
  if (const ListEntries* listed = list())
    for (const std::shared_ptr<ListEntry>& entry : *listed)
      if (entry) entries.emplace_back(entry->id(), entry->text(), nullptr, entry->enabled(), entry->editable());
  copy->setEntries(entries);
  return copy;
}

uint32_t ListView::type() const { return kListViewWidgetType; }

void ListView::update() {
  pui::HierarchicalView* view = typed();
  ListEntries* listed = list();
  if (!view || !listed) return;
  const std::string selected = selectedID();
  view->setEntries(rowsOf(*listed), true);
  Widget::update();
  selectID(selected);
}

void ListView::clearSelection() {
  if (pui::HierarchicalView* view = typed()) view->clearSelection();
}

int32_t ListView::selectedIndex() const {
  pui::HierarchicalView* view = typed();
  const pui::IndexPath path = view ? view->selectedIndexPath() : pui::IndexPath();
  return path.empty() ? -1 : path.front();
}

bool ListView::selectIndex(int32_t index) {
  pui::HierarchicalView* view = typed();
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
  if (!typed() || !list() || selectedIndex() < 0) return nullptr;
  const std::shared_ptr<ListEntry> found = listedWithId(selectedID());
  return found ? new ListEntry(*found) : nullptr;
}

bool ListView::selectedUserData(void*& data) const {
  std::unique_ptr<ListEntry> entry(selectedEntry());
  if (!entry || entry->isEmpty()) return false;
  data = entry->userData();
  return true;
}

ListEntries* ListView::entries() const { return list(); }

bool ListView::hasEntry(const std::string& id) const { return listedWithId(id) != nullptr; }

std::shared_ptr<ListEntry> ListView::entryWithID(const std::string& id) const { return listedWithId(id); }

void ListView::setEntries(const std::vector<ListEntry>& entries) {
  pui::HierarchicalView* view = typed();
  ListEntries* listed = list();
  if (!view || !listed) return;
  ListEntries copies;
  for (const ListEntry& entry : entries) copies.push_back(std::make_shared<ListEntry>(entry));
  view->setEntries(rowsOf(copies), true);
  *listed = copies;
}

namespace {
std::vector<ListEntry> entriesOf(const ListEntries& list) {
  std::vector<ListEntry> all;
  for (const std::shared_ptr<ListEntry>& each : list)
    if (each) all.push_back(*each);
  return all;
}
}  // namespace

bool ListView::pushEntry(const ListEntry& entry) {
  ListEntries* listed = list();
  if (!listed || entry.isEmpty() || hasEntry(entry.id())) return false;
  std::vector<ListEntry> all = entriesOf(*listed);
  all.push_back(entry);
  setEntries(all);
  return true;
}

bool ListView::popEntry(ListEntry& out) {
  ListEntries* listed = list();
  if (!listed || listed->empty()) return false;
  const std::shared_ptr<ListEntry> last = listed->back();
  listed->pop_back();
  setEntries(entriesOf(*listed));
  if (last) out = *last;
  return true;
}

bool ListView::insertEntry(const std::string& afterId, const ListEntry& entry) {
  ListEntries* listed = list();
  if (!listed || entry.isEmpty() || !hasEntry(afterId) || hasEntry(entry.id())) return false;
  std::vector<ListEntry> all;
  bool placed = false;
  for (const std::shared_ptr<ListEntry>& each : *listed) {
    if (!each) continue;
    all.push_back(*each);
    if (!placed && each->id() == afterId) {
      all.push_back(entry);
      placed = true;
    }
  }
  setEntries(all);
  return true;
}

bool ListView::removeEntry(const std::string& id, ListEntry& out) {
  ListEntries* listed = list();
  const std::shared_ptr<ListEntry> found = listedWithId(id);
  if (!listed || !found) return false;
  listed->erase(std::find(listed->begin(), listed->end(), found));
  setEntries(entriesOf(*listed));
  out = *found;
  return true;
}

bool ListView::reorderEntry(const std::string& id, const std::string& afterId) {
  pui::HierarchicalView* view = typed();
  return view && view->moveEntry({id}, {afterId});
}

void ListView::clearEntries() {
  pui::HierarchicalView* view = typed();
  ListEntries* listed = list();
  if (!view || !listed) return;
  listed->clear();
  view->clearEntries(true);
}

Callback* ListView::editCallback() const {
  pui::HierarchicalView* view = typed();
  return view ? view->textEditedCallback() : nullptr;
}

void ListView::setEditCallback(const Callback& callback) {
  if (pui::HierarchicalView* view = typed()) view->setTextEditedCallback(cloneCallback(callback));
}

ListEntry* ListView::editedEntry() const {
  pui::HierarchicalView* view = typed();
  const pui::BaseTreeEntryData* row = view ? view->editedEntry() : nullptr;
  const std::shared_ptr<ListEntry> found = row ? listedWithId(row->id()) : nullptr;
  return found ? new ListEntry(*found) : nullptr;
}

}  // namespace core
}  // namespace qen
