// The platform side of every floating dialog: a captioned window with a close box owned by the
// host's main window, made hidden and centred on the screen; a content view parenting the widgets;
// the window listing them with their tab order; and the callbacks the native window runs when the
// user closes it and when its caption becomes active or inactive. Showing and hiding is the
// public handle's.
#pragma once

#include <memory>
#include <string>

#include "core/geometry/aipSize.h"
#include "core/plugin/Callback.h"
#include "core/plugin/Containers.h"
#include "qen_pui/Sources/qenpuiListedWindow.h"

class CFont;

namespace qen {
namespace pui {

class Widget;
class Window;
class WinMfcFloatingDialog;
class WinMfcView;

class FloatingDialog : public ListedWindow<FloatingDialog, &UIPluginData::floatingDialogs> {
 public:
  enum Event { kClose, kActivate, kDeactivate, kEventCount };

  FloatingDialog(const std::string& title, const aip::Size& size);
  // Hides and destroys the native window; a callback running now finishes first.
  virtual ~FloatingDialog();

  void addWidget(Widget* widget);
  void removeWidget(Widget* widget);
  // The content size; the window keeps its top-left corner.
  void setSize(const aip::Size& size);
  aip::Size size() const;
  void setTitle(const std::string& title);
  std::string title() const;
  bool isVisible() const;

  core::Callback* callback(Event event) const { return callbacks_[event].get(); }
  // Takes ownership; the previous callback is deleted (once it is not running).
  void setCallback(Event event, core::Callback* callback) { callbacks_[event].reset(callback); }
  core::Callback* closeCallback() const { return callback(kClose); }
  void setCloseCallback(core::Callback* callback) { setCallback(kClose, callback); }
  core::Callback* activateCallback() const { return callback(kActivate); }
  void setActivateCallback(core::Callback* callback) { setCallback(kActivate, callback); }
  core::Callback* deactivateCallback() const { return callback(kDeactivate); }
  void setDeactivateCallback(core::Callback* callback) { setCallback(kDeactivate, callback); }
  // Runs the event's callback, if any, inside a host app context. The callback may replace itself
  // or destroy this dialog: it is held for its run, and nothing of the dialog is touched after it.
  void run(Event event);

  Window* window() const { return window_.get(); }
  WinMfcFloatingDialog* native() const { return native_.get(); }
  const utils::List<Widget*>& widgets() const { return *widgets_; }
  // After a change of the host's UI brightness.
  void refreshAppearance();

 private:
  void createNative();
  double scale() const;

  std::unique_ptr<Window> window_;
  std::unique_ptr<WinMfcFloatingDialog> native_;
  std::unique_ptr<WinMfcView> view_;
  std::string title_;
  aip::Size size_;
  std::unique_ptr<utils::List<Widget*>> widgets_;
  std::shared_ptr<core::Callback> callbacks_[kEventCount];
  std::unique_ptr<CFont> font_;
};

}  // namespace pui
}  // namespace qen
