// The custom widget as a copy inside a pop-up: its state and pixels come from its master, and its
// drawing is the master's, done on the master's window and copied over.
#include <memory>

#include "core/geometry/NumericUtils.h"
#include "platform/win/WinPaint.h"
#include "platform/win/mfc/Afx.h"
#include "qen_pui/Sources/qenpuiCustomWidget.h"

namespace qen {
namespace pui {

namespace {

int rounded(double value) { return static_cast<int>(utils::roundToInteger(value)); }

HWND handleOf(const CWnd* control) { return control ? control->GetSafeHwnd() : nullptr; }

// Copies the top-left `size` (units) × `scale` of `from` to `to`.
void copyPixels(CDC& to, CDC& from, const aip::Size& size, double scale) {
  if (!to.GetSafeHdc() || !from.GetSafeHdc()) return;
  to.BitBlt(0, 0, rounded(size.width * scale), rounded(size.height * scale), &from, 0, 0, SRCCOPY);
}

}  // namespace

void CustomWidget::mirror(CustomWidget& master, const aip::Point& offset) {
  const double s = uiScale(window_);
  frame_ = master.storedFrame(master.frame());
  frame_.origin = aip::Point(frame_.origin.x + offset.x, frame_.origin.y + offset.y);
  const HWND control = handleOf(nativeControl_);
  // Repainted only when it moves, so that no picture of it stays behind at its old place.
  if (control)
    MoveWindow(control, rounded(frame_.origin.x * s), rounded(frame_.origin.y * s), rounded(frame_.size.width * s),
               rounded(frame_.size.height * s), TRUE);
  enabled_ = master.enabled();
  if (control) EnableWindow(control, enabled_ ? TRUE : FALSE);
  setVisible(master.visible());
  setTooltip(master.tooltip());
  if (control && master.nativeControl_) {
    CClientDC to(nativeControl_);
    CClientDC from(master.nativeControl_);
    copyPixels(to, from, frame().size, s);
    // The master's pixels are only as new as its last paint, which a hidden panel never has: the
    // copy's next paint draws the master afresh.
    InvalidateRect(control, nullptr, FALSE);
  }
  copyMouseState(master);
}

void CustomWidget::drawThrough(CustomWidget& master) {
  if (master.drawing() || !master.drawCallback() || !master.nativeControl_) return;
  const double t = master.uiScale(master.window_);
  CPaintDC source(master.nativeControl_);
  if (!source.GetSafeHdc()) return;
  master.paint(&source);
  // Inside this copy's own draw its context is the destination; else a paint of its own.
  std::unique_ptr<CPaintDC> ownPaint;
  CDC* target = drawContext();
  if (!target && nativeControl_) {
    ownPaint = std::make_unique<CPaintDC>(nativeControl_);
    target = ownPaint.get();
  }
  if (target) copyPixels(*target, source, frame().size, t);
}

}  // namespace pui
}  // namespace qen
