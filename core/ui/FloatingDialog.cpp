/*
 * Implements the floating dialog handle over a platform floating dialog, wrapped with a size
 * adjustment and adopted into the window record. Every operation first looks up the platform
 * dialog and does nothing or answers a neutral value without one; show and hide act on the native
 * window directly, and the content size passes through the adjustment both ways.
 */
#include "core/ui/FloatingDialog.h"

#include "core/geometry/ValueAccess.h"
#include "core/plugin/EnumConverters.h"
#include "core/ui/Widget.h"
#include "core/ui/WindowHandleDefinitions.h"
#include "platform/win/WinWindow.h"
#include "qen_pui/Sources/qenpuiFloatingDialog.h"
#include "qen_pui/Sources/qenpuiNativeUI.h"
#include "qen_pui/Sources/qenpuiWindow.h"

namespace qen {
namespace core {

namespace {

using Access = __IntValueAccess;

// The platform dialog and the amount its content size differs from the public one (none).
class PlatformFloatingDialog : public __IntPlatformWindowOf<pui::FloatingDialog> {
 public:
  using __IntPlatformWindowOf<pui::FloatingDialog>::__IntPlatformWindowOf;
  // size subtracts it from the platform's size and setSize adds it, so the two stay inverse: with
  // an adjustment of 0 by 20, setSize(300, 200) asks for 300 by 220 and size then reports 300 by
  // 200.
  Size sizeAdjustment;
};

}  // namespace

template class WindowHandle<FloatingDialog, pui::FloatingDialog, kFloatingDialogWindowKind>;

FloatingDialog::FloatingDialog() = default;

FloatingDialog::FloatingDialog(const std::string& title, const Size& size) : WindowHandle(NewRecord()) {
  // Without a new record the handle stays empty and no platform dialog is made.
  if (!data()) return;
  adoptPlatformWindow(new PlatformFloatingDialog(new pui::FloatingDialog(title, Access::push(size))),
                      new FloatingDialog(*this));
}

FloatingDialog::FloatingDialog(const FloatingDialog& other) : WindowHandle(other) {}

FloatingDialog::~FloatingDialog() = default;

void FloatingDialog::show() {
  pui::FloatingDialog* dialog = platform();
  // Shown only while hidden, so a visible dialog is not shown again.
  if (const HWND native = pui::floatingDialogWindow(dialog))
    if (!dialog->isVisible()) ShowWindow(native, SW_SHOW);
}

void FloatingDialog::hide() {
  if (const HWND native = pui::floatingDialogWindow(platform())) ShowWindow(native, SW_HIDE);
}

void* FloatingDialog::platformWindow() const {
  pui::FloatingDialog* dialog = platform();
  return dialog ? static_cast<void*>(dialog->native()) : nullptr;
}

std::string FloatingDialog::title() const {
  pui::FloatingDialog* dialog = platform();
  return dialog ? dialog->title() : std::string();
}

void FloatingDialog::setTitle(const std::string& title) {
  if (pui::FloatingDialog* dialog = platform()) dialog->setTitle(title);
}

Size FloatingDialog::size() const {
  __IntWindowData* held = data();
  // A platform window of another type than the wrapper answers an empty size.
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

// Defines each callback getter and setter pair: the getter answers null and the setter does
// nothing without a platform dialog.
#define QEN_FLOATING_DIALOG_CALLBACK(getter, setter) \
  Callback* FloatingDialog::getter() const { \
    pui::FloatingDialog* dialog = platform(); \
    return dialog ? dialog->getter() : nullptr; \
  } \
  void FloatingDialog::setter(const Callback& callback) { \
    if (pui::FloatingDialog* dialog = platform()) dialog->setter(cloneCallback(callback)); \
  }
QEN_FLOATING_DIALOG_CALLBACK(closeCallback, setCloseCallback)
QEN_FLOATING_DIALOG_CALLBACK(activateCallback, setActivateCallback)
QEN_FLOATING_DIALOG_CALLBACK(deactivateCallback, setDeactivateCallback)
#undef QEN_FLOATING_DIALOG_CALLBACK

}  // namespace core
}  // namespace qen
