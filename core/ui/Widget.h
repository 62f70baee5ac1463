// The base of every public widget handle: a small value that shares, with every copy, a container
// whose data owns one platform widget, entered in the plug-in's widget registry under the
// platform widget's control id. Operations forward to the platform widget and answer a neutral
// value without one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/geometry/Point.h"
#include "core/geometry/Rect.h"
#include "core/geometry/Size.h"
#include "core/plugin/Callback.h"
#include "core/ui/HandleContainer.h"

namespace qen {
namespace pui {
class Widget;
}
namespace core {

class Window;
struct __IntWindowData;

// The codes `type` answers; 0 is no widget.
enum WidgetType : uint32_t {
  kNoWidgetType = 0,
  kBoxWidgetType = 10,
  kButtonWidgetType = 20,
  kCheckboxWidgetType = 30,
  kColumnViewWidgetType = 40,
  kComboBoxWidgetType = 50,
  kColorWellWidgetType = 60,
  kCustomWidgetType = 70,
  kDividerWidgetType = 80,
  kHierarchicalColumnViewWidgetType = 85,
  kHierarchicalViewWidgetType = 90,
  kLabelWidgetType = 100,
  kListViewWidgetType = 110,
  kPopupMenuWidgetType = 120,
  kRadioButtonWidgetType = 130,
  kSliderWidgetType = 140,
  kStepperWidgetType = 150,
  kTextFieldWidgetType = 160,
  kTextViewWidgetType = 170,
  kWebViewWidgetType = 180,
};

// The type code of a platform kind; 0 for a kind without one.
uint32_t widgetTypeOfKind(uint32_t platformKind);

struct __IntWidgetData {
  // Owns the platform widget unless told otherwise.
  explicit __IntWidgetData(pui::Widget* platformWidget, bool ownsPlatformWidget = true);
  // Deletes the platform widget when it owns it; the kind link is the widget class's to release.
  virtual ~__IntWidgetData();
  __IntWidgetData(const __IntWidgetData&) = delete;
  __IntWidgetData& operator=(const __IntWidgetData&) = delete;

  bool ownsPlatformWidget = true;
  pui::Widget* platformWidget = nullptr;
  // The handle object the widget was last added through, and its window's record; both null
  // when the widget is in no window or that window's record is gone.
  Window* window = nullptr;
  __IntWindowData* windowData = nullptr;
  // The widget class's own link: a radio button's group, an entry list.
  void* kindLink = nullptr;
};

struct __IntWidgetContainer : __IntHandleContainer<__IntWidgetData> {};

using WidgetHandles = SharedHandle<__IntWidgetContainer, &__IntCoreGlobals::widgetRegistry>;

class Widget {
 public:
  virtual ~Widget();
  // Another handle of the same widget, owned by the caller.
  virtual Widget* clone() const = 0;
  // An independent copy of the widget in a new handle, owned by the caller; null for an empty
  // handle or when the framework is not running.
  virtual Widget* duplicate() const = 0;
  // The platform widget's native control, or null.
  virtual void* platformWidget() const;
  virtual bool isEmpty() const;
  virtual bool operator==(const Widget& other) const;
  virtual bool operator!=(const Widget& other) const;
  virtual uint32_t type() const;
  // The window handle the widget was last added through, or null; not to be deleted.
  virtual Window* window() const;
  // In units.
  virtual Rect frame() const;
  virtual void setFrame(const Rect& frame);
  virtual void offsetFrame(double dx, double dy);
  virtual std::string text() const;
  virtual void setText(const std::string& text);
  virtual bool enabled() const;
  virtual void setEnabled(bool enabled);
  virtual bool visible() const;
  virtual void setVisible(bool visible);
  virtual void setOrigin(const Point& origin);
  virtual void setSize(const Size& size);
  virtual void setWidth(double width);
  virtual void setHeight(double height);
  virtual bool hasFocus() const;
  virtual void focus();
  // The stored copy, or null (always null for boxes, labels and web views).
  virtual Callback* focusCallback() const;
  // Stores a copy; the caller keeps `callback`.
  virtual void setFocusCallback(const Callback& callback);
  // Gives the keyboard focus back to the host's window.
  virtual void blur();
  virtual Callback* blurCallback() const;
  virtual void setBlurCallback(const Callback& callback);
  virtual std::string tooltip() const;
  virtual void setTooltip(const std::string& tooltip);
  virtual void update();
  // Assigning through the base class changes nothing.
  virtual Widget& operator=(const Widget& other);

  // The platform widget, or null.
  pui::Widget* platform() const;
  // The platform widget as the class `P`, or null.
  template <class P>
  P* platformAs() const {
    return dynamic_cast<P*>(platform());
  }

  // Never null while the handle lives and the framework runs.
  __IntWidgetContainer* container = nullptr;

 protected:
  // An empty handle: its own container, no data.
  Widget();
  // Another handle of `other`'s widget.
  Widget(const Widget& other);

  // The creating constructors' step: data owning `made` in this handle's container, registered
  // under its control id. The platform widget is deleted (the handle stays empty) when the
  // framework is not running or no control id is free.
  void adopt(pui::Widget* made);
  // Releases this handle's share. `releaseKind` runs first when this is the last handle; the
  // entry stores keep their rows while the container goes.
  void releaseShare(void (*releaseKind)(__IntWidgetData&));
  // The typed assignment: releases this share as `releaseShare` does, then shares `other`'s.
  void assignShare(const Widget& other, void (*releaseKind)(__IntWidgetData&));
  // The widget data, or null.
  __IntWidgetData* data() const { return container ? container->data : nullptr; }

  // Nothing of its own to release.
  static void releaseKind(__IntWidgetData&) {}
};

// The platform widget behind a widget handle (through its container and data), or null.
inline pui::Widget* accessWidgetImpl(const Widget& widget) { return widget.platform(); }

// Framework-internal: the widget record's kind link owns what it points to, of the class `T` the
// widget's kind gives. Puts `next` (or null) there and deletes what it held.
template <class T>
void replaceKindLink(void*& kindLink, std::unique_ptr<T> next) {
  const std::unique_ptr<T> held(static_cast<T*>(kindLink));
  kindLink = next.release();
}

// Framework-internal: makes an empty handle, whose container is its own, a handle of `shared`.
inline void shareInstead(Widget& handle, __IntWidgetContainer* shared) {
  delete handle.container;  // the empty handle's own container
  handle.container = WidgetHandles::share(shared);
}

// Framework-internal: a handle of the class that the platform widget's kind names in `handle`
// (caller owns, with its own empty container), and in `container` the widget's container with
// nothing added to its count: the registered one, or a new unregistered one (count 0) whose data
// does not own the platform widget. The caller points the handle at the container and adds 1.
// False when the framework is not running, no widget is given or its kind has no handle class.
bool widgetForType(pui::Widget* platformWidget, Widget** handle, __IntWidgetContainer** container);

// Framework-internal: the handle of `platformWidget` as the class `H` (caller owns), or null.
template <class H>
H* handleForPlatformWidget(pui::Widget* platformWidget) {
  Widget* made = nullptr;
  __IntWidgetContainer* found = nullptr;
  if (!widgetForType(platformWidget, &made, &found)) return nullptr;
  std::unique_ptr<Widget> owned(made);
  shareInstead(*made, found);
  auto* typed = dynamic_cast<H*>(made);
  if (!typed) return nullptr;  // the handle's release gives its reference back
  owned.release();
  return typed;
}

// The handle classes' shared operations: creation, copies, duplication and the typed assignment,
// for the handle class `Self` over the platform class `Platform`. The members are defined in
// "core/ui/WidgetHandleDefinitions.h", which each handle class's source includes to instantiate
// them, so that clients of a handle class need not know its platform class.
template <class Self, class Platform, class Base = Widget>
class WidgetHandle : public Base {
 public:
  ~WidgetHandle() override;
  Widget* clone() const override;
  Widget* duplicate() const override;
  // The typed assignment (the handle classes' implicit ones call it).
  WidgetHandle& operator=(const WidgetHandle& other);
  using Base::operator=;

 protected:
  WidgetHandle() = default;
  WidgetHandle(const WidgetHandle& other) : Base(other) {}
  Platform* typed() const { return this->template platformAs<Platform>(); }
  // The entry views' first step of `duplicate`: a new handle (caller owns) of a copy of the
  // platform widget with its rows deleted, or null. Defined beside the members.
  template <class P = Platform>
  Self* duplicateWithoutRows() const;
};

}  // namespace core
}  // namespace qen
