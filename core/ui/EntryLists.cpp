/*
 * Implements the entry operations shared by popup menus and combo boxes over two parallel stores:
 * the handle list held by the widget record's kind link and the platform widget's rows. Reads go
 * to the platform widget; changes check it, touch both stores and, where the platform can refuse,
 * ask it first so a refusal leaves the list as it was. Each kind says how its kind link holds the
 * list and how it is released, and its creating constructor ends in startList.
 */
#include "core/ui/EntryLists.h"

#include <algorithm>

#include "core/art/Font.h"
#include "core/geometry/ValueAccess.h"
#include "core/plugin/EnumConverters.h"
#include "core/ui/ComboBox.h"
#include "core/ui/PopupMenu.h"
#include "core/ui/WidgetHandleDefinitions.h"
#include "qen_pui/Sources/qenpuiComboBox.h"
#include "qen_pui/Sources/qenpuiPopupMenu.h"

namespace qen {
namespace core {

namespace {

// Returns the list slot itself rather than the entry, so callers can turn it into a position with
// `slot - list->data()`; the first non-null entry with the id wins and later duplicates are not
// seen.
std::shared_ptr<PopupEntry>* firstWithId(PopupEntries* list, const std::string& id) {
  if (!list) return nullptr;
  for (std::shared_ptr<PopupEntry>& entry : *list)
    if (entry && entry->id() == id) return &entry;
  return nullptr;
}

}  // namespace

template <class Self, class Platform>
utils::Vector<pui::BaseEntryData*> EntryListWidget<Self, Platform>::rowsOf(const PopupEntries& list) {
  utils::Vector<pui::BaseEntryData*> rows;
  // Null and empty entries give no row, so a row's position can be lower than its entry's position
  // in the list.
  for (const std::shared_ptr<PopupEntry>& entry : list)
    if (entry && !entry->isEmpty()) rows.pushBack(entry->platformData());
  return rows;
}

template <class Self, class Platform>
int32_t EntryListWidget<Self, Platform>::selectedIndex() const {
  Platform* platform = this->typed();
  return platform ? platform->selectedIndex() : -1;
}

template <class Self, class Platform>
bool EntryListWidget<Self, Platform>::selectIndex(int32_t index) {
  Platform* platform = this->typed();
  return platform && platform->selectIndex(index);
}

template <class Self, class Platform>
std::string EntryListWidget<Self, Platform>::selectedID() const {
  Platform* platform = this->typed();
  return platform ? platform->selectedId() : std::string();
}

template <class Self, class Platform>
bool EntryListWidget<Self, Platform>::selectID(const std::string& id) {
  Platform* platform = this->typed();
  return platform && platform->selectId(id);
}

template <class Self, class Platform>
std::string EntryListWidget<Self, Platform>::selectedText() const {
  Platform* platform = this->typed();
  return platform ? platform->selectedText() : std::string();
}

template <class Self, class Platform>
bool EntryListWidget<Self, Platform>::selectText(const std::string& text) {
  Platform* platform = this->typed();
  return platform && platform->selectText(text);
}

template <class Self, class Platform>
PopupEntry* EntryListWidget<Self, Platform>::selectedEntry() const {
  Platform* platform = this->typed();
  PopupEntries* entries = list();
  if (!platform || !entries) return nullptr;
  const int32_t index = platform->selectedIndex();
  const auto& rows = platform->entries()->items();
  // The index is checked against the store's rows, which can hold the blank entry's null row, so
  // the row pointer is matched against each entry's platform data rather than used as a list
  // position.
  if (index < 0 || static_cast<size_t>(index) >= rows.size() || !rows[static_cast<size_t>(index)]) return nullptr;
  // The listed entry whose row is selected (the blank entry has none).
  for (const std::shared_ptr<PopupEntry>& entry : *entries)
    if (entry && entry->platformData() == rows[static_cast<size_t>(index)]) return new PopupEntry(*entry);
  return nullptr;
}

template <class Self, class Platform>
bool EntryListWidget<Self, Platform>::selectedUserData(void*& data) const {
  // The unique_ptr deletes the handle selectedEntry hands out; on false `data` is left untouched.
  std::unique_ptr<PopupEntry> entry(selectedEntry());
  if (!entry || entry->isEmpty()) return false;
  data = entry->userData();
  return true;
}

template <class Self, class Platform>
PopupEntries* EntryListWidget<Self, Platform>::entries() const {
  return list();
}

template <class Self, class Platform>
void EntryListWidget<Self, Platform>::setEntries(const std::vector<PopupEntry>& entries) {
  Platform* platform = this->typed();
  PopupEntries* listed = list();
  if (!platform || !listed) return;
  // The new list is built and given to the store before it replaces the old one, so the store
  // never holds rows of entries the list has let go; ids are not checked here.
  PopupEntries copies;
  for (const PopupEntry& entry : entries) copies.push_back(std::make_shared<PopupEntry>(entry));
  platform->setEntries(rowsOf(copies), false);
  *listed = copies;
}

template <class Self, class Platform>
bool EntryListWidget<Self, Platform>::hasEntry(const std::string& id) const {
  Platform* platform = this->typed();
  return platform && platform->hasEntry(id);
}

template <class Self, class Platform>
std::shared_ptr<PopupEntry> EntryListWidget<Self, Platform>::entryWithID(const std::string& id) const {
  std::shared_ptr<PopupEntry>* found = firstWithId(list(), id);
  return found ? *found : std::shared_ptr<PopupEntry>();
}

template <class Self, class Platform>
bool EntryListWidget<Self, Platform>::pushEntry(const PopupEntry& entry) {
  Platform* platform = this->typed();
  PopupEntries* listed = list();
  // The id is checked against the store, so an id the store holds outside the list, such as a
  // popup menu's blank entry, is refused too.
  if (!platform || !listed || entry.isEmpty() || hasEntry(entry.id())) return false;
  listed->push_back(std::make_shared<PopupEntry>(entry));
  platform->pushEntry(accessEntryData(entry));
  return true;
}

template <class Self, class Platform>
bool EntryListWidget<Self, Platform>::popEntry(PopupEntry& out) {
  Platform* platform = this->typed();
  PopupEntries* listed = list();
  if (!platform || !listed || listed->empty()) return false;
  const std::shared_ptr<PopupEntry> last = listed->back();
  // The popped entry's own row leaves the store, wherever it stands.
  if (last && !last->isEmpty() && !platform->takeEntry(accessEntryData(*last))) return false;
  listed->pop_back();
  // A null last slot is popped with true and `out` left untouched.
  if (last) out = *last;
  return true;
}

template <class Self, class Platform>
bool EntryListWidget<Self, Platform>::insertEntry(const std::string& afterId, const PopupEntry& entry) {
  Platform* platform = this->typed();
  PopupEntries* listed = list();
  // afterId must be in the store and then in the list; an id the store holds but no listed entry
  // has fails at the list lookup below.
  if (!platform || !listed || entry.isEmpty() || !hasEntry(afterId) || hasEntry(entry.id())) return false;
  std::shared_ptr<PopupEntry>* after = firstWithId(listed, afterId);
  if (!after) return false;
  if (!platform->insertEntry(accessEntryData(entry), afterId)) return false;
  // The position is taken from the slot before insert can move the storage: with [a, b, c] and
  // afterId a the slot is 0, so the entry goes in at 1, giving [a, new, b, c].
  listed->insert(listed->begin() + (after - listed->data()) + 1, std::make_shared<PopupEntry>(entry));
  return true;
}

template <class Self, class Platform>
bool EntryListWidget<Self, Platform>::removeEntry(const std::string& id, PopupEntry& out) {
  Platform* platform = this->typed();
  PopupEntries* listed = list();
  if (!platform || !listed || listed->empty() || !hasEntry(id)) return false;
  std::shared_ptr<PopupEntry>* found = firstWithId(listed, id);
  // The store gives up the row first; when it refuses, the list and `out` stay as they were.
  if (!found || !platform->takeEntry(accessEntryData(**found))) return false;
  // `out` takes its handle before erase drops the slot, so the entry outlives its removal even
  // when it had no other handle.
  out = **found;
  listed->erase(listed->begin() + (found - listed->data()));
  return true;
}

template <class Self, class Platform>
void EntryListWidget<Self, Platform>::clearEntries() {
  Platform* platform = this->typed();
  PopupEntries* listed = list();
  if (!platform || !listed) return;
  listed->clear();
  platform->clearEntries(false);
}

template <class Self, class Platform>
void EntryListWidget<Self, Platform>::update() {
  Platform* platform = this->typed();
  PopupEntries* listed = list();
  if (!platform || !listed) return;
  const std::string value = keptValue();
  platform->setEntries(rowsOf(*listed), false);
  Widget::update();
  restoreValue(value);
}

template <class Self, class Platform>
template <class MakeList, class UserDataOf>
Self* EntryListWidget<Self, Platform>::duplicateInto(MakeList makeList, UserDataOf userDataOf) const {
  Self* copy = this->duplicateWithoutRows();
  if (!copy) return nullptr;
  std::vector<PopupEntry> entries;
  if (const PopupEntries* listed = list())
    for (const std::shared_ptr<PopupEntry>& entry : *listed)
      if (entry) entries.emplace_back(entry->id(), entry->text(), userDataOf(*entry), entry->enabled());
  copy->startList(makeList(), entries);
  return copy;
}

template <class Self, class Platform>
void EntryListWidget<Self, Platform>::startList(void* kindLink, const std::vector<PopupEntry>& entries) {
  __IntWidgetData* widgetData = this->data();
  // Without widget data the list has nowhere to go and is deleted through the kind's
  // releaseKindLink, so the creating constructors may hand one over unconditionally.
  if (!widgetData) {
    Self::releaseKindLink(kindLink);
    return;
  }
  widgetData->kindLink = kindLink;
  setEntries(entries);
}

// The member templates are defined only in this file, so both kinds are instantiated here.
template class WidgetHandle<PopupMenu, pui::PopupMenu>;
template class WidgetHandle<ComboBox, pui::ComboBox>;
template class EntryListWidget<PopupMenu, pui::PopupMenu>;
template class EntryListWidget<ComboBox, pui::ComboBox>;

// The popup menu.

__IntPopupData::~__IntPopupData() {
  // With ownsFonts each entry's user data is taken to be a Font this list owns; without it the
  // user data is left alone.
  if (!ownsFonts) return;
  for (std::shared_ptr<PopupEntry>& entry : entries) {
    if (!entry) continue;
    auto* font = static_cast<Font*>(entry->userData());
    // The user data is cleared before the delete so the entry, which other handles may share, no
    // longer points at the freed font.
    entry->setUserData(nullptr);
    delete font;  // the list owns the fonts it put there
  }
}

PopupMenu::PopupMenu() = default;

PopupMenu::PopupMenu(const Point& location, double width, const std::vector<PopupEntry>& entries, bool ownsFonts) {
  // When the plug-in is not running the handle stays empty, like the default one.
  if (!WidgetHandles::running()) return;
  const aip::Point& at = __IntValueAccess::push(location);
  // The location goes through the value access conversion; the width is taken as given and the
  // height is always kEntryListHeight.
  adopt(new pui::PopupMenu(aip::Rect(at.x, at.y, width, kEntryListHeight)));
  startList(new __IntPopupData(ownsFonts), entries);
}

Widget* PopupMenu::duplicate() const {
  const __IntWidgetData* widgetData = data();
  const auto* source = widgetData ? static_cast<const __IntPopupData*>(widgetData->kindLink) : nullptr;
  const bool ownsFonts = source && source->ownsFonts;
  return duplicateInto([ownsFonts] { return new __IntPopupData(ownsFonts); },
                       [ownsFonts](const PopupEntry& entry) -> void* {
                         // An owning copy gets its own Font per entry so each list deletes only
                         // fonts it made; a non-owning copy gets no user data at all.
                         if (!ownsFonts || !entry.userData()) return nullptr;
                         return new Font(*static_cast<const Font*>(entry.userData()));
                       });
}

bool PopupMenu::setBlank() {
  pui::PopupMenu* menu = typed();
  return menu && menu->selectBlank();
}

bool PopupMenu::removeBlank() {
  pui::PopupMenu* menu = typed();
  return menu && menu->removeBlank();
}

PopupEntries* PopupMenu::listOf(const __IntWidgetData& data) {
  // The popup's kind link is an __IntPopupData holding the list beside ownsFonts, while the combo
  // box's kind link is the list itself.
  return data.kindLink ? &static_cast<__IntPopupData*>(data.kindLink)->entries : nullptr;
}

void PopupMenu::releaseKind(__IntWidgetData& data) {
  if (!data.kindLink) return;
  // The store lets go of the rows before the entries that own them go.
  if (auto* menu = dynamic_cast<pui::PopupMenu*>(data.platformWidget)) menu->clearEntries(false);
  releaseKindLink(data.kindLink);
}

// The widget record's kind link owns the entry list.
void PopupMenu::releaseKindLink(void* kindLink) { delete static_cast<__IntPopupData*>(kindLink); }

// The combo box.

ComboBox::ComboBox() = default;

ComboBox::ComboBox(const Point& location, double width, const std::string& text,
                   const std::vector<PopupEntry>& entries) {
  if (!WidgetHandles::running()) return;
  const aip::Point& at = __IntValueAccess::push(location);
  adopt(new pui::ComboBox(aip::Rect(at.x, at.y, width, kEntryListHeight), text));
  // A combo box's kind link is a bare entry list, so its entries' user data is never deleted with
  // it.
  startList(new PopupEntries(), entries);
}

Widget* ComboBox::duplicate() const {
  return duplicateInto([] { return new PopupEntries(); }, [](const PopupEntry&) -> void* { return nullptr; });
}

PopupEntries* ComboBox::listOf(const __IntWidgetData& data) { return static_cast<PopupEntries*>(data.kindLink); }

void ComboBox::releaseKind(__IntWidgetData& data) {
  if (!data.kindLink) return;
  if (auto* combo = dynamic_cast<pui::ComboBox*>(data.platformWidget)) combo->clearEntries(false);
  releaseKindLink(data.kindLink);
}

// The widget record's kind link owns the entry list.
void ComboBox::releaseKindLink(void* kindLink) { delete static_cast<PopupEntries*>(kindLink); }

}  // namespace core
}  // namespace qen
