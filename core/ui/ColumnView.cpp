#include "core/ui/ColumnView.h"

#include <algorithm>

#include "core/geometry/ValueAccess.h"
#include "core/plugin/EnumConverters.h"
#include "core/ui/WidgetHandleDefinitions.h"
#include "qen_pui/Sources/qenpuiColumnView.h"

namespace qen {
namespace core {

namespace {

std::shared_ptr<ColumnEntry>* firstWithId(ColumnEntries* list, const std::string& id) {
  if (!list) return nullptr;
  for (std::shared_ptr<ColumnEntry>& entry : *list)
    if (entry && entry->id() == id) return &entry;
  return nullptr;
}

// The platform rows of the listed entries that have one, in order.
utils::Vector<pui::BaseColumnEntryData*> rowsOf(const ColumnEntries& list) {
  utils::Vector<pui::BaseColumnEntryData*> rows;
  for (const std::shared_ptr<ColumnEntry>& entry : list)
    if (entry && entry->platformData()) rows.pushBack(entry->platformData());
  return rows;
}

}  // namespace

template class WidgetHandle<ColumnView, pui::ColumnView>;

ColumnView::ColumnView() = default;

ColumnView::ColumnView(const Rect& frame, const std::vector<std::string>& columnNames, bool showsHeader,
                       const std::vector<double>& columnWidths, const std::vector<ColumnEntry>& entries) {
  if (!WidgetHandles::running()) return;
  auto* platform = new pui::ColumnView(__IntValueAccess::push(frame), columnNames, showsHeader);
  platform->setColumnWidths(columnWidths);
  adopt(platform);
  __IntWidgetData* widgetData = data();
  if (!widgetData) return;
  widgetData->kindLink = new ColumnEntries();
  setEntries(entries);
}

ColumnEntries* ColumnView::listOf(const __IntWidgetData& data) { return static_cast<ColumnEntries*>(data.kindLink); }

ColumnEntries* ColumnView::list() const {
  __IntWidgetData* widgetData = data();
  return widgetData ? listOf(*widgetData) : nullptr;
}

void ColumnView::releaseKind(__IntWidgetData& data) {
  if (!data.kindLink) return;
  // The store lets go of the rows before the entries that own them go.
  if (auto* view = dynamic_cast<pui::ColumnView*>(data.platformWidget)) view->clearEntries(false);
  delete listOf(data);
}

Widget* ColumnView::duplicate() const {
  pui::ColumnView* source = typed();
  if (!source || !WidgetHandles::running()) return nullptr;
  pui::ColumnView* platformCopy = source->duplicate();
  platformCopy->clearEntries(true);
  auto* copy = new ColumnView();
  copy->adopt(platformCopy);
  __IntWidgetData* copyData = copy->data();
  if (!copyData) return copy;
  copyData->kindLink = new ColumnEntries();
  std::vector<ColumnEntry> entries;
  if (const ColumnEntries* listed = list())
    for (const std::shared_ptr<ColumnEntry>& entry : *listed)
      if (entry)
        entries.emplace_back(entry->id(), entry->values(), std::vector<void*>(), entry->enabled(), entry->editable());
  copy->setEntries(entries);
  return copy;
}

std::string ColumnView::text() const { return std::string(); }
void ColumnView::setText(const std::string&) {}

void ColumnView::update() {
  pui::ColumnView* view = typed();
  ColumnEntries* listed = list();
  if (!view || !listed) return;
  const std::string selected = selectedID();
  view->setEntries(rowsOf(*listed), false);
  Widget::update();
  selectID(selected);
}

void ColumnView::clearSelection() {
  if (pui::ColumnView* view = typed()) view->clearSelection();
}

int32_t ColumnView::selectedIndex() const {
  pui::ColumnView* view = typed();
  return view ? view->selectedIndex() : -1;
}

bool ColumnView::selectIndex(int32_t index) {
  pui::ColumnView* view = typed();
  return view && view->selectIndex(index);
}

std::string ColumnView::selectedID() const {
  pui::ColumnView* view = typed();
  return view ? view->selectedId() : std::string();
}

bool ColumnView::selectID(const std::string& id) {
  pui::ColumnView* view = typed();
  return view && view->selectId(id);
}

ColumnEntry* ColumnView::listedEntryFor(const pui::BaseColumnEntryData* row) const {
  if (!row) return nullptr;
  std::shared_ptr<ColumnEntry>* found = firstWithId(list(), row->id());
  return found ? new ColumnEntry(**found) : nullptr;
}

ColumnEntry* ColumnView::selectedEntry() const {
  pui::ColumnView* view = typed();
  if (!view || !list()) return nullptr;
  // By the selected row's id: the rows and the list differ in order after a reorder.
  const int32_t index = view->selectedIndex();
  const auto& rows = view->entries()->items();
  if (index < 0 || static_cast<size_t>(index) >= rows.size()) return nullptr;
  return listedEntryFor(rows[static_cast<size_t>(index)]);
}

const ColumnEntries* ColumnView::entries() const { return list(); }

bool ColumnView::hasEntry(const std::string& id) const {
  pui::ColumnView* view = typed();
  return view && view->hasEntry(id);
}

std::shared_ptr<ColumnEntry> ColumnView::entryWithID(const std::string& id) const {
  if (!typed()) return nullptr;
  std::shared_ptr<ColumnEntry>* found = firstWithId(list(), id);
  return found ? *found : std::shared_ptr<ColumnEntry>();
}

void ColumnView::setEntries(const std::vector<ColumnEntry>& entries) {
  pui::ColumnView* view = typed();
  ColumnEntries* listed = list();
  if (!view || !listed) return;
  ColumnEntries copies;
  for (const ColumnEntry& entry : entries) copies.push_back(std::make_shared<ColumnEntry>(entry));
  view->setEntries(rowsOf(copies), false);
  *listed = copies;
}

bool ColumnView::pushEntry(const ColumnEntry& entry) {
  ColumnEntries* listed = list();
  if (!typed() || !listed || entry.isEmpty() || hasEntry(entry.id())) return false;
  std::vector<ColumnEntry> all;
  for (const std::shared_ptr<ColumnEntry>& each : *listed) all.push_back(*each);
  all.push_back(entry);
  setEntries(all);
  return true;
}

bool ColumnView::popEntry(ColumnEntry& out) {
  ColumnEntries* listed = list();
  if (!typed() || !listed || listed->empty()) return false;
  const std::shared_ptr<ColumnEntry> last = listed->back();
  std::vector<ColumnEntry> rest;
  for (size_t index = 0; index + 1 < listed->size(); ++index) rest.push_back(*(*listed)[index]);
  setEntries(rest);
  out = *last;
  return true;
}

bool ColumnView::insertEntry(const std::string& afterId, const ColumnEntry& entry) {
  ColumnEntries* listed = list();
  if (!typed() || !listed || entry.isEmpty() || !hasEntry(afterId) || hasEntry(entry.id())) return false;
  std::shared_ptr<ColumnEntry>* after = firstWithId(listed, afterId);
  if (!after) return false;
  const size_t position = static_cast<size_t>(after - listed->data()) + 1;
  std::vector<ColumnEntry> all;
  for (const std::shared_ptr<ColumnEntry>& each : *listed) all.push_back(*each);
  all.insert(all.begin() + static_cast<std::ptrdiff_t>(position), entry);
  setEntries(all);
  return true;
}

bool ColumnView::removeEntry(const std::string& id, ColumnEntry& out) {
  ColumnEntries* listed = list();
  if (!typed() || !listed || listed->empty() || !hasEntry(id)) return false;
  std::shared_ptr<ColumnEntry>* found = firstWithId(listed, id);
  if (!found) return false;
  const std::shared_ptr<ColumnEntry> removed = *found;
  std::vector<ColumnEntry> rest;
  for (const std::shared_ptr<ColumnEntry>& each : *listed)
    if (each != removed) rest.push_back(*each);
  setEntries(rest);
  out = *removed;
  return true;
}

bool ColumnView::reorderEntry(const std::string& id, const std::string& afterId) {
  pui::ColumnView* view = typed();
  if (!view) return false;
  if (id == afterId) return true;
  return view->moveEntry(id, afterId);
}

void ColumnView::clearEntries() {
  pui::ColumnView* view = typed();
  ColumnEntries* listed = list();
  if (!view || !listed) return;
  view->clearEntries(false);
  listed->clear();
}

bool ColumnView::showsHeader() const {
  pui::ColumnView* view = typed();
  return view && view->headerShown();
}

uint32_t ColumnView::columnCount() const {
  pui::ColumnView* view = typed();
  return view ? view->columnCount() : 0;
}

std::vector<std::string> ColumnView::columnNames() const {
  pui::ColumnView* view = typed();
  const auto* names = view ? view->columnNames() : nullptr;
  return names ? names->items() : std::vector<std::string>();
}

std::vector<double> ColumnView::columnWidths() const {
  pui::ColumnView* view = typed();
  return view ? view->columnWidths() : std::vector<double>();
}

void ColumnView::setColumnWidths(const std::vector<double>& widths) {
  if (pui::ColumnView* view = typed()) view->setColumnWidths(widths);
}

bool ColumnView::columnWidthsLocked() const {
  pui::ColumnView* view = typed();
  return view && view->columnWidthsFixed();
}

void ColumnView::setColumnWidthsLocked(bool locked) {
  if (pui::ColumnView* view = typed()) view->setColumnWidthsFixed(locked);
}

Callback* ColumnView::clickCallback() const {
  pui::ColumnView* view = typed();
  return view ? view->cellClickCallback() : nullptr;
}

void ColumnView::setClickCallback(const Callback& callback) {
  if (pui::ColumnView* view = typed()) view->setCellClickCallback(cloneCallback(callback));
}

ColumnEntry* ColumnView::clickedEntry() const {
  pui::ColumnView* view = typed();
  return view ? listedEntryFor(view->clickedEntry()) : nullptr;
}

int32_t ColumnView::clickedColumn() const {
  pui::ColumnView* view = typed();
  return view ? view->clickedColumn() : -1;
}

Callback* ColumnView::editCallback() const {
  pui::ColumnView* view = typed();
  return view ? view->cellEditedCallback() : nullptr;
}

void ColumnView::setEditCallback(const Callback& callback) {
  if (pui::ColumnView* view = typed()) view->setCellEditedCallback(cloneCallback(callback));
}

ColumnEntry* ColumnView::editedEntry() const {
  pui::ColumnView* view = typed();
  return view ? listedEntryFor(view->editedEntry()) : nullptr;
}

int32_t ColumnView::editedColumn() const {
  pui::ColumnView* view = typed();
  return view ? view->editedColumn() : -1;
}

}  // namespace core
}  // namespace qen
