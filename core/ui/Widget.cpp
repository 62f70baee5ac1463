/*
 * Implements the widget handle base. Every handle shares a reference-counted container from
 * WidgetHandles, and the container's __IntWidgetData either owns or borrows the platform widget.
 * Creating constructors pass a new platform widget to adopt, which registers the record under the
 * widget's control id. Destruction and typed assignment go through releaseShare and assignShare.
 * Those two let the widget class release its kind link when the last handle goes, and they keep
 * the entry stores' ownership flags lowered while the container is released. Every other operation
 * forwards to the platform widget, or answers an empty string, false, null or a default Rect
 * without one.
 */
#include "core/ui/Widget.h"

#include "core/geometry/ValueAccess.h"
#include "core/plugin/EnumConverters.h"
#include "qen_pui/Sources/qenpuiBasePlugin.h"
#include "qen_pui/Sources/qenpuiEventWidgets.h"
#include "qen_pui/Sources/qenpuiWidget.h"

namespace qen {
namespace core {

namespace {

using Access = __IntValueAccess;

// Lowers the four entry-store flags for its lifetime, so the stores of a platform widget being
// deleted leave the rows that entry handles own; restores them afterwards.
class StoresKeepRows {
 public:
  // Saves the flags in a fixed slot order (column, flat, tree, tree-column), and the destructor
  // restores the same slots. Without plug-in data, both the constructor and the destructor do
  // nothing.
  StoresKeepRows() : data_(pui::uiPluginData()) {
    if (!data_) return;
    saved_[0] = data_->columnStoreOwnsRows;
    saved_[1] = data_->flatStoreOwnsRows;
    saved_[2] = data_->treeStoreOwnsRows;
    saved_[3] = data_->treeColumnStoreOwnsRows;
    data_->columnStoreOwnsRows = data_->flatStoreOwnsRows = data_->treeStoreOwnsRows = data_->treeColumnStoreOwnsRows =
        0;
  }
  ~StoresKeepRows() {
    if (!data_) return;
    data_->columnStoreOwnsRows = saved_[0];
    data_->flatStoreOwnsRows = saved_[1];
    data_->treeStoreOwnsRows = saved_[2];
    data_->treeColumnStoreOwnsRows = saved_[3];
  }
  // Not copyable, so the saved flags are restored exactly once.
  StoresKeepRows(const StoresKeepRows&) = delete;
  StoresKeepRows& operator=(const StoresKeepRows&) = delete;

 private:
  pui::UIPluginData* data_;
  uint8_t saved_[4] = {};
};

// Boxes, labels and web views take no focus or blur callbacks.
bool takesFocusCallbacks(const pui::Widget& widget) {
  const uint32_t kind = widget.type();
  return kind != pui::kBoxKind && kind != pui::kLabelKind && kind != pui::kWebViewKind;
}

// Null for a null widget or one of the three kinds takesFocusCallbacks rejects. Otherwise the
// dynamic_cast decides, so a platform class without the mixin also gives null.
template <class Mixin>
Mixin* focusMixin(pui::Widget* widget) {
  return widget && takesFocusCallbacks(*widget) ? dynamic_cast<Mixin*>(widget) : nullptr;
}

}  // namespace

__IntWidgetData::__IntWidgetData(pui::Widget* made, bool owns) : ownsPlatformWidget(owns), platformWidget(made) {}

// Leaves kindLink alone, because releaseShare has already run releaseKind and cleared it when this
// was the last handle.
__IntWidgetData::~__IntWidgetData() {
  if (ownsPlatformWidget) delete platformWidget;  // the flag says whether the record owns it
  platformWidget = nullptr;
  window = nullptr;
  windowData = nullptr;
}

// Even an empty handle gets its own container, so container is non-null while data stays null
// until adopt.
Widget::Widget() : container(WidgetHandles::makeEmpty()) {}

// Shares other's container and adds to its count, so both handles see the same record and platform
// widget.
Widget::Widget(const Widget& other) : container(WidgetHandles::share(other.container)) {}

Widget::~Widget() = default;

// The unique_ptr takes made first, so every early return deletes it. A stopped framework gives id
// 0, and a control id of 0 means none was free. Only on success does the new record take
// ownership, registered under that id.
void Widget::adopt(pui::Widget* made) {
  std::unique_ptr<pui::Widget> owned(made);
  if (!made) return;
  const uint16_t id = WidgetHandles::running() ? made->controlId() : 0;
  if (!id || !container) return;
  WidgetHandles::adopt(container, new __IntWidgetData(owned.release()), id);
}

// releaseKind runs only for the last handle with a record, and kindLink is nulled afterwards. A
// stopped framework leaves the container alone. Otherwise StoresKeepRows lowers the store flags
// for as long as the release runs.
void Widget::releaseShare(void (*releaseKind)(__IntWidgetData&)) {
  if (WidgetHandles::isLast(container) && container->data) {
    releaseKind(*container->data);
    container->data->kindLink = nullptr;
  }
  if (!WidgetHandles::running()) return;
  StoresKeepRows keep;
  WidgetHandles::release(container);
}

// Self-assignment, a stopped framework or a missing container changes nothing. The kind link is
// released only when this is the last handle of a different container, so reassigning a handle to
// its own widget keeps the link.
void Widget::assignShare(const Widget& other, void (*releaseKind)(__IntWidgetData&)) {
  if (&other == this || !WidgetHandles::running() || !container || !other.container) return;
  if (container != other.container && WidgetHandles::isLast(container) && container->data) {
    releaseKind(*container->data);
    container->data->kindLink = nullptr;
  }
  StoresKeepRows keep;
  // The last argument is false, which matches Window::assignShare's &other == this, since
  // self-assignment has already returned.
  WidgetHandles::assign(container, other.container, false);
}

pui::Widget* Widget::platform() const {
  __IntWidgetData* held = data();
  return held ? held->platformWidget : nullptr;
}

void* Widget::platformWidget() const {
  pui::Widget* widget = platform();
  return widget ? static_cast<void*>(widget->nativeControl()) : nullptr;
}

bool Widget::isEmpty() const { return platform() == nullptr; }

// Compares level by level: two missing containers, records or platform widgets are equal, and one
// missing is unequal. Otherwise the control id decides, so an unregistered container made by
// widgetForType for a registered platform widget compares equal to that widget's own handles.
bool Widget::operator==(const Widget& other) const {
  if (!container || !other.container) return !container && !other.container;
  __IntWidgetData* mine = container->data;
  __IntWidgetData* theirs = other.container->data;
  if (!mine || !theirs) return !mine && !theirs;
  if (!mine->platformWidget || !theirs->platformWidget) return !mine->platformWidget && !theirs->platformWidget;
  return mine->platformWidget->controlId() == theirs->platformWidget->controlId();
}

bool Widget::operator!=(const Widget& other) const { return !(*this == other); }

// A platform kind with no row in widgetTypeOfKind gives kNoWidgetType (0), just as an empty handle
// does.
uint32_t Widget::type() const {
  pui::Widget* widget = platform();
  return widget ? widgetTypeOfKind(widget->type()) : kNoWidgetType;
}

Window* Widget::window() const {
  __IntWidgetData* held = data();
  return held ? held->window : nullptr;
}

Rect Widget::frame() const {
  pui::Widget* widget = platform();
  return widget ? Rect(widget->frame()) : Rect();
}

// Access::push converts the public geometry into the platform's value; setOrigin and setSize do
// the same.
void Widget::setFrame(const Rect& frame) {
  if (pui::Widget* widget = platform()) widget->setFrame(Access::push(frame));
}

void Widget::offsetFrame(double dx, double dy) {
  if (pui::Widget* widget = platform()) widget->offsetFrame(dx, dy);
}

std::string Widget::text() const {
  pui::Widget* widget = platform();
  return widget ? widget->text() : std::string();
}

void Widget::setText(const std::string& text) {
  if (pui::Widget* widget = platform()) widget->setText(text);
}

bool Widget::enabled() const {
  pui::Widget* widget = platform();
  return widget && widget->enabled();
}

void Widget::setEnabled(bool enabled) {
  if (pui::Widget* widget = platform()) widget->setEnabled(enabled);
}

bool Widget::visible() const {
  pui::Widget* widget = platform();
  return widget && widget->visible();
}

void Widget::setVisible(bool visible) {
  if (pui::Widget* widget = platform()) widget->setVisible(visible);
}

void Widget::setOrigin(const Point& origin) {
  if (pui::Widget* widget = platform()) widget->setOrigin(Access::push(origin));
}

void Widget::setSize(const Size& size) {
  if (pui::Widget* widget = platform()) widget->setSize(Access::push(size));
}

void Widget::setWidth(double width) {
  if (pui::Widget* widget = platform()) widget->setWidth(width);
}

void Widget::setHeight(double height) {
  if (pui::Widget* widget = platform()) widget->setHeight(height);
}

bool Widget::hasFocus() const {
  pui::Widget* widget = platform();
  return widget && widget->hasFocus();
}

void Widget::focus() {
  if (pui::Widget* widget = platform()) widget->focus();
}

// Null for boxes, labels and web views, and for any platform class without the FocusableWidget
// mixin.
Callback* Widget::focusCallback() const {
  auto* mixin = focusMixin<pui::FocusableWidget>(platform());
  return mixin ? mixin->focusCallback() : nullptr;
}

void Widget::setFocusCallback(const Callback& callback) {
  if (auto* mixin = focusMixin<pui::FocusableWidget>(platform())) mixin->setFocusCallback(cloneCallback(callback));
}

void Widget::blur() {
  if (pui::Widget* widget = platform()) widget->blur();
}

// Null under the same rule as focusCallback, checked against the BlurrableWidget mixin.
Callback* Widget::blurCallback() const {
  auto* mixin = focusMixin<pui::BlurrableWidget>(platform());
  return mixin ? mixin->blurCallback() : nullptr;
}

void Widget::setBlurCallback(const Callback& callback) {
  if (auto* mixin = focusMixin<pui::BlurrableWidget>(platform())) mixin->setBlurCallback(cloneCallback(callback));
}

std::string Widget::tooltip() const {
  pui::Widget* widget = platform();
  return widget ? widget->tooltip() : std::string();
}

void Widget::setTooltip(const std::string& tooltip) {
  if (pui::Widget* widget = platform()) widget->setTooltip(tooltip);
}

void Widget::update() {
  if (pui::Widget* widget = platform()) widget->update();
}

// Sharing another widget needs the widget class's releaseKind, which only WidgetHandle::operator=
// supplies to assignShare.
Widget& Widget::operator=(const Widget&) { return *this; }

}  // namespace core
}  // namespace qen
