// The public list view over a flat tree: its entry list beside the rows (refusals, duplicates,
// the selected entry by the row's id), a dialog where the simulated user selects and edits a row,
// the copy, and handles released in every order.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/ui/ListView.h"
#include "core/ui/ModalDialog.h"
#include "tests/core/ui/RowListChecks.h"
#include "tests/qen_pui/Sources/win/qenpuiModalDialogFixture.h"
#include "tests/support/FunctionCallback.h"
#include "tests/support/SimulatedUser.h"

namespace qen::core {
namespace {

using testsupport::CoreFunctionCallback;
using testsupport::listedIds;
using testsupport::SimulatedUser;

// Makes an entry with both trailing flags set to true; its user data stays null unless one is
// given.
ListEntry entry(const std::string& id, const std::string& text, void* user = nullptr) {
  return ListEntry(id, text, user, true, true);
}

class ListViewHandleTest : public testsupport::ModalDialogFixture {};

TEST_F(ListViewHandleTest, TheEntryListRefusesDuplicatesAndEmptiesAndFindsTheSelectedEntryByItsRow) {
  ListView view(Rect(10, 10, 200, 120), {entry("a", "Alpha"), entry("b", "Beta"), entry("c", "Gamma")});
  EXPECT_EQ(view.type(), kListViewWidgetType);
  // pushEntry refuses an id that is already listed and an empty id, and insertEntry refuses an
  // empty anchor id. A found anchor puts the new entry right after it, so d lands between a and b.
  EXPECT_FALSE(view.pushEntry(entry("b", "Again")));
  EXPECT_FALSE(view.pushEntry(ListEntry("", "Empty", nullptr, true, true)));
  EXPECT_FALSE(view.insertEntry("", entry("d", "Delta")));
  EXPECT_TRUE(view.insertEntry("a", entry("d", "Delta")));
  EXPECT_EQ(listedIds(view), (std::vector<std::string>{"a", "d", "b", "c"}));
  ListEntry out = entry("keep", "Keep");
  // A failed removeEntry leaves out as it was; a successful one copies the removed entry into it.
  EXPECT_FALSE(view.removeEntry("zz", out));
  EXPECT_EQ(out.id(), "keep");
  EXPECT_TRUE(view.removeEntry("d", out));
  EXPECT_EQ(out.id(), "d");

  // With d removed the list is a, b, c, so row 2 is c; selectedEntry hands back a new entry that
  // the caller owns.
  ASSERT_TRUE(view.selectIndex(2));
  std::unique_ptr<ListEntry> selected(view.selectedEntry());
  ASSERT_TRUE(selected);
  EXPECT_EQ(selected->id(), "c");
  EXPECT_EQ(view.selectedText(), "Gamma");
  // An empty after-id moves the row first; the list keeps its order, the selected entry follows
  // the row.
  EXPECT_TRUE(view.reorderEntry("c", ""));
  // Moved first, c is found at row 0. update then lays the rows out again from the unchanged list,
  // where c is third, so the selection reads 2.
  EXPECT_TRUE(view.selectID("c"));
  EXPECT_EQ(view.selectedIndex(), 0);
  selected.reset(view.selectedEntry());
  ASSERT_TRUE(selected);
  EXPECT_EQ(selected->id(), "c");
  view.update();
  EXPECT_EQ(view.selectedIndex(), 2);

  view.setEntries({entry("x", "First"), entry("x", "Second")});
  // With two entries sharing the id x, the lookup answers the first.
  EXPECT_EQ(view.entryWithID("x")->text(), "First");
  view.clearEntries();
  EXPECT_EQ(view.selectedEntry(), nullptr);
  // Popping from an empty list fails and leaves out still holding d.
  EXPECT_FALSE(view.popEntry(out));
  EXPECT_EQ(out.id(), "d");
  EXPECT_TRUE(view.reorderIDPath().empty());
}

TEST_F(ListViewHandleTest, TheUserSelectsARowAndEditsItsText) {
  ModalDialog dialog("Layers", Size(230, 170), ModalDialog::ButtonOptions(true), ModalDialog::ButtonOptions());
  const ListView view(Rect(10, 10, 200, 110), {entry("a", "Alpha"), entry("b", "Beta"), entry("c", "Gamma")});
  // A second handle on the same view: callbacks set through it fire for the widget that is added
  // through the const original.
  ListView handle(view);
  std::vector<std::string> changes, edits;
  handle.setValueChangedCallback(CoreFunctionCallback([&] { changes.push_back(handle.selectedID()); }));
  handle.setEditCallback(CoreFunctionCallback([&] {
    std::unique_ptr<ListEntry> edited(handle.editedEntry());
    edits.push_back(edited ? edited->id() : "null");
  }));
  ASSERT_TRUE(dialog.addWidget(view));
  std::filesystem::create_directories(testsupport::testOutputDirectory());
  const std::string picture = testsupport::testOutputDirectory() + "/list-view-dialog.png";
  // Rows 16 units high inside the tree's 1-unit border at (10, 10).
  SimulatedUser user({"--click-at", "41,51", "--double-click-at", "41,35", "--press", "End", "--type", "X", "--press",
                      "Enter", "--screenshot", picture, "--press", "Enter"});
  // show runs the modal loop, in which the scripted user acts, and returns once the dialog ends.
  dialog.show();

  EXPECT_EQ(user.errors(), "");
  EXPECT_EQ(changes, (std::vector<std::string>{"c", "b"}));
  EXPECT_EQ(edits, (std::vector<std::string>{"b"}));
  // The row shows the new text; the entry keeps its own until the client changes it.
  EXPECT_EQ(handle.selectedText(), "BetaX");
  EXPECT_EQ(handle.entryWithID("b")->text(), "Beta");
  EXPECT_TRUE(std::filesystem::exists(picture));
  dialog.removeWidget(view);
}

// duplicate makes an independent view: its entries are copies whose user data is null, and
// changing one leaves the original's text as it was.
TEST_F(ListViewHandleTest, ACopyHasItsOwnEntriesWithoutUserData) {
  int marker = 0;
  ListView view(Rect(10, 10, 200, 120), {entry("a", "Alpha", &marker)});
  std::unique_ptr<Widget> copy(view.duplicate());
  auto* copied = dynamic_cast<ListView*>(copy.get());
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(listedIds(*copied), (std::vector<std::string>{"a"}));
  EXPECT_EQ(copied->entryWithID("a")->userData(), nullptr);
  copied->entryWithID("a")->setText("Changed");
  EXPECT_EQ(view.entryWithID("a")->text(), "Alpha");
}

TEST_F(ListViewHandleTest, HandlesAndEntriesMayBeReleasedInEveryOrder) {
  // The second handle is a duplicate, and the id of each pushed entry carries the step number.
  testsupport::releaseHandlesInEveryOrder<ListView>(
      [] {
        return std::make_unique<ListView>(Rect(10, 10, 200, 120),
                                          std::vector<ListEntry>{entry("a", "A"), entry("b", "B")});
      },
      [](const ListView& first) { return first.duplicate(); },
      [](int step) { return entry("c" + std::to_string(step), "More"); },
      [](ListEntry& held) { held.setText("Still"); });
}

}  // namespace
}  // namespace qen::core
