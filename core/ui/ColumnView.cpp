/*
 * Wraps the platform column view behind the shared widget handle; most accessors fetch the typed
 * platform view and fall back to an empty, zero, -1, false or null result without one. The entry
 * list lives in the widget data's kind link, and the platform view is handed pointers to the
 * listed entries' own rows. Rows the platform reports, such as the selected, clicked or edited
 * one, are mapped back to listed entries by id.
 */
#include "core/ui/ColumnView.h"

#include "core/geometry/ValueAccess.h"
#include "core/plugin/EnumConverters.h"
#include "qen_pui/Sources/qenpuiColumnView.h"

namespace qen {
namespace core {

// Null entries and empty entries, which have no platform row, are skipped, so the row count can be
// smaller than the list size.
utils::Vector<pui::BaseColumnEntryData*> ColumnView::rowsOf(const ColumnEntries& list) {
  utils::Vector<pui::BaseColumnEntryData*> rows;
  for (const std::shared_ptr<ColumnEntry>& entry : list)
    if (entry && entry->platformData()) rows.pushBack(entry->platformData());
  return rows;
}

// Built through the value constructor rather than by copying the handle, so the duplicate does not
// share the original's record; user data is not carried over.
ColumnEntry ColumnView::duplicateOf(const ColumnEntry& entry) {
  return ColumnEntry(entry.id(), entry.values(), std::vector<void*>(), entry.enabled(), entry.editable());
}

ColumnView::ColumnView() = default;

ColumnView::ColumnView(const Rect& frame, const std::vector<std::string>& columnNames, bool showsHeader,
                       const std::vector<double>& columnWidths, const std::vector<ColumnEntry>& entries) {
  if (!WidgetHandles::running()) return;
  auto* platform = new pui::ColumnView(__IntValueAccess::push(frame), columnNames, showsHeader);
  platform->setColumnWidths(columnWidths);
  adopt(platform);
  startList(entries);
}

void ColumnView::releaseKind(__IntWidgetData& data) {
  // No kind link means no entry list, so there is nothing to release.
  if (!data.kindLink) return;
  // The store lets go of the rows before the entries that own them go.
  if (auto* view = dynamic_cast<pui::ColumnView*>(data.platformWidget)) view->clearEntries(false);
  // When the platform widget is not a column view, its rows are not cleared and only the list is
  // deleted.
  delete listOf(data);  // the kind link owns the entry list
}

std::string ColumnView::text() const { return std::string(); }
void ColumnView::setText(const std::string&) {}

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
  // A null row gives null; otherwise the listed copy is found by the row's id, not by its
  // position.
  return row ? listedCopy(row->id()) : nullptr;
}

ColumnEntry* ColumnView::selectedEntry() const {
  pui::ColumnView* view = typed();
  if (!view || !list()) return nullptr;
  // By the selected row's id: the rows and the list differ in order after a reorder.
  const int32_t index = view->selectedIndex();
  const auto& rows = view->entries()->items();
  // Any negative index or one past the rows gives null: with three rows, both 3 and -1 are
  // rejected before the rows are read.
  if (index < 0 || static_cast<size_t>(index) >= rows.size()) return nullptr;
  return listedEntryFor(rows[static_cast<size_t>(index)]);
}

const ColumnEntries* ColumnView::entries() const {
  // Read from the widget data rather than the typed view, so the list is found even when the
  // platform widget is of another kind.
  __IntWidgetData* widgetData = data();
  return widgetData ? listOf(*widgetData) : nullptr;
}

bool ColumnView::hasEntry(const std::string& id) const {
  pui::ColumnView* view = typed();
  return view && view->hasEntry(id);
}

bool ColumnView::reorderEntry(const std::string& id, const std::string& afterId) {
  pui::ColumnView* view = typed();
  if (!view) return false;
  // An entry placed after itself is already in place, so this reports success without asking the
  // view.
  if (id == afterId) return true;
  return view->moveEntry(id, afterId);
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
  // The view is given cloneCallback's result rather than the caller's object.
  if (pui::ColumnView* view = typed()) view->setCellClickCallback(cloneCallback(callback));
}

ColumnEntry* ColumnView::clickedEntry() const {
  pui::ColumnView* view = typed();
  // The platform's clicked row is turned into a new handle of the listed entry with that id, as
  // the edited row is below.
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
