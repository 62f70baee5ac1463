// The public tree view: tree entries shown as an expandable tree, one selected entry, entries
// expanded and collapsed, texts renamed in place and entries dragged to new places.
#pragma once

#include <string>
#include <vector>

#include "core/ui/TreeEntry.h"
#include "core/ui/TreeViewHandle.h"

namespace qen {
namespace pui {
class HierarchicalView;
}
namespace core {

class HierarchicalView
    : public TreeViewHandle<HierarchicalView, pui::HierarchicalView, TreeEntry, pui::BaseTreeEntryData> {
 public:
  HierarchicalView();
  // An empty tree in the frame (units).
  explicit HierarchicalView(const Rect& frame, const std::vector<TreeEntry>& entries = {});
  HierarchicalView(const HierarchicalView& other) = default;
  HierarchicalView& operator=(const HierarchicalView& other) = default;

  Widget* duplicate() const override;
  // The selected entry's text ("" without a selection).
  std::string text() const override;
  virtual std::vector<std::string> selectedTextPath() const;
  virtual bool setSelectedTextPath(const std::vector<std::string>& path);
  virtual bool selectedUserData(void*& data) const;
};

}  // namespace core
}  // namespace qen
