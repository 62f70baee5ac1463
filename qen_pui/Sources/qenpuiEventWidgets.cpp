/*
 * Fires widget events through EventSlot, which owns a callback, refuses re-entry while it runs and
 * wraps each run in a pushed app context. Every event records its source widget before deciding
 * whether to run: click, value, focus and blur sources live in the UI plug-in data, while drop and
 * reorder targets live in function-local statics. Click, drop and reorder callbacks run only for
 * an enabled or null widget, value events run unguarded, and focus and blur fire on source
 * changes. forgetEventSource clears a widget from every source.
 */
#include "qen_pui/Sources/qenpuiEventWidgets.h"

#include "core/host/IllustratorApp.h"
#include "qen_pui/Sources/qenpuiBasePlugin.h"
#include "qen_pui/Sources/qenpuiWidget.h"

namespace qen {
namespace pui {

namespace {

// A null widget counts as enabled, so an event with no widget still runs its callback.
bool enabledOrNone(const Widget* widget) { return !widget || widget->enabled(); }

// Writes the source field when the UI plug-in data exists; answers the field's previous value.
Widget* recordSource(Widget* UIPluginData::*field, Widget* widget) {
  UIPluginData* data = uiPluginData();
  if (!data) return nullptr;
  Widget* previous = data->*field;
  data->*field = widget;
  return previous;
}

Widget* readSource(Widget* UIPluginData::*field) {
  UIPluginData* data = uiPluginData();
  return data ? data->*field : nullptr;
}

// Fires a click-like event: only with the UI plug-in data, source first, then the enabled guard.
void fireClick(EventSlot& slot, Widget* UIPluginData::*field, Widget* widget) {
  if (slot.running()) return;
  UIPluginData* data = uiPluginData();
  if (!data) return;
  // The source is written before the enabled check, so a disabled widget still becomes the click
  // source although its callback does not run.
  data->*field = widget;
  if (!enabledOrNone(widget)) return;
  slot.run();
}

// Fires an event whose only condition is the re-entry flag.
void fireUnguarded(EventSlot& slot, Widget* UIPluginData::*field, Widget* widget) {
  if (slot.running()) return;
  // Unlike fireClick, the slot still runs when there is no UI plug-in data; only the recording is
  // skipped.
  recordSource(field, widget);
  slot.run();
}

// Fires an event guarded by the widget being enabled, recording it in a process-wide source.
void fireEnabled(EventSlot& slot, Widget*& source, Widget* widget) {
  if (slot.running()) return;
  // As in fireClick, the source is set even when the disabled widget then blocks the run.
  source = widget;
  if (!enabledOrNone(widget)) return;
  slot.run();
}

}  // namespace

EventSlot::~EventSlot() = default;

void EventSlot::setCallback(core::Callback* callback) {
  // The pointer check matters: resetting a unique_ptr to the pointer it already holds would delete
  // the callback it keeps.
  if (callback != callback_.get()) callback_.reset(callback);
}

void EventSlot::run() {
  if (!callback_) return;
  aip::IllustratorApp* app = aip::IllustratorApp::instance();
  if (app) app->pushAppContext();
  // The guard clears the flag and pops the context even if execute throws, so pushes and pops stay
  // paired and the slot never stays blocked; the pop goes to the same app instance that was
  // pushed.
  struct Running {
    bool& flag;
    aip::IllustratorApp* app;
    ~Running() {
      flag = false;
      if (app) app->popAppContext();
    }
  } running{running_, app};
  running_ = true;
  callback_->execute();
}

ClickWidget::~ClickWidget() = default;

void ClickWidget::click() { fireClick(clickSlot_, &UIPluginData::clickSource, dynamic_cast<Widget*>(this)); }
core::Callback* ClickWidget::clickCallback() const { return clickSlot_.callback(); }
void ClickWidget::setClickCallback(core::Callback* callback) { clickSlot_.setCallback(callback); }
void ClickWidget::doubleClick() {
  fireClick(doubleClickSlot_, &UIPluginData::secondClickSource, dynamic_cast<Widget*>(this));
}
core::Callback* ClickWidget::doubleClickCallback() const { return doubleClickSlot_.callback(); }
void ClickWidget::setDoubleClickCallback(core::Callback* callback) { doubleClickSlot_.setCallback(callback); }

void ValueChangingWidget::valueChanging() {
  fireUnguarded(slot_, &UIPluginData::valueChangingSource, dynamic_cast<Widget*>(this));
}

void ValueChangedWidget::valueChanged() {
  fireUnguarded(slot_, &UIPluginData::valueChangedSource, dynamic_cast<Widget*>(this));
}

void FocusableWidget::focused() {
  if (slot_.running()) return;
  Widget* widget = dynamic_cast<Widget*>(this);
  // The slot runs only when the focus source changes, so focusing the same widget twice runs it
  // once.
  if (recordSource(&UIPluginData::focusSource, widget) == widget) return;
  slot_.run();
}

void BlurrableWidget::blurred() {
  if (slot_.running()) return;
  Widget* widget = dynamic_cast<Widget*>(this);
  Widget* focused = readSource(&UIPluginData::focusSource);
  // The blur source is always written first; the slot runs only when it changed and this widget is
  // the recorded focus source.
  if (recordSource(&UIPluginData::blurSource, widget) == widget || widget != focused) return;
  slot_.run();
}

void DroppableWidget::potentialDrop(const aip::Point& point) {
  if (potentialDropSlot_.running()) return;
  Widget* widget = dynamic_cast<Widget*>(this);
  currentPotentialDropTarget() = widget;
  // Without a callback the point is never stored, though the widget is still the current target.
  if (!enabledOrNone(widget) || !potentialDropSlot_.callback()) return;
  potentialDropPoint_ = point;
  potentialDropSlot_.run();
  // The point is zeroed after the run, so it holds the drop position only while the callback runs.
  potentialDropPoint_ = aip::Point(0.0, 0.0);
}

int32_t DroppableWidget::drop(const std::string& text, const aip::Point& point) {
  if (dropSlot_.running()) return 0;
  Widget* widget = dynamic_cast<Widget*>(this);
  currentDropTarget() = widget;
  if (!enabledOrNone(widget) || !dropSlot_.callback()) return 0;
  droppedText_ = text;
  dropPoint_ = point;
  dropSlot_.run();
  droppedText_.clear();
  dropPoint_ = aip::Point(0.0, 0.0);
  return 0;
}

bool ReorderableWidget::potentialReorder(const EntryIds& moving, const EntryIds& target) {
  if (potentialSlot_.running()) return false;
  Widget* widget = dynamic_cast<Widget*>(this);
  Widget* previous = currentPotentialReorderSource();
  currentPotentialReorderSource() = widget;
  if (!enabledOrNone(widget)) return false;
  // A repeat of the same proposal from the same widget is not sent again and answers false.
  if (widget == previous && moving == proposedMoving_ && target == proposedTarget_) return false;
  accepted_ = true;
  proposedMoving_ = moving;
  proposedTarget_ = target;
  potentialSlot_.run();
  return true;
}

void ReorderableWidget::reorder(const EntryIds& moving, const EntryIds& target) {
  if (reorderSlot_.running()) return;
  // The ids are set before firing so the callback can read them; all four lists are cleared
  // whether or not it ran, so the next proposal compares against empty lists.
  committedMoving_ = moving;
  committedTarget_ = target;
  fireEnabled(reorderSlot_, currentReorderSource(), dynamic_cast<Widget*>(this));
  committedMoving_.clear();
  committedTarget_.clear();
  proposedMoving_.clear();
  proposedTarget_.clear();
}

Widget* clickSource() { return readSource(&UIPluginData::clickSource); }
Widget* valueChangedSource() { return readSource(&UIPluginData::valueChangedSource); }
Widget* valueChangingSource() { return readSource(&UIPluginData::valueChangingSource); }

// Each expansion defines a function returning its own static, so these sources exist without the
// UI plug-in data.
#define QEN_PUI_PROCESS_SOURCE(name) \
  Widget*& name() { \
    static Widget* source = nullptr; \
    return source; \
  }
QEN_PUI_PROCESS_SOURCE(currentDropTarget)
QEN_PUI_PROCESS_SOURCE(currentPotentialDropTarget)
QEN_PUI_PROCESS_SOURCE(currentPotentialReorderSource)
QEN_PUI_PROCESS_SOURCE(currentReorderSource)
#undef QEN_PUI_PROCESS_SOURCE

void forgetEventSource(const Widget* widget) {
  // Sources are matched by address only; the widget is never dereferenced.
  const auto forget = [widget](Widget*& source) {
    if (source == widget) source = nullptr;
  };
  forget(currentDropTarget());
  forget(currentPotentialDropTarget());
  forget(currentPotentialReorderSource());
  forget(currentReorderSource());
  UIPluginData* data = uiPluginData();
  if (!data) return;
  for (Widget** source : {&data->clickSource, &data->secondClickSource, &data->valueChangedSource,
                          &data->valueChangingSource, &data->focusSource, &data->blurSource})
    forget(*source);
  for (Widget*& source : data->customEventSources) forget(source);
  for (Widget*& source : data->viewNotifySources) forget(source);
}

}  // namespace pui
}  // namespace qen
