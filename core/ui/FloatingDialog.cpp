#include "core/ui/FloatingDialog.h"

#include "core/geometry/ValueAccess.h"
#include "core/plugin/EnumConverters.h"
#include "core/ui/Widget.h"
#include "platform/win/WinWindow.h"
#include "qen_pui/Sources/qenpuiFloatingDialog.h"
#include "qen_pui/Sources/qenpuiWindow.h"
#include "qen_pui/Sources/win/qenpuiWinMfcFloatingDialog.h"

namespace qen {
namespace core {

namespace {

using Access = __IntValueAccess;
constexpr uint32_t kFloatingDialogType = 4;

// The platform dialog and the amount its content size differs from the public one (none).
class PlatformFloatingDialog : public __IntPlatformWindowOf<pui::FloatingDialog> {
 public:
  using __IntPlatformWindowOf<pui::FloatingDialog>::__IntPlatformWindowOf;
  Size sizeAdjustment;
};

HWND nativeOf(const pui::FloatingDialog* dialog) {
  return dialog && dialog->native() ? dialog->native()->GetSafeHwnd() : nullptr;
}

}  // namespace

FloatingDialog::FloatingDialog() = default;

FloatingDialog::FloatingDialog(const std::string& title, const Size& size) : Window(kFloatingDialogWindowKind) {
  if (!data()) return;
  adoptPlatformWindow(new PlatformFloatingDialog(new pui::FloatingDialog(title, Access::push(size))),
                      new FloatingDialog(*this));
}

FloatingDialog::FloatingDialog(const FloatingDialog& other) : Window(other) {}

FloatingDialog::~FloatingDialog() = default;

Window* FloatingDialog::clone() const { return new FloatingDialog(*this); }

bool FloatingDialog::isVisible() const {
  pui::FloatingDialog* dialog = platformAs<pui::FloatingDialog>();
  return dialog && dialog->isVisible();
}

void FloatingDialog::show() {
  pui::FloatingDialog* dialog = platformAs<pui::FloatingDialog>();
  if (const HWND native = nativeOf(dialog))
    if (!dialog->isVisible()) ShowWindow(native, SW_SHOW);
}

void FloatingDialog::hide() {
  if (const HWND native = nativeOf(platformAs<pui::FloatingDialog>())) ShowWindow(native, SW_HIDE);
}

bool FloatingDialog::addWidget(const Widget& widget) {
  return platformAs<pui::FloatingDialog>() && Window::addWidget(widget);
}

bool FloatingDialog::removeWidget(const Widget& widget) {
  return platformAs<pui::FloatingDialog>() && Window::removeWidget(widget);
}

void FloatingDialog::update() {
  pui::FloatingDialog* dialog = platformAs<pui::FloatingDialog>();
  if (pui::Window* content = dialog ? dialog->window() : nullptr) content->update();
}

FloatingDialog& FloatingDialog::operator=(const FloatingDialog& other) {
  assignShare(other);
  return *this;
}

void FloatingDialog::destroy() {
  __IntWindowData* held = data();
  if (!held || !WindowHandles::running() || held->windowType != kFloatingDialogType || !held->platformWindow) return;
  held->platformWindow.reset();
  WindowHandles::remove(container);
}

void* FloatingDialog::platformWindow() const {
  pui::FloatingDialog* dialog = platformAs<pui::FloatingDialog>();
  return dialog ? static_cast<void*>(dialog->native()) : nullptr;
}

std::string FloatingDialog::title() const {
  pui::FloatingDialog* dialog = platformAs<pui::FloatingDialog>();
  return dialog ? dialog->title() : std::string();
}

void FloatingDialog::setTitle(const std::string& title) {
  if (pui::FloatingDialog* dialog = platformAs<pui::FloatingDialog>()) dialog->setTitle(title);
}

Size FloatingDialog::size() const {
  __IntWindowData* held = data();
  auto* platform = held ? dynamic_cast<PlatformFloatingDialog*>(held->platformWindow.get()) : nullptr;
  if (!platform) return Size();
  const Size reported(platform->get()->size());
  return Size(reported.width - platform->sizeAdjustment.width, reported.height - platform->sizeAdjustment.height);
}

void FloatingDialog::setSize(const Size& size) {
  __IntWindowData* held = data();
  auto* platform = held ? dynamic_cast<PlatformFloatingDialog*>(held->platformWindow.get()) : nullptr;
  if (!platform) return;
  const Size wanted(size.width + platform->sizeAdjustment.width, size.height + platform->sizeAdjustment.height);
  platform->get()->setSize(Access::push(wanted));
}

#define QEN_FLOATING_DIALOG_CALLBACK(getter, setter, event) \
  Callback* FloatingDialog::getter() const { \
    pui::FloatingDialog* dialog = platformAs<pui::FloatingDialog>(); \
    return dialog ? dialog->callback(pui::FloatingDialog::event) : nullptr; \
  } \
  void FloatingDialog::setter(const Callback& callback) { \
    if (pui::FloatingDialog* dialog = platformAs<pui::FloatingDialog>()) \
      dialog->setCallback(pui::FloatingDialog::event, cloneCallback(callback)); \
  }
QEN_FLOATING_DIALOG_CALLBACK(closeCallback, setCloseCallback, kClose)
QEN_FLOATING_DIALOG_CALLBACK(activateCallback, setActivateCallback, kActivate)
QEN_FLOATING_DIALOG_CALLBACK(deactivateCallback, setDeactivateCallback, kDeactivate)
#undef QEN_FLOATING_DIALOG_CALLBACK

}  // namespace core
}  // namespace qen
