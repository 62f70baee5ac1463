// The multi-line text view behind the public text view handle: scrolling text, editable or
// read-only, with a justification and font style, focus and blur callbacks, a value-changing
// callback while the user edits and a value-changed callback when the view loses the focus, the
// character behind each (the trigger) and the label it is attached to. Its text has "\n" line
// breaks; the native control keeps CR LF.
#pragma once

#include <cstdint>
#include <string>

#include "core/geometry/aipRect.h"
#include "qen_pui/Sources/qenpuiEventWidgets.h"
#include "qen_pui/Sources/qenpuiTextWidget.h"
#include "qen_pui/Sources/qenpuiWindow.h"

namespace qen {
namespace pui {

class Label;

class TextView : public TextWidget,
                 public FocusableWidget,
                 public BlurrableWidget,
                 public ValueChangedWidget,
                 public ValueChangingWidget,
                 public TextSelectable {
 public:
  // The native control is the frame grown by 2 × 2; the frame reports the given one.
  TextView(const aip::Rect& frame, const std::string& text, bool editable);
  // Frame, editable flag, text and the value callbacks; not the focus and blur callbacks or the label.
  TextView(const TextView& other);
  // The attached label forgets the view.
  ~TextView() override;

  Widget* clone() const override;
  // "\n" line breaks.
  std::string text() override;
  // Lone CR, lone LF and CR LF all become one line break.
  void setText(const std::string& text) override;
  void createNative(Window* window) override;
  // Neither runs while the other's callback runs; each clears the trigger afterwards.
  void valueChanging() override;
  void valueChanged() override;

  virtual bool editable() const { return editable_; }
  // The character typed for the current value event ("\n" Enter); "" when none is pending.
  virtual std::string triggerText() const { return triggerText_; }
  virtual Label* label() const { return label_; }
  // Null detaches the view from its label.
  virtual void setLabel(Label* label);
  // Only while the native control has the focus: the selection in UTF-16 units of the native text
  // (a line break counts 2).
  virtual bool selection(int32_t& start, int32_t& length) const;
  // Focuses the view, selects and scrolls the caret into view.
  void select(int32_t start, int32_t length) override;
  // Focuses the view with its whole text selected.
  void selectAll();

  void setTriggerText(const std::string& text) { triggerText_ = text; }
  // The label's side of an attachment.
  void linkLabel(Label* label) { label_ = label; }

 private:
  Label* label_ = nullptr;
  bool editable_;
  std::string triggerText_;
};

// "\r\n", lone "\r" and lone "\n" as one CR LF each.
std::string withCrLf(const std::string& text);
// Every CR LF as "\n".
std::string withoutCrLf(const std::string& text);

}  // namespace pui
}  // namespace qen
