/*
 * Keeps a window's widget list and a tab order's widget list, each holding a widget only once. The
 * tab order walks its list forward or backward from the current widget and wraps. When no other
 * widget qualifies, it may commit the current widget instead.
 */
#include "qen_pui/Sources/qenpuiWindow.h"

#include "qen_plat/Sources/qenplatTextOffsets.h"
#include "qen_pui/Sources/qenpuiEventWidgets.h"
#include "qen_pui/Sources/qenpuiWidget.h"

namespace qen {
namespace pui {

Window::Window(CWnd* nativeWindow) : widgets_(new utils::List<Widget*>()), nativeWindow_(nativeWindow) {}

CWnd* Window::nativeWindow() const { return nativeWindow_; }
const utils::List<Widget*>& Window::widgets() const { return *widgets_; }
int32_t Window::kind() const { return kind_; }

void Window::addWidget(Widget* widget) {
  if (!widget) return;
  // attach, and so createNative, runs on every call, even for a widget already listed; the
  // contains check only keeps the list from holding it twice.
  widget->attach(this);
  if (!widgets_->contains(widget)) widgets_->pushBack(widget);
  if (widget->nativeControl() && widget->type() != kBoxKind) raiseControl(widget);
}

void Window::appearanceChanged() {
  for (Widget* widget : widgets_->items()) widget->appearanceChanged();
}

void Window::update() {
  for (Widget* widget : widgets_->items()) widget->update();
}

TabOrder::TabOrder() : widgets_(new utils::List<Widget*>()) {}

// Clearing each back link first means a widget destroyed later does not call remove on this gone
// order.
TabOrder::~TabOrder() {
  for (Widget* widget : widgets_->items()) widget->setTabOrder(nullptr);
  widgets_->clear();
}

void TabOrder::focusWidget(Widget* widget) {
  if (!widget) return;
  // Only the text-field kind is handled here; a text view, though also TextSelectable, just gets
  // the focus.
  if (widget->type() == kTextFieldKind)
    if (auto* field = dynamic_cast<TextSelectable*>(widget)) {
      const std::string text = widget->text();
      field->select(0, static_cast<int32_t>(plat::textOffsets::utf16Position(text, text.size())));
      return;
    }
  widget->focus();
}

template <class Iterator>
void TabOrder::focusFrom(Iterator begin, Iterator end, Widget* widget) {
  // Example: with the order A, B, C and B disabled, focusNext(A) skips B and focuses C, while
  // focusNext(C) finds nothing after C and wraps to A.
  const auto focusable = [](Widget* candidate) { return candidate->enabled() && candidate->visible(); };
  bool passed = false;
  for (Iterator at = begin; at != end; ++at) {
    if (!passed) {
      passed = *at == widget;
      continue;
    }
    if (focusable(*at)) return focusWidget(*at);
  }
  for (Iterator at = begin; at != end; ++at)
    if (*at != widget && focusable(*at)) return focusWidget(*at);
  // Reached only when no other enabled, visible widget exists. With commit on, a value-changed
  // widget fires valueChanged and is focused again.
  if (!commitWhenAlone_) return;
  if (auto* changed = dynamic_cast<ValueChangedWidget*>(widget)) {
    changed->valueChanged();
    focusWidget(widget);
  }
}

void TabOrder::focusNext(Widget* widget) { focusFrom(widgets_->items().begin(), widgets_->items().end(), widget); }

void TabOrder::focusPrevious(Widget* widget) {
  focusFrom(widgets_->items().rbegin(), widgets_->items().rend(), widget);
}

void TabOrder::append(Widget* widget) {
  if (!widget || widgets_->contains(widget)) return;
  widgets_->pushBack(widget);
  widget->setTabOrder(this);
}

void TabOrder::prepend(Widget* widget) {
  if (!widget || widgets_->contains(widget)) return;
  widgets_->pushFront(widget);
  widget->setTabOrder(this);
}

template <class Take>
Widget* TabOrder::removeEnd(Take take) {
  if (widgets_->isEmpty()) return nullptr;
  Widget* widget = take(*widgets_);
  widget->setTabOrder(nullptr);
  return widget;
}

Widget* TabOrder::removeLast() {
  return removeEnd([](utils::List<Widget*>& widgets) {
    Widget* last = widgets.last();
    widgets.popBack();
    return last;
  });
}

Widget* TabOrder::removeFirst() {
  return removeEnd([](utils::List<Widget*>& widgets) {
    Widget* first = widgets.first();
    widgets.popFront();
    return first;
  });
}

// Unlike removeLast and removeFirst, this leaves the widget's tab-order link set.
void TabOrder::remove(Widget* widget) { widgets_->remove(widget); }

}  // namespace pui
}  // namespace qen
