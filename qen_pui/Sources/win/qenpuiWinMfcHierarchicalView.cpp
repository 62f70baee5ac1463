/*
 * Paints each row of the hierarchical view's tree itself, keeps the view's stored selection in
 * step with native selection changes, and gates and applies in-place label edits. paintRow fills
 * the row up to the view's width, draws the entry's image or else its text, and marks the drop
 * position during a drag. A mouse release goes to the view's mouse handling and then to default
 * processing; after that the released row is selected and any drag is ended. An accepted edit that
 * changes the text updates the entry, then the native item, then calls fireTextEdited.
 */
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
// Rounds to the nearest integer as a LONG, for pixel offsets computed from point values.
LONG R(double x) { return static_cast<LONG>(utils::roundToInteger(x)); }
}  // namespace

BEGIN_MESSAGE_MAP(WinMfcHierarchicalView, HierarchicalTree)
ON_NOTIFY_REFLECT(TVN_SELCHANGEDA, OnSelChanged)
ON_NOTIFY_REFLECT(TVN_SELCHANGEDW, OnSelChanged)
ON_NOTIFY_REFLECT(TVN_BEGINLABELEDITW, OnBeginLabelEdit)
ON_NOTIFY_REFLECT(TVN_ENDLABELEDITW, OnEndLabelEdit)
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

WinMfcHierarchicalView::WinMfcHierarchicalView(HierarchicalView* view) : HierarchicalTree(view) {}

WinMfcHierarchicalView::~WinMfcHierarchicalView() = default;

bool WinMfcHierarchicalView::paintRow(const NMCUSTOMDRAW& draw, const RowPaint& paint) {
  // While there is no view or the view is rebuilding, nothing is painted and false is returned,
  // the same answer as for an item without an entry.
  if (!view_ || view_->rebuilding()) return false;
  const auto item = reinterpret_cast<HTREEITEM>(draw.dwItemSpec);
  BaseTreeEntryData* entry = treeItemEntry<BaseTreeEntryData>(*this, item);
  if (!entry) return false;
  RECT text{};
  GetItemRect(item, &text, TRUE);
  const double width = view_->frameInWindow(nullptr).size.width;
  const double s = paint.scale;
  RECT fill = text;
  // The fill ends at the view's width less 8, rounded and then scaled: a width of 200 at scale 1.5
  // gives 192 × 1.5 = 288 pixels.
  fill.right = static_cast<LONG>(static_cast<double>(R(width - 8)) * s);
  fillRow(paint, fill, view_->entryAt(view_->selectedIndexPath()) == entry);
  // The content sits 2 points right of and 1 point below the text rectangle, scaled: at scale 2
  // that is 4 and 2 pixels.
  const int left = static_cast<int>(text.left + R(2 * s));
  const int top = static_cast<int>(text.top + R(s));
  // An image the theme and scale name and that can be read; else the text.
  if (!drawRowImage(paint, entry->imageIds(), left, top))
    drawCellText(paint, entry->text(), RECT{left, top, R((width - 10) * s), text.bottom - R(s)});
  // The insertion line goes at this row's top only during a drag that has a drop target which
  // treeMarkAboveEntry places above this entry.
  if (dragging() && !dropTarget_.empty() && treeMarkAboveEntry(dropTarget_, *entry, *view_->entries()))
    drawInsertionMark(paint, text.top);
  return true;
}

void WinMfcHierarchicalView::editLabelAt(CPoint point) {
  if (const HTREEITEM item = HitTest(point)) EditLabel(item);
}

void WinMfcHierarchicalView::OnLButtonUp(UINT flags, CPoint point) {
  if (!view_ || !view_->window()) {
    Default();
    return;
  }
  mouseEvents::up(view_, flags);
  Default();
  // Default runs first, so the control finishes its own release handling before the row under the
  // point is selected; the drag is ended only after that.
  selectOnRelease(point, 0, kHierarchicalExpandBand);
  if (dragging()) endDrag(point);
}

void WinMfcHierarchicalView::OnSelChanged(NMHDR* header, LRESULT*) {
  UIPluginData* data = uiPluginData();
  if (!data || !view_) return;
  // The stored path is cleared first, so a change to no item, to an item without an entry, or
  // during a rebuild leaves it empty.
  view_->storeSelection({});
  const auto* change = reinterpret_cast<const NMTREEVIEWW*>(header);
  const auto* entry = reinterpret_cast<const BaseTreeEntryData*>(change->itemNew.lParam);
  if (!view_->rebuilding() && change->itemNew.hItem && entry)
    view_->storeSelection(entryIndexPath(entry, *view_->entries()));
  // valueChanged fires on every selection change, a cleared one included, unless the plug-in data
  // suppresses it.
  if (!data->suppressValueChanged) view_->valueChanged();
}

void WinMfcHierarchicalView::OnBeginLabelEdit(NMHDR* header, LRESULT* result) {
  *result = 0;
  // A result of 1 cancels the native edit before it starts.
  if (!editAllowed()) {
    *result = 1;
    return;
  }
  if (!uiPluginData() || !view_ || view_->entries()->isEmpty()) return;
  const auto* info = reinterpret_cast<const NMTVDISPINFOW*>(header);
  const BaseTreeEntryData* entry = treeItemEntry<BaseTreeEntryData>(*this, info->item.hItem);
  // Items without an entry may be edited; only entries that report not editable are refused.
  if (entry && !entry->editable()) *result = 1;
}

void WinMfcHierarchicalView::OnEndLabelEdit(NMHDR* header, LRESULT* result) {
  *result = 0;
  auto* info = reinterpret_cast<NMTVDISPINFOW*>(header);
  // A null pszText means the edit was cancelled; the result stays 0 and the entry is left as it
  // was.
  if (!uiPluginData() || !view_ || view_->entries()->isEmpty() || !info->item.pszText) return;
  BaseTreeEntryData* entry = treeItemEntry<BaseTreeEntryData>(*this, info->item.hItem);
  if (!entry) return;
  const std::string text = aip::utf16ToUtf8(std::u16string(info->item.pszText));
  // Unchanged text updates nothing and fires no callback.
  if (text == entry->text()) return;
  entry->setText(text);
  SetItemText(info->item.hItem, info->item.pszText);
  view_->fireTextEdited(entry);
}

}  // namespace pui
}  // namespace qen
