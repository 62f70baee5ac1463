// The public modal dialog: a window with a title and a content size, optionally a row of a default
// and a cancel button, run by `show` until it is dismissed; `result` tells how it ended.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/geometry/Size.h"
#include "core/plugin/Callback.h"
#include "core/ui/Window.h"

namespace qen {
namespace pui {
class ModalDialog;
}
namespace core {

// `show` ended by the default button or Enter, by the cancel button, Escape or closing, or
// otherwise (not run, `dismiss`).
enum ModalDialogResult : int32_t { kDialogNoResult = 0, kDialogDefaultResult = 1, kDialogCancelResult = 2 };

class ModalDialog : public WindowHandle<ModalDialog, pui::ModalDialog, kModalDialogWindowKind> {
 public:
  class ButtonOptions {
   public:
    // Keeps a copy of `callback`; an empty title is the localized standard one.
    ButtonOptions(bool shown, const Callback& callback, bool dismissesDialog, const std::string& title);
    // Shown or not, without a callback.
    explicit ButtonOptions(bool shown = false, bool dismissesDialog = true, const std::string& title = "");
    ButtonOptions(const ButtonOptions& other);
    ButtonOptions& operator=(const ButtonOptions& other);
    virtual ~ButtonOptions();

    bool shown;
    bool dismissesDialog;
    std::string title;
    // Owned copy, or null.
    std::unique_ptr<Callback> callback;
  };

  // An empty handle.
  ModalDialog();
  // No standard buttons.
  ModalDialog(const std::string& title, const Size& size);
  ModalDialog(const std::string& title, const Size& size, const ButtonOptions& defaultOptions,
              const ButtonOptions& cancelOptions);
  ModalDialog(const ModalDialog& other);
  ModalDialog& operator=(const ModalDialog& other) = default;
  ~ModalDialog() override;

  // Runs the dialog modally; returns when it ends. A show while the dialog runs returns at once,
  // leaving the dialog to the run going on.
  void show() override;
  // The native dialog, or null.
  virtual void* platformWindow() const;
  // Ends a running `show`; the result stays as it was.
  virtual void dismiss();
  virtual int32_t result() const;
  virtual std::string title() const;
  virtual void setTitle(const std::string& title);
  // The content size, without the button row.
  virtual Size size() const;
  virtual void setSize(const Size& size);

 protected:
  // A `destroy` while `show` runs dismisses the dialog and waits until the outermost run returns.
  bool destroysNow(__IntWindowData& held) override;

 private:
  void make(const std::string& title, const Size& size, const ButtonOptions* defaultOptions,
            const ButtonOptions* cancelOptions);
};

}  // namespace core
}  // namespace qen
