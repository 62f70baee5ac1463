// The public single-line text field: text with a justification and font style, selections in
// UTF-8 byte offsets, the key behind the current value event, value-changing (while the user
// types) and value-changed (when an edit is committed) callbacks, text drops and the label it is
// attached to.
#pragma once

#include <cstdint>
#include <string>

#include "core/ui/HandleOperations.h"
#include "core/ui/Widget.h"
#include "qen_pui/Sources/qenpuiTypedChange.h"

namespace qen {
namespace pui {
class TextField;
}
namespace core {

class Label;

class TextField : public WidgetHandle<TextField, pui::TextField>,
                  public TextStyleOperations,
                  public DropOperations,
                  public ValueChangingOperations,
                  public ValueChangedOperations {
 public:
  TextField();
  // (width + 2) × 20 units at the location.
  TextField(const Point& location, const std::string& text, double width);
  TextField(const TextField& other) = default;
  TextField& operator=(const TextField& other) = default;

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

  // A key typed, in UTF-8 bytes: `removed` bytes at `start` of a text `length` bytes long replaced
  // by `typed` (empty for Backspace and Delete).
  using TypedChange = pui::TypedChange;
  // The last change of the text when it was a character typed (of one or two UTF-16 units),
  // Backspace or Delete and nothing changed the text since, as a value-changing callback sees it;
  // false for any other change (then `text` tells the text). A client that follows the text
  // through it need not read the whole text on every key.
  bool typedChange(TypedChange& change) const;
};

}  // namespace core
}  // namespace qen
