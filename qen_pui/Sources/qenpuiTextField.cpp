/*
 * A single-line text field: building its native frame, copying, attaching to a label and guarding
 * its value events. Its value-changing and value-changed handlers exclude each other. Each clears
 * the trigger only after its callback has run, so the callback can still read which key caused the
 * event.
 */
#include "qen_pui/Sources/qenpuiTextField.h"

#include "qen_pui/Sources/qenpuiLabel.h"

namespace qen {
namespace pui {

namespace {

const aip::Rect kTextFieldAdjustment(0.0, 0.0, 2.0, 2.0);

core::Callback* cloneOf(core::Callback* callback) { return callback ? callback->clone() : nullptr; }

}  // namespace

// Example: width 100 gives a native frame of 102 × 20. kTextFieldAdjustment takes the 2 units back
// off for the reported frame.
TextField::TextField(const aip::Point& origin, double width, const std::string& text)
    : Widget(kTextFieldKind, aip::Rect(origin.x, origin.y, width + 2.0, kTextFieldHeight), std::string()),
      TextWidget(kTextFieldKind, aip::Rect(), std::string()) {
  setFrameAdjustment(kTextFieldAdjustment);
  Widget::setText(text);
}

TextField::TextField(const TextField& other)
    : Widget(other),
      TextWidget(other),
      DroppableWidget(),
      FocusableWidget(),
      BlurrableWidget(),
      ValueChangedWidget(),
      ValueChangingWidget(),
      TextSelectable() {
  // Replaces the copied frame with the other field's frame as computed in the window.
  frame_ = other.frameInWindow(nullptr);
  setValueChangingCallback(cloneOf(other.valueChangingCallback()));
  setValueChangedCallback(cloneOf(other.valueChangedCallback()));
  setPotentialDropCallback(cloneOf(other.potentialDropCallback()));
  setDropCallback(cloneOf(other.dropCallback()));
}

TextField::~TextField() { setLabel(nullptr); }

Widget* TextField::clone() const { return new TextField(*this); }

void TextField::setLabel(Label* label) {
  // A non-null label makes the link through its own setter; label_ is not changed here directly.
  if (label) {
    label->setTextField(this);
    return;
  }
  // The label is only detached if it still points at this field. The field's pointer is cleared
  // either way.
  if (label_ && label_->textField() == this) label_->setTextField(nullptr);
  label_ = nullptr;
}

void TextField::valueChanging() {
  // A changing event that arrives while the changed callback runs is dropped and leaves the
  // trigger as it is.
  if (valueChangedRunning()) return;
  ValueChangingWidget::valueChanging();
  clearTrigger();
}

void TextField::valueChanged() {
  if (valueChangingRunning()) return;
  ValueChangedWidget::valueChanged();
  clearTrigger();
}

double TextField::nativeHeightExtra() const {
  Window* owner = window();
  // A field with no window, or in any other kind of window, gets no extra height.
  const bool dialog = owner && (owner->kind() == kModalDialogWindow || owner->kind() == kFloatingDialogWindow);
  return dialog ? kDialogTextFieldExtraHeight : 0.0;
}

}  // namespace pui
}  // namespace qen
