// The public multi-line text view: scrolling text, editable or read-only, with a justification and
// font style, selections in UTF-8 byte offsets of its "\n"-broken text, the character behind the
// current value event, value-changing (while the user edits) and value-changed (when the view loses
// the focus) callbacks, and the label it is attached to.
#pragma once

#include <cstdint>
#include <string>

#include "core/ui/HandleOperations.h"
#include "core/ui/Widget.h"

namespace qen {
namespace pui {
class TextView;
}
namespace core {

class Label;

class TextView : public WidgetHandle<TextView, pui::TextView>,
                 public TextStyleOperations,
                 public ValueChangingOperations,
                 public ValueChangedOperations {
 public:
  TextView();
  TextView(const Rect& frame, const std::string& text, bool editable);
  TextView(const TextView& other) = default;
  TextView& operator=(const TextView& other) = default;

  // Fixed when the view is made.
  virtual bool editable() const;
  // A new handle of the label the view is attached to (caller owns), or null.
  virtual Label* attachedLabel() const;
  // The label leaves any other widget it was attached to.
  virtual void attachLabel(const Label& label);
  virtual void detachLabel();
  // The selection in bytes of `text`; false without the keyboard focus.
  virtual bool selection(int32_t& start, int32_t& length) const;
  // Offsets inside a character select from its start; a range past the end puts the caret at its
  // start; a start past the end selects nothing.
  virtual void setSelection(int32_t start, int32_t length);
  // The native selection in UTF-16 units, where a line break counts 2; false without the focus.
  virtual bool platformSelection(int32_t& start, int32_t& length) const;
  virtual void setPlatformSelection(int32_t start, int32_t length);
  // The character of the current value event ("\n" Enter); "" outside one.
  virtual std::string lastKey() const;
};

}  // namespace core
}  // namespace qen
