/*
 * Builds and runs a modal alert made of a message label, an icon and up to three buttons, and maps
 * how it ended to 3, 2 or 1. runAlert sizes the label to the wrapped text and sizes the dialog
 * from that height. It shows the default and cancel buttons only when their labels are non-empty,
 * and widens buttons leftwards to fit their titles. It can add a third button whose
 * __ModalCallback runs the caller's callback and dismisses the dialog. show, question and message
 * are thin wrappers that return before building anything when alerts are off.
 */
#include "qen_pui/Sources/qenpuiAlerts.h"

#include <algorithm>
#include <utility>

#include "core/plugin/Constants.h"
#include "core/ui/ImageIDs.h"
#include "qen_plat/Sources/qenplatLocalizer.h"
#include "qen_plat/Sources/qenplatString.h"
#include "qen_pui/Sources/qenpuiBasePlugin.h"
#include "qen_pui/Sources/qenpuiButton.h"
#include "qen_pui/Sources/qenpuiLabel.h"
#include "qen_pui/Sources/qenpuiModalDialog.h"
#include "qen_pui/Sources/qenpuiTextWidget.h"

namespace qen {
namespace pui {
namespace alerts {

namespace {

constexpr const char* kAlertTitle = "Adobe Illustrator";
constexpr double kAlertWidth = 496.0;
constexpr double kMessageX = 68.0;
constexpr double kMessageY = 14.0;
constexpr double kMessageWidth = 408.0;
constexpr double kMessagePoints = 12.0;
// Dialog height is the label height plus this, e.g. a 30-unit label gives a 75-unit dialog.
constexpr double kContentBelowMessage = 45.0;
// The third button's y only when the dialog has neither a default nor a cancel button; its x is
// then the alert's right edge.
constexpr double kThirdButtonAnchorBelowMessage = 30.0;
constexpr double kThirdButtonWidth = 80.0;
// The third button starts 90 units left of its neighbour's origin and is 80 wide, leaving a
// 10-unit gap: neighbour at x 300 gives x 210 to 290.
constexpr double kThirdButtonSpacing = 90.0;

// The icon at scales 1, 1.5 and 2 of the light theme, then of the dark theme.
const core::ImageIDs kAlertIcon(200, 201, 202, 0, 0, 210, 211, 212, 0, 0);

// False without UI plug-in data or with alertsEnabled at 0.
bool alertsUp() {
  const UIPluginData* data = uiPluginData();
  return data && data->alertsEnabled;
}

// result's id array must hold at least as many entries as the source, since std::copy writes them
// all.
PngImageIds pngIds(const core::ImageIDs& ids) {
  PngImageIds result;
  std::copy(ids.ids.begin(), ids.ids.end(), result.ids.begin());
  return result;
}

// Widens the button leftwards to fit its title (its right edge stays); the growth, 0 without a button.
double widenLeftwards(Button* button, const std::string& title, double extraShift) {
  if (!button) return 0.0;
  aip::Rect frame = button->frame();
  // The width never shrinks; it is the larger of the current width and what the title needs at the
  // button's height and 12 points.
  const double width = std::max(frame.size.width, buttonWidthForTitle(title, frame.size.height, kMessagePoints));
  const double growth = width - frame.size.width;
  // Moving the origin left by the growth keeps the right edge; extraShift slides the whole button
  // further left, e.g. growth 20 and extraShift 15 move it 35.
  frame.origin.x -= growth + extraShift;
  frame.size.width = width;
  button->setFrame(frame);
  return growth;
}

}  // namespace

// Holds the dialog and callback without owning either; both must outlive the button that runs
// this.
__ModalCallback::__ModalCallback(ModalDialog* dialog, utils::Callback* callback)
    : dialog_(dialog), callback_(callback) {}

__ModalCallback::~__ModalCallback() = default;

void __ModalCallback::run() {
  // Set before the callback runs, so pressed() is true even if the callback ends the alert itself.
  pressed_ = true;
  if (callback_) callback_->execute();
  if (dialog_ && dismisses_) dialog_->dismiss();
}

int runAlert(std::string message, std::string firstLabel, AlertCallback firstCallback, std::string secondLabel,
             AlertCallback secondCallback, std::string thirdLabel, AlertCallback thirdCallback) {
  UIPluginData* data = uiPluginData();
  // Returns before the dialog exists; the callback parameters are deleted as the function returns.
  if (!data || !data->alertsEnabled) return 1;
  // CRLF is replaced first so it becomes one newline, not two; then lone CRs are replaced.
  std::string text = utils::replaceAll(utils::replaceAll(message, "\r\n", "\n"), "\r", "\n");

  std::unique_ptr<Label> label(new Label(aip::Point(kMessageX, kMessageY), kMessageWidth, text));
  aip::Rect labelFrame = label->frame();
  // The height comes from wrapping the text at 408 units and 12 points, not from the label's own
  // frame.
  labelFrame.size.height = textHeight(text, kMessageWidth, kMessagePoints);
  label->setFrame(labelFrame);
  const double labelHeight = labelFrame.size.height;

  ModalDialog::ButtonOptions defaultOptions, cancelOptions;
  defaultOptions.shown = !firstLabel.empty();
  defaultOptions.title = firstLabel;
  // The dialog gets raw callback pointers; ownership stays with the parameters, which live until
  // after the dialog is destroyed.
  defaultOptions.callback = firstCallback.get();
  cancelOptions.shown = !secondLabel.empty();
  cancelOptions.title = secondLabel;
  cancelOptions.callback = secondCallback.get();

  // The dialog is constructed while modalRunning reads 1; the earlier value is then restored
  // rather than cleared, so an alert opened during another modal leaves the flag as it found it.
  const uint8_t running = data->modalRunning;
  data->modalRunning = 1;
  std::unique_ptr<ModalDialog> dialog(new ModalDialog(
      kAlertTitle, aip::Size(kAlertWidth, labelHeight + kContentBelowMessage), defaultOptions, cancelOptions));
  data->modalRunning = running;

  std::unique_ptr<__ModalCallback> third;
  if (!thirdLabel.empty()) third.reset(new __ModalCallback(dialog.get(), thirdCallback.get()));

  const double defaultGrowth = widenLeftwards(dialog->defaultButton(), firstLabel, 0.0);
  // The cancel button moves left by the default button's growth as well as its own.
  widenLeftwards(dialog->cancelButton(), secondLabel, defaultGrowth);

  std::unique_ptr<Button> thirdButton;
  if (third) {
    // The third button sits left of the cancel button, else of the default button, else of the
    // fallback anchor.
    const Button* neighbour = dialog->cancelButton() ? dialog->cancelButton() : dialog->defaultButton();
    const aip::Point anchor =
        neighbour ? neighbour->frame().origin : aip::Point(kAlertWidth, labelHeight + kThirdButtonAnchorBelowMessage);
    // The button's callback points into third, which must outlive thirdButton; that is why third
    // is reset after it.
    thirdButton.reset(new Button(aip::Point(anchor.x - kThirdButtonSpacing, anchor.y), kThirdButtonWidth, thirdLabel,
                                 new utils::__Callback<__ModalCallback>(third.get(), &__ModalCallback::run)));
    widenLeftwards(thirdButton.get(), thirdLabel, 0.0);
    dialog->addWidget(thirdButton.get());
  }

  std::unique_ptr<Label> icon(new Label(aip::Rect(16, 16, 30, 30), pngIds(kAlertIcon)));
  dialog->addWidget(icon.get());
  dialog->addWidget(label.get());

  dialog->show();
  // Default button gives 3, cancel gives 2; anything else, including the third button's dismissal,
  // gives 1.
  const int answer = dialog->result() == ModalDialog::kDefaultResult  ? 3
                     : dialog->result() == ModalDialog::kCancelResult ? 2
                                                                      : 1;
  // The dialog goes first: its window still lists the widgets below.
  dialog->removeWidget(icon.get());
  // Each widget is unlisted from the dialog before the object it points to is deleted.
  dialog->removeWidget(label.get());
  if (thirdButton) dialog->removeWidget(thirdButton.get());
  icon.reset();
  thirdButton.reset();
  third.reset();
  dialog.reset();
  return answer;
}

int show(std::string message, std::string firstLabel, AlertCallback firstCallback, std::string secondLabel,
         AlertCallback secondCallback) {
  if (!alertsUp()) {
    return 1;
  }
  // An empty third label means runAlert adds no third button.
  return runAlert(std::move(message), std::move(firstLabel), std::move(firstCallback), std::move(secondLabel),
                  std::move(secondCallback), std::string(), nullptr);
}

int question(std::string message, std::string firstLabel, std::string secondLabel) {
  // No callbacks; the caller reads only the 3, 2 or 1 answer.
  return show(std::move(message), std::move(firstLabel), nullptr, std::move(secondLabel), nullptr);
}

void message(std::string message) {
  if (!alertsUp()) {
    return;
  }
  aip::Localizer* localizer = aip::globalLocalizer();
  // Without a localizer the label is empty, so runAlert does not show the default button; the
  // answer is discarded.
  runAlert(std::move(message), localizer ? localizer->get(kOKButtonKey) : std::string(), nullptr, std::string(),
           nullptr, std::string(), nullptr);
}

}  // namespace alerts
}  // namespace pui
}  // namespace qen
