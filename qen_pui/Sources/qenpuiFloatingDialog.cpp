/*
 * Keeps the dialog's widget list and its window in step, and runs an event's callback inside a
 * host app context.
 */
#include "qen_pui/Sources/qenpuiFloatingDialog.h"

#include "core/host/IllustratorApp.h"
#include "qen_pui/Sources/qenpuiWindow.h"

namespace qen {
namespace pui {

void FloatingDialog::addWidget(Widget* widget) {
  if (!widget) return;
  // The list holds each widget once, but the window is told on every call.
  if (!widgets_->contains(widget)) widgets_->pushBack(widget);
  if (window_) window_->addWidget(widget);
}

void FloatingDialog::removeWidget(Widget* widget) {
  if (!widget) return;
  widgets_->remove(widget);
  if (window_) window_->removeWidget(widget);
}

void FloatingDialog::run(Event event) {
  const std::shared_ptr<core::Callback> callback = callbacks_[event];
  if (!callback) return;
  aip::IllustratorApp* app = aip::IllustratorApp::instance();
  // Its destructor pops the context even when the callback throws.
  struct Context {
    aip::IllustratorApp* app;
    ~Context() {
      if (app) app->popAppContext();
    }
  } context{app};
  if (app) app->pushAppContext();
  callback->execute();
}

}  // namespace pui
}  // namespace qen
