/*
 * OLE drag and drop of Unicode text for widgets. A drop target is bound to one widget and
 * registered on its native control. Each drag event asks accepts whether the widget is droppable,
 * currently takes drops and is offered CF_UNICODETEXT, then forwards the hovering point or the
 * dropped text in UTF-8. Starting a drag copies the text into a movable global block, caches it in
 * a data source and runs DoDragDrop, which returns only when the drag ends.
 */
#include "qen_pui/Sources/win/qenpuiWinMfcDragDrop.h"

#include <cstring>
#include <memory>
#include <string>

#include "core/host/HostString.h"
#include "qen_pui/Sources/qenpuiEventWidgets.h"
#include "qen_pui/Sources/qenpuiWidget.h"

namespace qen {
namespace pui {

namespace {

// A movable block with the text and its terminating zero.
HGLOBAL unicodeBlock(const std::u16string& text) {
  // The size counts the terminating zero: 3 units of text take 8 bytes.
  const SIZE_T bytes = (text.size() + 1) * sizeof(char16_t);
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
  // A failed allocation gives null, and no drag starts.
  if (!block) return nullptr;
  void* target = GlobalLock(block);
  // The copy includes the zero, since c_str is zero-terminated and `bytes` counts it.
  std::memcpy(target, text.c_str(), bytes);
  GlobalUnlock(block);
  return block;
}

}  // namespace

bool WinMfcDragDropTarget::attachToWidget(Widget* widget) {
  if (!widget || !widget->nativeControl()) return false;
  // The widget is kept even if the registration then fails.
  widget_ = widget;
  return Register(widget->nativeControl()) != FALSE;
}

std::unique_ptr<WinMfcDragDropTarget> dropTargetFor(Widget* widget) {
  auto target = std::make_unique<WinMfcDragDropTarget>();
  // The attach result is not passed on, so a target is returned whether or not it registered.
  target->attachToWidget(widget);
  return target;
}

BOOL WinMfcDragDropTarget::Register(CWnd* window) { return COleDropTarget::Register(window); }

bool WinMfcDragDropTarget::accepts(CWnd* window, COleDataObject* data) const {
  // Only the control this target was registered for counts; a drag over any other window is
  // refused.
  if (!widget_ || !window || window != widget_->nativeControl() || !data) return false;
  const auto* droppable = dynamic_cast<const DroppableWidget*>(widget_);
  return droppable && droppable->acceptsDrops() && data->IsDataAvailable(CF_UNICODETEXT);
}

DROPEFFECT WinMfcDragDropTarget::OnDragEnter(CWnd* window, COleDataObject* data, DWORD, CPoint) {
  return accepts(window, data) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
}

DROPEFFECT WinMfcDragDropTarget::OnDragOver(CWnd* window, COleDataObject* data, DWORD, CPoint point) {
  if (!accepts(window, data)) return DROPEFFECT_NONE;
  // The cast is not null here, because accepts has just checked that the widget is droppable.
  dynamic_cast<DroppableWidget*>(widget_)->potentialDrop(aip::Point(point.x, point.y));
  return DROPEFFECT_COPY;
}

BOOL WinMfcDragDropTarget::OnDrop(CWnd* window, COleDataObject* data, DROPEFFECT, CPoint point) {
  if (!accepts(window, data)) return FALSE;
  const HGLOBAL block = data->GetGlobalData(CF_UNICODETEXT);
  if (!block) return FALSE;
  // The block is ours: read up to its end even without a terminating zero, then free it.
  const auto* units = static_cast<const char16_t*>(GlobalLock(block));
  // The capacity bounds the scan, since the block can be larger than its text.
  const size_t capacity = GlobalSize(block) / sizeof(char16_t);
  size_t length = 0;
  while (length < capacity && units[length]) ++length;
  const std::u16string text(units, length);
  GlobalUnlock(block);
  GlobalFree(block);
  dynamic_cast<DroppableWidget*>(widget_)->drop(aip::utf16ToUtf8(text), aip::Point(point.x, point.y));
  return TRUE;
}

void startTextDrag(Widget& widget) {
  auto* draggable = dynamic_cast<DraggableWidget*>(&widget);
  if (!draggable || !draggable->dragEnabled()) return;
  std::string text = draggable->dragText();
  // An empty drag text falls back to the widget's own text.
  if (text.empty()) text = widget.text();
  startTextDrag(text);
}

void startTextDrag(const std::string& text) {
  const HGLOBAL block = unicodeBlock(aip::utf8ToUtf16(text));
  if (!block) return;
  auto source = std::make_unique<WinMfcDragDataSource>();
  // The data source takes over the block, so it is not freed here.
  source->CacheGlobalData(CF_UNICODETEXT, block);
  WinMfcDragDropSource dropSource;
  // Copy is the only effect offered to the drop target.
  source->DoDragDrop(DROPEFFECT_COPY, nullptr, &dropSource);
}

}  // namespace pui
}  // namespace qen
