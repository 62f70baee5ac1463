// The event mix-ins of the widgets: each holds the callbacks of one kind of event and the data the
// event hands them, decides whether an event fires (re-entry, disabled widget, repeated focus),
// records the widget as the event's source and runs the callback inside a host app context.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/geometry/aipPoint.h"
#include "core/plugin/Callback.h"

namespace qen {
namespace pui {

class Widget;

// One event's callback (owned) and its re-entry flag.
class EventSlot {
 public:
  EventSlot() = default;
  ~EventSlot();
  EventSlot(const EventSlot&) = delete;
  EventSlot& operator=(const EventSlot&) = delete;

  core::Callback* callback() const { return callback_.get(); }
  // Takes ownership; the held callback goes unless it is the same object.
  void setCallback(core::Callback* callback);
  // Forgets the callback without deleting it (for callbacks shared between two slots).
  void release() { static_cast<void>(callback_.release()); }
  bool running() const { return running_; }
  // Runs the callback, if any, inside a host app context with the re-entry flag set.
  void run();

 private:
  std::unique_ptr<core::Callback> callback_;
  bool running_ = false;
};

class ClickWidget {
 public:
  virtual ~ClickWidget();
  virtual void click();
  virtual core::Callback* clickCallback() const;
  virtual void setClickCallback(core::Callback* callback);
  virtual void doubleClick();
  virtual core::Callback* doubleClickCallback() const;
  virtual void setDoubleClickCallback(core::Callback* callback);
  virtual void setUpClicks(int32_t, int32_t) {}

 protected:
  EventSlot clickSlot_;
  EventSlot doubleClickSlot_;
};

// The mix-ins of one event each: a fire operation, the callback's getter and setter, a hook the
// widget constructors call once, and whether the callback is running.
#define QEN_PUI_SINGLE_EVENT_WIDGETS(X) \
  X(ValueChangingWidget, valueChanging, valueChangingCallback, setValueChangingCallback, setUpValueChanging, \
    valueChangingRunning) \
  X(ValueChangedWidget, valueChanged, valueChangedCallback, setValueChangedCallback, setUpValueChanged, \
    valueChangedRunning) \
  X(FocusableWidget, focused, focusCallback, setFocusCallback, setUpFocus, focusedRunning) \
  X(BlurrableWidget, blurred, blurCallback, setBlurCallback, setUpBlur, blurredRunning)

#define QEN_PUI_DECLARE_SINGLE_EVENT_WIDGET(Class, fire, getter, setter, hook, firing) \
  class Class { \
   public: \
    virtual ~Class() = default; \
    virtual void fire(); \
    virtual core::Callback* getter() const { return slot_.callback(); } \
    virtual void setter(core::Callback* callback) { slot_.setCallback(callback); } \
    virtual void hook() {} \
    /* The callback is running now. */ \
    bool firing() const { return slot_.running(); } \
\
   private: \
    EventSlot slot_; \
  };
QEN_PUI_SINGLE_EVENT_WIDGETS(QEN_PUI_DECLARE_SINGLE_EVENT_WIDGET)
#undef QEN_PUI_DECLARE_SINGLE_EVENT_WIDGET
#undef QEN_PUI_SINGLE_EVENT_WIDGETS

class DraggableWidget {
 public:
  virtual ~DraggableWidget() = default;
  virtual bool dragEnabled() const { return dragEnabled_; }
  virtual void setDragEnabled(bool enabled) { dragEnabled_ = enabled; }
  // Empty: the widget's own text is dragged.
  virtual std::string dragText() const { return dragText_; }
  virtual void setDragText(const std::string& text) { dragText_ = text; }

 private:
  bool dragEnabled_ = false;
  std::string dragText_;
};

class DroppableWidget {
 public:
  virtual ~DroppableWidget() = default;
  virtual bool acceptsDrops() const { return acceptsDrops_; }
  virtual void setAcceptsDrops(bool accepts) { acceptsDrops_ = accepts; }
  virtual core::Callback* potentialDropCallback() const { return potentialDropSlot_.callback(); }
  virtual void setPotentialDropCallback(core::Callback* callback) { potentialDropSlot_.setCallback(callback); }
  virtual aip::Point potentialDropPoint() const { return potentialDropPoint_; }
  virtual void potentialDrop(const aip::Point& point);
  virtual core::Callback* dropCallback() const { return dropSlot_.callback(); }
  virtual void setDropCallback(core::Callback* callback) { dropSlot_.setCallback(callback); }
  virtual std::string droppedText() const { return droppedText_; }
  virtual aip::Point dropPoint() const { return dropPoint_; }
  virtual int32_t drop(const std::string& text, const aip::Point& point);

 private:
  bool acceptsDrops_ = false;
  aip::Point potentialDropPoint_;
  EventSlot potentialDropSlot_;
  std::string droppedText_;
  aip::Point dropPoint_;
  EventSlot dropSlot_;
};

using EntryIds = std::vector<std::string>;

class ReorderableWidget {
 public:
  virtual ~ReorderableWidget() = default;
  virtual bool reorderable() const { return reorderable_; }
  virtual void setReorderable(bool reorderable) { reorderable_ = reorderable; }
  virtual core::Callback* potentialReorderCallback() const { return potentialSlot_.callback(); }
  virtual void setPotentialReorderCallback(core::Callback* callback) { potentialSlot_.setCallback(callback); }
  virtual EntryIds potentialReorderMovingIds() const { return proposedMoving_; }
  virtual EntryIds potentialReorderTargetIds() const { return proposedTarget_; }
  virtual bool potentialReorderAccepted() const { return accepted_; }
  virtual void setPotentialReorderAccepted(bool accepted) { accepted_ = accepted; }
  // True when the proposal was new and the callback had its say (read `potentialReorderAccepted`).
  virtual bool potentialReorder(const EntryIds& moving, const EntryIds& target);
  virtual core::Callback* reorderCallback() const { return reorderSlot_.callback(); }
  virtual void setReorderCallback(core::Callback* callback) { reorderSlot_.setCallback(callback); }
  virtual EntryIds reorderMovingIds() const { return committedMoving_; }
  virtual EntryIds reorderTargetIds() const { return committedTarget_; }
  virtual void reorder(const EntryIds& moving, const EntryIds& target);

 private:
  bool reorderable_ = false;
  bool accepted_ = true;
  EntryIds proposedMoving_;
  EntryIds proposedTarget_;
  EventSlot potentialSlot_;
  EntryIds committedMoving_;
  EntryIds committedTarget_;
  EventSlot reorderSlot_;
};

// The current event sources; null without the framework globals or the UI plug-in data.
Widget* clickSource();
Widget* valueChangedSource();
Widget* valueChangingSource();

// The process-wide drag-and-drop and reorder sources, null at load.
Widget*& currentDropTarget();
Widget*& currentPotentialDropTarget();
Widget*& currentPotentialReorderSource();
Widget*& currentReorderSource();

// Clears every event source naming the widget (its destructor calls this).
void forgetEventSource(const Widget* widget);

}  // namespace pui
}  // namespace qen
