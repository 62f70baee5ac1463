// The popup menu behind the public popup menu and flyout handles: a drop-down list from which the
// user picks one entry. An entry whose text is "-" is a separator (shown as a line, disabled), a
// hidden blank entry shows that nothing is selected. Without a native control (a flyout's list)
// every entry and selection operation still works.
#pragma once

#include <cstdint>
#include <string>

#include "core/plugin/Constants.h"
#include "qen_pui/Sources/qenpuiCustomEvents.h"
#include "qen_pui/Sources/qenpuiEntryStores.h"
#include "qen_pui/Sources/qenpuiEventWidgets.h"

namespace qen {
namespace pui {

class WinMfcPopupMenu;

// What the list shows for a separator entry (text "-"): a line of 56 EN DASHes.
extern const char* const kSeparatorLine;

class PopupMenu : public EntriesWidget,
                  public FocusableWidget,
                  public BlurrableWidget,
                  public ValueChangedWidget,
                  public CustomEventsWidget {
 public:
  explicit PopupMenu(const aip::Rect& frame);
  // Frame and text, clones of the entries, the selected index and a clone of the value callback.
  PopupMenu(const PopupMenu& other);
  // The blank entry's data goes with the menu when the store holds it.
  ~PopupMenu() override;

  Widget* clone() const override;
  virtual PopupMenu* duplicate() const;

  int32_t selectedIndex() override;
  bool selectIndex(int32_t index) override;
  // Only a text an entry has; the native list then selects by its string search.
  bool selectText(const std::string& text) override;
  // Rebuilds the native list by the separator rule and selects again what was selected.
  void syncNative() override;
  // Drops the blank entry (deleting it) when the new rows leave it out.
  void replaceEntries(const Rows& rows, bool deleteOld) override;

  // Adds the blank entry once (last) and selects it.
  virtual bool selectBlank();
  // Removes and deletes the blank entry, if any, then selects the first entry.
  virtual bool removeBlank();

  void setText(const std::string& text) override;
  void update() override;
  void attach(Window* window) override;
  void createNative(Window* window) override;

  WinMfcPopupMenu* native() const;

 private:
  // Adds one item per entry by the separator rule.
  void fillNative();
  // The blank entry when the store holds it.
  BaseEntryData* blankEntry() const { return entryById(kBlankEntryId); }
};

}  // namespace pui
}  // namespace qen
