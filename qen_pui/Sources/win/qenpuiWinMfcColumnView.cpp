/*
 * Implements a column view on a list-view control. WinMfcColumnView subclasses the list's header
 * so column resizing can be locked, and subclasses the in-place editor to pin its left edge to the
 * edited column. It custom-draws each row from the view's entries and maps mouse input to
 * selection, cell clicks, in-place editing and drag reordering. Rows are read by index through
 * entryAt, which returns null for any out-of-range row. lastClickColumn_, recorded on each press
 * that hits a cell, decides which column label editing works on. dragSource_ and dropTarget_ carry
 * the drag state from OnBeginDrag through dragStep to paintRow's insertion mark and to dropStep.
 */
#include "qen_pui/Sources/win/qenpuiWinMfcColumnView.h"

#include <algorithm>

#include "core/geometry/NumericUtils.h"
#include "core/host/HostString.h"
#include "platform/win/gdi/GdiDC.h"
#include "qen_pui/Sources/qenpuiBasePlugin.h"
#include "qen_pui/Sources/qenpuiColumnView.h"
#include "qen_pui/Sources/qenpuiWindow.h"
#include "qen_pui/Sources/win/qenpuiWinMfcOwnerDrawn.h"
#include "qen_pui/Sources/win/qenpuiWinMfcViewGeometry.h"

namespace qen {
namespace pui {

namespace {
LONG R(double x) { return static_cast<LONG>(utils::roundToInteger(x)); }
}  // namespace

// The header.

BEGIN_MESSAGE_MAP(__WinMfcCVHeader, CHeaderCtrl)
ON_NOTIFY_REFLECT_EX(HDN_BEGINTRACKW, OnBeginTrack)
ON_WM_LBUTTONDBLCLK()
ON_WM_SETCURSOR()
END_MESSAGE_MAP()

__WinMfcCVHeader::~__WinMfcCVHeader() {
  // The wrapper releases the header window before it is destroyed; the list owns that window and
  // destroys it.
  if (m_hWnd) UnsubclassWindow();
}

// Without a view, widths are not fixed.
bool __WinMfcCVHeader::fixed() const { return view_ && view_->columnWidthsFixed(); }

// With fixed widths, a result of 1 together with TRUE cancels the column resize. FALSE leaves the
// notification to the default handling.
BOOL __WinMfcCVHeader::OnBeginTrack(NMHDR*, LRESULT* result) {
  if (!fixed()) return FALSE;
  *result = 1;
  return TRUE;
}

// A double-click on a divider is swallowed when widths are fixed.
void __WinMfcCVHeader::OnLButtonDblClk(UINT, CPoint) {
  if (!fixed()) Default();
}

// Returning TRUE without Default keeps the resize cursor from appearing over dividers when widths
// are fixed.
BOOL __WinMfcCVHeader::OnSetCursor(CWnd*, UINT, UINT) { return fixed() ? TRUE : static_cast<BOOL>(Default()); }

// The editor.

BEGIN_MESSAGE_MAP(__WinMfcCVEdit, CEdit)
ON_WM_WINDOWPOSCHANGING()
END_MESSAGE_MAP()

__WinMfcCVEdit::~__WinMfcCVEdit() {
  // The list destroys its editor itself.
  if (m_hWnd) UnsubclassWindow();
}

// Every move or resize of the editor is forced to left_, overriding the list's placement at the
// first column.
void __WinMfcCVEdit::OnWindowPosChanging(WINDOWPOS* position) {
  if (position) position->x = static_cast<int>(left_);
  Default();
}

// The list.

BEGIN_MESSAGE_MAP(WinMfcColumnView, CListCtrl)
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
ON_NOTIFY_REFLECT(LVN_ITEMCHANGED, OnItemChanged)
ON_NOTIFY_REFLECT(LVN_BEGINLABELEDITW, OnBeginLabelEdit)
ON_NOTIFY_REFLECT(LVN_ENDLABELEDITW, OnEndLabelEdit)
ON_NOTIFY_REFLECT(LVN_BEGINDRAG, OnBeginDrag)
ON_NOTIFY_REFLECT(NM_SETFOCUS, OnSetFocusReflect)
ON_NOTIFY_REFLECT(NM_KILLFOCUS, OnKillFocusReflect)
ON_WM_MEASUREITEM_REFLECT()
ON_WM_LBUTTONDBLCLK()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_WM_RBUTTONDOWN()
ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

WinMfcColumnView::WinMfcColumnView(ColumnView* view) : NativeViewBehaviour(view), view_(view) {}

// Destroying the list's window destroys the header and editor windows with it; the wrappers'
// destructors then find no window to release.
WinMfcColumnView::~WinMfcColumnView() {
  // The list's window takes its header and editor windows with it; then their wrappers go.
  if (m_hWnd) DestroyWindow();
}

// attachHeader runs even if creation failed, and returns when there is no window.
BOOL WinMfcColumnView::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  const BOOL created = CListCtrl::Create(style, rect, parent, id);
  attachHeader();
  return created;
}

BOOL WinMfcColumnView::CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  const BOOL created = CListCtrl::CreateEx(exStyle, style, rect, parent, id);
  attachHeader();
  return created;
}

// A new wrapper subclasses the current header window, replacing any earlier one.
void WinMfcColumnView::attachHeader() {
  const HWND header = m_hWnd ? GetHeaderWindow() : nullptr;
  if (!header) return;
  header_ = std::make_unique<__WinMfcCVHeader>(view_);
  header_->SubclassWindow(header);
}

// Callers get the subclassing wrapper when one exists, so they see the same object that handles
// the header's messages.
CHeaderCtrl* WinMfcColumnView::GetHeaderCtrl() const { return header_ ? header_.get() : CListCtrl::GetHeaderCtrl(); }

BaseColumnEntryData* WinMfcColumnView::entryAt(int row) const {
  const auto* rows = view_ ? view_->entries() : nullptr;
  if (!rows || row < 0 || static_cast<size_t>(row) >= rows->size()) return nullptr;
  return rows->items()[static_cast<size_t>(row)];
}

// Painting.

void WinMfcColumnView::OnCustomDraw(NMHDR* header, LRESULT* result) {
  *result = customDraw(*reinterpret_cast<NMCUSTOMDRAW*>(header));
}

// Returns false without painting when there are no widths or no entry for the row.
bool WinMfcColumnView::paintRow(const NMCUSTOMDRAW& draw, const RowPaint& paint) {
  const int row = static_cast<int>(draw.dwItemSpec);
  const std::vector<double> widths = view_->columnWidths();
  BaseColumnEntryData* entry = entryAt(row);
  if (widths.empty() || !entry) return false;
  std::vector<std::string> texts = entry->columnStrings();
  // Guarantees that texts[0] exists for the first column.
  if (texts.empty()) texts.emplace_back();
  const std::vector<PngIdSet> images = entry->columnImageIds();
  const double s = paint.scale;
  RECT out{};
  GetItemRect(row, &out, LVIR_ICON);

  const double frameWidth = view_->frameInWindow(nullptr).size.width;
  RECT fill{out.left, out.top, R((frameWidth - 1) * s), out.bottom};
  // The fill runs to the view's width minus one unit. Example: with widths[0] = 100 and s = 1, an
  // icon rect starting past 99 makes the fill start at 99.
  if (out.left > s * widths[0] - 1) fill.left = R(s * widths[0] - 1);
  fillRow(paint, fill, view_->selectedIndex() == row);

  // An image cell shows no text; an image that cannot be drawn leaves the cell's text shown.
  const auto drawImage = [&](size_t column, int x) {
    return column < images.size() && drawRowImage(paint, images[column], x, static_cast<int>(out.top + R(s)));
  };
  // Example for the first column with s = 1, widths[0] = 100, out.left = 0 and a text 30 wide:
  // right = min(96, 34) = 34, and after the insets the text occupies 2 to 32.
  if (!drawImage(0, static_cast<int>(out.left + R(2 * s))) && !editingCell(row, 0)) {
    RECT r = out;
    r.right = std::min(R((widths[0] - 4) * s), R(4 * s) + cellTextWidth(paint, texts[0]) + out.left);
    r.left += R(2 * s);
    r.right -= R(2 * s);
    r.top += R(s);
    r.bottom -= R(s);
    drawCellText(paint, texts[0], r);
  }
  // x is the left edge of the current column, kept as a double so that rounding errors do not add
  // up across columns.
  double x = out.left + s * widths[0];
  SetBkMode(paint.dc, TRANSPARENT);
  for (size_t h = 1; h < widths.size(); ++h) {
    // Other columns place an image or text 6 units from their left edge, and text stops 2 units
    // before the right edge. A column past the entry's strings gets no text.
    if (!drawImage(h, static_cast<int>(R(6 * s + x))) && h < texts.size() && !editingCell(row, static_cast<int>(h))) {
      const RECT cell{R(x) + R(6 * s), out.top + R(s), R(s * widths[h] + x) - R(2 * s), out.bottom - R(s)};
      drawCellText(paint, texts[h], cell);
    }
    x += s * widths[h];
  }
  // While dragging, the insertion mark is drawn where the drop target lies.
  if (dragging()) {
    const int rowCount = static_cast<int>(view_->entries()->size());
    if (const auto markY = columnViewMarkY(row, rowCount, dropTarget_, out)) drawInsertionMark(paint, *markY);
  }
  return true;
}

void WinMfcColumnView::MeasureItem(LPMEASUREITEMSTRUCT item) { measureItem(item); }

// Selection, focus and cell clicks.

void WinMfcColumnView::OnItemChanged(NMHDR* header, LRESULT*) {
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
  // Only a change into the selected state counts. rowSelected is always called for it, while
  // valueChanged is skipped while suppressValueChanged is set.
  const bool selected = !(change->uOldState & LVIS_SELECTED) && (change->uNewState & LVIS_SELECTED);
  if (selected && view_) view_->rowSelected(change->iItem);
  UIPluginData* data = uiPluginData();
  if (!data || !view_ || data->suppressValueChanged) return;
  if (selected) view_->valueChanged();
}

void WinMfcColumnView::OnSetFocusReflect(NMHDR*, LRESULT*) { notifyFocused(); }
void WinMfcColumnView::OnKillFocusReflect(NMHDR*, LRESULT*) { notifyBlurred(); }

void WinMfcColumnView::OnLButtonDown(UINT flags, CPoint point) {
  if (!uiPluginData() || !view_ || !view_->window()) {
    Default();
    return;
  }
  // A press neither selects nor focuses: both happen on the release.
  mouseEvents::down(view_, flags, point);
  const double s = view_->uiScale(view_->window());
  const int row = HitTest(point);
  BaseColumnEntryData* entry = entryAt(row);
  RECT item{};
  if (row < 0 || row >= GetItemCount() || !entry || !GetItemRect(row, &item, LVIR_BOUNDS)) return;
  const int column = columnViewHitColumn(item, view_->columnWidths(), s, point);
  if (column < 0) return;
  lastClickRow_ = row;
  lastClickColumn_ = column;
  view_->cellClicked(entry, column);
}

void WinMfcColumnView::OnLButtonUp(UINT flags, CPoint point) {
  if (!view_) {
    Default();
    return;
  }
  mouseEvents::up(view_, flags);
  // Default runs before the row is selected and focused. While an editor is open, the focus stays
  // with it.
  Default();
  const int row = HitTest(point);
  if (row >= 0 && row < GetItemCount()) {
    SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // The release that ends a double-click leaves the focus with the editor it opened.
    if (!edit_) view_->focus();
  }
  if (dragging()) endDrag(point);
}

void WinMfcColumnView::OnLButtonDblClk(UINT flags, CPoint point) { leftButtonDoubleClick(flags, point); }
void WinMfcColumnView::OnMouseMove(UINT flags, CPoint point) { mouseMove(flags, point); }
void WinMfcColumnView::OnMouseLeave() { mouseLeave(); }
void WinMfcColumnView::OnRButtonDown(UINT flags, CPoint point) { rightButtonDown(flags, point); }
void WinMfcColumnView::OnRButtonUp(UINT flags, CPoint point) { rightButtonUp(flags, point); }

// Editing in place.

void WinMfcColumnView::editLabelAt(CPoint point) {
  const int row = HitTest(point);
  if (row >= 0 && row < GetItemCount()) EditLabel(row);
}

void WinMfcColumnView::OnBeginLabelEdit(NMHDR* header, LRESULT* result) {
  *result = 1;
  const auto* info = reinterpret_cast<const NMLVDISPINFOW*>(header);
  BaseColumnEntryData* entry = entryAt(info->item.iItem);
  if (!editAllowed() || !uiPluginData() || !entry) return;
  const int column = lastClickColumn_;
  const std::vector<std::string> strings = entry->columnStrings();
  if (column < 0 || static_cast<size_t>(column) >= strings.size()) return;
  const size_t c = static_cast<size_t>(column);
  const std::vector<PngIdSet> images = entry->columnImageIds();
  // A column with a PNG or SVG image is not editable in place.
  if (c < images.size() && images[c][0] != 0) return;
  const std::vector<SvgIdPair> svgs = entry->columnSvgIds();
  if (c < svgs.size() && svgs[c][0] != 0) return;
  const std::vector<bool> editable = entry->editableColumns();
  if (c >= editable.size() || !editable[c]) return;
  const HWND editor = GetEditControl();
  if (!editor) return;
  const double s = view_->window() ? view_->uiScale(view_->window()) : 1.0;
  edit_ = std::make_unique<__WinMfcCVEdit>(columnViewEditorLeft(view_->columnWidths(), c, s));
  // The list's edit control is subclassed, and its text is replaced with the clicked column's
  // string.
  edit_->SubclassWindow(editor);
  edit_->SetWindowText(aip::utf8ToUtf16(strings[c]).c_str());
  *result = 0;
}

void WinMfcColumnView::OnEndLabelEdit(NMHDR* header, LRESULT* result) {
  // The editor wrapper is released first. A null pszText means the edit was cancelled.
  edit_.reset();
  *result = 0;
  const auto* info = reinterpret_cast<const NMLVDISPINFOW*>(header);
  BaseColumnEntryData* entry = entryAt(info->item.iItem);
  if (!uiPluginData() || !entry || !info->item.pszText) return;
  const std::string text = aip::utf16ToUtf8(std::u16string(info->item.pszText));
  std::vector<std::string> strings = entry->columnStrings();
  const int column = lastClickColumn_;
  // An unchanged value does not reach setColumnStrings or cellEdited.
  if (column < 0 || static_cast<size_t>(column) >= strings.size() || strings[static_cast<size_t>(column)] == text)
    return;
  strings[static_cast<size_t>(column)] = text;
  entry->setColumnStrings(strings);
  view_->cellEdited(entry, column);
}

// Reordering.

void WinMfcColumnView::OnBeginDrag(NMHDR* header, LRESULT*) {
  const auto* info = reinterpret_cast<const NMLISTVIEW*>(header);
  const auto* rows = view_ ? view_->entries() : nullptr;
  if (!rows || info->iItem < 0 || static_cast<size_t>(info->iItem) >= rows->size()) return;
  // The drop target starts at the source row only when beginDrag succeeds.
  dragSource_ = info->iItem;
  if (!entryAt(dragSource_)) return;
  RECT row{};
  GetItemRect(dragSource_, &row, LVIR_ICON);
  if (beginDrag(row, info->ptAction)) dropTarget_ = dragSource_;
}

int WinMfcColumnView::dropRowAt(CPoint point) const {
  const auto position = probeDropPosition(
      point.y, [&](LONG y) { return const_cast<WinMfcColumnView*>(this)->HitTest(CPoint(point.x, y)); }, -1);
  return columnViewDropRow(position);
}

EntryIds WinMfcColumnView::targetIds(int dropRow) const {
  // Row −1 maps to a single empty id rather than to no ids, so it still counts as a target in
  // dragStep and dropStep.
  if (dropRow == -1) return {""};
  const BaseColumnEntryData* entry = entryAt(dropRow);
  return entry ? EntryIds{entry->id()} : EntryIds();
}

void WinMfcColumnView::dragStep(CPoint point) {
  const BaseColumnEntryData* source = entryAt(dragSource_);
  if (!source) return;
  // The drop target is cleared before probing; when there is no target, the control is only
  // repainted.
  dropTarget_ = kNoDropRow;
  const int row = dropRowAt(point);
  if (row != kNoDropRow) dropTarget_ = row;
  const EntryIds target = row == kNoDropRow ? EntryIds() : targetIds(row);
  if (target.empty()) {
    invalidateControl();
    return;
  }
  proposeReorder({source->id()}, target);
}

void WinMfcColumnView::dropStep(CPoint point) {
  const BaseColumnEntryData* source = entryAt(dragSource_);
  // The reorder is applied only when the view is reorderable and the last proposal was accepted.
  if (!view_ || !view_->reorderable() || !view_->potentialReorderAccepted() || !source) return;
  const int row = dropRowAt(point);
  const EntryIds target = row == kNoDropRow ? EntryIds() : targetIds(row);
  if (!target.empty()) view_->reorder({source->id()}, target);
}

}  // namespace pui
}  // namespace qen
