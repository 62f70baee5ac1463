/*
 * Builds and copies the combo box and routes its selection and value notifications. The copy
 * constructor clones the other box's rows into a fresh entry store and pushes them to the native
 * list. It then selects the same index and clones both value callbacks. selectText changes the
 * shown text only after the entry store accepts it.
 */
#include "qen_pui/Sources/qenpuiComboBox.h"

#include <memory>

namespace qen {
namespace pui {

ComboBox::ComboBox(const aip::Rect& frame, const std::string& text)
    : Widget(kComboBoxKind, frame, text),
      EntriesWidget(kComboBoxKind, frame, text),
      TextWidget(kComboBoxKind, frame, text),
      CustomEventsWidget(kComboBoxKind) {
  if (!text.empty()) EntriesWidget::selectText(text);
}

ComboBox::ComboBox(const ComboBox& other)
    : Widget(other),
      EntriesWidget(kComboBoxKind, other.frame_, other.text_),
      TextWidget(other),
      FocusableWidget(),
      BlurrableWidget(),
      ValueChangedWidget(),
      ValueChangingWidget(),
      CustomEventsWidget(kComboBoxKind),
      TextSelectable() {
  replaceEntries(cloneRows(other.entries()), true);
  syncNative();
  // Runs after the rows are replaced and synced, so the index refers to the cloned rows;
  // const_cast is needed because selectedIndex is non-const.
  selectIndex(const_cast<ComboBox&>(other).selectedIndex());
  if (core::Callback* changed = other.valueChangedCallback()) setValueChangedCallback(changed->clone());
  if (core::Callback* changing = other.valueChangingCallback()) setValueChangingCallback(changing->clone());
}

Widget* ComboBox::clone() const { return duplicate(); }
ComboBox* ComboBox::duplicate() const { return new ComboBox(*this); }

bool ComboBox::selectText(const std::string& text) {
  if (!EntriesWidget::selectText(text)) return false;
  setText(text);
  return true;
}

void ComboBox::update() { syncNative(); }

void ComboBox::valueChanged() {
  // Skipped while the changing notification runs, and the reverse below, so neither re-enters the
  // other; the trigger is cleared afterwards so a later event reports no stale key.
  if (valueChangingRunning()) return;
  ValueChangedWidget::valueChanged();
  setTrigger(std::string(), 0);
}

void ComboBox::valueChanging() {
  if (valueChangedRunning()) return;
  ValueChangingWidget::valueChanging();
  setTrigger(std::string(), 0);
}

void ComboBox::setTrigger(const std::string& text, int32_t modifiers) {
  triggerText_ = text;
  triggerModifiers_ = modifiers;
}

}  // namespace pui
}  // namespace qen
