/*
 * Builds the check box, whose native frame sits 3 units above the given origin, as the frame
 * adjustment records. The click callback is also placed in the double-click slot, and
 * setClickCallback and the destructor release that slot first so the shared callback is freed only
 * once.
 */
#include "qen_pui/Sources/qenpuiCheckbox.h"

#include "qen_pui/Sources/qenpuiButton.h"

namespace qen {
namespace pui {

namespace {

const aip::Rect kCheckboxAdjustment(0.0, -3.0, 0.0, 0.0);

}  // namespace

Checkbox::Checkbox(const aip::Point& origin, double width, const std::string& title, int32_t state)
    : Widget(kCheckboxKind, aip::Rect(origin.x, origin.y - 3.0, width, kCheckboxHeight), std::string()),
      CustomEventsWidget(kCheckboxKind) {
  setFrameAdjustment(kCheckboxAdjustment);
  acquireThemeSuiteOnce();
  setText(title);
  setState(state);
}

Checkbox::Checkbox(const Checkbox& other) : Widget(other), CustomEventsWidget(kCheckboxKind), state_(other.state_) {
  if (core::Callback* clicked = other.clickCallback()) setClickCallback(clicked->clone());
}

Checkbox::~Checkbox() {
  // The double-click place shares the click callback, which goes once.
  doubleClickSlot_.release();
}

Widget* Checkbox::clone() const { return new Checkbox(*this); }

void Checkbox::setClickCallback(core::Callback* callback) {
  // Releasing first keeps the old callback, which the click slot also holds, from being freed
  // twice when both slots are refilled.
  doubleClickSlot_.release();
  ClickWidget::setClickCallback(callback);
  doubleClickSlot_.setCallback(callback);
}

void Checkbox::setState(int32_t state) {
  state_ = state;
  update();
}

}  // namespace pui
}  // namespace qen
