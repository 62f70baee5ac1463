/*
 * Builds push buttons. The constructor widens the frame by kButtonExtraWidth and records that in
 * the frame adjustment, takes the host theme suite, sets the rollover flag, and then sets the
 * title and the callback. The copy constructor carries the images across, and a button with an
 * image ignores reads and writes of its text. buttonWidthForTitle measures a title so a button can
 * be sized to fit it.
 */
#include "qen_pui/Sources/qenpuiButton.h"

#include "core/host/SuitePointers.h"
#include "core/host/TimerWindow.h"
#include "platform/host/AIUserInterfaceThemeSuite.h"
#include "qen_pui/Sources/qenpuiTextWidget.h"

namespace qen {
namespace pui {

namespace {

constexpr double kTitleMargin = 20.0;

}  // namespace

void acquireThemeSuiteOnce() {
  static bool held = false;
  // The flag stays false while the host returns no suite, so each later call asks again until one
  // is found.
  if (!held) held = aip::hostSuite<AIUserInterfaceThemeSuite>() != nullptr;
}

void setRolloverFlags(ImageWidget& images, uint16_t flag) {
  PngImageIds png = images.imageIds();
  png.ids[kRolloverFlagIndex] = flag;
  // The qualified calls store the ids through the mix-in itself, skipping any override in the
  // derived widget.
  images.ImageWidget::setImageIds(png);
  SvgImageIds svg = images.svgIds();
  svg.ids[kSvgRolloverFlagIndex] = flag;
  images.ImageWidget::setSvgIds(svg);
}

Button::Button(const aip::Point& origin, double width, const std::string& title, core::Callback* clicked)
    : Widget(kButtonKind, aip::Rect(origin.x, origin.y, width + kButtonExtraWidth, kButtonHeight), std::string()),
      CustomEventsWidget(kButtonKind) {
  setFrameAdjustment(aip::Rect(0.0, 0.0, kButtonExtraWidth, 0.0));
  acquireThemeSuiteOnce();
  setRolloverFlags(*this, 1);
  setText(title);
  setClickCallback(clicked);
}

Button::Button(const Button& other)
    : Widget(other),
      ClickWidget(),
      FocusableWidget(),
      BlurrableWidget(),
      ImageWidget(),
      CustomEventsWidget(kButtonKind) {
  setSvgSize(other.svgSize());
  if (other.hasSvgIds())
    setSvgIds(other.svgIds());
  else if (other.hasPngIds())
    setImageIds(other.imageIds());
  // The callback is cloned so each button owns its own; a source without a callback leaves the
  // copy with none.
  if (core::Callback* clicked = other.clickCallback()) setClickCallback(clicked->clone());
}

Widget* Button::clone() const { return new Button(*this); }

void Button::setFrame(const aip::Rect& frame) { Widget::setFrame(frame); }
bool Button::hasFocus() const { return Widget::hasFocus(); }
std::string Button::tooltip() const { return Widget::tooltip(); }
void Button::setTooltip(const std::string& tooltip) { Widget::setTooltip(tooltip); }

std::string Button::text() { return hasImage() ? std::string() : Widget::text(); }

void Button::setText(const std::string& text) {
  if (!hasImage()) Widget::setText(text);
}

int32_t Button::style() const { return style_; }

double buttonWidthForTitle(const std::string& title, double height, double points) {
  if (!aip::TimerWindow::handle()) return 0.0;
  return textWidth(title, height, points) + kTitleMargin;
}

}  // namespace pui
}  // namespace qen
