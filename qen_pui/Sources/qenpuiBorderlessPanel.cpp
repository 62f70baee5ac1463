/*
 * Handles the lifetime and deferred work of borderless pop-ups. While a copy's forwarded event
 * runs, forwarding_ is above zero; during that time dispose only hides and marks the pop-up, and
 * setContent records the panel to apply later. When the outermost ForwardedEvent ends with work
 * pending, it schedules applyDeferredWork through a token callback, which does nothing once the
 * pop-up is deleted. openFromAnchor toggles, sizes, places, parents and shows a pop-up for an
 * anchor widget.
 */
#include "qen_pui/Sources/qenpuiBorderlessPanel.h"

#include "core/host/TimerWindow.h"
#include "qen_pui/Sources/qenpuiPanel.h"
#include "qen_pui/Sources/qenpuiRadioButton.h"
#include "qen_pui/Sources/qenpuiWidget.h"
#include "qen_pui/Sources/qenpuiWindow.h"

namespace qen {
namespace pui {

void BorderlessPanel::Disposer::operator()(BorderlessPanel* popup) const {
  // The UI layer deletes the pop-ups still listed when it shuts down.
  utils::List<BorderlessPanel*>* popups = list();
  // Membership is checked by pointer, so a pop-up already removed from the list is not touched.
  if (popup && popups && popups->contains(popup)) popup->dispose();
}

void BorderlessPanel::dispose() {
  if (forwarding_ == 0) {
    delete this;  // a pop-up panel owns itself until disposed of
    return;
  }
  disposePending_ = true;
  hide();
}

// Without a window nothing is recorded; a second call during forwarding replaces the first pending
// panel.
void BorderlessPanel::setContent(Panel* panel) {
  if (!window_) return;
  if (forwarding_ > 0) {
    pendingContent_ = panel;
    contentPending_ = true;
    return;
  }
  contentPending_ = false;
  replaceContent(panel);
}

BorderlessPanel::ForwardedEvent::ForwardedEvent(BorderlessPanel& popup) : popup_(popup) { ++popup_.forwarding_; }

BorderlessPanel::ForwardedEvent::~ForwardedEvent() {
  // Only the outermost event, at a count of 0, with deletion or content pending, schedules
  // anything, with a delay of 0.
  if (--popup_.forwarding_ > 0 || !(popup_.contentPending_ || popup_.disposePending_)) return;
  aip::scheduleCallback(new TokenCallback<BorderlessPanel>(popup_.token_, &BorderlessPanel::applyDeferredWork), 0.0);
}

void BorderlessPanel::applyDeferredWork() {
  // Another forwarded event may have begun before this scheduled call ran; the work then waits for
  // that one to end.
  if (forwarding_ > 0) return;
  // Pending deletion wins over a pending content change.
  if (disposePending_) {
    delete this;  // the disposal put off while forwarding
    return;
  }
  if (!contentPending_) return;
  contentPending_ = false;
  replaceContent(pendingContent_);
  pendingContent_ = nullptr;
}

void BorderlessPanel::hideAll() {
  if (utils::List<BorderlessPanel*>* popups = list())
    for (BorderlessPanel* popup : popups->items())
      if (popup->native()) popup->hide();
}

void BorderlessPanel::openFromAnchor(Owner& popup, Widget& anchor, Panel* content, const aip::Point& pixelOffset,
                                     bool closeOthers) {
  if (!content || !uiPluginData()) return;
  if (popup) {
    // The click that closed the pop-up by deactivating it must not open it again.
    if (popup->isVisible() || popup->closeStamp() + kPopupReopenGuard > popupClockNow()) {
      popup->hide();
      return;
    }
  }
  Window* window = anchor.window();
  if (anchor.nativeControl() && window) {
    const aip::Size frame = content->contentFrame().size;
    // The margin on every side, e.g. content 100 × 40 gives a 106 × 46 pop-up.
    const aip::Size size(frame.width + 2 * kPopupMargin, frame.height + 2 * kPopupMargin);
    if (!popup)
      popup.reset(new BorderlessPanel(window->kind() == kModalDialogWindow, aip::Point(), size));
    else
      popup->setSize(size);
    const aip::Point corner = anchorScreenOrigin(anchor);
    popup->setOrigin(aip::Point(corner.x + pixelOffset.x, corner.y + pixelOffset.y));
  }
  BorderlessPanel* parent = nullptr;
  // Marking the containing pop-up's childOpening keeps it open when the new pop-up takes the
  // activation.
  if (window && window->kind() == kPopupPanelWindow)
    for (BorderlessPanel* candidate : list()->items())
      if (candidate->isVisible() && candidate->window() == window) {
        candidate->setChildOpening(true);
        parent = candidate;
        break;
      }
  if (!parent && closeOthers)
    for (BorderlessPanel* other : list()->items())
      if (other->isVisible()) other->hide();
  // No pop-up exists when the anchor had no native control or window on the first opening.
  if (!popup) return;
  popup->setContent(content);
  popup->show();
  // A modal pop-up is closed again by now.
  if (popup) popup->setParent(parent);
}

}  // namespace pui
}  // namespace qen
