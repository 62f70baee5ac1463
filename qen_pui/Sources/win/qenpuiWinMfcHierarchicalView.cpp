#include "qen_pui/Sources/win/qenpuiWinMfcHierarchicalView.h"

#include "core/geometry/NumericUtils.h"
#include "core/host/HostString.h"
#include "qen_pui/Sources/qenpuiBasePlugin.h"
#include "qen_pui/Sources/qenpuiHierarchicalView.h"
#include "qen_pui/Sources/qenpuiWindow.h"
#include "qen_pui/Sources/win/qenpuiWinMfcOwnerDrawn.h"
#include "qen_pui/Sources/win/qenpuiWinMfcTreeSupport.h"

namespace qen {
namespace pui {

namespace {
LONG R(double x) { return static_cast<LONG>(utils::roundToInteger(x)); }
}  // namespace

BEGIN_MESSAGE_MAP(WinMfcHierarchicalView, CTreeCtrl)
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
ON_NOTIFY_REFLECT(TVN_ITEMEXPANDEDA, OnItemExpanded)
ON_NOTIFY_REFLECT(TVN_ITEMEXPANDEDW, OnItemExpanded)
ON_NOTIFY_REFLECT(TVN_SELCHANGEDA, OnSelChanged)
ON_NOTIFY_REFLECT(TVN_SELCHANGEDW, OnSelChanged)
ON_NOTIFY_REFLECT(TVN_BEGINLABELEDITW, OnBeginLabelEdit)
ON_NOTIFY_REFLECT(TVN_ENDLABELEDITW, OnEndLabelEdit)
ON_NOTIFY_REFLECT(TVN_BEGINDRAGW, OnBeginDrag)
ON_NOTIFY_REFLECT(NM_SETFOCUS, OnFocusNotify)
ON_NOTIFY_REFLECT(NM_KILLFOCUS, OnBlurNotify)
ON_WM_MEASUREITEM_REFLECT()
ON_WM_LBUTTONDBLCLK()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_WM_RBUTTONDOWN()
ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

WinMfcHierarchicalView::WinMfcHierarchicalView(HierarchicalView* view) : NativeViewBehaviour(view), view_(view) {}

WinMfcHierarchicalView::~WinMfcHierarchicalView() = default;

bool WinMfcHierarchicalView::paintRow(const NMCUSTOMDRAW& draw, const RowPaint& paint) {
  if (!view_ || view_->rebuilding()) return false;
  const auto item = reinterpret_cast<HTREEITEM>(draw.dwItemSpec);
  BaseTreeEntryData* entry = treeItemEntry<BaseTreeEntryData>(*this, item);
  if (!entry) return false;
  RECT text{};
  GetItemRect(item, &text, TRUE);
  const double width = view_->frameInWindow(nullptr).size.width;
  const double s = paint.scale;
  RECT fill = text;
  fill.right = static_cast<LONG>(static_cast<double>(R(width - 8)) * s);
  fillRow(paint, fill, view_->entryAt(view_->selectedIndexPath()) == entry);
  const int left = static_cast<int>(text.left + R(2 * s));
  const int top = static_cast<int>(text.top + R(s));
  // An image the theme and scale name and that can be read; else the text.
  if (!drawRowImage(paint, entry->imageIds(), left, top))
    drawCellText(paint, entry->text(), RECT{left, top, R((width - 10) * s), text.bottom - R(s)});
  if (dragging() && !dropTarget_.empty() && treeMarkAboveEntry(dropTarget_, *entry, *view_->entries()))
    drawInsertionMark(paint, text.top);
  return true;
}

void WinMfcHierarchicalView::OnCustomDraw(NMHDR* header, LRESULT* result) {
  *result = customDraw(*reinterpret_cast<NMCUSTOMDRAW*>(header));
}

void WinMfcHierarchicalView::editLabelAt(CPoint point) {
  if (const HTREEITEM item = HitTest(point)) EditLabel(item);
}

void WinMfcHierarchicalView::OnLButtonDown(UINT flags, CPoint point) {
  if (!view_) {
    Default();
    return;
  }
  mouseEvents::down(view_, flags, point);
}

void WinMfcHierarchicalView::OnLButtonUp(UINT flags, CPoint point) {
  if (!view_ || !view_->window()) {
    Default();
    return;
  }
  mouseEvents::up(view_, flags);
  Default();
  UINT hit = 0;
  if (const HTREEITEM item = HitTest(point, &hit)) {
    SelectItem(item);
    // The label editor a double-click opened keeps the focus.
    if (!GetEditControl()) view_->focus();
    // The left band toggles any row; a nested row's own button toggles it too.
    if (inExpandBand(point.x, view_->uiScale(view_->window()), kHierarchicalExpandBand) || (hit & TVHT_ONITEMBUTTON))
      Expand(item, TVE_TOGGLE);
  }
  if (dragging()) endDrag(point);
}

void WinMfcHierarchicalView::OnSelChanged(NMHDR* header, LRESULT*) {
  UIPluginData* data = uiPluginData();
  if (!data || !view_) return;
  view_->storeSelection({});
  const auto* change = reinterpret_cast<const NMTREEVIEWW*>(header);
  const auto* entry = reinterpret_cast<const BaseTreeEntryData*>(change->itemNew.lParam);
  if (!view_->rebuilding() && change->itemNew.hItem && entry)
    view_->storeSelection(entryIndexPath(entry, *view_->entries()));
  if (!data->suppressValueChanged) view_->valueChanged();
}

void WinMfcHierarchicalView::OnItemExpanded(NMHDR* header, LRESULT*) {
  UIPluginData* data = uiPluginData();
  const auto* change = reinterpret_cast<const NMTREEVIEWW*>(header);
  BaseTreeEntryData* entry = treeItemEntry<BaseTreeEntryData>(*this, change->itemNew.hItem);
  if (!data || !view_ || !entry) return;
  entry->setExpanded(change->action == TVE_EXPAND);
  if (view_->expandCallback() && !data->treeExpanding) view_->fireExpanded(entry);
}

void WinMfcHierarchicalView::OnBeginLabelEdit(NMHDR* header, LRESULT* result) {
  *result = 0;
  if (!editAllowed()) {
    *result = 1;
    return;
  }
  if (!uiPluginData() || !view_ || view_->entries()->isEmpty()) return;
  const auto* info = reinterpret_cast<const NMTVDISPINFOW*>(header);
  const BaseTreeEntryData* entry = treeItemEntry<BaseTreeEntryData>(*this, info->item.hItem);
  if (entry && !entry->editable()) *result = 1;
}

void WinMfcHierarchicalView::OnEndLabelEdit(NMHDR* header, LRESULT* result) {
  *result = 0;
  auto* info = reinterpret_cast<NMTVDISPINFOW*>(header);
  if (!uiPluginData() || !view_ || view_->entries()->isEmpty() || !info->item.pszText) return;
  BaseTreeEntryData* entry = treeItemEntry<BaseTreeEntryData>(*this, info->item.hItem);
  if (!entry) return;
  const std::string text = aip::utf16ToUtf8(std::u16string(info->item.pszText));
  if (text == entry->text()) return;
  entry->setText(text);
  SetItemText(info->item.hItem, info->item.pszText);
  view_->fireTextEdited(entry);
}

void WinMfcHierarchicalView::OnBeginDrag(NMHDR* header, LRESULT*) {
  const auto* start = reinterpret_cast<const NMTREEVIEWW*>(header);
  const BaseTreeEntryData* entry = treeItemEntry<BaseTreeEntryData>(*this, start->itemNew.hItem);
  if (!view_ || view_->entries()->isEmpty() || !entry) return;
  RECT row{};
  GetItemRect(start->itemNew.hItem, &row, TRUE);
  const ViewIdPath path = entry->idPath();
  if (!beginDrag(row, start->ptDrag)) return;
  dragged_ = path;
  dropTarget_ = path;
}

void WinMfcHierarchicalView::dragStep(CPoint point) {
  if (dragged_.empty() || !view_ || !view_->entryByPath(dragged_)) return;
  dropTarget_.clear();
  const ViewIdPath target = treeDropTarget<BaseTreeEntryData>(*this, point);
  if (target.empty()) {
    invalidateControl();
    return;
  }
  dropTarget_ = target;
  proposeReorder(dragged_, target);
}

void WinMfcHierarchicalView::dropStep(CPoint point) {
  if (!view_ || !view_->reorderable() || !view_->potentialReorderAccepted() || view_->entries()->isEmpty() ||
      dragged_.empty())
    return;
  const BaseTreeEntryData* entry = view_->entryByPath(dragged_);
  if (!entry) return;
  const ViewIdPath moving = entry->idPath();
  const ViewIdPath target = treeDropTarget<BaseTreeEntryData>(*this, point);
  if (!target.empty()) view_->reorder(moving, target);
}

void WinMfcHierarchicalView::OnFocusNotify(NMHDR*, LRESULT*) { notifyFocused(); }
void WinMfcHierarchicalView::OnBlurNotify(NMHDR*, LRESULT*) { notifyBlurred(); }

}  // namespace pui
}  // namespace qen
