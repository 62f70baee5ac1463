// The hierarchical view's and the hierarchical column view's dealings with their native trees.
#include <algorithm>
#include <cmath>
#include "core/host/HostString.h"

#include "core/geometry/NumericUtils.h"
#include "qen_pui/Sources/qenpuiHierColumnView.h"
#include "qen_pui/Sources/qenpuiHierarchicalView.h"
#include "qen_pui/Sources/qenpuiTextWidget.h"
#include "qen_pui/Sources/qenpuiViewSources.h"
#include "qen_pui/Sources/qenpuiWindow.h"
#include "qen_pui/Sources/win/qenpuiWinMfcHierColumnView.h"
#include "qen_pui/Sources/win/qenpuiWinMfcHierarchicalView.h"
#include "qen_pui/Sources/win/qenpuiWinMfcTreeSupport.h"

namespace qen {
namespace pui {

namespace {

// Buttons, lines (also at the root), editable labels and a selection that stays shown without
// focus.
constexpr DWORD kTreeStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                             TVS_EDITLABELS | TVS_SHOWSELALWAYS;
// An entry that shows an image gets a label wide enough for it.
const std::u16string kImageLabel(64, u' ');

constexpr DWORD kColumnTreeStyle = 0x508090AF;  // the tree's, with full-row selection, no tooltips, no
                                                // horizontal scroll bar
constexpr double kAutoWidthFactor = 1.25;
constexpr int kHeaderStringFormat = 0x4000;  // the item shows its text

// Rounds a scaled value to whole pixels; 19 units at scale 1.25 are 23.75, so 24.
int R(double x) { return static_cast<int>(utils::roundToInteger(x)); }

// Each edge is truncated, not rounded; right and bottom are summed from origin and size before the
// truncation.
RECT pixelRect(const aip::Rect& frame) {
  return RECT{static_cast<LONG>(frame.origin.x), static_cast<LONG>(frame.origin.y),
              static_cast<LONG>(frame.origin.x + frame.size.width),
              static_cast<LONG>(frame.origin.y + frame.size.height)};
}

// Refills a tree keeping its scroll position, with no value-changed callback meanwhile.
template <class Fill>
void refillKeepingScroll(CTreeCtrl& tree, Fill fill) {
  // The position is read before the fill deletes every item and is written back afterwards.
  // Value-changed callbacks stay suppressed only while the fill runs.
  const int position = tree.GetScrollPos(SB_VERT);
  {
    RaisedFlag quiet(&UIPluginData::suppressValueChanged);
    fill();
  }
  tree.SetScrollPos(SB_VERT, position, TRUE);
}

}  // namespace

// Null when there is no native control or it is of another class.
WinMfcHierarchicalView* HierarchicalView::native() const {
  return dynamic_cast<WinMfcHierarchicalView*>(nativeControl_);
}

// The raised flag keeps the cleared native selection from reporting a value change.
void HierarchicalView::clearSelection() {
  WinMfcHierarchicalView* control = native();
  if (!control || !control->m_hWnd || !uiPluginData()) return;
  RaisedFlag quiet(&UIPluginData::suppressValueChanged);
  control->SelectItem(nullptr);
}

// Without a live control, the selection is kept as ids, which createNative applies once the
// control exists. An empty stored path fails, and so does an item with no entry, which also clears
// the stored selection.
bool HierarchicalView::selectIndexPath(const IndexPath& path) {
  clearSelection();
  if (!HierarchicalEntriesWidget::selectIndexPath(path)) return false;
  WinMfcHierarchicalView* control = native();
  if (!control || !control->m_hWnd) {
    selectedIds_ = core_.keysAlong(path, false);
    return true;
  }
  if (!uiPluginData() || core_.storedIndexPath().empty()) return false;
  const HTREEITEM item = treeItemAt(*control, path);
  if (!item || !treeItemEntry<BaseTreeEntryData>(*control, item)) {
    storeSelection({});
    return false;
  }
  RaisedFlag quiet(&UIPluginData::suppressValueChanged);
  control->SelectItem(item);
  return true;
}

// data->treeExpanding is the flag the fill raises while it expands items, so those expansions fire
// no expand callback.
void HierarchicalView::fillNative() {
  UIPluginData* data = uiPluginData();
  WinMfcHierarchicalView* control = native();
  if (!data || !control || !control->m_hWnd) return;
  fillTreeControl<BaseTreeEntryData>(
      *control, *entries(), rebuilding_, data->treeExpanding, [](const BaseTreeEntryData& entry) {
        // An entry showing an image gets the 64-space label; any other entry gets its text
        // converted to UTF-16.
        return treeEntryImageId(entry.imageIds()) != 0 ? kImageLabel : aip::utf8ToUtf16(entry.text());
      });
}

void HierarchicalView::update() {
  HierarchicalEntriesWidget::update();
  WinMfcHierarchicalView* control = native();
  if (!control || !control->m_hWnd || !uiPluginData()) return;
  // The selected ids are saved before the refill, which deletes and re-creates every item.
  const IdPath selected = selectedIds_;
  refillKeepingScroll(*control, [this] { fillNative(); });
  // The selected entry stays selected when it is still there.
  if (!selected.empty() && entryByPath(selected)) HierarchicalEntriesWidget::selectIdPath(selected);
}

void HierarchicalView::appearanceChanged() {
  WinMfcHierarchicalView* control = native();
  // The background follows the view's colour only when a live control and a window are present.
  if (control && control->m_hWnd && window_) control->SetBkColor(viewBackgroundColor(*this));
}

// Any old control is destroyed first. The new one is created at the widget's frame in window
// pixels, filled, and given its font; then the base step runs and the saved selection is restored
// by id.
void HierarchicalView::createNative(Window* window) {
  if (!window) return;
  destroyNativeControl();
  auto* control = new WinMfcHierarchicalView(this);
  setNativeControl(control);
  control->CreateEx(0, kTreeStyle, pixelRect(frameInWindow(window)), window->nativeWindow(), controlId());
  control->SetBkColor(viewBackgroundColor(*this));
  const IdPath selected = selectedIds_;
  fillNative();
  applyFont();
  Widget::createNative(window);
  if (!selected.empty() && entryByPath(selected)) HierarchicalEntriesWidget::selectIdPath(selected);
}

// The hierarchical column view.

WinMfcHierColumnView* HierColumnView::native() const { return dynamic_cast<WinMfcHierColumnView*>(nativeControl_); }

// The header is 17 units tall for pop-up panels and for window kinds 1 and 3, and 19 otherwise; a
// null window counts as kind 0. For example, 19 at scale 1.25 gives 24 pixels.
int HierColumnView::headerHeight(Window* window) const {
  const int32_t kind = window ? window->kind() : 0;
  const bool small = kind == kPopupPanelWindow || kind == 1 || kind == 3;
  return R((small ? 17.0 : 19.0) * uiScale(window));
}

// Reads the live header widths and divides them by the UI scale to get units, counting 0 for an
// item the header cannot report; without a live header, it returns the stored widths.
std::vector<double> HierColumnView::columnWidths() const {
  WinMfcHierColumnView* control = native();
  if (!control || !control->m_hWnd || !window_ || !control->header()) return columnWidths_;
  const double s = uiScale(window_);
  std::vector<double> widths;
  for (int column = 0; column < control->header()->GetItemCount(); ++column) {
    HDITEMW item{};
    item.mask = HDI_WIDTH;
    widths.push_back(control->header()->GetItem(column, &item) ? item.cxy / s : 0.0);
  }
  return widths;
}

// The widths are stored first, so a later createNative uses them. Live items are set up to the
// shorter of the two counts, using absolute values times the scale: -80 at scale 1.25 becomes 100
// pixels.
void HierColumnView::setColumnWidths(const std::vector<double>& widths) {
  columnWidths_ = widths;
  WinMfcHierColumnView* control = native();
  if (!control || !control->m_hWnd || !window_ || !control->header()) return;
  const double s = uiScale(window_);
  const size_t count = std::min(static_cast<size_t>(control->header()->GetItemCount()), widths.size());
  for (size_t column = 0; column < count; ++column) {
    HDITEMW item{};
    item.mask = HDI_WIDTH;
    item.cxy = R(std::fabs(s * widths[column]));
    control->header()->SetItem(static_cast<int>(column), &item);
  }
}

void HierColumnView::clearSelection() {
  WinMfcHierColumnView* control = native();
  if (!control || !control->m_hWnd) return;
  RaisedFlag quiet(&UIPluginData::suppressValueChanged);
  // A null item clears the selection, and TVSI_NOSINGLEEXPAND keeps the change from expanding
  // items.
  control->SendMessage(TVM_SELECTITEM, TVGN_CARET | TVSI_NOSINGLEEXPAND, 0);
}

// Unlike the plain view, the ids are stored before the native checks run. An empty stored path
// clears the native selection again and fails.
bool HierColumnView::selectIndexPath(const IndexPath& path) {
  clearSelection();
  if (!HierColumnEntriesWidget::selectIndexPath(path)) return false;
  selectedIds_ = core_.keysAlong(path, false);
  WinMfcHierColumnView* control = native();
  if (!control || !control->m_hWnd) return true;
  if (!uiPluginData()) return false;
  if (core_.storedIndexPath().empty()) {
    clearSelection();
    return false;
  }
  const HTREEITEM item = treeItemAt(*control, path);
  if (!item || !treeItemEntry<BaseTreeColumnEntryData>(*control, item)) {
    storeSelection({});
    return false;
  }
  RaisedFlag quiet(&UIPluginData::suppressValueChanged);
  control->SendMessage(TVM_SELECTITEM, TVGN_CARET | TVSI_NOSINGLEEXPAND, reinterpret_cast<LPARAM>(item));
  return true;
}

// Every row's label is kImageLabel's 64 spaces, whatever its entry holds;
// data->treeColumnExpanding is raised during the fill's expansions.
void HierColumnView::fillNative() {
  UIPluginData* data = uiPluginData();
  WinMfcHierColumnView* control = native();
  if (!data || !control || !control->m_hWnd) return;
  fillTreeControl<BaseTreeColumnEntryData>(*control, *entries(), rebuilding_, data->treeColumnExpanding,
                                           [](const BaseTreeColumnEntryData&) { return kImageLabel; });
}

// relinkParents runs even without a control. With a control, a selection that is no longer present
// is replaced by an empty one.
void HierColumnView::update() {
  relinkParents();
  WinMfcHierColumnView* control = native();
  if (!control || !control->m_hWnd || !uiPluginData()) return;
  const IdPath selected = selectedIds_;
  refillKeepingScroll(*control, [this] { fillNative(); });
  // The selected row stays selected when it is still there.
  if (!selected.empty() && entryByPath(selected))
    HierColumnEntriesWidget::selectIdPath(selected);
  else
    storeSelection({});
}

void HierColumnView::appearanceChanged() {
  WinMfcHierColumnView* control = native();
  if (control && control->m_hWnd && window_) control->SetBkColor(viewBackgroundColor(*this));
}

// When headerShown_ is set and the header is live, the frame starts at the header's top, in units,
// and grows by the header's height. The width is the larger of the widget's width and the
// header's.
aip::Rect HierColumnView::frameInWindow(Window* window) const {
  const aip::Rect base = Widget::frameInWindow(window);
  Window* target = window ? window : window_;
  WinMfcHierColumnView* control = native();
  CWnd* header = control ? control->header() : nullptr;
  if (!target || !control || !control->m_hWnd || !headerShown_ || !header || !header->m_hWnd || !header->GetParent())
    return base;
  RECT rect{};
  header->GetWindowRect(&rect);
  header->GetParent()->ScreenToClient(&rect);
  const double s = uiScale(target);
  const double headerTop = rect.top / s;
  return aip::Rect(base.origin.x, headerTop, std::max(base.size.width, (rect.right - rect.left) / s),
                   (rect.bottom - rect.top) / s + base.size.height);
}

// Works like frameInWindow, but rounds to whole units, shifts the top up by frameAdjustment_'s y,
// and uses only the widget's own window.
aip::Rect HierColumnView::frame() const {
  const aip::Rect base = Widget::frame();
  WinMfcHierColumnView* control = native();
  CWnd* header = control ? control->header() : nullptr;
  if (!window_ || !control || !control->m_hWnd || !headerShown_ || !header || !header->m_hWnd) return base;
  RECT rect{};
  header->GetWindowRect(&rect);
  header->GetParent()->ScreenToClient(&rect);
  const double s = uiScale(window_);
  return aip::Rect(base.origin.x, std::round(rect.top / s) - frameAdjustment_.origin.y,
                   std::max(base.size.width, std::round((rect.right - rect.left) / s)),
                   std::round((rect.bottom - rect.top) / s) + base.size.height);
}

// With the header shown, the tree starts h - 1 pixels lower and is h pixels shorter, so it
// overlaps the header by one pixel: for y 100 and h 24, the header covers 100 to 124 and the tree
// starts at 123. The header sits one pixel in from each side, and it is moved even when hidden.
void HierColumnView::setFrame(const aip::Rect& frame) {
  frame_ = storedFrame(frame);
  WinMfcHierColumnView* control = native();
  if (!control || !control->m_hWnd || !window_ || !control->header()) return;
  const double s = uiScale(window_);
  const int x = R(frame_.origin.x * s), y = R(frame_.origin.y * s);
  const int width = R(frame_.size.width * s), height = R(frame_.size.height * s);
  const int h = headerHeight(window_);
  if (headerShown_)
    control->MoveWindow(x, y + h - 1, width, height - h, TRUE);
  else
    control->MoveWindow(x, y, width, height, TRUE);
  control->header()->MoveWindow(x + 1, y, width - 2, h, TRUE);
}

// The header is enabled or disabled along with the widget, then repainted without erasing.
void HierColumnView::setEnabled(bool enabled) {
  Widget::setEnabled(enabled);
  WinMfcHierColumnView* control = native();
  if (!control || !control->header() || !control->header()->m_hWnd) return;
  control->header()->EnableWindow(enabled ? TRUE : FALSE);
  control->header()->Invalidate(FALSE);
}

// The header hides with the widget, but it reappears only when headerShown_ is set, and then
// without activation.
void HierColumnView::setVisible(bool visible) {
  Widget::setVisible(visible);
  WinMfcHierColumnView* control = native();
  if (!control || !control->header() || !control->header()->m_hWnd) return;
  if (!visible)
    control->header()->ShowWindow(SW_HIDE);
  else if (headerShown_)
    control->header()->ShowWindow(SW_SHOWNOACTIVATE);
}

// The tree rectangle is worked out as in setFrame; the header height is passed to the control when
// it is built.
void HierColumnView::createNative(Window* window) {
  if (!window) return;
  destroyNativeControl();
  const double s = uiScale(window);
  const aip::Rect frame = frameInWindow(window);
  const int h = headerHeight(window);
  auto* control = new WinMfcHierColumnView(this, h);
  setNativeControl(control);
  aip::Rect tree = frame;
  if (headerShown_) {
    tree.origin.y += h - 1;
    tree.size.height -= h;
  }
  control->CreateEx(
      0, kColumnTreeStyle,
      RECT{R(tree.origin.x), R(tree.origin.y), R(tree.origin.x + tree.size.width), R(tree.origin.y + tree.size.height)},
      window->nativeWindow(), controlId());
  control->SetBkColor(viewBackgroundColor(*this));
  const IdPath selected = selectedIds_;
  fillNative();
  applyFont();
  __WinMfcHCVHeader* header = control->header();
  if (!headerShown_) header->ShowWindow(SW_HIDE);
  const utils::Vector<std::string>* names = columnNames();
  // The line height passed to each textWidth call is 1.5 times the font size.
  const double height = 1.5 * fontSize();
  for (uint32_t column = 0; column < columnCount(); ++column) {
    const std::string name = names && column < names->size() ? names->items()[column] : std::string();
    double width = 0;
    // A stored width, with its sign dropped, wins. Otherwise the width is 1.25 times the widest of
    // the column's title and its entry strings: a 40-unit title and a 60-unit cell give 75 units.
    if (column < columnWidths_.size()) {
      width = std::fabs(columnWidths_[column]);
    } else {
      width = kAutoWidthFactor * textWidth(name, height, fontSize());
      for (const BaseTreeColumnEntryData* entry : entries()->items()) {
        const std::vector<std::string> strings = entry ? entry->columnStrings() : std::vector<std::string>();
        if (column < strings.size())
          width = std::max(width, kAutoWidthFactor * textWidth(strings[column], height, fontSize()));
      }
    }
    std::u16string text = aip::utf8ToUtf16(name);
    HDITEMW item{};
    item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT;
    // Units become pixels through the UI scale.
    item.cxy = R(width * s);
    item.fmt = kHeaderStringFormat;
    item.pszText = text.data();
    item.cchTextMax = static_cast<int>(text.size()) + 1;
    header->InsertItem(static_cast<int>(column), &item);
  }
  // The header gets the view's font only when one has been made.
  if (font_) header->SetFont(font_, TRUE);
  Widget::createNative(window);
  if (!selected.empty() && entryByPath(selected)) HierColumnEntriesWidget::selectIdPath(selected);
}

}  // namespace pui
}  // namespace qen
