/*
 * Builds HierarchicalColumnView handles over a pui::HierColumnView. Constructors make the platform
 * view only while the framework runs, and hand it together with the entries to start. Every other
 * member works through typed(), the platform view or null, and answers false, 0, -1, null or empty
 * without one. Duplication copies the platform view, empties it, and starts a new handle on it
 * with copies of this handle's entries.
 */
#include "core/ui/HierarchicalColumnView.h"

#include <memory>

#include "core/geometry/ValueAccess.h"
#include "core/plugin/EnumConverters.h"
#include "qen_pui/Sources/qenpuiHierColumnView.h"

namespace qen {
namespace core {

HierarchicalColumnView::HierarchicalColumnView() = default;

HierarchicalColumnView::HierarchicalColumnView(const Rect& frame, const std::vector<std::string>& columnNames,
                                               bool showsHeader, const std::vector<TreeColumnEntry>& entries) {
  // When the framework is not running nothing is started, and the handle stays empty.
  if (WidgetHandles::running())
    start(new pui::HierColumnView(__IntValueAccess::push(frame), columnNames, showsHeader), entries);
}

// Returns null without a platform view or a running framework. The platform copy's entries are
// cleared so that only the copies passed to start fill it. Null list slots are skipped, and the
// copies carry no user data.
Widget* HierarchicalColumnView::duplicate() const {
  pui::HierColumnView* source = typed();
  if (!source || !WidgetHandles::running()) return nullptr;
  pui::HierColumnView* platformCopy = source->duplicate();
  platformCopy->clearEntries(true);
  std::vector<TreeColumnEntry> copies;
  if (const Entries* listed = list())
    for (const std::shared_ptr<TreeColumnEntry>& entry : *listed)
      if (entry) copies.push_back(copyWithoutUserData(*entry));
  auto* copy = new HierarchicalColumnView();
  copy->start(platformCopy, copies);
  return copy;
}

bool HierarchicalColumnView::showsHeader() const {
  pui::HierColumnView* platform = typed();
  return platform && platform->headerShown();
}

uint32_t HierarchicalColumnView::columnCount() const {
  pui::HierColumnView* platform = typed();
  return platform ? platform->columnCount() : 0;
}

std::vector<std::string> HierarchicalColumnView::columnNames() const {
  pui::HierColumnView* platform = typed();
  // The platform may hand back no name list, and that case also yields an empty vector.
  const utils::Vector<std::string>* names = platform ? platform->columnNames() : nullptr;
  return names ? names->items() : std::vector<std::string>();
}

std::vector<double> HierarchicalColumnView::columnWidths() const {
  pui::HierColumnView* platform = typed();
  return platform ? platform->columnWidths() : std::vector<double>();
}

void HierarchicalColumnView::setColumnWidths(const std::vector<double>& widths) {
  if (pui::HierColumnView* platform = typed()) platform->setColumnWidths(widths);
}

bool HierarchicalColumnView::columnWidthsLocked() const {
  pui::HierColumnView* platform = typed();
  return platform && platform->columnWidthsFixed();
}

void HierarchicalColumnView::setColumnWidthsLocked(bool locked) {
  if (pui::HierColumnView* platform = typed()) platform->setColumnWidthsFixed(locked);
}

Callback* HierarchicalColumnView::clickCallback() const {
  pui::HierColumnView* platform = typed();
  return platform ? platform->cellClickCallback() : nullptr;
}

void HierarchicalColumnView::setClickCallback(const Callback& callback) {
  if (pui::HierColumnView* platform = typed()) platform->setCellClickCallback(cloneCallback(callback));
}

TreeColumnEntry* HierarchicalColumnView::clickedEntry() const {
  pui::HierColumnView* platform = typed();
  // entryForRow turns the platform's clicked row into an entry handle.
  return platform ? entryForRow(platform->clickedEntry()) : nullptr;
}

int32_t HierarchicalColumnView::clickedColumn() const {
  pui::HierColumnView* platform = typed();
  // Both column getters use -1 for "no column" when the platform view is missing.
  return platform ? platform->clickedColumn() : -1;
}

int32_t HierarchicalColumnView::editedColumn() const {
  pui::HierColumnView* platform = typed();
  return platform ? platform->editedColumn() : -1;
}

}  // namespace core
}  // namespace qen
