/*
 * Builds and copies the tree view, keeps its selection as an index path in core_, and fires its
 * expand and text-edit events. The text path and text() are read by walking entries() along that
 * path. Along the way, an entry with an image gives its image id as decimal text instead of its
 * text.
 */
#include "qen_pui/Sources/qenpuiHierarchicalView.h"

#include "core/host/IllustratorApp.h"
#include "qen_plat/Sources/qenplatString.h"
#include "qen_pui/Sources/qenpuiViewSources.h"

namespace qen {
namespace pui {

uint16_t treeEntryImageId(const PngIdSet& ids) {
  aip::IllustratorApp* app = aip::IllustratorApp::instance();
  // Without a host app instance, the light set's id at 0 is used.
  return ids[app && app->isDarkTheme() ? 5 : 0];
}

HierarchicalView::HierarchicalView(const aip::Rect& frame, bool flatList)
    : Widget(kHierarchicalViewKind, frame, ""),
      HierarchicalEntriesWidget(kHierarchicalViewKind, frame, ""),
      CustomEventsWidget(kHierarchicalViewKind),
      flatList_(flatList) {}

// The text is not copied; text() derives it from the selection.
HierarchicalView::HierarchicalView(const HierarchicalView& other)
    : Widget(kHierarchicalViewKind, other.frameInWindow(nullptr), ""),
      HierarchicalEntriesWidget(kHierarchicalViewKind, other.frameInWindow(nullptr), ""),
      FocusableWidget(),
      BlurrableWidget(),
      ReorderableWidget(),
      ValueChangedWidget(),
      CustomEventsWidget(kHierarchicalViewKind),
      rebuilding_(other.rebuilding_),
      flatList_(other.flatList_) {
  setFrameAdjustment(other.frameAdjustment_);
  replaceEntries(cloneTrees(other.entries()), true);
  relinkParents();
  // const_cast because selectedIndexPath is non-const; other is only read.
  selectIndexPath(const_cast<HierarchicalView&>(other).selectedIndexPath());
}

HierarchicalView::~HierarchicalView() { forgetEventSource(this); }

Widget* HierarchicalView::clone() const { return new HierarchicalView(*this); }
HierarchicalView* HierarchicalView::duplicate() const { return new HierarchicalView(*this); }

IndexPath HierarchicalView::selectedIndexPath() { return core_.storedIndexPath(); }

bool HierarchicalView::selectIdPath(const IdPath& path) {
  // The old selection is cleared before the base class looks up the new path.
  clearSelection();
  return HierarchicalEntriesWidget::selectIdPath(path);
}

bool HierarchicalView::selectTextPath(const IdPath& path) {
  clearSelection();
  return HierarchicalEntriesWidget::selectTextPath(path);
}

IdPath HierarchicalView::selectedTextPath() {
  // An index out of range gives nothing; a null entry ends the walk with what was collected.
  IdPath texts;
  const Rows* level = entries();
  for (int32_t index : core_.storedIndexPath()) {
    if (!level || index < 0 || static_cast<size_t>(index) >= level->size()) return IdPath();
    const BaseTreeEntryData* entry = level->items()[static_cast<size_t>(index)];
    if (!entry) break;
    const uint16_t image = treeEntryImageId(entry->imageIds());
    // For example, image id 12 gives "12"; id 0 falls back to the entry's text.
    texts.push_back(image != 0 ? utils::intToString(static_cast<int16_t>(image)) : entry->text());
    level = &entry->children;
  }
  return texts;
}

std::string HierarchicalView::text() {
  const IdPath texts = selectedTextPath();
  // Empty when nothing is selected or an index in the stored path is out of range.
  return texts.empty() ? std::string() : texts.back();
}

void HierarchicalView::storeSelection(const IndexPath& path) {
  core_.clearSelection();
  if (!path.empty()) core_.selectIndexPath(path);
  // Recomputed from the path core_ stored; a refill selects these ids again.
  selectedIds_ = core_.keysAlong(core_.storedIndexPath(), false);
}

void HierarchicalView::fireExpanded(BaseTreeEntryData* entry) {
  recordViewSource(ViewEvent::expand, this);
  runWithEntry(expandSlot_, expandedEntry_, entry);
}

void HierarchicalView::fireTextEdited(BaseTreeEntryData* entry) {
  // Recorded as the edit source before the callback runs, so the callback can read it.
  recordViewSource(ViewEvent::edit, this);
  runWithEntry(textEditedSlot_, editedEntry_, entry);
}

}  // namespace pui
}  // namespace qen
