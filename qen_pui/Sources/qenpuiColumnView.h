// The multi-column list view: one row per column entry, one cell per column under an optional
// header, single selection held by the native control, a cell-click and a cell-edited callback
// with the entry and column they concern (set only while they run), and row reordering by dragging
// through the reorderable mix-in. Every change of the rows rebuilds the native rows from the store;
// what the user sees is painted from the entry data by the native half.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qen_pui/Sources/qenpuiCustomEvents.h"
#include "qen_pui/Sources/qenpuiEntryStores.h"
#include "qen_pui/Sources/qenpuiEventWidgets.h"

namespace qen {
namespace pui {

class WinMfcColumnView;

class ColumnView : public ColumnEntriesWidget,
                   public FocusableWidget,
                   public BlurrableWidget,
                   public ReorderableWidget,
                   public ValueChangedWidget,
                   public CustomEventsWidget {
 public:
  // `columnNames` fixes the column count; the names show while `headerShown`.
  ColumnView(const aip::Rect& frame, const std::vector<std::string>& columnNames, bool headerShown);
  // The frame, header, names, widths and clones of the rows, and the selected row; no callbacks,
  // and the columns may be resized whatever the source allowed.
  ColumnView(const ColumnView& other);
  ~ColumnView() override;

  Widget* clone() const override;
  virtual ColumnView* duplicate() const;

  // The native selection on the UI thread, else the stored index.
  int32_t selectedIndex() override;
  bool selectIndex(int32_t index) override;
  bool selectId(const std::string& id) override;

  // Read back from the native header when it exists (native width over the UI scale), else the
  // stored widths.
  virtual std::vector<double> columnWidths() const;
  // Stores the widths and applies |width| × scale to the native columns that exist.
  virtual void setColumnWidths(const std::vector<double>& widths);
  virtual bool columnWidthsFixed() const { return columnWidthsFixed_; }
  virtual void setColumnWidthsFixed(bool fixed) { columnWidthsFixed_ = fixed; }
  // Forgets the selection and deselects every native row without a value-changed event.
  virtual void clearSelection();

  virtual core::Callback* cellClickCallback() const { return cellClickSlot_.callback(); }
  virtual void setCellClickCallback(core::Callback* callback) { cellClickSlot_.setCallback(callback); }
  virtual BaseColumnEntryData* clickedEntry() const { return clickedEntry_; }
  virtual int32_t clickedColumn() const { return clickedColumn_; }
  virtual core::Callback* cellEditedCallback() const { return cellEditedSlot_.callback(); }
  virtual void setCellEditedCallback(core::Callback* callback) { cellEditedSlot_.setCallback(callback); }
  virtual BaseColumnEntryData* editedEntry() const { return editedEntry_; }
  virtual int32_t editedColumn() const { return editedColumn_; }

  // Always empty; setting a text does nothing.
  std::string text() override { return std::string(); }
  void setText(const std::string&) override {}
  // Rebuilds the native rows, keeping the widths the user set and the selected row.
  void update() override;
  void appearanceChanged() override;
  void createNative(Window* window) override;

  // The native half reports a press in a cell and a changed cell text through these: the entry and
  // column are readable while the callback runs.
  void cellClicked(BaseColumnEntryData* entry, int32_t column);
  void cellEdited(BaseColumnEntryData* entry, int32_t column);
  // The native list reports each row that becomes selected, so that a rebuild can select the same
  // row again by its id.
  void rowSelected(int32_t row);

  WinMfcColumnView* native() const;

 private:
  // The automatic width of a column: 1.25 × the widest of its header text and its cell texts.
  double automaticWidth(uint32_t column, const std::string& header) const;
  void insertColumn(uint32_t column, double width, double scale);
  void insertRows();
  std::string headerText(uint32_t column) const;
  // Sets or clears the selected and focused bits of native rows with value-changed suppressed.
  void setNativeSelection(int32_t row, bool selected);

  bool columnWidthsFixed_ = false;
  EventSlot cellClickSlot_;
  EventSlot cellEditedSlot_;
  BaseColumnEntryData* clickedEntry_ = nullptr;
  BaseColumnEntryData* editedEntry_ = nullptr;
  int32_t clickedColumn_ = -1;
  int32_t editedColumn_ = -1;
  std::vector<double> columnWidths_;
  std::string selectedRowId_;
};

}  // namespace pui
}  // namespace qen
