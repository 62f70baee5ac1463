// The tree with columns behind the public hierarchical column view: rows with one text or image per
// column under an optional header whose widths the user may drag, cell clicks, cells edited in
// place, expansion and reordering by dragging. Like the plain tree, every change that ends in
// `update` refills the native tree, keeping the scroll position and the selected row.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qen_pui/Sources/qenpuiCustomEvents.h"
#include "qen_pui/Sources/qenpuiEntryStores.h"
#include "qen_pui/Sources/qenpuiEventWidgets.h"

namespace qen {
namespace pui {

class WinMfcHierColumnView;

class HierColumnView : public HierColumnEntriesWidget,
                       public FocusableWidget,
                       public BlurrableWidget,
                       public ReorderableWidget,
                       public ValueChangedWidget,
                       public CustomEventsWidget {
 public:
  // `columnNames` fixes the column count; the names show while `headerShown`.
  HierColumnView(const aip::Rect& frame, const std::vector<std::string>& columnNames, bool headerShown);
  // The frame, header, names, widths, clones of the rows with their subtrees and the selection; no
  // callbacks, widths not fixed.
  HierColumnView(const HierColumnView& other);
  ~HierColumnView() override;

  Widget* clone() const override;
  virtual HierColumnView* duplicate() const;

  IndexPath selectedIndexPath() override;
  bool selectIndexPath(const IndexPath& path) override;
  IdPath selectedIdPath() override;
  bool selectIdPath(const IdPath& path) override;

  // From the native header (pixels over the UI scale) once it exists, else the widths last set.
  virtual std::vector<double> columnWidths() const;
  virtual void setColumnWidths(const std::vector<double>& widths);
  virtual bool columnWidthsFixed() const { return columnWidthsFixed_; }
  virtual void setColumnWidthsFixed(bool fixed) { columnWidthsFixed_ = fixed; }
  virtual void clearSelection();
  virtual core::Callback* cellClickCallback() const { return cellClickSlot_.callback(); }
  virtual void setCellClickCallback(core::Callback* callback) { cellClickSlot_.setCallback(callback); }
  virtual BaseTreeColumnEntryData* clickedEntry() const { return clickedEntry_; }
  virtual int32_t clickedColumn() const { return clickedColumn_; }
  virtual core::Callback* expandCallback() const { return expandSlot_.callback(); }
  virtual void setExpandCallback(core::Callback* callback) { expandSlot_.setCallback(callback); }
  virtual BaseTreeColumnEntryData* expandedEntry() const { return expandedEntry_; }
  virtual core::Callback* cellEditedCallback() const { return cellEditedSlot_.callback(); }
  virtual void setCellEditedCallback(core::Callback* callback) { cellEditedSlot_.setCallback(callback); }
  virtual BaseTreeColumnEntryData* editedEntry() const { return editedEntry_; }
  virtual int32_t editedColumn() const { return editedColumn_; }

  // Header and tree together.
  aip::Rect frame() const override;
  aip::Rect frameInWindow(Window* window) const override;
  void setFrame(const aip::Rect& frame) override;
  std::string text() override { return std::string(); }
  void setText(const std::string&) override {}
  void setEnabled(bool enabled) override;
  void setVisible(bool visible) override;
  void update() override;
  void appearanceChanged() override;
  void createNative(Window* window) override;

  // The header's height in pixels: 17 units in pop-ups, 19 in dialogs.
  int headerHeight(Window* window) const;
  bool rebuilding() const { return rebuilding_; }
  // For the native tree.
  BaseTreeColumnEntryData* entryAt(const IndexPath& path) const { return core_.at(path); }
  void storeSelection(const IndexPath& path);
  void fireCellClick(BaseTreeColumnEntryData* entry, int32_t column);
  void fireCellEdited(BaseTreeColumnEntryData* entry, int32_t column);
  void fireExpanded(BaseTreeColumnEntryData* entry);
  WinMfcHierColumnView* native() const;

 private:
  void fillNative();

  bool columnWidthsFixed_ = false;
  EventSlot cellClickSlot_;
  EventSlot cellEditedSlot_;
  EventSlot expandSlot_;
  BaseTreeColumnEntryData* clickedEntry_ = nullptr;
  BaseTreeColumnEntryData* editedEntry_ = nullptr;
  BaseTreeColumnEntryData* expandedEntry_ = nullptr;
  int32_t clickedColumn_ = -1;
  int32_t editedColumn_ = -1;
  bool rebuilding_ = false;
  std::vector<double> columnWidths_;
  // The ids of the selected row, which a refill selects again.
  IdPath selectedIds_;
};

}  // namespace pui
}  // namespace qen
