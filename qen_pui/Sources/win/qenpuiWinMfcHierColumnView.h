// The tree control behind a hierarchical column view, with a header above it: the tree draws its
// lines and buttons, then each row is painted over column by column from its entry. Cells are hit by
// the column widths, edited in place by the tree's editor held at the cell's x, and rows reordered
// by dragging, named by id paths as in the plain tree.
#pragma once

#include <memory>

#include "platform/win/mfc/CListCtrl.h"
#include "platform/win/mfc/CTreeCtrl.h"
#include "qen_pui/Sources/win/qenpuiWinMfcColumnView.h"
#include "qen_pui/Sources/win/qenpuiWinMfcNativeView.h"
#include "qen_pui/Sources/win/qenpuiWinMfcViewGeometry.h"

namespace qen {
namespace pui {

class HierColumnView;
class BaseTreeColumnEntryData;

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

class WinMfcHierColumnView : public CTreeCtrl, public NativeViewBehaviour {
 public:
  WinMfcHierColumnView(HierColumnView* view, int headerHeight);
  ~WinMfcHierColumnView() override;

  // The tree, then its header above it (id + 1) in the same parent.
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  BOOL CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  virtual __WinMfcHCVHeader* header() const { return header_.get(); }

  const ViewIdPath& draggedPath() const { return dragged_; }
  const ViewIdPath& dropTargetPath() const { return dropTarget_; }
  __WinMfcHCVEdit* editor() const { return edit_.get(); }

 protected:
  CWnd& viewControl() override { return *this; }
  bool paintRow(const NMCUSTOMDRAW& draw, const RowPaint& paint) override;
  void editLabelAt(CPoint point) override;
  void dragStep(CPoint point) override;
  void dropStep(CPoint point) override;

  DECLARE_MESSAGE_MAP()
  void OnCustomDraw(NMHDR* header, LRESULT* result);
  void OnItemExpanded(NMHDR* header, LRESULT* result);
  void OnSelChanged(NMHDR* header, LRESULT* result);
  void OnBeginLabelEdit(NMHDR* header, LRESULT* result);
  void OnEndLabelEdit(NMHDR* header, LRESULT* result);
  void OnBeginDrag(NMHDR* header, LRESULT* result);
  void OnFocusNotify(NMHDR* header, LRESULT* result);
  void OnBlurNotify(NMHDR* header, LRESULT* result);
  void MeasureItem(LPMEASUREITEMSTRUCT item) { measureItem(item); }
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point) { leftButtonDoubleClick(flags, point); }
  void OnMouseMove(UINT flags, CPoint point) { mouseMove(flags, point); }
  void OnMouseLeave() { mouseLeave(); }
  void OnRButtonDown(UINT flags, CPoint point) { rightButtonDown(flags, point); }
  void OnRButtonUp(UINT flags, CPoint point) { rightButtonUp(flags, point); }

 private:
  // The cell under the client point on the item's row: its column, or -1.
  int hitColumn(HTREEITEM item, CPoint point) const;
  bool editingCell(const BaseTreeColumnEntryData* entry, int column) const {
    return edit_ && hitEntry_ == entry && hitColumn_ == column;
  }

  HierColumnView* view_;
  std::unique_ptr<__WinMfcHCVHeader> header_;
  int headerHeight_;
  std::unique_ptr<__WinMfcHCVEdit> edit_;
  BaseTreeColumnEntryData* hitEntry_ = nullptr;
  int hitColumn_ = -1;
  ViewIdPath dragged_;
  ViewIdPath dropTarget_;
};

}  // namespace pui
}  // namespace qen
