// The column view's dealings with its native list.
#include <algorithm>
#include <cmath>

#include "core/geometry/NumericUtils.h"
#include "core/host/HostString.h"
#include "platform/win/WinThread.h"
#include "qen_pui/Sources/qenpuiBasePlugin.h"
#include "qen_pui/Sources/qenpuiColumnView.h"
#include "qen_pui/Sources/qenpuiTextWidget.h"
#include "qen_pui/Sources/qenpuiViewSources.h"
#include "qen_pui/Sources/qenpuiWindow.h"
#include "qen_pui/Sources/win/qenpuiWinMfcColumnView.h"

namespace qen {
namespace pui {

namespace {

// Report mode with fixed-height owner-drawn rows, one selection and editable labels; createNative
// adds LVS_NOCOLUMNHEADER when the header is hidden.
constexpr DWORD kColumnViewStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LVS_REPORT | LVS_SINGLESEL |
                                   LVS_SHOWSELALWAYS | LVS_EDITLABELS | LVS_OWNERDRAWFIXED | LVS_NOSORTHEADER;
// Selection and focus are set and cleared together, because this value is also the mask passed to
// SetItemState.
constexpr UINT kSelectedBits = LVIS_SELECTED | LVIS_FOCUSED;

int R(double x) { return static_cast<int>(utils::roundToInteger(x)); }

// A null control and a control without a window both give null, which callers take as "use the
// stored state".
HWND handleOf(const CWnd* control) { return control ? control->GetSafeHwnd() : nullptr; }

}  // namespace

// Null when there is no native control or when it is of another type.
WinMfcColumnView* ColumnView::native() const { return dynamic_cast<WinMfcColumnView*>(nativeControl_); }

int32_t ColumnView::selectedIndex() {
  WinMfcColumnView* list = native();
  // Off the UI thread, or without a created list, the stored index answers; otherwise GetNextItem
  // gives the first selected row, or -1 when none is selected.
  if (!handleOf(list) || GetCurrentThreadId() != uiThreadId_) return storedIndex();
  return list->GetNextItem(-1, LVNI_SELECTED);
}

void ColumnView::setNativeSelection(int32_t row, bool selected) {
  WinMfcColumnView* list = native();
  if (!handleOf(list) || !uiPluginData()) return;
  RaisedFlag quiet(&UIPluginData::suppressValueChanged);
  list->SetItemState(row, selected ? kSelectedBits : 0, kSelectedBits);
}

bool ColumnView::selectIndex(int32_t index) {
  // Both the core and the native selection are cleared first, so a failed selectIndex leaves
  // nothing selected.
  clearSelection();
  if (!ColumnEntriesWidget::selectIndex(index)) return false;
  // Without a created list, the stored selection alone counts as success; with a list but no
  // plugin data the call fails.
  if (!handleOf(native())) return true;
  if (!uiPluginData()) return false;
  setNativeSelection(index, true);
  return true;
}

void ColumnView::clearSelection() {
  core_.clearSelection();
  WinMfcColumnView* list = native();
  if (!handleOf(list)) return;
  for (int row = 0; row < list->GetItemCount(); ++row) setNativeSelection(row, false);
}

std::vector<double> ColumnView::columnWidths() const {
  WinMfcColumnView* list = native();
  CHeaderCtrl* header = handleOf(list) ? list->GetHeaderCtrl() : nullptr;
  // Without a window or a header, the widths last stored by setColumnWidths answer.
  if (!window_ || !handleOf(header)) return columnWidths_;
  const int count = header->GetItemCount();
  std::vector<double> widths;
  const double scale = uiScale(window_);
  // Pixel widths divided by the scale give unscaled units; for example 150 pixels at scale 1.5
  // give 100.
  for (int column = 0; column < count; ++column) widths.push_back(list->GetColumnWidth(column) / scale);
  return widths;
}

void ColumnView::setColumnWidths(const std::vector<double>& widths) {
  // Stored even when no control exists yet, so createNative can apply them later.
  columnWidths_ = widths;
  WinMfcColumnView* list = native();
  CHeaderCtrl* header = handleOf(list) ? list->GetHeaderCtrl() : nullptr;
  if (!window_ || !handleOf(header)) return;
  // std::max turns a failed count of -1 into 0 before the unsigned conversion.
  const size_t count = static_cast<size_t>(std::max(0, header->GetItemCount()));
  const double scale = uiScale(window_);
  // Widths past the header's column count are ignored, and a negative width is applied by its
  // magnitude.
  for (size_t column = 0; column < widths.size() && column < count; ++column)
    list->SetColumnWidth(static_cast<int>(column), R(std::fabs(scale * widths[column])));
}

double ColumnView::automaticWidth(uint32_t column, const std::string& header) const {
  const double size = fontSize();
  // The header text sets the lower bound, and every column's width carries the same factor of
  // 1.25.
  double widest = 1.25 * textWidth(header, 1.5 * size, size);
  for (const BaseColumnEntryData* row : entries()->items()) {
    if (!row) continue;
    const std::vector<std::string> strings = row->columnStrings();
    // Rows with too few strings and null rows do not affect the width.
    if (strings.size() > column) widest = std::max(widest, 1.25 * textWidth(strings[column], 1.5 * size, size));
  }
  return widest;
}

void ColumnView::insertColumn(uint32_t column, double width, double scale) {
  // pszText points into this local string, which must live until InsertColumn returns.
  std::u16string text = aip::utf8ToUtf16(headerText(column));
  LVCOLUMNW info{};
  info.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
  info.fmt = LVCFMT_LEFT;
  info.cx = R(width * scale);
  info.pszText = &text[0];
  info.iSubItem = static_cast<int>(column);
  native()->InsertColumn(static_cast<int>(column), &info);
}

// First pass: one item per non-null entry with its column 0 text. Second pass: the remaining
// columns as sub-items of those items.
void ColumnView::insertRows() {
  WinMfcColumnView* list = native();
  const auto& rows = entries()->items();
  for (size_t index = 0; index < rows.size(); ++index) {
    if (!rows[index]) continue;
    const std::vector<std::string> strings = rows[index]->columnStrings();
    std::u16string first = aip::utf8ToUtf16(strings.empty() ? std::string() : strings[0]);
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_STATE;
    item.iItem = static_cast<int>(index);
    item.pszText = &first[0];
    list->InsertItem(&item);
  }
  for (size_t index = 0; index < rows.size(); ++index) {
    if (!rows[index]) continue;
    const std::vector<std::string> strings = rows[index]->columnStrings();
    // Only columns that both the view and the row's strings have are filled in.
    for (size_t column = 1; column < columnCount() && column < strings.size(); ++column) {
      std::u16string text = aip::utf8ToUtf16(strings[column]);
      LVITEMW item{};
      item.mask = LVIF_TEXT | LVIF_STATE;
      item.iItem = static_cast<int>(index);
      item.iSubItem = static_cast<int>(column);
      item.pszText = &text[0];
      list->SetItem(&item);
    }
  }
}

void ColumnView::createNative(Window* window) {
  if (!window) return;
  // The native object is made once and reused by later calls.
  if (!native()) setNativeControl(new WinMfcColumnView(this));
  WinMfcColumnView* list = native();
  const aip::Rect frame = frameInWindow(window);
  const RECT rect{R(frame.origin.x), R(frame.origin.y), R(frame.origin.x + frame.size.width),
                  R(frame.origin.y + frame.size.height)};
  list->CreateEx(0, kColumnViewStyle | (headerShown() ? 0 : LVS_NOCOLUMNHEADER), rect, window->nativeWindow(),
                 controlId());
  // Full-row selection lets a press anywhere in a row select it.
  list->SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT);
  appearanceChanged();
  const double scale = uiScale(window);
  for (uint32_t column = 0; column < columnCount(); ++column) {
    const double width =
        column < columnWidths_.size() ? std::fabs(columnWidths_[column]) : automaticWidth(column, headerText(column));
    insertColumn(column, width, scale);
  }
  insertRows();
  applyFont();
  // Widget::createNative then replays the stored text, frame, enabled state, visibility and
  // tooltip onto the new list.
  Widget::createNative(window);
}

void ColumnView::update() {
  ColumnEntriesWidget::update();
  WinMfcColumnView* list = native();
  if (!handleOf(list) || !window_) return;
  // The widths are read from the header before the rebuild, so widths the user dragged survive it.
  const std::vector<double> widths = columnWidths();
  if (widths.empty()) return;
  // The selected row is selected again after the rows are rebuilt, by its id.
  const bool hadSelection = list->GetNextItem(-1, LVNI_SELECTED) >= 0;
  const std::string selectedId = selectedRowId_;

  const double scale = uiScale(window_);
  // The column count is read before the columns are deleted, because it caps how many are inserted
  // again.
  const int formerCount = list->GetHeaderCtrl() ? list->GetHeaderCtrl()->GetItemCount() : 0;
  list->DeleteAllItems();
  // Deleting from the last column down keeps the indices still to be deleted unchanged; column 0
  // stays and is only retitled.
  for (int column = static_cast<int>(widths.size()) - 1; column >= 1; --column) list->DeleteColumn(column);
  LVCOLUMNW first{};
  first.mask = LVCF_FMT | LVCF_WIDTH | LVCF_SUBITEM;
  // Column 0's format and width are read back so that only its header text changes.
  list->GetColumn(0, &first);
  std::u16string firstText = aip::utf8ToUtf16(headerText(0));
  first.mask |= LVCF_TEXT;
  first.pszText = &firstText[0];
  list->SetColumn(0, &first);
  // New columns come back only up to the smallest of the width count, the view's column count and
  // the former count.
  for (uint32_t column = 1; column < widths.size() && column < columnCount() && static_cast<int>(column) < formerCount;
       ++column)
    insertColumn(column, widths[column], scale);
  insertRows();
  // The selection is restored only if the id still exists, on the first row carrying it.
  if (hadSelection && core_.find({selectedId})) {
    const auto& rows = entries()->items();
    for (size_t index = 0; index < rows.size(); ++index)
      if (rows[index] && rows[index]->id() == selectedId) {
        setNativeSelection(static_cast<int32_t>(index), true);
        break;
      }
  }
}

void ColumnView::appearanceChanged() {
  WinMfcColumnView* list = native();
  // The background changes only while a created list and a window exist.
  if (handleOf(list) && window_) list->SetBkColor(viewBackgroundColor(*this));
}

}  // namespace pui
}  // namespace qen
