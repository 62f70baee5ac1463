/*
 * Panel handles share a window record whose platform window is an __IntPanelWindow holding the
 * platform panel and, when one is set, a flyout handle. A global map from platform panel to window
 * key lets makePanel turn a bare platform panel back into a handle of the same window. The
 * constructor adds the entry; the last handle, operator= on the last handle and destroysNow remove
 * it. Most methods forward to the platform panel and do nothing, or return empty values, when
 * there is none. Frames come from the platform in pixels and are divided by the panel's scale.
 */
#include "core/ui/Panel.h"

#include <map>

#include "core/plugin/EnumConverters.h"
#include "core/plugin/IntCoreGlobals.h"
#include "core/ui/Flyout.h"
#include "core/ui/TabOrder.h"
#include "core/ui/Widget.h"
#include "core/ui/WindowHandleDefinitions.h"
#include "qen_pui/Sources/qenpuiPanel.h"
#include "qen_pui/Sources/qenpuiWindow.h"

namespace qen {
namespace core {

namespace {

// The windowType value of a panel record; map erasure and accessPanelImpl act only on records
// carrying it.
constexpr uint32_t kPanelInternalType = 1;

// Null when coreGlobals gives no globals, so every map use below checks the result.
std::map<pui::Panel*, uint32_t>* panelMap() {
  __IntCoreGlobals* globals = coreGlobals();
  return globals ? &globals->panelWindowIds : nullptr;
}

// Tolerates a missing map and a null panel; erasing a key that is not there does nothing.
void eraseFromPanelMap(pui::Panel* panel) {
  if (std::map<pui::Panel*, uint32_t>* map = panelMap(); map && panel) map->erase(panel);
}

}  // namespace

template class WindowHandle<Panel, pui::Panel, kPanelWindowKind>;

__IntPanelWindow::__IntPanelWindow(pui::Panel* panel) : __IntPlatformWindowOf<pui::Panel>(panel) {}

__IntPanelWindow::~__IntPanelWindow() {
  // The platform panel lets go of the flyout's popup menu before anything else goes.
  if (pui::Panel* panel = get()) panel->setFlyout(nullptr);
  // The flyout's data is detached while the handle still knows its container; forgetFlyout then
  // clears that link and deletes the handle.
  if (flyout_) __IntFlyoutData::detach(*flyout_);
  forgetFlyout();
}

void __IntPanelWindow::forgetFlyout() {
  if (flyout_) flyout_->forgetContainer();
  flyout_.reset();
}

// The old handle is forgotten first so that deleting it releases nothing; the window then owns the
// given pointer.
void __IntPanelWindow::setFlyout(Flyout* flyout) {
  forgetFlyout();
  flyout_.reset(flyout);
}

Panel::Panel() = default;

// With no record, or a null host panel, no platform panel is made. The map entry stores the
// container key so that makePanel can share this same container later.
Panel::Panel(HostPanelRef hostPanel) : WindowHandle(NewRecord()) {
  if (!data() || !hostPanel) return;
  auto* panel = new pui::Panel(hostPanel);
  adoptPlatformWindow(new __IntPanelWindow(panel), new Panel(*this));
  if (std::map<pui::Panel*, uint32_t>* map = panelMap()) (*map)[panel] = container->key;
}

Panel::Panel(WithoutPlatformPanel) : WindowHandle(NewRecord()) {}

Panel::Panel(const Panel& other) : WindowHandle(other) {}

// Erases only for the last handle of a panel record while the framework runs, so copies going away
// leave the entry in place for makePanel.
Panel::~Panel() {
  __IntWindowData* held = data();
  if (held && WindowHandles::running() && WindowHandles::isLast(container) && held->windowType == kPanelInternalType)
    eraseFromPanelMap(platformPanel());
}

// The dynamic_cast gives null when a record of the panel type holds another platform window class.
pui::Panel* accessPanelImpl(const Window& window) {
  const __IntWindowData* data = window.container ? window.container->data : nullptr;
  auto* holder = data && data->windowType == kPanelInternalType
                     ? dynamic_cast<__IntPanelWindow*>(data->platformWindow.get())
                     : nullptr;
  return holder ? holder->get() : nullptr;
}

// Always returns a new heap handle. Example: when the map holds panel P under key 7 and the
// registry can share 7, the handle's own fresh record is released and it takes container 7;
// otherwise it keeps the record without a platform panel.
Panel* makePanel(pui::Panel* panel) {
  auto* made = new Panel(Panel::WithoutPlatformPanel());
  std::map<pui::Panel*, uint32_t>* map = panelMap();
  // The default iterator is never compared: the next line tests map and panel before it reads
  // found.
  const auto found = map && panel ? map->find(panel) : std::map<pui::Panel*, uint32_t>::iterator();
  if (!map || !panel || found == map->end()) return made;
  if (__IntWindowContainer* shared = WindowHandles::Registered::share(found->second)) {
    WindowHandles::release(made->container);
    made->container = shared;
  }
  return made;
}

void Panel::show() {
  if (pui::Panel* panel = platformPanel()) panel->show();
}

void Panel::hide() {
  if (pui::Panel* panel = platformPanel()) panel->hide();
}

void Panel::update() {
  pui::Panel* panel = platformPanel();
  if (!panel) return;
  panel->update();
  // Rebuilt after the panel's own update, so the host menu matches the flyout's current entries.
  panel->rebuildFlyoutMenu();
}

Panel& Panel::operator=(const Panel& other) {
  // When this handle is the last one of a panel record, the record may go in assignShare, so its
  // map entry is erased first; self-assignment keeps it.
  if (&other != this && WindowHandles::isLast(container) && data() && data()->windowType == kPanelInternalType)
    eraseFromPanelMap(platformPanel());
  assignShare(other);
  return *this;
}

bool Panel::destroysNow(__IntWindowData&) {
  eraseFromPanelMap(platformPanel());
  // True lets the destruction go ahead at once.
  return true;
}

void* Panel::platformWindow() const {
  pui::Panel* panel = platformPanel();
  return panel ? static_cast<void*>(panel->hostPanel()) : nullptr;
}

void Panel::setPanelValue(uint32_t value) {
  if (pui::Panel* panel = platformPanel()) panel->setPanelValue(value);
}

Rect Panel::frame() const {
  pui::Panel* panel = platformPanel();
  if (!panel) return Rect();
  const aip::Rect pixels = panel->frame();
  const double scale = panel->scale();
  // Example: a pixel frame of (200, 100, 400, 300) at scale 2 gives (100, 50, 200, 150) in units.
  return Rect(pixels.origin.x / scale, pixels.origin.y / scale, pixels.size.width / scale, pixels.size.height / scale);
}

void Panel::setFrame(const Rect& frame) {
  if (pui::Panel* panel = platformPanel())
    panel->setFrame(aip::Rect(frame.origin.x, frame.origin.y, frame.size.width, frame.size.height));
}

void Panel::setSize(const Size& size) {
  if (pui::Panel* panel = platformPanel()) panel->setSize(aip::Size(size.width, size.height));
}

void Panel::setHeight(double height) {
  if (pui::Panel* panel = platformPanel()) panel->setHeight(height);
}

Size Panel::firstSizeLimit() const {
  pui::Panel* panel = platformPanel();
  // Without a platform panel frame() is itself an empty Rect, so this yields an empty size.
  if (!panel) return frame().size;
  const aip::Size limit = panel->firstSizeLimit();
  return Size(limit.width, limit.height);
}

Size Panel::secondSizeLimit() const {
  pui::Panel* panel = platformPanel();
  if (!panel) return frame().size;
  const aip::Size limit = panel->secondSizeLimit();
  return Size(limit.width, limit.height);
}

void Panel::setFirstSizeLimit(const Size& size) {
  if (pui::Panel* panel = platformPanel()) panel->setFirstSizeLimit(aip::Size(size.width, size.height));
}

void Panel::setSecondSizeLimit(const Size& size) {
  if (pui::Panel* panel = platformPanel()) panel->setSecondSizeLimit(aip::Size(size.width, size.height));
}

Flyout* Panel::flyout() const {
  __IntWindowData* held = data();
  auto* holder = held ? dynamic_cast<__IntPanelWindow*>(held->platformWindow.get()) : nullptr;
  // The pointer is the window's own handle: it stays valid only while that flyout stays set,
  // because setting another deletes it.
  return holder ? holder->flyout() : nullptr;
}

void Panel::setFlyout(const Flyout& flyout) {
  __IntWindowData* held = data();
  auto* holder = held ? dynamic_cast<__IntPanelWindow*>(held->platformWindow.get()) : nullptr;
  if (!holder || !holder->get()) return;
  // Nothing happens without a platform panel; attach receives this handle and its platform window
  // holder.
  __IntFlyoutData::attach(flyout, *this, *holder);
}

Callback* Panel::eventCallback(int index) const {
  pui::Panel* panel = platformPanel();
  return panel ? panel->eventCallback(index) : nullptr;
}

void Panel::setEventCallback(int index, const Callback& callback) {
  // The platform panel stores a clone, not the caller's callback object.
  if (pui::Panel* panel = platformPanel()) panel->setEventCallback(index, cloneCallback(callback));
}

// Indexes 0, 1 and 2 pick the first, second and third event callback.
Callback* Panel::firstEventCallback() const { return eventCallback(0); }
void Panel::setFirstEventCallback(const Callback& callback) { setEventCallback(0, callback); }
Callback* Panel::secondEventCallback() const { return eventCallback(1); }
void Panel::setSecondEventCallback(const Callback& callback) { setEventCallback(1, callback); }
Callback* Panel::thirdEventCallback() const { return eventCallback(2); }
void Panel::setThirdEventCallback(const Callback& callback) { setEventCallback(2, callback); }

}  // namespace core
}  // namespace qen
