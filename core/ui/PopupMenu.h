// The public popup menu: a drop-down list from which the user picks one entry. Entries whose text
// is "-" show as separator lines and cannot be chosen; the blank entry shows that nothing is
// selected. A menu may own fonts as its entries' user data.
#pragma once

#include <vector>

#include "core/ui/EntryLists.h"

namespace qen {
namespace pui {
class PopupMenu;
}
namespace core {

// The popup menu's entry list.
struct __IntPopupData {
  explicit __IntPopupData(bool ownsFonts) : ownsFonts(ownsFonts) {}
  __IntPopupData(const __IntPopupData&) = delete;
  __IntPopupData& operator=(const __IntPopupData&) = delete;
  // With `ownsFonts`, first deletes each entry's font and clears its user data.
  virtual ~__IntPopupData();

  bool ownsFonts;
  PopupEntries entries;
};

class PopupMenu : public EntryListWidget<PopupMenu, pui::PopupMenu> {
 public:
  PopupMenu();
  // `width` × 22 units at the location; with `ownsFonts` every entry's user data is a heap
  // `core::Font` the menu deletes and copies.
  PopupMenu(const Point& location, double width, const std::vector<PopupEntry>& entries, bool ownsFonts = false);
  PopupMenu(const PopupMenu& other) = default;
  PopupMenu& operator=(const PopupMenu& other) = default;

  Widget* duplicate() const override;

  // Shows that nothing is selected.
  virtual bool setBlank();
  // Drops the blank entry and selects the first entry.
  virtual bool removeBlank();

  static PopupEntries* listOf(const __IntWidgetData& data);
  // The last handle's step: the store lets go of the rows, then the entry list goes.
  static void releaseKind(__IntWidgetData& data);
  static void releaseKindLink(void* kindLink);

 protected:
  std::string keptValue() const override { return selectedID(); }
  void restoreValue(const std::string& value) override { selectID(value); }
};

}  // namespace core
}  // namespace qen
