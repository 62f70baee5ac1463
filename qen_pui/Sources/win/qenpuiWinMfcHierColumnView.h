// The tree control behind a hierarchical column view, with a header above it: the tree draws its
// lines and buttons, then each row is painted over column by column from its entry. Cells are hit by
// the column widths, edited in place by the tree's editor held at the cell's x, and rows reordered
// by dragging, named by id paths as in the plain tree.
#pragma once

#include <memory>

#include "platform/win/mfc/CListCtrl.h"
#include "qen_pui/Sources/qenpuiHierColumnView.h"
#include "qen_pui/Sources/win/qenpuiWinMfcColumnView.h"
#include "qen_pui/Sources/win/qenpuiWinMfcTreeSupport.h"

namespace qen {
namespace pui {

// The header: no divider drag, divider double-click or resize cursor while the widths are fixed; a
// width change repaints the tree.
class __WinMfcHCVHeader : public CHeaderCtrl {
 public:
  explicit __WinMfcHCVHeader(HierColumnView* view) : view_(view) {}
  ~__WinMfcHCVHeader() override;

 protected:
  void OnBeginTrack(NMHDR* header, LRESULT* result);
  void OnItemChanged(NMHDR* header, LRESULT* result);
  void OnLButtonDblClk(UINT flags, CPoint point);
  BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
  DECLARE_MESSAGE_MAP()

 private:
  bool fixed() const;
  HierColumnView* view_;
};

// The tree's label editor, held at the edited cell's x: the column view's.
using __WinMfcHCVEdit = __WinMfcCVEdit;

using ColumnTree = WinMfcTreeViewOf<HierColumnView, BaseTreeColumnEntryData, &UIPluginData::treeColumnExpanding>;

class WinMfcHierColumnView : public ColumnTree {
 public:
  WinMfcHierColumnView(HierColumnView* view, int headerHeight);
  ~WinMfcHierColumnView() override;

  // The tree, then its header above it (id + 1) in the same parent.
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  BOOL CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  virtual __WinMfcHCVHeader* header() const { return header_.get(); }
  __WinMfcHCVEdit* editor() const { return edit_.get(); }

 protected:
  bool paintRow(const NMCUSTOMDRAW& draw, const RowPaint& paint) override;
  void editLabelAt(CPoint point) override;

  DECLARE_MESSAGE_MAP()
  void OnSelChanged(NMHDR* header, LRESULT* result);
  void OnBeginLabelEdit(NMHDR* header, LRESULT* result);
  void OnEndLabelEdit(NMHDR* header, LRESULT* result);
  void OnLButtonUp(UINT flags, CPoint point);

 private:
  // The cell under the client point on the item's row: its column, or -1.
  int hitColumn(HTREEITEM item, CPoint point) const;
  bool editingCell(const BaseTreeColumnEntryData* entry, int column) const {
    return edit_ && hitEntry_ == entry && hitColumn_ == column;
  }

  std::unique_ptr<__WinMfcHCVHeader> header_;
  int headerHeight_;
  std::unique_ptr<__WinMfcHCVEdit> edit_;
  BaseTreeColumnEntryData* hitEntry_ = nullptr;
  int hitColumn_ = -1;
};

}  // namespace pui
}  // namespace qen
