/*
 * Radio buttons send each click through one internal action into their group, and the group keeps
 * the members' states consistent. A click or setState stores the button's state, then bringInLine
 * adjusts the other members. The group changes members through storeState, which does not call
 * back into the group, so the adjustment never loops. Buttons and group point at each other with
 * raw pointers, and each destructor clears the other side's pointer, so either may be destroyed
 * first.
 */
#include "qen_pui/Sources/qenpuiRadioButton.h"

#include "qen_pui/Sources/qenpuiButton.h"

namespace qen {
namespace pui {

namespace {

// Matches the (-1, -4) shift the constructor applies to the origin.
const aip::Rect kRadioButtonAdjustment(-1.0, -4.0, 0.0, 0.0);

}  // namespace

// Example: origin (10, 20) and width 80 give the native frame (9, 16, 80, 22).
RadioButton::RadioButton(const aip::Point& origin, double width, const std::string& title, int32_t state)
    : Widget(kRadioButtonKind, aip::Rect(origin.x - 1.0, origin.y - 4.0, width, kRadioButtonHeight), std::string()),
      CustomEventsWidget(kRadioButtonKind) {
  setFrameAdjustment(kRadioButtonAdjustment);
  acquireThemeSuiteOnce();
  setText(title);
  // A new button is in no group, so this only stores the state and repaints.
  setState(state);
  installClickAction();
}

RadioButton::RadioButton(const RadioButton& other)
    : Widget(other),
      ClickWidget(),
      FocusableWidget(),
      BlurrableWidget(),
      ImageWidget(),
      CustomEventsWidget(kRadioButtonKind) {
  // When the other button has both kinds of ids, the SVG ids win over the PNG ids.
  setSvgSize(other.svgSize());
  if (other.hasSvgIds())
    ImageWidget::setSvgIds(other.svgIds());
  else if (other.hasPngIds())
    ImageWidget::setImageIds(other.imageIds());
  setState(other.state_);
  if (other.clickCallback_) clickCallback_.reset(other.clickCallback_->clone());
  // Binds a fresh action to this copy instead of sharing the other button's action.
  installClickAction();
}

RadioButton::~RadioButton() {
  // Both places hold one internal callback, which goes once.
  doubleClickSlot_.release();
  // Leaving the group clears the group's pointer to this button, so a later bringInLine never
  // touches it, and the group drops it as default.
  if (group_) group_->remove(this);
}

Widget* RadioButton::clone() const { return new RadioButton(*this); }

void RadioButton::installClickAction() {
  // The same action object goes into both slots, so a double click behaves exactly like a click.
  auto* action = new utils::__Callback<RadioButton>(this, &RadioButton::clickAction);
  clickSlot_.setCallback(action);
  doubleClickSlot_.setCallback(action);
}

void RadioButton::setClickCallback(core::Callback* callback) {
  // Passing the callback already held does nothing, so reset never deletes the object it is about
  // to keep.
  if (callback != clickCallback_.get()) clickCallback_.reset(callback);
}

void RadioButton::storeState(int32_t state) {
  state_ = state;
  update();
}

void RadioButton::setState(int32_t state) {
  storeState(state);
  if (group_) group_->bringInLine(this, state);
}

void RadioButton::clickAction() {
  // Uses the state already stored, so the group settles the other members around it.
  if (group_) group_->bringInLine(this, state_);
  if (clickCallback_) clickCallback_->execute();
}

RadioButtonGroup::RadioButtonGroup() : buttons_(new utils::List<RadioButton*>()) {}

RadioButtonGroup::~RadioButtonGroup() {
  // Clears each member's back pointer, so a member destroyed later does not call remove on a
  // deleted group.
  for (RadioButton* button : buttons_->items())
    if (button) button->group_ = nullptr;
  buttons_->clear();
}

void RadioButtonGroup::add(RadioButton* button) {
  // A button can belong to only one group at a time.
  if (!button || button->group_ || buttons_->contains(button)) return;
  buttons_->pushBack(button);
  button->group_ = this;
}

void RadioButtonGroup::remove(RadioButton* button) {
  if (!button || !buttons_->contains(button)) return;
  buttons_->remove(button);
  button->group_ = nullptr;
  if (defaultButton_ == button) defaultButton_ = nullptr;
}

bool RadioButtonGroup::contains(RadioButton* button) const { return button && buttons_->contains(button); }

void RadioButtonGroup::setDefaultButton(RadioButton* button) {
  // Null clears the default. A button outside the group is ignored.
  if (!button || contains(button)) defaultButton_ = button;
}

void RadioButtonGroup::bringInLine(RadioButton* button, int32_t state) {
  int selected = 0, mixed = 0;
  RadioButton* lastMixed = nullptr;
  // A copy: setState below runs this again.
  const std::list<RadioButton*> members = buttons_->items();
  for (RadioButton* member : members) {
    if (!member) continue;
    if (state == kToggleOn) {
      member->storeState(kToggleOff);
    } else if (state == kToggleMixed) {
      if (member->state_ == kToggleOn) member->storeState(kToggleMixed);
    } else if (state == kToggleOff) {
      if (member->state_ == kToggleOn) ++selected;
      if (member->state_ == kToggleMixed) {
        ++mixed;
        lastMixed = member;
      }
    }
  }
  // Example: with a default set, turning B off while no member is on or mixed turns the default
  // on. If exactly one member is mixed, setState turns it on, and that call runs this method again
  // with on, turning the others off.
  if (defaultButton_ && state == kToggleOff) {
    if (selected == 0 && mixed == 0)
      defaultButton_->storeState(kToggleOn);
    else if (mixed == 1)
      lastMixed->setState(kToggleOn);
  }
  // Runs last so that the loop's changes to `button` are overwritten.
  button->storeState(state);
}

}  // namespace pui
}  // namespace qen
