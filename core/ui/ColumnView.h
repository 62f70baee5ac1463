// The public multi-column list view: one row per column entry, a text or image per cell, one
// selected row, editable cells edited in place, cell clicks and rows reordered by dragging. The
// view lists handles of the entries it shows and hands the platform view the entries' own rows, so
// a change through any copy of a listed entry, or a cell the user edits, is at once the row's.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/geometry/Rect.h"
#include "core/ui/ColumnEntry.h"
#include "core/ui/HandleOperations.h"
#include "core/ui/RowLists.h"

namespace qen {
namespace pui {
class ColumnView;
}
namespace core {

using ColumnEntries = std::vector<std::shared_ptr<ColumnEntry>>;

class ColumnView : public RowListWidget<ColumnView, pui::ColumnView, ColumnEntry>,
                   public ValueChangedOperations,
                   public ReorderOperations {
 public:
  ColumnView();
  // `columnNames` fixes the column count; the header shows them when `showsHeader`. Columns
  // without a width get one from their texts.
  ColumnView(const Rect& frame, const std::vector<std::string>& columnNames, bool showsHeader,
             const std::vector<double>& columnWidths, const std::vector<ColumnEntry>& entries);
  ColumnView(const ColumnView& other) = default;
  ColumnView& operator=(const ColumnView& other) = default;

  // Always "": setting a text does nothing.
  std::string text() const override;
  void setText(const std::string& text) override;

  virtual int32_t selectedIndex() const;
  virtual bool selectIndex(int32_t index);
  virtual std::string selectedID() const;
  virtual bool selectID(const std::string& id);
  // A new handle of the listed entry with the selected row's id (caller owns), or null.
  virtual ColumnEntry* selectedEntry() const;

  // The list even when the platform widget is not a column view.
  virtual const ColumnEntries* entries() const;
  // Whether the platform view has a row with the id.
  bool hasEntry(const std::string& id) const override;
  // Moves the row only ("" moves it first); the entry list keeps its order until `update`.
  virtual bool reorderEntry(const std::string& id, const std::string& afterId);

  virtual bool showsHeader() const;
  virtual uint32_t columnCount() const;
  // Empty while the header is hidden.
  virtual std::vector<std::string> columnNames() const;
  virtual std::vector<double> columnWidths() const;
  virtual void setColumnWidths(const std::vector<double>& widths);
  virtual bool columnWidthsLocked() const;
  virtual void setColumnWidthsLocked(bool locked);

  virtual Callback* clickCallback() const;
  virtual void setClickCallback(const Callback& callback);
  // While the click callback runs: a new handle of the clicked entry (caller owns) and its column.
  virtual ColumnEntry* clickedEntry() const;
  virtual int32_t clickedColumn() const;
  virtual Callback* editCallback() const;
  virtual void setEditCallback(const Callback& callback);
  virtual ColumnEntry* editedEntry() const;
  virtual int32_t editedColumn() const;

  // The last handle's step: the store lets go of the rows, then the entry list goes.
  static void releaseKind(__IntWidgetData& data);

 private:
  friend class RowListWidget<ColumnView, pui::ColumnView, ColumnEntry>;
  // The rows are the entries' own.
  static constexpr bool kViewOwnsRows = false;
  static utils::Vector<pui::BaseColumnEntryData*> rowsOf(const ColumnEntries& list);
  static ColumnEntry duplicateOf(const ColumnEntry& entry);
  // A new handle of the first listed entry with the row's id, or null.
  ColumnEntry* listedEntryFor(const pui::BaseColumnEntryData* row) const;
};

}  // namespace core
}  // namespace qen
