/*
 * Builds and drives a modal dialog's standard buttons, widget list, size and button presses.
 * `buildButtons` resets all button state and then makes the requested buttons. `makeButton` places
 * each one from the stored size, so `size_` must be set first. A press stores the result, runs the
 * cloned callback, and then dismisses when asked.
 */
#include "qen_pui/Sources/qenpuiModalDialog.h"

#include <utility>

#include "core/plugin/Constants.h"
#include "qen_plat/Sources/qenplatLocalizer.h"
#include "qen_pui/Sources/qenpuiBasePlugin.h"
#include "qen_pui/Sources/qenpuiButton.h"
#include "qen_pui/Sources/qenpuiWindow.h"

namespace qen {
namespace pui {

namespace {

// With a dialog width of 400, the default button's left edge sits at 300 and the cancel button's
// at 210. A lone cancel button takes 300.
constexpr double kButtonWidth = 80.0;
// Distances of a standard button's left edge from the right edge: the rightmost and the one beside it.
constexpr double kRightmostButtonInset = 100.0;
constexpr double kSecondButtonInset = 190.0;
constexpr double kButtonBottomInset = 40.0;

// A default `ButtonOptions` has `shown` false, so no button is made.
ModalDialog::ButtonOptions hiddenButton() { return ModalDialog::ButtonOptions(); }

// The dialog owns the clone, and a null callback gives an empty pointer.
std::unique_ptr<utils::Callback> cloneOf(const utils::Callback* callback) {
  return std::unique_ptr<utils::Callback>(callback ? callback->clone() : nullptr);
}

// Without a global localizer the title is empty.
std::string localized(const char* key) {
  aip::Localizer* localizer = aip::globalLocalizer();
  return localizer ? localizer->get(key) : std::string();
}

}  // namespace

ModalDialog::ModalDialog(const std::string& title, const aip::Size& size)
    : ModalDialog(title, size, hiddenButton(), hiddenButton()) {}

std::unique_ptr<Button> ModalDialog::makeButton(double x, const ButtonOptions& options, const char* defaultTitleKey,
                                                void (ModalDialog::*action)(), int32_t style) {
  // Height 200 puts the button top at 160 minus the dialog frame width.
  const double y = (size_.height - kButtonBottomInset) - dialogFrameWidth();
  const std::string title = options.title.empty() ? localized(defaultTitleKey) : options.title;
  std::unique_ptr<Button> button(
      new Button(aip::Point(x, y), kButtonWidth, title, new core::__Callback<ModalDialog>(this, action)));
  button->setStyle(style);
  // The button is listed and added to the window while the returned pointer keeps owning it.
  widgets_->pushBack(button.get());
  if (window_) window_->addWidget(button.get());
  return button;
}

void ModalDialog::buildButtons(const std::string& title, const aip::Size& size, const ButtonOptions& defaultOptions,
                               const ButtonOptions& cancelOptions) {
  title_ = title;
  size_ = size;
  // Clears the previous widgets, callbacks, buttons and result so that a rebuild starts from
  // nothing.
  widgets_->clear();
  defaultCallback_.reset();
  cancelCallback_.reset();
  defaultButton_.reset();
  cancelButton_.reset();
  result_ = kNoResult;
  // A hidden button keeps dismissal on.
  defaultDismisses_ = cancelDismisses_ = true;
  if (defaultOptions.shown) {
    defaultDismisses_ = defaultOptions.dismissesDialog;
    defaultCallback_ = cloneOf(defaultOptions.callback);
    defaultButton_ = makeButton(size.width - kRightmostButtonInset, defaultOptions, kOKButtonKey,
                                &ModalDialog::onDefaultButton, kDefaultButtonStyle);
  }
  if (cancelOptions.shown) {
    cancelDismisses_ = cancelOptions.dismissesDialog;
    cancelCallback_ = cloneOf(cancelOptions.callback);
    const double x = size.width - (defaultOptions.shown ? kSecondButtonInset : kRightmostButtonInset);
    cancelButton_ = makeButton(x, cancelOptions, kCancelButtonKey, &ModalDialog::onCancelButton, kCancelButtonStyle);
  }
  // Registered in `modalDialogs` after the buttons exist.
  if (UIPluginData* data = uiPluginData()) data->modalDialogs.pushBack(this);
}

void ModalDialog::addWidget(Widget* widget) {
  if (!widget) return;
  // Listed only once, but still handed to the window on every call.
  if (!widgets_->contains(widget)) widgets_->pushBack(widget);
  if (window_) window_->addWidget(widget);
}

void ModalDialog::removeWidget(Widget* widget) {
  if (!widget) return;
  widgets_->remove(widget);
  if (window_) window_->removeWidget(widget);
}

void ModalDialog::setSize(const aip::Size& size) {
  const aip::Size old = this->size();
  size_ = size;
  // The argument is the content size, and the stored size gains the button row whenever either
  // button exists.
  if (hasStandardButton()) size_.height += kModalButtonRowHeight;
  if (native_) placeNative(false);
  // Both buttons move by the change from the old `size`, which keeps them at the same distance
  // from the bottom-right corner.
  const double dx = size.width - old.width, dy = size.height - old.height;
  for (Button* button : {defaultButton_.get(), cancelButton_.get()})
    if (button) button->offsetFrame(dx, dy);
}

void ModalDialog::onDefaultButton() { press(kDefaultResult, defaultCallback_, defaultDismisses_); }

void ModalDialog::onCancelButton() { press(kCancelResult, cancelCallback_, cancelDismisses_); }

// The result is stored before the callback runs, so the callback can read it. Dismissal comes
// last.
void ModalDialog::press(int32_t result, const std::unique_ptr<utils::Callback>& callback, bool dismisses) {
  result_ = result;
  if (callback) callback->execute();
  if (dismisses) dismiss();
}

}  // namespace pui
}  // namespace qen
