/*
 * Implements the multi-column list view. The constructor fixes the column count from the names and
 * fills the name store. The copy rebuilds the names, widths and cloned rows, syncs the native rows
 * and then restores the selection. Cell clicks and edits pass through runCellEvent with their slot
 * and their entry and column fields, and rowSelected records the id of the selected row.
 */
#include "qen_pui/Sources/qenpuiColumnView.h"

#include "qen_pui/Sources/qenpuiViewSources.h"

namespace qen {
namespace pui {

ColumnView::ColumnView(const aip::Rect& frame, const std::vector<std::string>& columnNames, bool headerShown)
    : Widget(kColumnViewKind, frame, std::string()),
      ColumnEntriesWidget(kColumnViewKind, frame, std::string(), static_cast<uint32_t>(columnNames.size())),
      CustomEventsWidget(kColumnViewKind) {
  headerShown_ = headerShown;
  // The store is cleared before filling so that it holds exactly the given names, in order.
  columnNames_->clear();
  for (const std::string& name : columnNames) columnNames_->pushBack(name);
}

ColumnView::ColumnView(const ColumnView& other)
    : Widget(kColumnViewKind, other.frameInWindow(nullptr), std::string()),
      ColumnEntriesWidget(kColumnViewKind, other.frameInWindow(nullptr), std::string(), other.columnCount()),
      FocusableWidget(),
      BlurrableWidget(),
      ReorderableWidget(),
      ValueChangedWidget(),
      CustomEventsWidget(kColumnViewKind) {
  headerShown_ = other.headerShown_;
  setFrameAdjustment(other.frameAdjustment_);
  columnNames_->clear();
  for (const std::string& name : other.columnNames_->items()) columnNames_->pushBack(name);
  columnWidths_ = other.columnWidths_;
  replaceEntries(cloneRows(other.entries()), true);
  syncNative();
  // The const_cast is needed because selectedIndex() is not const; it reads the native selection
  // when one exists.
  selectIndex(const_cast<ColumnView&>(other).selectedIndex());
}

ColumnView::~ColumnView() = default;

Widget* ColumnView::clone() const { return duplicate(); }
ColumnView* ColumnView::duplicate() const { return new ColumnView(*this); }

bool ColumnView::selectId(const std::string& id) {
  // The previous selection is dropped first, without a value-changed event.
  clearSelection();
  return ColumnEntriesWidget::selectId(id);
}

void ColumnView::cellClicked(BaseColumnEntryData* entry, int32_t column) {
  runCellEvent(ViewEvent::cellClick, this, cellClickSlot_, clickedEntry_, clickedColumn_, entry, column);
}

void ColumnView::cellEdited(BaseColumnEntryData* entry, int32_t column) {
  runCellEvent(ViewEvent::edit, this, cellEditedSlot_, editedEntry_, editedColumn_, entry, column);
}

void ColumnView::rowSelected(int32_t row) {
  const BaseColumnEntryData* entry = core_.at({row});
  // A row with no entry clears the stored id.
  selectedRowId_ = entry ? entry->id() : std::string();
}

std::string ColumnView::headerText(uint32_t column) const {
  const auto* names = columnNames();
  // A column past the stored names, or a missing name store, gives an empty header.
  return names && column < names->size() ? names->items()[column] : std::string();
}

}  // namespace pui
}  // namespace qen
