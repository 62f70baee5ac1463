// The public floating dialog: a modeless window with a title and a content size, owned by the
// host's main window, made hidden and centred on the screen. The client shows and hides it, adds
// widgets, and learns through callbacks when the user closes it (its close box) and when it is
// activated or deactivated while shown.
#pragma once

#include <string>

#include "core/geometry/Size.h"
#include "core/plugin/Callback.h"
#include "core/ui/Window.h"

namespace qen {
namespace pui {
class FloatingDialog;
}
namespace core {

class FloatingDialog : public WindowHandle<FloatingDialog, pui::FloatingDialog, kFloatingDialogWindowKind> {
 public:
  // An empty handle.
  FloatingDialog();
  FloatingDialog(const std::string& title, const Size& size);
  FloatingDialog(const FloatingDialog& other);
  FloatingDialog& operator=(const FloatingDialog& other) = default;
  ~FloatingDialog() override;

  // Shows the dialog without making it modal.
  void show() override;
  // The native dialog, or null.
  virtual void* platformWindow() const;
  virtual void hide();
  virtual std::string title() const;
  virtual void setTitle(const std::string& title);
  // The content size; `setSize` keeps the window's top-left corner.
  virtual Size size() const;
  virtual void setSize(const Size& size);
  // Each getter answers the stored copy or null; each setter stores a copy.
  virtual Callback* closeCallback() const;
  virtual void setCloseCallback(const Callback& callback);
  virtual Callback* activateCallback() const;
  virtual void setActivateCallback(const Callback& callback);
  virtual Callback* deactivateCallback() const;
  virtual void setDeactivateCallback(const Callback& callback);
};

}  // namespace core
}  // namespace qen
