/*
 * Holds the colour of a well. setColor assigns it and repaints; drop parses a dropped text with
 * colorFromDragText, sets the colour and fires value-changed. The copy is rebuilt from the
 * source's frame and text, and each callback is cloned so that the copy owns its own.
 */
#include "qen_pui/Sources/qenpuiColorWell.h"

#include <memory>

#include "qen_pui/Sources/qenpuiColorText.h"

namespace qen {
namespace pui {

namespace {

core::Callback* cloneOf(core::Callback* callback) { return callback ? callback->clone() : nullptr; }

}  // namespace

ColorWell::ColorWell(const aip::Rect& frame, const aip::ArtColor& color)
    : Widget(kColorWellKind, frame, std::string()), CustomEventsWidget(kColorWellKind), color_(color) {
  setAcceptsDrops(true);
}

ColorWell::ColorWell(const ColorWell& other)
    : Widget(kColorWellKind, other.frameInWindow(nullptr), other.text_),
      DraggableWidget(),
      DroppableWidget(),
      FocusableWidget(),
      BlurrableWidget(),
      ValueChangedWidget(),
      CustomEventsWidget(kColorWellKind),
      color_(other.color_) {
  setFrameAdjustment(other.frameAdjustment_);
  setAcceptsDrops(true);
  setValueChangedCallback(cloneOf(other.valueChangedCallback()));
  setPotentialDropCallback(cloneOf(other.potentialDropCallback()));
  setDropCallback(cloneOf(other.dropCallback()));
}

Widget* ColorWell::clone() const { return new ColorWell(*this); }

aip::ArtColor ColorWell::color() const { return color_; }

void ColorWell::setColor(const aip::ArtColor& color) {
  color_.assign(color);
  update();
}

int32_t ColorWell::drop(const std::string& text, const aip::Point&) {
  // dropping_ ignores a drop that arrives while the previous one is still setting the colour or
  // running the value-changed callback.
  if (dropping_) return 0;
  // The well is recorded as the drop target even when it is disabled or the text is rejected.
  currentDropTarget() = this;
  if (!enabled()) return 0;
  const std::unique_ptr<aip::ArtColor> dropped = colorFromDragText(text);
  if (!dropped) return 0;
  dropping_ = true;
  setColor(*dropped);
  valueChanged();
  dropping_ = false;
  return 0;
}

}  // namespace pui
}  // namespace qen
