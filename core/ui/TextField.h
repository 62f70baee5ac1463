// The public single-line text field: text with a justification and font style, selections in
// UTF-8 byte offsets, the key behind the current value event, value-changing (while the user
// types) and value-changed (when an edit is committed) callbacks, text drops and the label it is
// attached to.
#pragma once

#include <cstdint>
#include <string>

#include "core/ui/Widget.h"

namespace qen {
namespace pui {
class TextField;
}
namespace core {

class Label;

// Justification codes of labels and text fields.
enum Justification : int32_t { kLeftJustified = 10, kCentreJustified = 20, kRightJustified = 30 };

class TextField : public WidgetHandle<TextField, pui::TextField> {
 public:
  TextField();
  // (width + 2) × 20 units at the location.
  TextField(const Point& location, const std::string& text, double width);
  TextField(const TextField& other) = default;
  TextField& operator=(const TextField& other) = default;

  virtual int32_t justification() const;
  // 20 and 30 as given, anything else left.
  virtual void setJustification(int32_t justification);
  virtual bool bold() const;
  virtual void setBold(bool bold);
  virtual bool italic() const;
  virtual void setItalic(bool italic);
  // A new handle of the label the field is attached to (caller owns), or null.
  virtual Label* attachedLabel() const;
  virtual void attachLabel(const Label& label);
  virtual void detachLabel();
  // The selection in bytes of `text`; false without the keyboard focus.
  virtual bool selection(int32_t& start, int32_t& length) const;
  // Offsets inside a character select from its start; a range past the end puts the caret at its
  // start; a start past the end selects nothing.
  virtual void setSelection(int32_t start, int32_t length);
  // The native selection in UTF-16 units; false without the keyboard focus.
  virtual bool platformSelection(int32_t& start, int32_t& length) const;
  virtual void setPlatformSelection(int32_t start, int32_t length);
  // The key of the current value event ("\t" Tab, "\n" Enter) and its modifiers (1 Shift,
  // 2 Alt, 4 Ctrl); "" and 0 outside one.
  virtual std::string lastKey() const;
  virtual int32_t lastKeyModifiers() const;
  virtual void valueChanging();
  virtual Callback* valueChangingCallback() const;
  virtual void setValueChangingCallback(const Callback& callback);
  virtual void valueChanged();
  virtual Callback* valueChangedCallback() const;
  virtual void setValueChangedCallback(const Callback& callback);
  virtual bool droppable() const;
  virtual void setDroppable(bool droppable);
  virtual Callback* dropCallback() const;
  virtual void setDropCallback(const Callback& callback);
  virtual std::string droppedText() const;
  virtual Point dropPoint() const;
};

// The platform codes 1, 2, 3 as 10, 20, 30; anything else 0.
int32_t justificationOfAlignment(uint32_t alignment);
// 20 → 2, 30 → 3, anything else 1.
uint32_t alignmentOfJustification(int32_t justification);

}  // namespace core
}  // namespace qen
