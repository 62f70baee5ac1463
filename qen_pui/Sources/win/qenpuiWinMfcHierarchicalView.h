// The tree control behind a hierarchical view: each item carries its entry, which the control paints
// itself (an image or the text); it keeps the view's index path in step with the native selection,
// reports expansions and in-place text edits to the view's callbacks, and carries the drag that
// reorders entries.
#pragma once

#include "qen_pui/Sources/qenpuiHierarchicalView.h"
#include "qen_pui/Sources/win/qenpuiWinMfcTreeSupport.h"

namespace qen {
namespace pui {

using HierarchicalTree = WinMfcTreeViewOf<HierarchicalView, BaseTreeEntryData, &UIPluginData::treeExpanding>;

class WinMfcHierarchicalView : public HierarchicalTree {
 public:
  explicit WinMfcHierarchicalView(HierarchicalView* view);
  ~WinMfcHierarchicalView() override;

 protected:
  bool paintRow(const NMCUSTOMDRAW& draw, const RowPaint& paint) override;
  void editLabelAt(CPoint point) override;

  DECLARE_MESSAGE_MAP()
  void OnSelChanged(NMHDR* header, LRESULT* result);
  void OnBeginLabelEdit(NMHDR* header, LRESULT* result);
  void OnEndLabelEdit(NMHDR* header, LRESULT* result);
  void OnLButtonUp(UINT flags, CPoint point);

 private:
};

}  // namespace pui
}  // namespace qen
