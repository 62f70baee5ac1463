/*
 * A tree control that paints each row as a set of columns, with a separate header control above it
 * for the column widths. Painting, click hit-testing and label editing all read the view's column
 * widths, scaled by the window's UI scale. A cell is edited by taking over the tree's own label
 * editor, moving it to the hit column and writing the result into the entry's column strings. The
 * header refuses resizing while widths are fixed and repaints the tree after a column changes.
 * hitEntry_ and hitColumn_ are set by a click or editLabelAt and read when the label edit begins
 * and ends, so one of those must run before an edit.
 */
#include "qen_pui/Sources/win/qenpuiWinMfcHierColumnView.h"

#include <algorithm>

#include "core/geometry/NumericUtils.h"
#include "core/host/HostString.h"
#include "platform/win/gdi/GdiDC.h"
#include "qen_pui/Sources/qenpuiBasePlugin.h"
#include "qen_pui/Sources/qenpuiHierColumnView.h"
#include "qen_pui/Sources/qenpuiWindow.h"
#include "qen_pui/Sources/win/qenpuiWinMfcOwnerDrawn.h"
#include "qen_pui/Sources/win/qenpuiWinMfcTreeSupport.h"

#ifndef HDN_ITEMCHANGEDA
// Defined only where the headers lack them, so both the ANSI and the wide forms of each
// notification reach the same handler.
#define HDN_ITEMCHANGEDA (HDN_FIRST - 1)
#endif
#ifndef HDN_BEGINTRACKA
#define HDN_BEGINTRACKA (HDN_FIRST - 6)
#endif

namespace qen {
namespace pui {

namespace {

// Rounds to the nearest whole pixel through roundToInteger rather than truncating, e.g. 10.6 gives
// 11.
LONG R(double x) { return static_cast<LONG>(utils::roundToInteger(x)); }
constexpr DWORD kHeaderStyle = 0x50000080;  // child, visible, full drag

// Falls back to a scale of 1.0 when there is no view or it has no window yet.
double scaleOf(const HierColumnView* view) {
  Window* window = view ? view->window() : nullptr;
  return window ? view->uiScale(window) : 1.0;
}

// Sums the widths of the columns before `column`, e.g. widths {100, 60, 80} and column 2 give 160;
// a column past the end gives the sum of all widths.
double leftOf(const std::vector<double>& widths, size_t column) {
  double x = 0;
  for (size_t index = 0; index < column && index < widths.size(); ++index) x += widths[index];
  return x;
}

// Counts the entry's ancestors, so a top-level entry has depth 0 and its child has depth 1.
size_t depthOf(const BaseTreeColumnEntryData& entry) {
  size_t depth = 0;
  for (const BaseTreeColumnEntryData* parent = entry.parent(); parent; parent = parent->parent()) ++depth;
  return depth;
}

}  // namespace

// The header.

BEGIN_MESSAGE_MAP(__WinMfcHCVHeader, CHeaderCtrl)
ON_NOTIFY_REFLECT(HDN_BEGINTRACKA, OnBeginTrack)
ON_NOTIFY_REFLECT(HDN_BEGINTRACKW, OnBeginTrack)
ON_NOTIFY_REFLECT(HDN_ITEMCHANGEDA, OnItemChanged)
ON_NOTIFY_REFLECT(HDN_ITEMCHANGEDW, OnItemChanged)
ON_WM_LBUTTONDBLCLK()
ON_WM_SETCURSOR()
END_MESSAGE_MAP()

__WinMfcHCVHeader::~__WinMfcHCVHeader() = default;

bool __WinMfcHCVHeader::fixed() const { return view_ && view_->columnWidthsFixed(); }

// A nonzero result cancels the drag, so fixed widths cannot be resized by dragging a divider.
void __WinMfcHCVHeader::OnBeginTrack(NMHDR*, LRESULT* result) { *result = fixed() ? 1 : 0; }

void __WinMfcHCVHeader::OnItemChanged(NMHDR*, LRESULT* result) {
  // Rows are painted from the column widths, so the tree is repainted whenever a header item
  // changes.
  if (view_ && view_->nativeControl()) view_->nativeControl()->Invalidate(FALSE);
  *result = 1;
}

void __WinMfcHCVHeader::OnLButtonDblClk(UINT, CPoint) {
  if (!fixed()) Default();
}

// Returning TRUE without the default handling keeps the header from setting its sizing cursor
// while widths are fixed.
BOOL __WinMfcHCVHeader::OnSetCursor(CWnd*, UINT, UINT) { return fixed() ? TRUE : static_cast<BOOL>(Default()); }

// The tree.

BEGIN_MESSAGE_MAP(WinMfcHierColumnView, ColumnTree)
ON_NOTIFY_REFLECT(TVN_SELCHANGEDA, OnSelChanged)
ON_NOTIFY_REFLECT(TVN_SELCHANGEDW, OnSelChanged)
ON_NOTIFY_REFLECT(TVN_BEGINLABELEDITW, OnBeginLabelEdit)
ON_NOTIFY_REFLECT(TVN_ENDLABELEDITW, OnEndLabelEdit)
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

WinMfcHierColumnView::WinMfcHierColumnView(HierColumnView* view, int headerHeight)
    : ColumnTree(view), headerHeight_(headerHeight) {}

WinMfcHierColumnView::~WinMfcHierColumnView() {
  edit_.reset();
  header_.reset();
}

BOOL WinMfcHierColumnView::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return WinMfcHierColumnView::CreateEx(0, style, rect, parent, id);
}

// The header sits in the parent just above the tree, headerHeight_ tall, one pixel in from each
// side and one pixel above the tree's top, with id + 1. For example, a top of 40 and a height of
// 20 give a header from 19 to 39. The result reports the tree's creation only.
BOOL WinMfcHierColumnView::CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  const BOOL created = CTreeCtrl::CreateEx(exStyle, style, rect, parent, id);
  header_ = std::make_unique<__WinMfcHCVHeader>(view_);
  header_->Create(kHeaderStyle, RECT{rect.left + 1, rect.top - headerHeight_ - 1, rect.right - 1, rect.top - 1}, parent,
                  id + 1);
  return created;
}

int WinMfcHierColumnView::hitColumn(HTREEITEM item, CPoint point) const {
  RECT label{};
  if (!view_ || !item || !GetItemRect(item, &label, TRUE)) return -1;
  const std::vector<double> widths = view_->columnWidths();
  return widths.empty() ? -1 : hierColumnHitColumn(label, widths, scaleOf(view_), point);
}

bool WinMfcHierColumnView::paintRow(const NMCUSTOMDRAW& draw, const RowPaint& paint) {
  // Returns false without drawing while the view is rebuilding, has no widths, or the item has no
  // entry.
  if (!view_ || view_->rebuilding()) return false;
  const std::vector<double> widths = view_->columnWidths();
  const auto item = reinterpret_cast<HTREEITEM>(draw.dwItemSpec);
  BaseTreeColumnEntryData* entry = treeItemEntry<BaseTreeColumnEntryData>(*this, item);
  if (widths.empty() || !entry) return false;
  std::vector<std::string> strings = entry->columnStrings();
  // An empty string is added when there are none, so strings[0] is always valid below.
  if (strings.empty()) strings.emplace_back();
  const double s = paint.scale;
  RECT label{};
  GetItemRect(item, &label, TRUE);
  RECT row = label;
  // When indentation pushes the label past the first column, the row fill starts at that column's
  // boundary instead, and it ends 8 units short of the view's width.
  if (label.left > s * widths[0] - 1) row.left = R(s * widths[0] - 1);
  row.right = R((view_->frameInWindow(nullptr).size.width - 8) * s);
  fillRow(paint, row, view_->entryAt(view_->selectedIndexPath()) == entry);

  const std::vector<PngIdSet> images = entry->columnImageIds();
  const bool imageShown = !images.empty() && drawRowImage(paint, images[0], static_cast<int>(label.left + R(2 * s)),
                                                          static_cast<int>(label.top + R(s)));
  // The first column shows its text only when no image was drawn and the cell is not being edited.
  if (!imageShown && !editingCell(entry, 0)) {
    RECT text = label;
    // The first column's text ends at the smaller of the first column's width less 4 units and the
    // text's own width plus 4 units past the label.
    text.right = std::min(R((widths[0] - 4) * s), label.left + cellTextWidth(paint, strings[0]) + R(4 * s));
    drawCellText(paint, strings[0],
                 RECT{text.left + R(2 * s), text.top + R(s), text.right - R(2 * s), text.bottom - R(s)});
  }
  SetBkMode(paint.dc, TRANSPARENT);
  // Later columns start at leftOf scaled; text runs from 6 to 2 units inside the column. With
  // scale 1 and widths {100, 60}, column 1 text spans 106 to 158.
  for (size_t column = 1; column < widths.size(); ++column) {
    const double x = s * leftOf(widths, column);
    if (column < images.size() &&
        drawRowImage(paint, images[column], static_cast<int>(R(x + 6 * s)), static_cast<int>(label.top + R(s))))
      continue;
    if (column >= strings.size() || editingCell(entry, static_cast<int>(column))) continue;
    drawCellText(paint, strings[column],
                 RECT{R(x) + R(6 * s), label.top + R(s), R(x + s * widths[column]) - R(2 * s), label.bottom - R(s)});
  }
  if (dragging() && !dropTarget_.empty() && treeMarkAboveEntry(dropTarget_, *entry, *view_->entries()))
    drawInsertionMark(paint, label.top);
  return true;
}

void WinMfcHierColumnView::editLabelAt(CPoint point) {
  const HTREEITEM item = HitTest(point);
  BaseTreeColumnEntryData* entry = treeItemEntry<BaseTreeColumnEntryData>(*this, item);
  const int column = hitColumn(item, point);
  if (!entry || column < 0) return;
  hitEntry_ = entry;
  hitColumn_ = column;
  EditLabel(item);
}

void WinMfcHierColumnView::OnBeginLabelEdit(NMHDR* header, LRESULT* result) {
  *result = 1;
  // A result of 1 cancels the edit; it becomes 0 only once every check has passed.
  if (!editAllowed() || !uiPluginData() || !view_ || view_->entries()->isEmpty()) return;
  const auto* info = reinterpret_cast<const NMTVDISPINFOW*>(header);
  const BaseTreeColumnEntryData* entry = treeItemEntry<BaseTreeColumnEntryData>(*this, info->item.hItem);
  const int column = hitColumn_;
  if (!entry || column < 0 || static_cast<size_t>(column) >= entry->columnStrings().size()) return;
  const std::vector<PngIdSet> images = entry->columnImageIds();
  const std::vector<SvgIdPair> svgs = entry->columnSvgIds();
  // A cell that shows a picture is not editable.
  if (static_cast<size_t>(column) < images.size() && images[static_cast<size_t>(column)][0] != 0) return;
  if (static_cast<size_t>(column) < svgs.size() && svgs[static_cast<size_t>(column)][0] != 0) return;
  const std::vector<bool> editable = entry->editableColumns();
  if (static_cast<size_t>(column) >= editable.size() || !editable[static_cast<size_t>(column)]) return;
  *result = 0;
  // The tree's own editor is taken over and moved to the column's left edge, which depends on the
  // entry's depth, and its text is replaced by the cell's string.
  const auto editor = reinterpret_cast<HWND>(SendMessage(TVM_GETEDITCONTROL));
  if (!editor) return;
  const std::vector<double> widths = view_->columnWidths();
  edit_ = std::make_unique<__WinMfcHCVEdit>(
      hierColumnEditorLeft(widths, static_cast<size_t>(column), depthOf(*entry), scaleOf(view_)));
  edit_->SubclassWindow(editor);
  edit_->SetWindowText(aip::utf8ToUtf16(entry->columnStrings()[static_cast<size_t>(column)]).c_str());
}

void WinMfcHierColumnView::OnEndLabelEdit(NMHDR* header, LRESULT* result) {
  *result = 0;
  edit_.reset();
  const auto* info = reinterpret_cast<const NMTVDISPINFOW*>(header);
  // A null pszText means the edit was cancelled. The result stays 0, so the tree's own label is
  // not replaced; the text goes into the entry's column strings instead.
  if (!uiPluginData() || !view_ || view_->entries()->isEmpty() || !info->item.pszText) return;
  BaseTreeColumnEntryData* entry = treeItemEntry<BaseTreeColumnEntryData>(*this, info->item.hItem);
  const int column = hitColumn_;
  if (!entry || column < 0) return;
  const std::string text = aip::utf16ToUtf8(std::u16string(info->item.pszText));
  std::vector<std::string> strings = entry->columnStrings();
  // Unchanged text fires no event; a column past the end of the strings pads them with empty
  // strings first.
  if (static_cast<size_t>(column) < strings.size() && strings[static_cast<size_t>(column)] == text) return;
  if (static_cast<size_t>(column) >= strings.size()) strings.resize(static_cast<size_t>(column) + 1);
  strings[static_cast<size_t>(column)] = text;
  entry->setColumnStrings(strings);
  view_->fireCellEdited(entry, column);
  Invalidate(FALSE);
}

void WinMfcHierColumnView::OnLButtonUp(UINT flags, CPoint point) {
  if (!uiPluginData() || !view_) {
    Default();
    return;
  }
  // The mouse-up event and the selection come first, then the cell click, then the tree's default
  // handling; a drag in progress ends last.
  mouseEvents::up(view_, flags);
  const HTREEITEM item = selectOnRelease(point, TVSI_NOSINGLEEXPAND, kHierColumnExpandBand);
  BaseTreeColumnEntryData* entry = treeItemEntry<BaseTreeColumnEntryData>(*this, item);
  const int column = hitColumn(item, point);
  if (entry && column >= 0) {
    hitEntry_ = entry;
    hitColumn_ = column;
    view_->fireCellClick(entry, column);
  }
  Default();
  if (dragging()) endDrag(point);
}

void WinMfcHierColumnView::OnSelChanged(NMHDR* header, LRESULT*) {
  UIPluginData* data = uiPluginData();
  // Nothing at all is stored while value-changed events are suppressed.
  if (!data || data->suppressValueChanged || !view_) return;
  // The stored selection is cleared first, so a change to no item or to an item without an entry
  // leaves it empty and reports nothing.
  view_->storeSelection({});
  const auto* change = reinterpret_cast<const NMTREEVIEWW*>(header);
  const auto* entry = reinterpret_cast<const BaseTreeColumnEntryData*>(change->itemNew.lParam);
  if (!change->itemNew.hItem || !entry) return;
  view_->storeSelection(entryIndexPath(entry, *view_->entries()));
  view_->valueChanged();
}

}  // namespace pui
}  // namespace qen
