// The public handle of a panel the host docks in its panel system: a window whose platform panel
// keeps the content size, follows the host's resizing, hands size limits and position to the host
// and mirrors a flyout's entries into the panel's flyout menu.
#pragma once

#include <cstdint>
#include <memory>

#include "core/geometry/Rect.h"
#include "core/geometry/Size.h"
#include "core/plugin/Callback.h"
#include "core/ui/Window.h"
#include "platform/host/AIDockedPanelSuite.h"

namespace qen {
namespace pui {
class Panel;
}
namespace core {

class Flyout;

// A panel record's platform panel and the flyout set on it. The flyout handle counts no reference
// (the flyout keeps the panel instead); the platform panel goes first.
class __IntPanelWindow : public __IntPlatformWindowOf<pui::Panel> {
 public:
  explicit __IntPanelWindow(pui::Panel* panel);
  ~__IntPanelWindow() override;

  // Forgets the flyout handle without releasing it.
  void forgetFlyout();
  Flyout* flyout() const { return flyout_.get(); }
  // Takes the handle (which counts no reference); the one held before is deleted.
  void setFlyout(Flyout* flyout);

 private:
  std::unique_ptr<Flyout> flyout_;
};

class Panel : public WindowHandle<Panel, pui::Panel, kPanelWindowKind> {
 public:
  // An empty handle.
  Panel();
  // A new platform panel docked in the host panel, kept by the new window and found again by
  // `makePanel`.
  explicit Panel(HostPanelRef hostPanel);
  Panel(const Panel& other);
  // The last handle erases the platform panel from the panel map.
  ~Panel() override;
  Panel& operator=(const Panel& other);

  void show() override;
  // Every widget's update, then the host flyout menu rebuilt from the flyout.
  void update() override;
  // The host panel, or null.
  virtual void* platformWindow() const;
  virtual void hide();
  virtual void setPanelValue(uint32_t value);
  // In units; empty without a platform panel.
  virtual Rect frame() const;
  virtual void setFrame(const Rect& frame);
  virtual void setSize(const Size& size);
  virtual void setHeight(double height);
  // The minimum and maximum content size.
  virtual Size firstSizeLimit() const;
  virtual void setFirstSizeLimit(const Size& size);
  virtual Size secondSizeLimit() const;
  virtual void setSecondSizeLimit(const Size& size);
  // The flyout set on the panel (the window's own handle, not a copy), or null.
  virtual Flyout* flyout() const;
  virtual void setFlyout(const Flyout& flyout);
  // Stored copies run when the panel is shown, hidden and its content resized by the host.
  virtual Callback* firstEventCallback() const;
  virtual void setFirstEventCallback(const Callback& callback);
  virtual Callback* secondEventCallback() const;
  virtual void setSecondEventCallback(const Callback& callback);
  virtual Callback* thirdEventCallback() const;
  virtual void setThirdEventCallback(const Callback& callback);

  // Framework-internal: the platform panel, or null.
  pui::Panel* platformPanel() const { return platform(); }

 protected:
  // The panel leaves the panel map.
  bool destroysNow(__IntWindowData& held) override;

 private:
  friend Panel* makePanel(pui::Panel* panel);
  struct WithoutPlatformPanel {};
  // A panel window without a platform panel.
  explicit Panel(WithoutPlatformPanel);

  Callback* eventCallback(int index) const;
  void setEventCallback(int index, const Callback& callback);
};

// Framework-internal: the platform panel of a panel window (internal type 1), or null.
pui::Panel* accessPanelImpl(const Window& window);

// A new handle of the window that keeps `panel` (caller owns); a handle without platform panel when
// no window keeps it. Never takes the panel over.
Panel* makePanel(pui::Panel* panel);

}  // namespace core
}  // namespace qen
