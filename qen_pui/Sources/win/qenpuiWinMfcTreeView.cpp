/*
 * Implements the message handlers the native tree controls share, and keeps a registry of live
 * trees in the plug-in data so that a row going away can update every tree showing it. A tree
 * joins nativeTrees when it is built and leaves it when it is destroyed, provided the plug-in data
 * exists. Expansion notifications go to the subclass's itemExpanded. A drag records the dragged
 * entry's id path, recomputes the drop target at each step from three hit-test probes, and on drop
 * calls reorder on the view. The subclasses supply itemPath, viewHasEntry, viewHasEntries and
 * itemExpanded, which these handlers depend on.
 */
#include "qen_pui/Sources/win/qenpuiWinMfcTreeView.h"

#include <list>

#include "qen_pui/Sources/qenpuiBasePlugin.h"
#include "qen_pui/Sources/qenpuiEventWidgets.h"
#include "qen_pui/Sources/qenpuiWidget.h"
#include "qen_pui/Sources/qenpuiWindow.h"
#include "qen_pui/Sources/win/qenpuiWinMfcOwnerDrawn.h"

namespace qen {
namespace pui {

// Both the ANSI and the wide item-expanded notifications go to OnItemExpanded; for the begin-drag
// notification, only the wide form is mapped.
BEGIN_MESSAGE_MAP(WinMfcTreeView, CTreeCtrl)
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
ON_NOTIFY_REFLECT(TVN_ITEMEXPANDEDA, OnItemExpanded)
ON_NOTIFY_REFLECT(TVN_ITEMEXPANDEDW, OnItemExpanded)
ON_NOTIFY_REFLECT(TVN_BEGINDRAGW, OnBeginDrag)
ON_NOTIFY_REFLECT(NM_SETFOCUS, OnFocusNotify)
ON_NOTIFY_REFLECT(NM_KILLFOCUS, OnBlurNotify)
ON_WM_MEASUREITEM_REFLECT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_WM_RBUTTONDOWN()
ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

void forgetNativeTreeRow(const void* row) {
  UIPluginData* data = uiPluginData();
  if (!data) return;
  // A copy: a tree the refills destroy is passed over.
  const std::list<WinMfcTreeView*> trees = data->nativeTrees.items();
  // A tree that is still registered, still has a window and a view, and whose last fill inserted
  // this row asks its view to update.
  for (WinMfcTreeView* tree : trees)
    if (data->nativeTrees.contains(tree) && tree->m_hWnd && tree->view() && tree->showsRow(row)) tree->view()->update();
}

WinMfcTreeView::WinMfcTreeView(Widget* view) : NativeViewBehaviour(view) {
  if (UIPluginData* data = uiPluginData()) data->nativeTrees.pushBack(this);
}

WinMfcTreeView::~WinMfcTreeView() {
  if (UIPluginData* data = uiPluginData()) data->nativeTrees.remove(this);
}

void WinMfcTreeView::OnCustomDraw(NMHDR* header, LRESULT* result) {
  *result = customDraw(*reinterpret_cast<NMCUSTOMDRAW*>(header));
}

void WinMfcTreeView::OnItemExpanded(NMHDR* header, LRESULT*) {
  const auto* change = reinterpret_cast<const NMTREEVIEWW*>(header);
  // Only TVE_EXPAND counts as expanded; every other action is reported as a collapse.
  if (view()) itemExpanded(change->itemNew.hItem, change->action == TVE_EXPAND);
}

// Without a view, the control handles the press itself through Default; otherwise the shared mouse
// handling takes it.
void WinMfcTreeView::OnLButtonDown(UINT flags, CPoint point) {
  if (!view()) {
    Default();
    return;
  }
  mouseEvents::down(view(), flags, point);
}

// Sending TVM_SELECTITEM directly lets the caller's extra flags travel with TVGN_CARET. The result
// is null when no item lies under the point, either before or after the selection.
HTREEITEM WinMfcTreeView::selectOnRelease(CPoint point, WPARAM selectFlags, double bandUnits) {
  const HTREEITEM released = HitTest(point);
  if (!released) return nullptr;
  SendMessage(TVM_SELECTITEM, TVGN_CARET | selectFlags, reinterpret_cast<LPARAM>(released));
  // The selection's callback may have refilled the tree (a pop-up's copy is refreshed so): the row
  // under the pointer is looked up again.
  UINT hit = 0;
  const HTREEITEM item = HitTest(point, &hit);
  if (!item) return nullptr;
  // The label editor a double-click opened keeps the focus.
  if (!SendMessage(TVM_GETEDITCONTROL)) view()->focus();
  // The left band toggles any row; a nested row's own button toggles it too.
  if (inExpandBand(point.x, view()->uiScale(view()->window()), bandUnits) || (hit & TVHT_ONITEMBUTTON))
    Expand(item, TVE_TOGGLE);
  return item;
}

// A drag starts only for an item with an entry, in a view that has entries; the label rectangle
// and the drag point go to beginDrag. Both paths start at the dragged entry, so the first target
// is its own place.
void WinMfcTreeView::OnBeginDrag(NMHDR* header, LRESULT*) {
  const auto* start = reinterpret_cast<const NMTREEVIEWW*>(header);
  const ViewIdPath path = itemPath(start->itemNew.hItem);
  if (!view() || !viewHasEntries() || path.empty()) return;
  RECT row{};
  GetItemRect(start->itemNew.hItem, &row, TRUE);
  if (!beginDrag(row, start->ptDrag)) return;
  dragged_ = path;
  dropTarget_ = path;
}

// The probes are hit tests at the point's x and each probed y; a place of none yields an empty
// path. treeDropTargetPath combines the place with the entry of the item before the gap and the
// entry under the point.
ViewIdPath WinMfcTreeView::dropTargetAt(CPoint point) const {
  const DropPosition<HTREEITEM> position = probeDropPosition(
      point.y, [&](LONG y) { return HitTest(CPoint(point.x, y)); }, static_cast<HTREEITEM>(nullptr));
  if (position.place == DropPlace::none) return {};
  return treeDropTargetPath(position.place, itemPath(position.after), itemPath(HitTest(point)));
}

// The old target is cleared first. When no target is found, the control is only repainted;
// otherwise the new target is stored and proposed to the view.
void WinMfcTreeView::dragStep(CPoint point) {
  if (dragged_.empty() || !view() || !viewHasEntry(dragged_)) return;
  dropTarget_.clear();
  const ViewIdPath target = dropTargetAt(point);
  if (target.empty()) {
    invalidateControl();
    return;
  }
  dropTarget_ = target;
  proposeReorder(dragged_, target);
}

// The reorder goes ahead only when the view is reorderable, reports potentialReorderAccepted,
// still has entries and still holds the dragged entry. The target is recomputed from the drop
// point rather than read from dropTarget_.
void WinMfcTreeView::dropStep(CPoint point) {
  auto* reorderable = dynamic_cast<ReorderableWidget*>(view());
  if (!reorderable || !reorderable->reorderable() || !reorderable->potentialReorderAccepted() || !viewHasEntries() ||
      dragged_.empty() || !viewHasEntry(dragged_))
    return;
  const ViewIdPath target = dropTargetAt(point);
  if (!target.empty()) reorderable->reorder(dragged_, target);
}

}  // namespace pui
}  // namespace qen
