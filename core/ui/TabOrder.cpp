/*
 * Keeps a window's tab order in one shared container that every copy of a `TabOrder` points to
 * through `TabOrderHandles`. The container's data holds two parallel lists: clones of the widget
 * handles, which callers read, and the platform order of their platform widgets, which moves the
 * focus. Data exists only for an order made while the framework ran; otherwise `data()` is null
 * and each method returns false, null or an empty list, or does nothing. Pushes add to both lists,
 * and pops take from both only when their ends name the same platform widget.
 */
#include "core/ui/TabOrder.h"

#include "core/ui/Widget.h"
#include "qen_pui/Sources/qenpuiWidget.h"
#include "qen_pui/Sources/qenpuiWindow.h"

namespace qen {
namespace core {

namespace {

// Each new order gets the next number, starting at 1, as the key of its container.
uint32_t nextTabOrderId() {
  static uint32_t counter = 0;
  return ++counter;
}

}  // namespace

__IntTabOrderData::__IntTabOrderData() : platformTabOrder(std::make_unique<pui::TabOrder>()) {}

__IntTabOrderData::~__IntTabOrderData() {
  widgets.clear();
  platformTabOrder.reset();
}

// The container is made even when the framework is not running; it then holds no data.
TabOrder::TabOrder() : container(TabOrderHandles::makeEmpty(nextTabOrderId())) {
  if (TabOrderHandles::running()) TabOrderHandles::adopt(container, new __IntTabOrderData(), container->key);
}

TabOrder::TabOrder(const TabOrder& other) : container(TabOrderHandles::share(other.container)) {}

TabOrder::~TabOrder() { TabOrderHandles::release(container); }

TabOrder& TabOrder::operator=(const TabOrder& other) {
  // The self-assignment flag lets `assign` leave the shared container as it is when an order is
  // assigned to itself.
  TabOrderHandles::assign(container, other.container, &other == this);
  return *this;
}

bool TabOrder::operator==(const TabOrder& other) const { return TabOrderHandles::equal(container, other.container); }

bool TabOrder::operator!=(const TabOrder& other) const { return !(*this == other); }

bool TabOrder::contains(const Widget& widget) const {
  __IntTabOrderData* held = data();
  pui::Widget* platform = accessWidgetImpl(widget);
  // Membership is checked in the platform order, not in the handle list.
  return held && platform && held->platformTabOrder->widgets().contains(platform);
}

std::list<std::shared_ptr<Widget>> TabOrder::widgets() const {
  __IntTabOrderData* held = data();
  // The list is returned by value; its shared pointers point at the same handles the order holds.
  return held ? held->widgets : std::list<std::shared_ptr<Widget>>();
}

std::shared_ptr<Widget> TabOrder::first() const {
  __IntTabOrderData* held = data();
  return held && !held->widgets.empty() ? held->widgets.front() : nullptr;
}

std::shared_ptr<Widget> TabOrder::last() const {
  __IntTabOrderData* held = data();
  return held && !held->widgets.empty() ? held->widgets.back() : nullptr;
}

void TabOrder::pushFront(const Widget& widget) {
  __IntTabOrderData* held = data();
  if (!held) return;
  // The order keeps its own clone of the caller's handle, while the platform order gets the
  // platform widget behind it.
  held->widgets.emplace_front(widget.clone());
  held->platformTabOrder->prepend(accessWidgetImpl(widget));
}

void TabOrder::pushBack(const Widget& widget) {
  __IntTabOrderData* held = data();
  if (!held) return;
  held->widgets.emplace_back(widget.clone());
  held->platformTabOrder->append(accessWidgetImpl(widget));
}

bool TabOrder::pop(Widget*& out, bool back) {
  __IntTabOrderData* held = data();
  if (!held || held->widgets.empty()) return false;
  const utils::List<pui::Widget*>& platformList = held->platformTabOrder->widgets();
  if (platformList.isEmpty()) return false;
  const std::shared_ptr<Widget>& end = back ? held->widgets.back() : held->widgets.front();
  // For example, if the platform order's first widget is some other widget than the first
  // handle's, the check below returns false and neither list changes.
  pui::Widget* platformEnd = back ? platformList.last() : platformList.first();
  // Both lists lose their end only together.
  if (!end || end->platform() != platformEnd) return false;
  if (back)
    held->platformTabOrder->removeLast();
  else
    held->platformTabOrder->removeFirst();
  delete out;  // the caller's handle in `out` gives way, as it owns what it holds
  // `end` refers to the list element itself, so the clone is taken before that element is popped
  // below.
  out = end->clone();
  if (back)
    held->widgets.pop_back();
  else
    held->widgets.pop_front();
  return true;
}

// Both ends share `pop`; `back` selects which end of both lists is taken.
bool TabOrder::popFront(Widget*& out) { return pop(out, false); }
bool TabOrder::popBack(Widget*& out) { return pop(out, true); }

void TabOrder::focusNext(const Widget& widget) {
  // Focus moves through the platform order only; an empty order does nothing.
  if (__IntTabOrderData* held = data()) held->platformTabOrder->focusNext(accessWidgetImpl(widget));
}

void TabOrder::focusPrevious(const Widget& widget) {
  if (__IntTabOrderData* held = data()) held->platformTabOrder->focusPrevious(accessWidgetImpl(widget));
}

}  // namespace core
}  // namespace qen
