// The tree control behind a hierarchical view: each item carries its entry, which the control paints
// itself (an image or the text); it keeps the view's index path in step with the native selection,
// reports expansions and in-place text edits to the view's callbacks, and carries the drag that
// reorders entries, naming drop positions by id paths: a path names the position after that entry, a
// path ending in an empty id the first child of the entry before it, {""} the front of the tree.
#pragma once

#include "platform/win/mfc/CTreeCtrl.h"
#include "qen_pui/Sources/win/qenpuiWinMfcNativeView.h"
#include "qen_pui/Sources/win/qenpuiWinMfcViewGeometry.h"

namespace qen {
namespace pui {

class HierarchicalView;

class WinMfcHierarchicalView : public CTreeCtrl, public NativeViewBehaviour {
 public:
  explicit WinMfcHierarchicalView(HierarchicalView* view);
  ~WinMfcHierarchicalView() override;

  const ViewIdPath& draggedPath() const { return dragged_; }
  const ViewIdPath& dropTargetPath() const { return dropTarget_; }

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
  HierarchicalView* view_;
  ViewIdPath dragged_;
  ViewIdPath dropTarget_;
};

}  // namespace pui
}  // namespace qen
