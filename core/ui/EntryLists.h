// Framework-internal: what the public popup menu and combo box share. Both keep their entries as a
// list of popup entry handles beside the platform store, which holds the entries' own platform
// rows in the same order, so a change through any copy of a listed entry is the widget's row.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ui/HandleOperations.h"
#include "core/ui/ListEntry.h"
#include "core/ui/Widget.h"

namespace qen {
namespace core {

using PopupEntries = std::vector<std::shared_ptr<PopupEntry>>;

// The height of the popup menus and combo boxes the creating constructors make, in units.
constexpr double kEntryListHeight = 22.0;

template <class Self, class Platform>
class EntryListWidget : public WidgetHandle<Self, Platform>, public ValueChangedOperations {
 public:
  virtual int32_t selectedIndex() const;
  // False outside the rows; clears the stored selected id and text.
  virtual bool selectIndex(int32_t index);
  virtual std::string selectedID() const;
  virtual bool selectID(const std::string& id);
  virtual std::string selectedText() const;
  virtual bool selectText(const std::string& text);
  // A new handle of the selected listed entry (caller owns), or null.
  virtual PopupEntry* selectedEntry() const;
  virtual bool selectedUserData(void*& data) const;
  virtual PopupEntries* entries() const;
  virtual void setEntries(const std::vector<PopupEntry>& entries);
  // Whether the store holds a row with the id (a popup menu's blank entry counts).
  virtual bool hasEntry(const std::string& id) const;
  virtual std::shared_ptr<PopupEntry> entryWithID(const std::string& id) const;
  // False for an empty entry or an id held.
  virtual bool pushEntry(const PopupEntry& entry);
  // The last listed entry; its own row leaves the store.
  virtual bool popEntry(PopupEntry& out);
  virtual bool insertEntry(const std::string& afterId, const PopupEntry& entry);
  virtual bool removeEntry(const std::string& id, PopupEntry& out);
  // Deletes nothing.
  virtual void clearEntries();

  // Gives the store the listed entries' rows again, then selects again what was selected.
  void update() override;

 protected:
  EntryListWidget() = default;
  EntryListWidget(const EntryListWidget& other) = default;
  EntryListWidget& operator=(const EntryListWidget& other) = default;

  // The platform rows of the live listed entries, in order.
  static utils::Vector<pui::BaseEntryData*> rowsOf(const PopupEntries& list);
  // The value `update` keeps across the rebuild: a popup's selected id, a combo box's text.
  virtual std::string keptValue() const = 0;
  virtual void restoreValue(const std::string& value) = 0;
  // The entry list, or null (a handle found by kind has none).
  PopupEntries* list() const {
    __IntWidgetData* widgetData = this->data();
    return widgetData ? Self::listOf(*widgetData) : nullptr;
  }
  // The copy's steps of `duplicate`: the platform widget copied without its rows, adopted, given a
  // new list (`makeList`) and new entries like the listed ones with the user data `userDataOf` gives.
  template <class MakeList, class UserDataOf>
  Self* duplicateInto(MakeList makeList, UserDataOf userDataOf) const;
  // The creating constructors' last step: the new list and the entries.
  void startList(void* kindLink, const std::vector<PopupEntry>& entries);
};

}  // namespace core
}  // namespace qen
