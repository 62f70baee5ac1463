// The public combo box: a text field with a drop-down list of entries; its value is its text. It
// reports each keystroke as value changing and each committed change as value changed, with the
// key and modifiers behind it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/ui/EntryLists.h"
#include "core/ui/HandleOperations.h"

namespace qen {
namespace pui {
class ComboBox;
}
namespace core {

class ComboBox : public EntryListWidget<ComboBox, pui::ComboBox>,
                 public TextStyleOperations,
                 public ValueChangingOperations {
 public:
  ComboBox();
  // `width` × 22 units at the location, showing `text`.
  ComboBox(const Point& location, double width, const std::string& text, const std::vector<PopupEntry>& entries);
  ComboBox(const ComboBox& other) = default;
  ComboBox& operator=(const ComboBox& other) = default;

  Widget* duplicate() const override;

  // The edit field's selection in bytes of `text`; false without the keyboard focus.
  virtual bool textSelection(int32_t& start, int32_t& length) const;
  virtual void setTextSelection(int32_t start, int32_t length);
  // The same in UTF-16 units.
  virtual bool platformTextSelection(int32_t& start, int32_t& length) const;
  virtual void setPlatformTextSelection(int32_t start, int32_t length);
  // The key behind the current value event ("\t" Tab, "\n" Enter) and its modifiers (1 Shift,
  // 2 Alt, 4 Ctrl); "" and 0 outside one.
  virtual std::string lastKey() const;
  virtual int32_t lastKeyModifiers() const;
  virtual bool droppedDown() const;
  virtual void setDroppedDown(bool dropped);

  static PopupEntries* listOf(const __IntWidgetData& data);
  // The last handle's step: the store lets go of the rows, then the entry list goes.
  static void releaseKind(__IntWidgetData& data);
  static void releaseKindLink(void* kindLink);

 protected:
  std::string keptValue() const override { return selectedText(); }
  void restoreValue(const std::string& value) override { selectText(value); }
};

}  // namespace core
}  // namespace qen
