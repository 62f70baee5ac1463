// What the two native trees share as a control: the mouse, focus, custom-draw, expansion and
// reordering-drag handlers of their message maps. A drag names drop positions by id paths: a path
// names the position after that entry, a path ending in an empty id the first child of the entry
// before it, {""} the front of the tree. The classes supply the entries behind the items.
#pragma once

#include <unordered_set>

#include "platform/win/mfc/CTreeCtrl.h"
#include "qen_pui/Sources/win/qenpuiWinMfcNativeView.h"
#include "qen_pui/Sources/win/qenpuiWinMfcViewGeometry.h"

namespace qen {
namespace pui {

class WinMfcTreeView : public CTreeCtrl, public NativeViewBehaviour {
 public:
  explicit WinMfcTreeView(Widget* view);
  ~WinMfcTreeView() override;

  const ViewIdPath& draggedPath() const { return dragged_; }
  const ViewIdPath& dropTargetPath() const { return dropTarget_; }

  // The entries the items carry, as the fills insert them.
  void forgetShownRows() { shownRows_.clear(); }
  void rowShown(const void* row) { shownRows_.insert(row); }
  bool showsRow(const void* row) const { return shownRows_.count(row) != 0; }

 protected:
  // The id path of the item's entry; empty for an item without one.
  virtual ViewIdPath itemPath(HTREEITEM item) const = 0;
  // Whether the view holds an entry at the id path, and any entries at all.
  virtual bool viewHasEntry(const ViewIdPath& path) const = 0;
  virtual bool viewHasEntries() const = 0;
  // The item's entry was expanded or collapsed by the control: its flag and the expand callback.
  virtual void itemExpanded(HTREEITEM item, bool expanded) = 0;

  CWnd& viewControl() override { return *this; }
  void dragStep(CPoint point) override;
  void dropStep(CPoint point) override;
  // The drop target at the client point from the probes at y - 7, y and y + 7; empty for none.
  ViewIdPath dropTargetAt(CPoint point) const;
  // The release's common steps: the item under the point is selected (with `selectFlags` beside
  // TVGN_CARET) and focused unless its label editor is open, and the left band of `bandUnits` or a
  // nested item's button toggles it. Answers the item.
  HTREEITEM selectOnRelease(CPoint point, WPARAM selectFlags, double bandUnits);

  DECLARE_MESSAGE_MAP()
  void OnCustomDraw(NMHDR* header, LRESULT* result);
  void OnItemExpanded(NMHDR* header, LRESULT* result);
  void OnBeginDrag(NMHDR* header, LRESULT* result);
  void OnFocusNotify(NMHDR*, LRESULT*) { notifyFocused(); }
  void OnBlurNotify(NMHDR*, LRESULT*) { notifyBlurred(); }
  void MeasureItem(LPMEASUREITEMSTRUCT item) { measureItem(item); }
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point) { leftButtonDoubleClick(flags, point); }
  void OnMouseMove(UINT flags, CPoint point) { mouseMove(flags, point); }
  void OnMouseLeave() { mouseLeave(); }
  void OnRButtonDown(UINT flags, CPoint point) { rightButtonDown(flags, point); }
  void OnRButtonUp(UINT flags, CPoint point) { rightButtonUp(flags, point); }

  ViewIdPath dragged_;
  ViewIdPath dropTarget_;

 private:
  std::unordered_set<const void*> shownRows_;
};

}  // namespace pui
}  // namespace qen
