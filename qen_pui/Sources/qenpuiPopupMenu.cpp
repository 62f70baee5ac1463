#include "qen_pui/Sources/qenpuiPopupMenu.h"

#include "qen_pui/Sources/qenpuiBasePlugin.h"

namespace qen {
namespace pui {

PopupMenu::PopupMenu(const aip::Rect& frame)
    : Widget(kPopupMenuKind, frame, std::string()),
      EntriesWidget(kPopupMenuKind, frame, std::string()),
      CustomEventsWidget(kPopupMenuKind) {}

PopupMenu::PopupMenu(const PopupMenu& other)
    : Widget(other),
      EntriesWidget(kPopupMenuKind, other.frame_, other.text_),
      FocusableWidget(),
      BlurrableWidget(),
      ValueChangedWidget(),
      CustomEventsWidget(kPopupMenuKind) {
  replaceEntries(cloneRows(other.entries()), true);
  syncNative();
  selectIndex(const_cast<PopupMenu&>(other).selectedIndex());
  if (core::Callback* changed = other.valueChangedCallback()) setValueChangedCallback(changed->clone());
}

PopupMenu::~PopupMenu() {
  // The store deletes its rows only while it owns them; the blank entry is always the menu's.
  UIPluginData* data = uiPluginData();
  if (blankEntry() && !(data && data->flatStoreOwnsRows)) delete core_.remove({kBlankEntryId});  // the menu's own
}

Widget* PopupMenu::clone() const { return duplicate(); }
PopupMenu* PopupMenu::duplicate() const { return new PopupMenu(*this); }

bool PopupMenu::selectText(const std::string& text) {
  if (!EntriesWidget::selectText(text)) return false;
  setText(text);
  return true;
}

void PopupMenu::replaceEntries(const Rows& rows, bool deleteOld) {
  BaseEntryData* blank = blankEntry();
  const bool kept = blank && rows.contains(blank);
  EntriesWidget::replaceEntries(rows, deleteOld);
  if (blank && !kept && !deleteOld) delete blank;  // the blank entry is the menu's own
}

bool PopupMenu::selectBlank() {
  if (!hasEntry(kBlankEntryId)) pushEntry(new EntryData<void*>(kBlankEntryId, std::string(), false, true));
  return selectId(kBlankEntryId);
}

bool PopupMenu::removeBlank() {
  if (hasEntry(kBlankEntryId)) delete removeEntry(kBlankEntryId);  // the blank entry is the menu's own
  return selectIndex(0);
}

void PopupMenu::update() { syncNative(); }

}  // namespace pui
}  // namespace qen
