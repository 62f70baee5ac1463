// The public popup menu and combo box over their entry lists: made by their creating constructors
// and by duplication, entries added, inserted, popped and removed in step with the platform store,
// the blank entry, selections, fonts the menu owns, and selections in bytes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/art/Font.h"
#include "core/ui/ComboBox.h"
#include "core/ui/PopupMenu.h"
#include "qen_pui/Sources/qenpuiComboBox.h"
#include "qen_pui/Sources/qenpuiModalDialog.h"
#include "qen_pui/Sources/qenpuiPopupMenu.h"
#include "tests/support/HostFixture.h"

namespace {

using namespace qen::core;

// Makes one enabled entry per id, with the text "Text " followed by the id and no user data.
std::vector<PopupEntry> entries(const std::vector<std::string>& ids) {
  std::vector<PopupEntry> made;
  for (const std::string& id : ids) made.emplace_back(id, "Text " + id, nullptr, true);
  return made;
}

// Returns the ids in the handle's entry list, in order; a null list gives no ids, and a null entry
// shows as "<null>".
std::vector<std::string> listedIds(const PopupEntries* list) {
  std::vector<std::string> ids;
  if (list)
    for (const auto& entry : *list) ids.push_back(entry ? entry->id() : "<null>");
  return ids;
}

// Returns the ids of the rows in the platform widget's store, which can differ from the listed
// entries, as they do with the blank entry.
template <class Handle>
std::vector<std::string> storedIds(const Handle& handle) {
  std::vector<std::string> ids;
  for (const auto* row : handle.template platformAs<qen::pui::EntriesWidget>()->entries()->items())
    ids.push_back(row ? row->id() : "<null>");
  return ids;
}

class EntryLists : public testsupport::HostFixture {
 protected:
  void SetUp() override { ASSERT_TRUE(startPlugin()); }
};

TEST_F(EntryLists, TheListAndTheStoreStayInStep) {
  PopupMenu menu(Point(10, 10), 120, entries({"a", "b"}));
  ComboBox combo(Point(10, 40), 120, "", entries({"a", "b"}));
  PopupEntry c("c", "Text c", nullptr, true);
  EXPECT_TRUE(menu.pushEntry(c));
  EXPECT_FALSE(menu.pushEntry(c));  // its id is held
  // An entry with an empty id is refused, and so is an empty target id for insertEntry.
  EXPECT_FALSE(menu.pushEntry(PopupEntry("", "empty", nullptr, true)));
  EXPECT_FALSE(menu.insertEntry("", PopupEntry("d", "D", nullptr, true)));
  // insertEntry puts the new entry after its target, so d lands between a and b in both the list
  // and the store.
  EXPECT_TRUE(menu.insertEntry("a", PopupEntry("d", "D", nullptr, true)));
  EXPECT_EQ(listedIds(menu.entries()), (std::vector<std::string>{"a", "d", "b", "c"}));
  EXPECT_EQ(storedIds(menu), (std::vector<std::string>{"a", "d", "b", "c"}));

  // A listed entry and the widget's row are one object.
  c.setID("renamed");
  EXPECT_TRUE(menu.hasEntry("renamed"));
  c.setText("Shown");
  EXPECT_EQ(menu.entryWithID("renamed")->text(), "Shown");

  PopupEntry out("x", "x", nullptr, true);
  // removeEntry hands out the removed entry and fails the second time; popEntry takes the last
  // entry, the renamed c.
  EXPECT_TRUE(menu.removeEntry("d", out));
  EXPECT_EQ(out.id(), "d");
  EXPECT_FALSE(menu.removeEntry("d", out));
  EXPECT_TRUE(menu.popEntry(out));
  EXPECT_EQ(out.id(), "renamed");
  EXPECT_EQ(storedIds(menu), (std::vector<std::string>{"a", "b"}));

  // A combo box takes text that matches no entry; a popup menu does not.
  EXPECT_TRUE(combo.selectText("free text"));
  EXPECT_FALSE(menu.selectText("free text"));
  // clearEntries empties the list and the store together.
  combo.clearEntries();
  EXPECT_TRUE(combo.entries()->empty());
  EXPECT_TRUE(storedIds(combo).empty());
}

TEST_F(EntryLists, TheBlankEntryIsTheStoresOnlyAndAPopLeavesItAlone) {
  PopupMenu menu(Point(10, 10), 120, entries({"a", "b"}));
  // A second setBlank succeeds without adding a second blank row, and the blank row exists only in
  // the store.
  EXPECT_TRUE(menu.setBlank());
  EXPECT_TRUE(menu.setBlank());
  EXPECT_EQ(storedIds(menu), (std::vector<std::string>{"a", "b", "QENBlankEntry"}));
  EXPECT_EQ(menu.selectedID(), "QENBlankEntry");
  // The blank row is selected, yet no listed entry matches it, so selectedEntry gives null.
  EXPECT_EQ(std::unique_ptr<PopupEntry>(menu.selectedEntry()), nullptr);
  EXPECT_TRUE(menu.hasEntry("QENBlankEntry"));
  // hasEntry sees the blank row, but no entry can be inserted relative to it.
  EXPECT_FALSE(menu.insertEntry("QENBlankEntry", PopupEntry("z", "Z", nullptr, true)));

  // The popped entry's own row goes, not the blank one after it.
  {
    PopupEntry out("x", "x", nullptr, true);
    EXPECT_TRUE(menu.popEntry(out));
    EXPECT_EQ(out.id(), "b");
  }
  EXPECT_EQ(storedIds(menu), (std::vector<std::string>{"a", "QENBlankEntry"}));
  // Removing the blank moves the selection to index 0.
  EXPECT_TRUE(menu.removeBlank());
  EXPECT_EQ(menu.selectedIndex(), 0);
  EXPECT_EQ(std::unique_ptr<PopupEntry>(menu.selectedEntry())->id(), "a");

  // An update gives the store the listed rows again and keeps the selection by id.
  menu.setBlank();
  menu.selectID("a");
  menu.update();
  EXPECT_EQ(storedIds(menu), (std::vector<std::string>{"a"}));
  EXPECT_EQ(menu.selectedID(), "a");
}

TEST_F(EntryLists, ADuplicateHasItsOwnEntriesAndFonts) {
  std::vector<PopupEntry> fonted;
  // The Font is handed to the menu as the entry's user data, and the menu deletes it when the menu
  // goes.
  fonted.emplace_back("f", "Font", new Font(), true);
  int marker = 0;
  {
    PopupMenu menu(Point(0, 0), 100, fonted, true);
    std::unique_ptr<PopupMenu> copy(static_cast<PopupMenu*>(menu.duplicate()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(listedIds(copy->entries()), (std::vector<std::string>{"f"}));
    // The duplicate gets its own entry data and its own font, so deleting the duplicate leaves the
    // original's font in place.
    EXPECT_NE(copy->entryWithID("f")->platformData(), menu.entryWithID("f")->platformData());
    EXPECT_NE(copy->entryWithID("f")->userData(), nullptr);
    EXPECT_NE(copy->entryWithID("f")->userData(), menu.entryWithID("f")->userData());
    copy.reset();  // its fonts go; the original's stay
    EXPECT_NE(menu.entryWithID("f")->userData(), nullptr);

    ComboBox combo(Point(0, 0), 100, "typed", {PopupEntry("u", "U", &marker, true)});
    std::unique_ptr<ComboBox> comboCopy(static_cast<ComboBox*>(combo.duplicate()));
    // A combo box duplicate does not carry over the entries' user data, but it keeps the typed
    // text.
    EXPECT_EQ(comboCopy->entryWithID("u")->userData(), nullptr);
    EXPECT_EQ(comboCopy->text(), "typed");
  }
  // The menu deleted its font: the client's handle now sees no user data.
  EXPECT_EQ(fonted.front().userData(), nullptr);
}

TEST_F(EntryLists, EntriesOutliveTheirMenuAndMenusTheirEntries) {
  PopupEntry kept("k", "Kept", nullptr, true);
  {
    // The menu shares the client's entry, and the entry is still readable after the menu is gone.
    // A menu built from temporary entries keeps them.
    PopupMenu menu(Point(0, 0), 100, {kept});
    menu.selectID("k");
    EXPECT_EQ(std::unique_ptr<PopupEntry>(menu.selectedEntry())->id(), "k");
  }
  EXPECT_EQ(kept.text(), "Kept");
  PopupMenu menu(Point(0, 0), 100, entries({"t"}));
  EXPECT_EQ(menu.entryWithID("t")->text(), "Text t");
}

TEST_F(EntryLists, AComboBoxSelectsInBytesAndItsKeyIsReadOnlyInItsCallbacks) {
  ComboBox combo(Point(10, 10), 150, "a\u00e9xyz", {});
  qen::pui::ModalDialog dialog("Bytes", qen::aip::Size(200, 60));
  dialog.addWidget(combo.platform());
  // The platform selection counts characters, while textSelection counts UTF-8 bytes. Start 2 is
  // the x after a and é, which is byte 1 + 2 = 3, and xyz is 3 bytes long.
  combo.setPlatformTextSelection(2, 3);
  int32_t start = -1, length = -1;
  ASSERT_TRUE(combo.platformTextSelection(start, length));
  EXPECT_EQ(start, 2);
  EXPECT_EQ(length, 3);
  ASSERT_TRUE(combo.textSelection(start, length));
  EXPECT_EQ(start, 3);  // the second character takes two bytes
  EXPECT_EQ(length, 3);
  // Byte 6 is the end of the five characters, since they take 1 + 2 + 3 bytes.
  combo.setTextSelection(6, 0);  // a caret after the last character
  ASSERT_TRUE(combo.textSelection(start, length));
  EXPECT_EQ(start, 6);
  EXPECT_EQ(length, 0);
  // Outside the callbacks, no key is reported.
  EXPECT_EQ(combo.lastKey(), "");
  EXPECT_EQ(combo.lastKeyModifiers(), 0);
  combo.setJustification(30);
  EXPECT_EQ(combo.justification(), 30);
  dialog.removeWidget(combo.platform());
}

TEST_F(EntryLists, TheLookupByKindFindsTheHandleOrAListlessOne) {
  PopupMenu menu(Point(0, 0), 100, entries({"a"}));
  // The lookup finds the registered handle, with its entry list, and the handle equals menu.
  std::unique_ptr<PopupMenu> found(handleForPlatformWidget<PopupMenu>(menu.platform()));
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(listedIds(found->entries()), (std::vector<std::string>{"a"}));
  EXPECT_TRUE(*found == menu);

  // A platform combo box nobody registered: selections act, the entry list does not exist.
  qen::pui::ComboBox loose(qen::aip::Rect(0, 0, 100, 22), "");
  // Rows pushed straight into the platform combo box go only into its store.
  ASSERT_TRUE(loose.pushEntry(new qen::pui::EntryData<void*>("x", "X", false, true)));
  std::unique_ptr<ComboBox> listless(handleForPlatformWidget<ComboBox>(&loose));
  ASSERT_NE(listless, nullptr);
  // No entry list exists, so pushEntry fails, but selectID still works on the store. selectedEntry
  // finds no listed entry and gives null.
  EXPECT_EQ(listless->entries(), nullptr);
  EXPECT_FALSE(listless->pushEntry(PopupEntry("y", "Y", nullptr, true)));
  EXPECT_TRUE(listless->selectID("x"));
  EXPECT_EQ(listless->selectedIndex(), 0);
  EXPECT_EQ(std::unique_ptr<PopupEntry>(listless->selectedEntry()), nullptr);
}

}  // namespace
