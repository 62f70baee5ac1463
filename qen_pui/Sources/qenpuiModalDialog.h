// The platform side of every modal dialog: a native dialog window made once, hidden between runs and
// reused by every show; a content view parenting the widgets; the window listing them with their tab
// order; an optional row of a default and a cancel button at the bottom right; the last run's result.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/geometry/aipSize.h"
#include "core/plugin/Callback.h"
#include "core/plugin/Containers.h"

class CFont;

namespace qen {
namespace pui {

class Button;
class Widget;
class Window;
class WinMfcModalDialog;
class WinMfcView;

// Height of the standard button row, added to the content height when a standard button exists.
constexpr double kModalButtonRowHeight = 60.0;

class ModalDialog {
 public:
  // What a standard button is; the dialog copies what it needs.
  struct ButtonOptions {
    bool shown = false;
    bool dismissesDialog = true;
    // Empty: the localized default.
    std::string title;
    // Cloned by the dialog; the caller keeps this one.
    const utils::Callback* callback = nullptr;
  };

  enum Result : int32_t { kNoResult = 0, kDefaultResult = 1, kCancelResult = 2 };

  // No standard buttons.
  ModalDialog(const std::string& title, const aip::Size& size);
  ModalDialog(const std::string& title, const aip::Size& size, const ButtonOptions& defaultOptions,
              const ButtonOptions& cancelOptions);
  virtual ~ModalDialog();
  ModalDialog(const ModalDialog&) = delete;
  ModalDialog& operator=(const ModalDialog&) = delete;

  void addWidget(Widget* widget);
  void removeWidget(Widget* widget);
  // The content size, without the button row.
  void setSize(const aip::Size& size);
  aip::Size size() const;
  void setTitle(const std::string& title);
  std::string title() const;
  // Runs the dialog modally; the outcome is read with `result`. A show while the dialog runs
  // returns at once and leaves the dialog to the run going on.
  void show();
  int32_t result() const { return result_; }
  bool isVisible() const;
  // Ends a running loop with end code 0; the result stays what it was.
  void dismiss();
  Button* defaultButton() const { return defaultButton_.get(); }
  Button* cancelButton() const { return cancelButton_.get(); }
  // The button actions; the native dialog calls them for Enter and Escape too.
  void onDefaultButton();
  void onCancelButton();

  Window* window() const { return window_.get(); }
  WinMfcModalDialog* native() const { return native_.get(); }
  const utils::List<Widget*>& widgets() const { return *widgets_; }
  // Re-colours every listed dialog after a change of the host's UI brightness.
  static void refreshAll();

 private:
  void createNative();
  void buildButtons(const std::string& title, const aip::Size& size, const ButtonOptions& defaultOptions,
                    const ButtonOptions& cancelOptions);
  bool hasStandardButton() const { return defaultButton_ || cancelButton_; }
  // A standard button at (x, y) of the stored size's bottom right, its press bound to `action`.
  std::unique_ptr<Button> makeButton(double x, const ButtonOptions& options, const char* defaultTitleKey,
                                     void (ModalDialog::*action)(), int32_t style);
  // The dialog frame's width in pixels (the button row's offset from the bottom).
  static double dialogFrameWidth();
  // The window, the view, the native dialog and the font, in that order.
  void destroyNative();
  double scale() const;
  // Sizes the native window around a client of the stored size, centred on the screen or keeping
  // its top-left corner, and the view to the client.
  void placeNative(bool centre);
  void press(int32_t result, const std::unique_ptr<utils::Callback>& callback, bool dismisses);

  std::unique_ptr<WinMfcModalDialog> native_;
  std::unique_ptr<WinMfcView> view_;
  std::unique_ptr<Window> window_;
  bool defaultDismisses_ = true;
  bool cancelDismisses_ = true;
  std::unique_ptr<utils::Callback> defaultCallback_;
  std::unique_ptr<utils::Callback> cancelCallback_;
  std::unique_ptr<Button> defaultButton_;
  std::unique_ptr<Button> cancelButton_;
  int32_t result_ = kNoResult;
  // True while `show` runs the loop.
  bool running_ = false;
  std::string title_;
  aip::Size size_;
  std::unique_ptr<utils::List<Widget*>> widgets_;
  std::unique_ptr<CFont> font_;
};

}  // namespace pui
}  // namespace qen
