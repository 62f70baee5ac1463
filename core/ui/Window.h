// The base of the public window handles (modal dialogs, panels, floating dialogs): a shared record
// holding the platform window, handles of the widgets added to it and its tab order.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/ui/HandleContainer.h"

namespace qen {
namespace pui {
class Widget;
class Window;
}  // namespace pui
namespace core {

class TabOrder;
class Widget;
class Window;

// Public window kinds.
enum WindowKind : int32_t {
  kInternalWindowKind = 10,
  kModalDialogWindowKind = 20,
  kPanelWindowKind = 30,
  kFloatingDialogWindowKind = 40,
};

// The platform window a window record owns, seen through what the handles need of it.
class __IntPlatformWindow {
 public:
  virtual ~__IntPlatformWindow() = default;
  // The content window holding the widgets, or null.
  virtual pui::Window* content() const = 0;
  virtual void addWidget(pui::Widget* widget) = 0;
  virtual void removeWidget(pui::Widget* widget) = 0;
};

// Owns a platform window of class `P`, which adds and removes widgets and has a content window.
template <class P>
class __IntPlatformWindowOf : public __IntPlatformWindow {
 public:
  explicit __IntPlatformWindowOf(P* window) : window_(window) {}
  pui::Window* content() const override { return window_->window(); }
  void addWidget(pui::Widget* widget) override { window_->addWidget(widget); }
  void removeWidget(pui::Widget* widget) override { window_->removeWidget(widget); }
  P* get() const { return window_.get(); }

 private:
  std::unique_ptr<P> window_;
};

struct __IntWindowData {
  __IntWindowData() = default;
  // Releases the widget handles (clearing their window links), then deletes the platform window.
  virtual ~__IntWindowData();
  __IntWindowData(const __IntWindowData&) = delete;
  __IntWindowData& operator=(const __IntWindowData&) = delete;

  // 0 none, 1 panel, 2 modal dialog, 3 internal window, 4 floating dialog.
  uint32_t windowType = 0;
  std::unique_ptr<__IntPlatformWindow> platformWindow;
  std::vector<std::shared_ptr<Widget>> widgets;
  // Owned; released by the window's last release.
  TabOrder* tabOrder = nullptr;
  // A handle of this window that counts no reference: the window the widgets report.
  std::unique_ptr<Window> self;
};

struct __IntWindowContainer : __IntHandleContainer<__IntWindowData> {};

using WindowHandles = SharedHandle<__IntWindowContainer, &__IntCoreGlobals::windowRegistry>;

class Window {
 public:
  virtual ~Window();
  virtual Window* clone() const = 0;
  virtual bool isEmpty() const;
  // The public kind; 0 for an unknown one or an empty handle.
  virtual int32_t type() const;
  virtual bool operator==(const Window& other) const;
  virtual bool operator!=(const Window& other) const;
  virtual bool isVisible() const = 0;
  virtual void show() = 0;
  // Handles of the widgets, in the order they were added.
  virtual std::vector<std::shared_ptr<Widget>> widgets() const;
  // False for an empty handle or a widget already in the window.
  virtual bool addWidget(const Widget& widget);
  // False for a widget not in the window.
  virtual bool removeWidget(const Widget& widget);
  // Adds every widget of `source` (as it was when called); stops at the first refusal.
  virtual bool addWidgets(const Window& source);
  virtual bool removeWidgets(const Window& source);
  // Owned by the window; null without one.
  virtual TabOrder* tabOrder() const;
  virtual void update() = 0;
  // The screen's DPI snapped to 1, 1.25, 1.5 or 2, without the host's UI scale; 1 without a window.
  virtual double uiScale() const;
  // Assigning through the base class changes nothing.
  virtual Window& operator=(const Window& other);

  __IntWindowContainer* container = nullptr;

 protected:
  // An empty handle with its own id.
  Window();
  // A new window record of the public kind (an empty handle when the framework is not running);
  // the window class then gives it its platform window.
  explicit Window(int32_t kind);
  // Another handle of `other`'s window.
  Window(const Window& other);
  // The typed assignment: releases this share and shares `other`'s window.
  void assignShare(const Window& other);
  // The window class's constructor gives the record its platform window and a handle of itself
  // (`self`, a clone of this handle) that lives as long as the record.
  void adoptPlatformWindow(__IntPlatformWindow* platformWindow, Window* self);

  __IntWindowData* data() const { return container ? container->data : nullptr; }
  // The platform window as the class `P`, or null.
  template <class P>
  P* platformAs() const {
    __IntWindowData* held = data();
    auto* holder = held ? dynamic_cast<__IntPlatformWindowOf<P>*>(held->platformWindow.get()) : nullptr;
    return holder ? holder->get() : nullptr;
  }

 private:
  void releaseShare();
};

// The window handle classes' shared operations for the handle class `Self` of the public kind
// `kKind` over the platform window class `P`: copies, visibility, widgets refused without the
// platform window, the content's update, the typed assignment and `destroy`. The members are
// defined in "core/ui/WindowHandleDefinitions.h", which each window class's source includes to
// instantiate them.
template <class Self, class P, int32_t kKind>
class WindowHandle : public Window {
 public:
  Window* clone() const override;
  bool isVisible() const override;
  bool addWidget(const Widget& widget) override;
  bool removeWidget(const Widget& widget) override;
  // Updates the content window's widgets.
  void update() override;
  // The typed assignment (the window classes' implicit ones call it).
  WindowHandle& operator=(const WindowHandle& other);
  using Window::operator=;
  // Deletes the platform window (closing it); the handle stays, inert.
  virtual void destroy();

 protected:
  WindowHandle() = default;
  // A new window record of the kind, without its platform window yet.
  struct NewRecord {};
  explicit WindowHandle(NewRecord) : Window(kKind) {}
  WindowHandle(const WindowHandle& other) : Window(other) {}

  P* platform() const { return this->template platformAs<P>(); }
  // The kind's steps before `destroy` deletes the platform window; false keeps it.
  virtual bool destroysNow(__IntWindowData& held);
};

}  // namespace core
}  // namespace qen
