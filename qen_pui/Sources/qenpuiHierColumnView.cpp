/*
 * Builds and copies the column tree view, reads and stores its selection, and fires its cell, edit
 * and expand events. The selection lives in core_ as an index path. storeSelection also turns that
 * path into ids. The id path is read by walking entries() level by level along it.
 */
#include "qen_pui/Sources/qenpuiHierColumnView.h"

#include "qen_pui/Sources/qenpuiViewSources.h"

namespace qen {
namespace pui {

HierColumnView::HierColumnView(const aip::Rect& frame, const std::vector<std::string>& columnNames, bool headerShown)
    : Widget(kHierColumnViewKind, frame, ""),
      HierColumnEntriesWidget(kHierColumnViewKind, frame, "", static_cast<uint32_t>(columnNames.size())),
      CustomEventsWidget(kHierColumnViewKind) {
  headerShown_ = headerShown;
  std::vector<std::string>& names = columnNames_->items();
  // The base was given columnNames.size() columns, so names already has one slot per given name.
  for (size_t column = 0; column < names.size(); ++column) names[column] = columnNames[column];
}

HierColumnView::HierColumnView(const HierColumnView& other)
    : Widget(kHierColumnViewKind, other.frameInWindow(nullptr), other.text_),
      HierColumnEntriesWidget(kHierColumnViewKind, other.frameInWindow(nullptr), other.text_, other.columnCount()),
      FocusableWidget(),
      BlurrableWidget(),
      ReorderableWidget(),
      ValueChangedWidget(),
      CustomEventsWidget(kHierColumnViewKind),
      rebuilding_(other.rebuilding_),
      columnWidths_(other.columnWidths_) {
  headerShown_ = other.headerShown_;
  columnNames_->items() = other.columnNames_->items();
  setFrameAdjustment(other.frameAdjustment_);
  // Rows are cloned and relinked before the selection is copied, so the index path is applied to
  // the new rows.
  replaceEntries(cloneTrees(other.entries()), true);
  relinkParents();
  selectIndexPath(const_cast<HierColumnView&>(other).selectedIndexPath());
}

// Clears any event source still naming this view, so no global keeps a pointer to it.
HierColumnView::~HierColumnView() { forgetEventSource(this); }

Widget* HierColumnView::clone() const { return new HierColumnView(*this); }
HierColumnView* HierColumnView::duplicate() const { return new HierColumnView(*this); }

IndexPath HierColumnView::selectedIndexPath() { return core_.storedIndexPath(); }

IdPath HierColumnView::selectedIdPath() {
  // An index out of range gives nothing; a null row ends the path.
  IdPath ids;
  const Rows* level = entries();
  // For example, stored path {1, 0} gives the id of top row 1, then the id of its child 0; {2}
  // with two top rows gives an empty path.
  for (int32_t index : core_.storedIndexPath()) {
    if (!level || index < 0 || static_cast<size_t>(index) >= level->size()) return IdPath();
    const BaseTreeColumnEntryData* entry = level->items()[static_cast<size_t>(index)];
    if (!entry) break;
    ids.push_back(entry->id());
    level = &entry->children;
  }
  return ids;
}

bool HierColumnView::selectIdPath(const IdPath& path) {
  clearSelection();
  return HierColumnEntriesWidget::selectIdPath(path);
}

void HierColumnView::storeSelection(const IndexPath& path) {
  core_.clearSelection();
  if (!path.empty()) core_.selectIndexPath(path);
  // Recomputed from the path core_ stored rather than from the argument.
  selectedIds_ = core_.keysAlong(core_.storedIndexPath(), false);
}

void HierColumnView::fireCellClick(BaseTreeColumnEntryData* entry, int32_t column) {
  runCellEvent(ViewEvent::cellClick, this, cellClickSlot_, clickedEntry_, clickedColumn_, entry, column);
}

void HierColumnView::fireCellEdited(BaseTreeColumnEntryData* entry, int32_t column) {
  runCellEvent(ViewEvent::edit, this, cellEditedSlot_, editedEntry_, editedColumn_, entry, column);
}

void HierColumnView::fireExpanded(BaseTreeColumnEntryData* entry) {
  // The source is recorded before the callback runs, so the callback can read it.
  recordViewSource(ViewEvent::expand, this);
  runWithEntry(expandSlot_, expandedEntry_, entry);
}

}  // namespace pui
}  // namespace qen
