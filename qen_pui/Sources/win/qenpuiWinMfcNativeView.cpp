/*
 * Implements the shared behaviour of the native list and tree views: custom-draw row painting, row
 * images, mouse and focus forwarding, the label-edit gate and the reordering drag. customDraw asks
 * the control for per-item and post-paint notifications, then at each row's post-paint builds a
 * RowPaint and hands it to the derived class's paintRow, which paints with fillRow, drawCellText,
 * drawRowImage and drawInsertionMark. A drag runs beginDrag, then mouseMove and dragStep on each
 * move, then endDrag, which runs dropStep when the release is over the control. dragging_ and
 * dragImage_ carry the drag between these calls, and the capture taken in beginDrag is released in
 * endDrag.
 */
#include "qen_pui/Sources/win/qenpuiWinMfcNativeView.h"

#include <memory>

#include "core/geometry/NumericUtils.h"
#include "core/host/HostString.h"
#include "core/host/IllustratorApp.h"
#include "core/host/PluginResources.h"
#include "platform/win/WinFocus.h"
#include "platform/win/WinInput.h"
#include "platform/win/WinPaint.h"
#include "platform/win/WinSystem.h"
#include "platform/win/gdi/GdiDC.h"
#include "platform/win/gdi/GdiDraw.h"
#include "platform/win/gdi/GdiObjects.h"
#include "platform/win/gdi/GdiText.h"
#include "platform/win/gdiplus/GdiPlus.h"
#include "qen_pui/Sources/qenpuiBasePlugin.h"
#include "qen_pui/Sources/qenpuiCustomEvents.h"
#include "qen_pui/Sources/qenpuiWindow.h"
#include "qen_pui/Sources/win/qenpuiWinMfcImages.h"
#include "qen_pui/Sources/win/qenpuiWinMfcOwnerDrawn.h"
#include "qen_pui/Sources/win/qenpuiWinMfcPainting.h"
#include "qen_pui/Sources/win/qenpuiWinMfcViewGeometry.h"

namespace qen {
namespace pui {

namespace {

LONG R(double x) { return static_cast<LONG>(utils::roundToInteger(x)); }

const aip::Color kUnfocusedSelection(0.85, 0.85, 0.85, 1.0);
constexpr int32_t kInsertionMarkColorKind = 70;
constexpr int kDragHotSpot = 8;

// Without a window the kind is 0, which matches neither dialog kind, so the panel context is used.
int32_t dialogContext(const Widget& view) {
  const Window* window = view.window();
  const int32_t kind = window ? window->kind() : 0;
  return kind == kModalDialogWindow || kind == kFloatingDialogWindow ? kDialogThemeContext : kPanelThemeContext;
}

// Nothing is painted once the plug-in's pre-shut-down has begun.
bool pluginWindingDown() {
  // A missing plug-in instance also counts as winding down, so customDraw then leaves the row to
  // the control.
  const BasePlugin* plugin = BasePlugin::instance();
  return !plugin || plugin->isPreShutdownRunning() || plugin->preShutdownDone() || plugin->isShutdownRunning() ||
         plugin->shutdownDone();
}

ReorderableWidget* reorderableOf(Widget* view) { return dynamic_cast<ReorderableWidget*>(view); }

}  // namespace

COLORREF viewBackgroundColor(const Widget& view) {
  bool dark = false;
  return colorRef(fieldBackgroundColor(dialogContext(view), dark));
}

uint16_t rowImageId(const PngIdSet& ids, bool dark, double scale) {
  // The dark theme's five ids sit at indices 5 to 9, the light theme's at 0 to 4.
  const size_t first = dark ? 5 : 0;
  // Scale 4, 3, 2 and 1.5 from their thresholds, then scale 1.
  const double thresholds[] = {3.51, 2.51, 1.51, 1.01};
  // Steps go from the largest scale down. Example at scale 2.0 in the light theme: ids[4] needs
  // more than 3.51 and ids[3] more than 2.51, so both are skipped; ids[2] is taken when non-zero,
  // otherwise ids[1] (2.0 > 1.01), otherwise ids[0]. An image of a larger scale than the current
  // one is never chosen.
  for (size_t step = 0; step < 4; ++step) {
    const uint16_t id = ids[first + 4 - step];
    if (scale > thresholds[step] && id != 0) return id;
  }
  return ids[first];
}

// The pre-paint answer asks for per-item notifications, and the item pre-paint answer asks for a
// post-paint one, so customDraw is reached at CDDS_ITEMPOSTPAINT and paints over the control's own
// drawing.
LRESULT customDrawAnswer(DWORD stage) {
  switch (stage) {
    case CDDS_PREPAINT: return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT: return CDRF_NOTIFYPOSTPAINT;
    default: return CDRF_DODEFAULT;
  }
}

NativeViewBehaviour::~NativeViewBehaviour() = default;

void NativeViewBehaviour::fillRow(const RowPaint& paint, const RECT& rect, bool selected) {
  COLORREF color = viewBackgroundColor(*paint.view);
  COLORREF text = paint.textColor;
  if (selected) {
    // Both colours switch together on focus: highlight with highlight text, or the light grey with
    // window text.
    color = paint.focused ? GetSysColor(COLOR_HIGHLIGHT) : colorRef(kUnfocusedSelection);
    text = GetSysColor(paint.focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
  }
  // The brush is made and deleted on each call, so nothing is held between rows.
  const HBRUSH brush = CreateSolidBrush(color);
  FillRect(paint.dc, &rect, brush);
  DeleteObject(brush);
  // Setting the background colour makes opaque text drawn afterwards blend with the fill.
  SetBkColor(paint.dc, color);
  SetTextColor(paint.dc, text);
}

void NativeViewBehaviour::drawCellText(const RowPaint& paint, const std::string& text, RECT rect) {
  const std::u16string units = aip::utf8ToUtf16(text);
  DrawTextW(paint.dc, units.c_str(), static_cast<int>(units.size()), &rect, DT_NOPREFIX | DT_END_ELLIPSIS);
}

LONG NativeViewBehaviour::cellTextWidth(const RowPaint& paint, const std::string& text) {
  const std::u16string units = aip::utf8ToUtf16(text);
  RECT rect{0, 0, 0, 0};
  // DT_CALCRECT only measures and draws nothing; the rectangle starts empty and grows to fit the
  // text.
  DrawTextW(paint.dc, units.c_str(), static_cast<int>(units.size()), &rect, DT_CALCRECT | DT_NOPREFIX);
  return rect.right - rect.left;
}

bool NativeViewBehaviour::drawRowImage(const RowPaint& paint, const PngIdSet& ids, int x, int y) {
  const uint16_t id = rowImageId(ids, paint.dark, paint.scale);
  // Zero means the set has no image for this theme at any scale.
  if (id == 0) return false;
  CGdiPlusBitmapResource bitmap;
  {
    ResourceBytes resource;
    if (!resource.read(aip::kPNGImageResourceType, id) || resource.size == 0) return false;
    if (!bitmap.loadFromBytes(resource.data, resource.size)) return false;
  }
  Gdiplus::Bitmap* image = bitmap.m_pBitmap;
  const int width = static_cast<int>(image->GetWidth());
  const int height = static_cast<int>(image->GetHeight());
  // A decoded image with no pixels is treated as a failure, so the caller can fall back.
  if (width == 0 || height == 0) return false;
  Gdiplus::Graphics graphics(paint.dc);
  graphics.DrawImage(image, x, y, width, height);
  return true;
}

void NativeViewBehaviour::drawInsertionMark(const RowPaint& paint, LONG y) const {
  // The mark is drawn only during a drag, so the repaint in endDrag removes it.
  if (!dragging_ || !view_) return;
  const InsertionMarkLine line = insertionMarkLine(paint.scale, view_->frameInWindow(nullptr).size.width);
  const HPEN pen = CreatePen(PS_SOLID, static_cast<int>(line.penWidth),
                             colorRef(themeColorOf(kPanelThemeContext, kInsertionMarkColorKind)));
  const HGDIOBJ previous = SelectObject(paint.dc, pen);
  MoveToEx(paint.dc, 0, static_cast<int>(y), nullptr);
  LineTo(paint.dc, static_cast<int>(line.right), static_cast<int>(y));
  // The old pen is selected back before the new one is deleted, because GDI objects must not be
  // deleted while selected into a device context.
  SelectObject(paint.dc, previous);
  DeleteObject(pen);
}

void NativeViewBehaviour::measureItem(MEASUREITEMSTRUCT* item) {
  Window* window = view_ ? view_->window() : nullptr;
  if (!item || !window) return;
  item->itemHeight = static_cast<UINT>(viewRowHeight(view_->uiScale(window), window->kind()));
}

LRESULT NativeViewBehaviour::customDraw(const NMCUSTOMDRAW& draw) {
  // Every stage other than a row's post-paint gets the fixed answer from customDrawAnswer.
  if (draw.dwDrawStage != CDDS_ITEMPOSTPAINT) return customDrawAnswer(draw.dwDrawStage);
  Window* window = view_ ? view_->window() : nullptr;
  if (!window || pluginWindingDown()) return CDRF_DODEFAULT;
  const RECT& rect = draw.rc;
  // Rows with an empty or inverted rectangle are left to the control; the product is taken in
  // doubles so that large sizes cannot overflow.
  if (static_cast<double>(rect.right - rect.left) * static_cast<double>(rect.bottom - rect.top) < 1.0)
    return CDRF_DODEFAULT;
  aip::IllustratorApp* app = aip::IllustratorApp::instance();
  RowPaint paint;
  paint.dc = draw.hdc;
  paint.scale = view_->uiScale(window);
  paint.dark = app && app->isDarkTheme();
  paint.textColor = GetTextColor(draw.hdc);
  paint.view = view_;
  // Compared with the control's handle so that the selection colour follows the control's own
  // focus, not that of the window.
  paint.focused = GetFocus() == viewControl().m_hWnd;
  // Skipping the default keeps the control from drawing over the painted row; when paintRow finds
  // nothing to paint, the control's drawing stays.
  return paintRow(draw, paint) ? CDRF_SKIPDEFAULT : CDRF_DODEFAULT;
}

void NativeViewBehaviour::notifyFocused() {
  if (auto* focusable = dynamic_cast<FocusableWidget*>(view_)) focusable->focused();
}

void NativeViewBehaviour::notifyBlurred() {
  if (auto* blurrable = dynamic_cast<BlurrableWidget*>(view_)) blurrable->blurred();
}

void NativeViewBehaviour::rightButtonDown(UINT flags, CPoint point) {
  mouseEvents::down(view_, flags, point);
  viewControl().Default();
}

void NativeViewBehaviour::rightButtonUp(UINT flags, CPoint) {
  mouseEvents::up(view_, flags);
  viewControl().Default();
}

void NativeViewBehaviour::mouseLeave() {
  mouseEvents::leave(view_);
  viewControl().Default();
}

// Default handling runs first; drag feedback follows only while dragging with a drag image.
void NativeViewBehaviour::mouseMove(UINT flags, CPoint point) {
  mouseEvents::move(view_, viewControl().m_hWnd, flags, point);
  viewControl().Default();
  if (!dragging_ || !dragImage_) return;
  // The drag image was entered on the desktop window, so its positions are in screen coordinates.
  POINT screen{point.x, point.y};
  viewControl().ClientToScreen(&screen);
  ImageList_DragMove(screen.x, screen.y);
  dragStep(point);
}

void NativeViewBehaviour::leftButtonDoubleClick(UINT, CPoint point) {
  if (!view_) {
    viewControl().Default();
    return;
  }
  // The gate is open only for the duration of editLabelAt, so a label edit requested from anywhere
  // else sees editAllowed() false. With a view the double-click is not passed to Default.
  editAllowed_ = true;
  editLabelAt(point);
  editAllowed_ = false;
}

bool NativeViewBehaviour::beginDrag(const RECT& row, POINT dragPoint) {
  // Cleared first, so that every early return leaves no drag in progress.
  dragging_ = false;
  ReorderableWidget* reorderable = reorderableOf(view_);
  if (!reorderable || !reorderable->reorderable()) return false;
  CWnd& control = viewControl();
  Window* window = view_->window();
  const double scale = window ? view_->uiScale(window) : 1.0;
  // The row's whole scaled width, so that the image shows the row at any scale.
  const int width = static_cast<int>(R(scale * view_->frameInWindow(nullptr).size.width));
  const int height = static_cast<int>(row.bottom - row.top);
  if (width <= 0 || height <= 0) return false;

  const HDC screen = GetDC(nullptr);
  const HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = 40;
  info.bmiHeader.biWidth = width;
  // A negative height makes the DIB top-down, so row 0 of the bitmap is the row's top.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  // On failure only the two DCs obtained so far are released.
  if (!bitmap) {
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return false;
  }
  const HDC own = GetDC(control.m_hWnd);
  const HGDIOBJ previous = SelectObject(memory, bitmap);
  // Copies the row's on-screen pixels from the control's client area into the bitmap.
  BitBlt(memory, 0, 0, width, height, own, row.left, row.top, SRCCOPY);
  // The memory DC's original bitmap goes back before the bitmap is handed to the image list and
  // deleted.
  SelectObject(memory, previous);

  dragImage_ = std::make_unique<CImageList>();
  dragImage_->Create(width, height, ILC_COLOR24, 1, 0);
  ImageList_Add(dragImage_->m_hImageList, bitmap, nullptr);
  // The hot spot sits 8 pixels right and below the image's top left corner.
  ImageList_BeginDrag(dragImage_->m_hImageList, 0, kDragHotSpot, kDragHotSpot);
  // dragPoint must be in screen coordinates, since the desktop window is the drag's reference.
  ImageList_DragEnter(GetDesktopWindow(), dragPoint.x, dragPoint.y);

  // The image list has its own copy of the bitmap, so the bitmap and all DCs are freed here.
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  ReleaseDC(control.m_hWnd, own);
  dragging_ = true;
  // Capture keeps mouse moves and the release coming to the control while the pointer is outside
  // it, so endDrag is always reached.
  control.SetCapture();
  return true;
}

void NativeViewBehaviour::endDrag(CPoint point) {
  // A release without a drag in progress does nothing.
  if (!dragging_) return;
  CWnd& control = viewControl();
  // Capture is released only when this control still holds it.
  if (GetCapture() == control.m_hWnd) ReleaseCapture();
  dragging_ = false;
  ImageList_DragLeave(GetDesktopWindow());
  ImageList_EndDrag();
  POINT cursor{point.x, point.y};
  control.ClientToScreen(&cursor);
  // The drop is committed only when the top window under the release point is the control itself;
  // a release elsewhere cancels the drag.
  if (WindowFromPoint(cursor) == control.m_hWnd) dropStep(point);
  // Repaints to remove the insertion mark, which no longer draws now that dragging_ is false.
  if (control.m_hWnd) control.Invalidate(FALSE);
}

void NativeViewBehaviour::proposeReorder(const EntryIds& moving, const EntryIds& target) {
  ReorderableWidget* reorderable = reorderableOf(view_);
  // A repeated proposal that the view reports as not new causes no repaint.
  if (reorderable && reorderable->potentialReorder(moving, target)) invalidateControl();
}

void NativeViewBehaviour::invalidateControl() {
  if (viewControl().m_hWnd) viewControl().Invalidate(FALSE);
}

}  // namespace pui
}  // namespace qen
