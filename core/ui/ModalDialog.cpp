/*
 * Modal dialog window handles over a platform dialog wrapped in PlatformDialog, which counts
 * nested `show` runs. `show` blocks inside the platform dialog. A destroy requested meanwhile,
 * checked through `destroysNow`, only dismisses the dialog and sets a pending flag, and the
 * outermost `show` performs the destroy once it returns. Button options hold cloned client
 * callbacks, wrapped as platform callbacks only for the platform dialog's construction.
 */
#include "core/ui/ModalDialog.h"

#include <memory>

#include "core/geometry/ValueAccess.h"
#include "core/plugin/EnumConverters.h"
#include "core/ui/Widget.h"
#include "core/ui/WindowHandleDefinitions.h"
#include "qen_pui/Sources/qenpuiModalDialog.h"
#include "qen_pui/Sources/qenpuiWindow.h"

namespace qen {
namespace core {

namespace {

using Access = __IntValueAccess;

// The platform dialog with the state of its runs: a `destroy` asked for while `show` runs waits
// until the outermost run returns.
class PlatformDialog : public __IntPlatformWindowOf<pui::ModalDialog> {
 public:
  using __IntPlatformWindowOf<pui::ModalDialog>::__IntPlatformWindowOf;
  // Depth of nested `show` calls still blocking; while it is positive the dialog must not be
  // destroyed.
  int runs = 0;
  // Set by destroysNow when a destroy arrives during a run, and consumed by the outermost `show`.
  bool destroyPending = false;
};

// A client callback as the platform dialog's button callback.
class ButtonCallback : public utils::Callback {
 public:
  // Holds its own clone, so it does not depend on the lifetime of the client's callback object.
  explicit ButtonCallback(const core::Callback& callback) : callback_(cloneCallback(callback)) {}
  void execute() override { callback_->execute(); }
  // Each clone wraps another clone of the held client callback, so every copy owns an independent
  // callback.
  utils::Callback* clone() const override { return new ButtonCallback(*callback_); }

 private:
  std::unique_ptr<core::Callback> callback_;
};

struct PlatformOptions {
  explicit PlatformOptions(const ModalDialog::ButtonOptions* options) {
    // Null options leave the platform button options at their defaults and no callback.
    if (!options) return;
    platform.shown = options->shown;
    platform.dismissesDialog = options->dismissesDialog;
    platform.title = options->title;
    if (options->callback) {
      callback = std::make_unique<ButtonCallback>(*options->callback);
      // The platform options only point at the wrapper; `callback` keeps it alive exactly as long
      // as this PlatformOptions lives.
      platform.callback = callback.get();
    }
  }
  pui::ModalDialog::ButtonOptions platform;
  std::unique_ptr<ButtonCallback> callback;
};

Callback* copyOf(const Callback* callback) { return callback ? cloneCallback(*callback) : nullptr; }

}  // namespace

template class WindowHandle<ModalDialog, pui::ModalDialog, kModalDialogWindowKind>;

ModalDialog::ButtonOptions::ButtonOptions(bool shown, const Callback& callback, bool dismissesDialog,
                                          const std::string& title)
    : shown(shown), dismissesDialog(dismissesDialog), title(title), callback(cloneCallback(callback)) {}

ModalDialog::ButtonOptions::ButtonOptions(bool shown, bool dismissesDialog, const std::string& title)
    : shown(shown), dismissesDialog(dismissesDialog), title(title), callback(nullptr) {}

ModalDialog::ButtonOptions::ButtonOptions(const ButtonOptions& other)
    : shown(other.shown),
      dismissesDialog(other.dismissesDialog),
      title(other.title),
      callback(copyOf(other.callback.get())) {}

ModalDialog::ButtonOptions& ModalDialog::ButtonOptions::operator=(const ButtonOptions& other) {
  if (&other == this) return *this;
  shown = other.shown;
  dismissesDialog = other.dismissesDialog;
  title = other.title;
  // The callback is cloned, not shared; a source without one clears this one's.
  callback.reset(copyOf(other.callback.get()));
  return *this;
}

ModalDialog::ButtonOptions::~ButtonOptions() = default;

ModalDialog::ModalDialog() = default;

ModalDialog::ModalDialog(const std::string& title, const Size& size) : WindowHandle(NewRecord()) {
  make(title, size, nullptr, nullptr);
}

ModalDialog::ModalDialog(const std::string& title, const Size& size, const ButtonOptions& defaultOptions,
                         const ButtonOptions& cancelOptions)
    : WindowHandle(NewRecord()) {
  make(title, size, &defaultOptions, &cancelOptions);
}

ModalDialog::ModalDialog(const ModalDialog& other) : WindowHandle(other) {}

ModalDialog::~ModalDialog() = default;

void ModalDialog::make(const std::string& title, const Size& size, const ButtonOptions* defaultOptions,
                       const ButtonOptions* cancelOptions) {
  // Without a record there is nothing to adopt the platform dialog into, so no dialog is made.
  if (!data()) return;
  // Both PlatformOptions live until `make` returns, which covers the constructor call that reads
  // their callback pointers.
  const PlatformOptions defaults(defaultOptions), cancels(cancelOptions);
  auto* dialog = new pui::ModalDialog(title, Access::push(size), defaults.platform, cancels.platform);
  // The platform window is adopted together with a new copy of this handle.
  adoptPlatformWindow(new PlatformDialog(dialog), new ModalDialog(*this));
}

void ModalDialog::show() {
  __IntWindowData* held = data();
  auto* running = held ? dynamic_cast<PlatformDialog*>(held->platformWindow.get()) : nullptr;
  if (!running) return;
  // Trace: runs goes 0 to 1 and the platform `show` blocks. A destroy meanwhile finds runs 1, sets
  // destroyPending, dismisses and returns false. Once `show` returns, runs goes 1 to 0 with the
  // flag set, so this call destroys. For a nested run, the inner return leaves runs at 1 and
  // exits, and the destroy waits for the outer run.
  ++running->runs;
  running->get()->show();
  if (--running->runs > 0 || !running->destroyPending) return;
  // The flag is cleared before destroying, so it does not carry over into the destroy.
  running->destroyPending = false;
  destroy();
}

bool ModalDialog::destroysNow(__IntWindowData& held) {
  auto* dialog = dynamic_cast<PlatformDialog*>(held.platformWindow.get());
  if (!dialog) return false;
  // With no run in progress the caller may destroy at once.
  if (dialog->runs <= 0) return true;
  dialog->destroyPending = true;
  // Dismissing ends the blocking `show`, so the outermost run can finish the destroy.
  dialog->get()->dismiss();
  return false;
}

void* ModalDialog::platformWindow() const {
  pui::ModalDialog* dialog = platform();
  return dialog ? static_cast<void*>(dialog->native()) : nullptr;
}

void ModalDialog::dismiss() {
  if (pui::ModalDialog* dialog = platform()) dialog->dismiss();
}

int32_t ModalDialog::result() const {
  pui::ModalDialog* dialog = platform();
  const int32_t result = dialog ? dialog->result() : 0;
  // Any platform result other than default or cancel is reported as kDialogNoResult, and so is a
  // missing platform dialog.
  return result == kDialogDefaultResult || result == kDialogCancelResult ? result : kDialogNoResult;
}

std::string ModalDialog::title() const {
  pui::ModalDialog* dialog = platform();
  return dialog ? dialog->title() : std::string();
}

void ModalDialog::setTitle(const std::string& title) {
  if (pui::ModalDialog* dialog = platform()) dialog->setTitle(title);
}

Size ModalDialog::size() const {
  pui::ModalDialog* dialog = platform();
  return dialog ? Size(dialog->size()) : Size();
}

void ModalDialog::setSize(const Size& size) {
  if (pui::ModalDialog* dialog = platform()) dialog->setSize(Access::push(size));
}

}  // namespace core
}  // namespace qen
