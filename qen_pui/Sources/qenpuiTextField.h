// The single-line text field behind the public text field handle: its text with a justification
// and font style, text drops, focus and blur callbacks, a value-changing callback while the user
// types and a value-changed callback when an edit is committed, with the key that caused each
// (the trigger); the label it is attached to.
#pragma once

#include <cstdint>
#include <string>

#include "core/geometry/aipPoint.h"
#include "qen_pui/Sources/qenpuiEventWidgets.h"
#include "qen_pui/Sources/qenpuiTextWidget.h"
#include "qen_pui/Sources/qenpuiWindow.h"

namespace qen {
namespace pui {

class Label;

constexpr double kTextFieldHeight = 20.0;
// Units a field's native control is higher inside modal and floating dialogs.
constexpr double kDialogTextFieldExtraHeight = 3.0;

class TextField : public TextWidget,
                  public DroppableWidget,
                  public FocusableWidget,
                  public BlurrableWidget,
                  public ValueChangedWidget,
                  public ValueChangingWidget,
                  public TextSelectable {
 public:
  // The native control is (width + 2) × 20 at the location; the frame reports width × 18.
  TextField(const aip::Point& origin, double width, const std::string& text);
  // Frame, text, the value and drop callbacks; not the focus and blur callbacks or the label.
  TextField(const TextField& other);
  // The attached label forgets the field.
  ~TextField() override;

  Widget* clone() const override;
  void focus() override;
  void createNative(Window* window) override;
  // Neither runs while the other's callback runs; each clears the trigger afterwards.
  void valueChanging() override;
  void valueChanged() override;

  // What the user typed for the current value event ("\t" Tab, "\n" Enter) and the modifiers
  // held (1 Shift, 2 Alt, 4 Ctrl); "" and 0 when none is pending.
  virtual std::string triggerText() const { return triggerText_; }
  virtual int32_t triggerModifiers() const { return triggerModifiers_; }
  virtual Label* label() const { return label_; }
  // Null detaches the field from its label.
  virtual void setLabel(Label* label);
  // Only while the native control has the focus: the selection in UTF-16 units.
  virtual bool selection(int32_t& start, int32_t& length) const;
  // Focuses the field, selects and scrolls the caret into view.
  void select(int32_t start, int32_t length) override;

  void setTrigger(const std::string& text, int32_t modifiers) {
    triggerText_ = text;
    triggerModifiers_ = modifiers;
  }
  void setTriggerModifiers(int32_t modifiers) { triggerModifiers_ = modifiers; }
  // The label's side of an attachment.
  void linkLabel(Label* label) { label_ = label; }

 protected:
  double nativeHeightExtra() const override;

 private:
  void clearTrigger() { setTrigger(std::string(), 0); }

  Label* label_ = nullptr;
  std::string triggerText_;
  int32_t triggerModifiers_ = 0;
};

}  // namespace pui
}  // namespace qen
