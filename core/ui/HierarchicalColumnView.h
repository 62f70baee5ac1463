// The public tree view with columns: rows of tree-column entries under an optional header, cell
// clicks and cells edited in place, besides everything the plain tree view does.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/ui/TreeEntry.h"
#include "core/ui/TreeViewHandle.h"

namespace qen {
namespace pui {
class HierColumnView;
}
namespace core {

class HierarchicalColumnView : public TreeViewHandle<HierarchicalColumnView, pui::HierColumnView, TreeColumnEntry,
                                                     pui::BaseTreeColumnEntryData> {
 public:
  HierarchicalColumnView();
  // An empty tree in the frame (units) with the columns, named in the header when it shows.
  HierarchicalColumnView(const Rect& frame, const std::vector<std::string>& columnNames, bool showsHeader,
                         const std::vector<TreeColumnEntry>& entries = {});
  HierarchicalColumnView(const HierarchicalColumnView& other) = default;
  HierarchicalColumnView& operator=(const HierarchicalColumnView& other) = default;

  Widget* duplicate() const override;
  // Always "".
  std::string text() const override { return std::string(); }
  virtual bool showsHeader() const;
  virtual uint32_t columnCount() const;
  // Empty while the header does not show.
  virtual std::vector<std::string> columnNames() const;
  virtual std::vector<double> columnWidths() const;
  virtual void setColumnWidths(const std::vector<double>& widths);
  virtual bool columnWidthsLocked() const;
  virtual void setColumnWidthsLocked(bool locked);
  // Kept in their places with no effect.
  virtual void* reservedPointer() const { return nullptr; }
  virtual void setReservedPointer(void*) {}
  virtual bool reservedFlag() const { return false; }
  virtual void setReservedFlag(bool) {}
  virtual Callback* clickCallback() const;
  virtual void setClickCallback(const Callback& callback);
  // While the click callback runs: a new handle of the clicked entry (caller owns) and its column.
  virtual TreeColumnEntry* clickedEntry() const;
  virtual int32_t clickedColumn() const;
  virtual int32_t editedColumn() const;
};

}  // namespace core
}  // namespace qen
