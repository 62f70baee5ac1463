/*
 * Implements the window handle base. Handles share a container from WindowHandles whose
 * __IntWindowData holds the platform window, clones of the added widget handles and the tab order.
 * A creating constructor makes the record, and the window class then calls adoptPlatformWindow,
 * which also stores a self handle that counts no reference. That self handle gives widgets a
 * Window to report that lives as long as the record. Adding a widget links its record back to the
 * window, and removing it or deleting the window record clears those links.
 */
#include "core/ui/Window.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/ui/TabOrder.h"
#include "core/ui/Widget.h"
#include "qen_pui/Sources/qenpuiWindow.h"

namespace qen {
namespace core {

namespace {

// Every handle, empty or not, takes a fresh key from this counter, starting at 1. The creating
// constructor registers its record under that key.
uint32_t nextWindowId() {
  static uint32_t counter = 0;
  return ++counter;
}

// Stores internal codes 1 to 4, and kKindOfInternalType is the inverse table indexed by that code.
// For example, kPanelWindowKind (30) stores 1, and type() reads index 1, giving 30 again. An
// unknown kind stores 0 and reads back as 0.
uint32_t internalTypeOfKind(int32_t kind) {
  switch (kind) {
    case kPanelWindowKind: return 1;
    case kModalDialogWindowKind: return 2;
    case kInternalWindowKind: return 3;
    case kFloatingDialogWindowKind: return 4;
    default: return 0;
  }
}

constexpr int32_t kKindOfInternalType[] = {0, kPanelWindowKind, kModalDialogWindowKind, kInternalWindowKind,
                                           kFloatingDialogWindowKind};

void forgetWindow(Widget& widget) {
  if (__IntWidgetData* data = widget.container ? widget.container->data : nullptr) {
    data->window = nullptr;
    data->windowData = nullptr;
  }
}

}  // namespace

// Links are cleared only for widgets whose record still names this window. A widget later added to
// another window has windowData pointing there and keeps that link.
__IntWindowData::~__IntWindowData() {
  delete tabOrder;  // the window data owns its tab order
  tabOrder = nullptr;
  // Widgets that outlive the window no longer name it.
  for (const std::shared_ptr<Widget>& widget : widgets)
    if (widget && widget->container && widget->container->data && widget->container->data->windowData == this)
      forgetWindow(*widget);
  widgets.clear();
  platformWindow.reset();
  // The self handle is detached from the container before it is deleted, since its reference there
  // was given up in adoptPlatformWindow.
  if (self) {
    self->container = nullptr;
    self.reset();
  }
}

Window::Window() : container(WindowHandles::makeEmpty(nextWindowId())) {}

// A stopped framework leaves the handle empty, with no record.
Window::Window(int32_t kind) : container(WindowHandles::makeEmpty(nextWindowId())) {
  if (!WindowHandles::running()) return;
  auto* made = new __IntWindowData();
  made->windowType = internalTypeOfKind(kind);
  made->tabOrder = new TabOrder();
  WindowHandles::adopt(container, made, container->key);
}

Window::Window(const Window& other) : container(WindowHandles::share(other.container)) {}

Window::~Window() { releaseShare(); }

void Window::releaseShare() { WindowHandles::release(container); }

void Window::assignShare(const Window& other) { WindowHandles::assign(container, other.container, &other == this); }

// Both pointers go into unique_ptrs first, so a handle without a record deletes both. The self
// handle is kept only when it shares this container; otherwise it is deleted on return.
void Window::adoptPlatformWindow(__IntPlatformWindow* platformWindow, Window* self) {
  std::unique_ptr<Window> own(self);
  std::unique_ptr<__IntPlatformWindow> platform(platformWindow);
  __IntWindowData* held = data();
  if (!held) return;
  held->platformWindow = std::move(platform);
  if (own && own->container == container) {
    container->count.release();  // the window's handle of itself does not keep it alive
    held->self = std::move(own);
  }
}

bool Window::isEmpty() const {
  __IntWindowData* held = data();
  return !held || !held->platformWindow;
}

// Bounds-checks windowType against the table, so an out-of-range code gives 0.
int32_t Window::type() const {
  __IntWindowData* held = data();
  return held && held->windowType < std::size(kKindOfInternalType) ? kKindOfInternalType[held->windowType] : 0;
}

bool Window::operator==(const Window& other) const { return WindowHandles::equal(container, other.container); }
bool Window::operator!=(const Window& other) const { return !(*this == other); }

std::vector<std::shared_ptr<Widget>> Window::widgets() const {
  __IntWindowData* held = data();
  return held ? held->widgets : std::vector<std::shared_ptr<Widget>>();
}

// Refuses a widget that compares equal (by control id) to one already listed, and a widget without
// a record. The link prefers the self handle, which lives as long as the record, over this handle,
// which may be a short-lived copy. The list keeps a clone, so the widget's container stays shared
// while it is in the window.
bool Window::addWidget(const Widget& widget) {
  __IntWindowData* held = data();
  if (!held) return false;
  for (const std::shared_ptr<Widget>& listed : held->widgets)
    if (*listed == widget) return false;
  __IntWidgetData* widgetData = widget.container ? widget.container->data : nullptr;
  if (!widgetData) return false;
  widgetData->window = held->self ? held->self.get() : this;
  widgetData->windowData = held;
  held->widgets.emplace_back(widget.clone());
  if (held->platformWindow && widgetData->platformWidget) held->platformWindow->addWidget(widgetData->platformWidget);
  return true;
}

// Detaches the platform widget from the platform window before clearing the links and erasing the
// listed clone.
bool Window::removeWidget(const Widget& widget) {
  __IntWindowData* held = data();
  if (!held) return false;
  const auto found = std::find_if(held->widgets.begin(), held->widgets.end(),
                                  [&widget](const std::shared_ptr<Widget>& listed) { return *listed == widget; });
  if (found == held->widgets.end()) return false;
  __IntWidgetData* widgetData = widget.container ? widget.container->data : nullptr;
  if (!widgetData) return false;
  if (held->platformWindow && widgetData->platformWidget)
    held->platformWindow->removeWidget(widgetData->platformWidget);
  widgetData->window = nullptr;
  widgetData->windowData = nullptr;
  held->widgets.erase(found);
  return true;
}

// Widgets added before a refusal stay added. A widget already in this window counts as a refusal,
// so adding the same window's widgets twice returns false at the first one.
bool Window::addWidgets(const Window& source) {
  if (!data()) return false;
  // A snapshot: adding to or removing from the source itself cannot move the loop.
  for (const std::shared_ptr<Widget>& widget : source.widgets())
    if (!addWidget(*widget)) return false;
  return true;
}

// When source is this window, every widget is removed, because the loop walks a copy of the list.
bool Window::removeWidgets(const Window& source) {
  if (!data()) return false;
  for (const std::shared_ptr<Widget>& widget : source.widgets())
    if (!removeWidget(*widget)) return false;
  return true;
}

TabOrder* Window::tabOrder() const {
  __IntWindowData* held = data();
  return held ? held->tabOrder : nullptr;
}

// 1.0 when there is no record, no platform window or no content window.
double Window::uiScale() const {
  __IntWindowData* held = data();
  pui::Window* content = held && held->platformWindow ? held->platformWindow->content() : nullptr;
  return content ? content->uiScale() : 1.0;
}

// Sharing another window goes through the typed assignment in WindowHandle, which calls
// assignShare.
Window& Window::operator=(const Window&) { return *this; }

}  // namespace core
}  // namespace qen
