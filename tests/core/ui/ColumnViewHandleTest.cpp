// The public column view: its entry list beside the platform rows (refusals, duplicates, the
// selected entry by the row's id), its columns, a dialog answered by the simulated user (a row
// selected, a cell edited in place), the copy, and handles released in every order.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/ui/ColumnView.h"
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

// Builds an entry whose id is `id`, with values name and size; `user` is the first column's user
// data, and the last list makes the size column editable.
ColumnEntry entry(const std::string& id, const std::string& name, const std::string& size, void* user = nullptr) {
  return ColumnEntry(id, {ColumnEntryValue(name), ColumnEntryValue(size)}, {user, nullptr}, true, {false, true});
}

// Places the view at (10, 10), 220 by 100, with a 120-unit Name column and an 80-unit Size column.
ColumnView makeView(const std::vector<ColumnEntry>& entries, bool header = true) {
  return ColumnView(Rect(10, 10, 230, 110), {"Name", "Size"}, header, {120, 80}, entries);
}

class ColumnViewHandleTest : public testsupport::ModalDialogFixture {};

TEST_F(ColumnViewHandleTest, TheEntryListRefusesDuplicatesAndEmptiesAndFindsTheSelectedEntryByItsRow) {
  ColumnView view = makeView({entry("a", "Alpha", "1"), entry("b", "Beta", "2"), entry("c", "Gamma", "3")});
  // A second "b" is refused.
  EXPECT_FALSE(view.pushEntry(entry("b", "Again", "9")));
  // So is an entry with an empty id.
  EXPECT_FALSE(view.pushEntry(ColumnEntry("", {ColumnEntryValue(std::string("x"))}, {}, true, {})));
  EXPECT_FALSE(view.insertEntry("", entry("d", "Delta", "4")));  // no row has the empty id
  // The new entry goes after the row named, giving a, d, b, c.
  EXPECT_TRUE(view.insertEntry("a", entry("d", "Delta", "4")));
  EXPECT_EQ(listedIds(view), (std::vector<std::string>{"a", "d", "b", "c"}));
  ColumnEntry out = entry("keep", "Keep", "0");
  // A miss leaves `out` as it was; a hit puts the removed entry in it.
  EXPECT_FALSE(view.removeEntry("zz", out));
  EXPECT_EQ(out.id(), "keep");
  EXPECT_TRUE(view.removeEntry("d", out));
  EXPECT_EQ(out.id(), "d");

  // Index 2 of a, b, c is "c".
  ASSERT_TRUE(view.selectIndex(2));
  std::unique_ptr<ColumnEntry> selected(view.selectedEntry());
  ASSERT_TRUE(selected);
  EXPECT_EQ(selected->id(), "c");
  // The rows move, the list does not: the selected entry follows the row.
  EXPECT_TRUE(view.reorderEntry("c", ""));
  EXPECT_TRUE(view.reorderEntry("a", "a"));
  EXPECT_TRUE(view.selectID("c"));
  EXPECT_EQ(view.selectedIndex(), 0);
  selected.reset(view.selectedEntry());
  ASSERT_TRUE(selected);
  EXPECT_EQ(selected->id(), "c");
  EXPECT_EQ(listedIds(view), (std::vector<std::string>{"a", "b", "c"}));
  view.update();  // the rows follow the list again, the selection stays on "c"
  EXPECT_EQ(view.selectedIndex(), 2);
  EXPECT_EQ(view.selectedID(), "c");

  // setEntries takes duplicates; the first is found.
  view.setEntries({entry("x", "First", "1"), entry("x", "Second", "2")});
  // Of the duplicates the first is found, and popEntry takes the last.
  ASSERT_TRUE(view.entryWithID("x"));
  EXPECT_EQ(view.entryWithID("x")->values()[0].text(), "First");
  EXPECT_TRUE(view.popEntry(out));
  EXPECT_EQ(out.values()[0].text(), "Second");
  view.clearEntries();
  // Popping an empty list fails and leaves `out` holding "Second".
  EXPECT_FALSE(view.popEntry(out));
  EXPECT_EQ(out.values()[0].text(), "Second");
  EXPECT_EQ(view.selectedEntry(), nullptr);
}

TEST_F(ColumnViewHandleTest, ColumnsNamesAndQueriesOutsideCallbacks) {
  const ColumnView hidden = makeView({}, false);
  // Without a header no names are reported, though both columns still count.
  EXPECT_FALSE(hidden.showsHeader());
  EXPECT_EQ(hidden.columnCount(), 2u);
  EXPECT_TRUE(hidden.columnNames().empty());
  ColumnView shown = makeView({});
  EXPECT_EQ(shown.columnNames(), (std::vector<std::string>{"Name", "Size"}));
  EXPECT_EQ(shown.columnWidths(), (std::vector<double>{120, 80}));
  shown.setColumnWidthsLocked(true);
  EXPECT_TRUE(shown.columnWidthsLocked());
  // Outside callbacks the clicked and edited column are -1 and the entries null.
  EXPECT_EQ(shown.clickedColumn(), -1);
  EXPECT_EQ(shown.editedColumn(), -1);
  EXPECT_EQ(shown.clickedEntry(), nullptr);
  EXPECT_EQ(shown.editedEntry(), nullptr);
  EXPECT_TRUE(shown.reorderIDPath().empty());
  shown.setText("ignored");
  // The view has no text; setText is ignored.
  EXPECT_EQ(shown.text(), "");
  // An empty handle answers neutral values.
  ColumnView empty;
  EXPECT_EQ(empty.selectedIndex(), -1);
  EXPECT_FALSE(empty.pushEntry(entry("a", "A", "1")));
  EXPECT_EQ(empty.entries(), nullptr);
  EXPECT_EQ(empty.columnCount(), 0u);
}

TEST_F(ColumnViewHandleTest, TheUserSelectsARowAndEditsACellInADialog) {
  ModalDialog dialog("Files", Size(250, 160), ModalDialog::ButtonOptions(true), ModalDialog::ButtonOptions());
  const ColumnView view =
      makeView({entry("a", "Alpha", "1 KB"), entry("b", "Beta", "2 KB"), entry("c", "Gamma", "3 KB")});
  // A second handle on the same view, through which the callbacks read.
  ColumnView handle(view);
  std::vector<std::string> changes, edits;
  // Records the selected id at each change.
  handle.setValueChangedCallback(CoreFunctionCallback([&] { changes.push_back(handle.selectedID()); }));
  handle.setEditCallback(CoreFunctionCallback([&] {
    std::unique_ptr<ColumnEntry> edited(handle.editedEntry());
    edits.push_back((edited ? edited->id() : "null") + ":" + std::to_string(handle.editedColumn()));
  }));
  ASSERT_TRUE(dialog.addWidget(view));
  std::filesystem::create_directories(testsupport::testOutputDirectory());
  const std::string picture = testsupport::testOutputDirectory() + "/column-view-dialog.png";
  // Rows 17 units high under a 19-unit header, inside the list's 1-unit border at (10, 10).
  SimulatedUser user({"--click-at", "40,74", "--double-click-at", "170,57", "--type", "9 KB", "--press", "Enter",
                      "--screenshot", picture, "--press", "Enter"});
  // Rows start at y = 10 + 1 + 19 = 30, 17 high. The click at y 74 is row (74 − 30) / 17 = 2, "c".
  // The double-click at y 57 is row 1, "b", and x 170 is past 11 + 120, so column 1. The typed
  // text is committed with Enter, the screenshot is taken, and the second Enter closes the dialog.
  dialog.show();

  EXPECT_EQ(user.errors(), "");
  EXPECT_EQ(changes, (std::vector<std::string>{"c", "b"}));
  // One edit, of "b" in column 1.
  EXPECT_EQ(edits, (std::vector<std::string>{"b:1"}));
  // The cell's new text is the listed entry's own value at once.
  EXPECT_EQ(handle.entryWithID("b")->values()[1].text(), "9 KB");
  EXPECT_TRUE(std::filesystem::exists(picture));
  dialog.removeWidget(view);
}

TEST_F(ColumnViewHandleTest, ACopyHasItsOwnEntriesWithoutUserData) {
  int marker = 0;
  ColumnView view = makeView({entry("a", "Alpha", "1", &marker), entry("b", "Beta", "2", &marker)});
  // duplicate returns a new widget that the caller owns.
  std::unique_ptr<Widget> copy(view.duplicate());
  auto* copied = dynamic_cast<ColumnView*>(copy.get());
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(listedIds(*copied), (std::vector<std::string>{"a", "b"}));
  // Copied entries drop their user data but keep their editable flags.
  EXPECT_EQ(copied->entryWithID("a")->userData(), (std::vector<void*>{}));
  EXPECT_EQ(copied->entryWithID("a")->editable(), (std::vector<bool>{false, true}));
  copied->entryWithID("a")->setID("changed");
  // Renaming an entry of the copy leaves the original's list as it was.
  EXPECT_TRUE(view.hasEntry("a"));
}

TEST_F(ColumnViewHandleTest, HandlesAndEntriesMayBeReleasedInEveryOrder) {
  // Gives the helper a view maker, a second handle on the same platform widget, an entry per step,
  // and a change to an entry still held.
  testsupport::releaseHandlesInEveryOrder<ColumnView>(
      [] {
        return std::make_unique<ColumnView>(makeView({entry("a", "Alpha", "1"), entry("b", "Beta", "2")}));
      },
      [](const ColumnView& first) {
        return handleForPlatformWidget<ColumnView>(static_cast<pui::Widget*>(first.platformWidget()));
      },
      [](int step) { return entry("c" + std::to_string(step), "More", "3"); },
      [](ColumnEntry& held) { held.setValues({ColumnEntryValue(std::string("Still"))}); });
}

}  // namespace
}  // namespace qen::core
