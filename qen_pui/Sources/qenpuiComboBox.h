// The editable combo box behind the public combo box handle: a text field with a drop-down list of
// entries. It reports each edit as value changing and each committed change (a pick, Enter outside
// a modal dialog, losing the focus) as value changed, with the key that caused it and the modifier
// keys held, readable while the callback runs.
#pragma once

#include <cstdint>
#include <string>

#include "qen_pui/Sources/qenpuiCustomEvents.h"
#include "qen_pui/Sources/qenpuiEntryStores.h"
#include "qen_pui/Sources/qenpuiEventWidgets.h"
#include "qen_pui/Sources/qenpuiTextWidget.h"
#include "qen_pui/Sources/qenpuiWindow.h"

namespace qen {
namespace pui {

class WinMfcComboBox;

class ComboBox : public EntriesWidget,
                 public TextWidget,
                 public FocusableWidget,
                 public BlurrableWidget,
                 public ValueChangedWidget,
                 public ValueChangingWidget,
                 public CustomEventsWidget,
                 public TextSelectable {
 public:
  // No entries, no selection; the text shows once the box is attached.
  ComboBox(const aip::Rect& frame, const std::string& text);
  // The frame, text and font style, clones of the entries, the selected index and clones of the
  // value callbacks.
  ComboBox(const ComboBox& other);

  Widget* clone() const override;
  virtual ComboBox* duplicate() const;

  // The native selection on the UI thread, else the stored one.
  int32_t selectedIndex() override;
  // Also shows the entry's text when the native control exists.
  bool selectIndex(int32_t index) override;
  bool selectText(const std::string& text) override;
  // Rebuilds the native list and selects again what was selected.
  void syncNative() override;

  virtual std::string triggerText() const { return triggerText_; }
  virtual int32_t triggerModifiers() const { return triggerModifiers_; }
  virtual bool isDropped() const;
  virtual void showDropDown(bool show);
  // The edit field's selection in UTF-16 units; false without the focus.
  virtual bool selection(int32_t& start, int32_t& length) const;
  // Focuses the box first when needed.
  void select(int32_t start, int32_t length) override;

  // The edit field's text, on any thread.
  std::string text() override;
  // Before the native control exists the text is kept and shown when the box is attached.
  void setText(const std::string& text) override;
  bool hasFocus() const override;
  void update() override;
  void applyFont() override;
  void attach(Window* window) override;
  void appearanceChanged() override {}
  void createNative(Window* window) override;

  // Neither fires while the other runs; both clear the trigger afterwards.
  void valueChanged() override;
  void valueChanging() override;

  // The native field records the key that causes the next event.
  void setTrigger(const std::string& text, int32_t modifiers);
  void setTriggerModifiers(int32_t modifiers) { triggerModifiers_ = modifiers; }
  WinMfcComboBox* native() const;

 private:
  // Puts the text into the edit field without the box's own notifications mattering.
  void showInField(const std::string& text);

  std::string triggerText_;
  int32_t triggerModifiers_ = 0;
};

}  // namespace pui
}  // namespace qen
