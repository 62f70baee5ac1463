// The hierarchical view's dealings with its native tree.
#include "core/host/HostString.h"
#include "qen_pui/Sources/qenpuiHierarchicalView.h"
#include "qen_pui/Sources/qenpuiViewSources.h"
#include "qen_pui/Sources/qenpuiWindow.h"
#include "qen_pui/Sources/win/qenpuiWinMfcHierarchicalView.h"
#include "qen_pui/Sources/win/qenpuiWinMfcTreeSupport.h"

namespace qen {
namespace pui {

namespace {

constexpr DWORD kTreeStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                             TVS_EDITLABELS | TVS_SHOWSELALWAYS;
// An entry that shows an image gets a label wide enough for it.
const std::u16string kImageLabel(64, u' ');

RECT pixelRect(const aip::Rect& frame) {
  return RECT{static_cast<LONG>(frame.origin.x), static_cast<LONG>(frame.origin.y),
              static_cast<LONG>(frame.origin.x + frame.size.width),
              static_cast<LONG>(frame.origin.y + frame.size.height)};
}

}  // namespace

WinMfcHierarchicalView* HierarchicalView::native() const {
  return dynamic_cast<WinMfcHierarchicalView*>(nativeControl_);
}

void HierarchicalView::clearSelection() {
  WinMfcHierarchicalView* control = native();
  if (!control || !control->m_hWnd || !uiPluginData()) return;
  RaisedFlag quiet(&UIPluginData::suppressValueChanged);
  control->SelectItem(nullptr);
}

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

void HierarchicalView::fillNative() {
  UIPluginData* data = uiPluginData();
  WinMfcHierarchicalView* control = native();
  if (!data || !control || !control->m_hWnd) return;
  fillTreeControl<BaseTreeEntryData>(
      *control, *entries(), rebuilding_, data->treeExpanding, [](const BaseTreeEntryData& entry) {
        return treeEntryImageId(entry.imageIds()) != 0 ? kImageLabel : aip::utf8ToUtf16(entry.text());
      });
}

void HierarchicalView::update() {
  HierarchicalEntriesWidget::update();
  WinMfcHierarchicalView* control = native();
  if (!control || !control->m_hWnd || !uiPluginData()) return;
  const IdPath selected = selectedIds_;
  const int position = control->GetScrollPos(SB_VERT);
  {
    RaisedFlag quiet(&UIPluginData::suppressValueChanged);
    fillNative();
  }
  control->SetScrollPos(SB_VERT, position, TRUE);
  // The selected entry stays selected when it is still there.
  if (!selected.empty() && entryByPath(selected)) HierarchicalEntriesWidget::selectIdPath(selected);
}

void HierarchicalView::appearanceChanged() {
  WinMfcHierarchicalView* control = native();
  if (control && control->m_hWnd && window_) control->SetBkColor(viewBackgroundColor(*this));
}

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

}  // namespace pui
}  // namespace qen
