/*
 * Builds HierarchicalView handles over a pui::HierarchicalView. The platform view is made only
 * while the framework runs, other members answer through typed() with empty or false results
 * without it, and duplication restarts a new handle on an emptied platform copy.
 */
#include "core/ui/HierarchicalView.h"

#include <memory>

#include "core/geometry/ValueAccess.h"
#include "qen_pui/Sources/qenpuiHierarchicalView.h"

namespace qen {
namespace core {

HierarchicalView::HierarchicalView() = default;

HierarchicalView::HierarchicalView(const Rect& frame, const std::vector<TreeEntry>& entries) {
  if (WidgetHandles::running()) start(new pui::HierarchicalView(__IntValueAccess::push(frame)), entries);
}

// Null without a platform view or a running framework. Null entries are skipped, and the copies
// lose their user data.
Widget* HierarchicalView::duplicate() const {
  pui::HierarchicalView* source = typed();
  if (!source || !WidgetHandles::running()) return nullptr;
  pui::HierarchicalView* platformCopy = source->duplicate();
  platformCopy->clearEntries(true);
  std::vector<TreeEntry> copies;
  if (const Entries* listed = list())
    for (const std::shared_ptr<TreeEntry>& entry : *listed)
      if (entry) copies.push_back(copyWithoutUserData(*entry));
  auto* copy = new HierarchicalView();
  copy->start(platformCopy, copies);
  return copy;
}

std::string HierarchicalView::text() const {
  pui::HierarchicalView* platform = typed();
  return platform ? platform->text() : std::string();
}

std::vector<std::string> HierarchicalView::selectedTextPath() const {
  pui::HierarchicalView* platform = typed();
  return platform ? platform->selectedTextPath() : std::vector<std::string>();
}

bool HierarchicalView::setSelectedTextPath(const std::vector<std::string>& path) {
  pui::HierarchicalView* platform = typed();
  return platform && platform->selectTextPath(path);
}

// selectedEntry returns a new handle, so the unique_ptr deletes it on every return path. With no
// selection, or an empty entry, this answers false and leaves data unchanged.
bool HierarchicalView::selectedUserData(void*& data) const {
  const std::unique_ptr<TreeEntry> entry(selectedEntry());
  if (!entry || entry->isEmpty()) return false;
  data = entry->userData();
  return true;
}

}  // namespace core
}  // namespace qen
