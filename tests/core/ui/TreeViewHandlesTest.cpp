// The public hierarchical views: entries inserted, removed and moved by paths with the platform tree
// in step, a refused move that puts the entry back, selection by id, duplicates without user data,
// the column view's columns, the lookup by kind, and handles released in every order.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ui/HierarchicalColumnView.h"
#include "core/ui/HierarchicalView.h"
#include "core/ui/ListView.h"
#include "platform/win/mfc/CTreeCtrl.h"
#include "qen_pui/Sources/qenpuiHierColumnView.h"
#include "qen_pui/Sources/qenpuiHierarchicalView.h"
#include "qen_pui/Sources/qenpuiModalDialog.h"
#include "tests/support/HostFixture.h"

namespace {

using namespace qen::core;
using Ids = std::vector<std::string>;

// Builds an entry whose value text is "Text " followed by its id, which is what the selection and
// duplicate tests read back. The children are appended with pushChild in the order given, so
// nested lists come out in the same order.
TreeEntry entry(const std::string& id, std::vector<TreeEntry> children = {}, void* userData = nullptr) {
  TreeEntry made(id, ColumnEntryValue(std::string("Text ") + id), userData, true, true, true);
  for (const TreeEntry& child : children) made.pushChild(child);
  return made;
}

// Builds a column entry with two column values: the id itself, and "x". The user data list is
// passed through unchanged, so the duplicate test can check that a copy comes back with it empty.
TreeColumnEntry columnEntry(const std::string& id, std::vector<void*> userData = {}) {
  return TreeColumnEntry(id, {ColumnEntryValue(id), ColumnEntryValue(std::string("x"))}, userData, true, false,
                         {true, false});
}

// The ids of the platform tree's items, depth first, nested levels in brackets.
template <class Row = qen::pui::BaseTreeEntryData>
std::string nativeTree(CWnd* control) {
  // A control that is not a tree control yields "?", so a wrong control shows up as a failed
  // string comparison and not as a null dereference.
  auto* tree = dynamic_cast<CTreeCtrl*>(control);
  if (!tree) return "?";
  // Held in a std::function so that the lambda can call itself. It walks one sibling chain and
  // puts each child chain in brackets after its parent. For example, a with child a1, followed by
  // b, gives "a [a1] b".
  std::function<std::string(HTREEITEM)> level = [&](HTREEITEM item) {
    std::string shown;
    for (; item; item = tree->GetNextSiblingItem(item)) {
      // Row is a template parameter because the column view's items carry BaseTreeColumnEntryData,
      // not BaseTreeEntryData. An item without data shows as "?".
      const auto* row = reinterpret_cast<const Row*>(tree->GetItemData(item));
      shown += (shown.empty() ? "" : " ") + (row ? row->id() : std::string("?"));
      if (const HTREEITEM child = tree->GetChildItem(item)) shown += " [" + level(child) + "]";
    }
    return shown;
  };
  // The walk starts at the root item, so an empty tree gives an empty string.
  return level(tree->GetRootItem());
}

// Lists only the top level of the view's own entries, with "-" for a null one. That is why "a b l"
// here stands beside the native "a [a1 d] b l".
std::string listed(const HierarchicalView& view) {
  std::string ids;
  // Dereferences entries() without a check, so this helper is only used on views that have an
  // entry list.
  for (const auto& each : *view.entries()) ids += (ids.empty() ? "" : " ") + (each ? each->id() : "-");
  return ids;
}

class TreeViewHandles : public testsupport::HostFixture {
 protected:
  // An ASSERT in SetUp ends the test before its body runs if the plugin does not start.
  void SetUp() override { ASSERT_TRUE(startPlugin()); }
};

TEST_F(TreeViewHandles, EntriesGoInByInsertionPathsAndTheNativeTreeFollows) {
  HierarchicalView view(Rect(0, 0, 200, 200), {entry("a", {entry("a1")}), entry("b")});
  // Adding the widget to a dialog gives it a native control to inspect. Each test that adds a
  // widget removes it again before returning.
  qen::pui::ModalDialog dialog("Tree", qen::aip::Size(220, 220));
  dialog.addWidget(view.platform());
  CWnd* control = view.platform()->nativeControl();
  EXPECT_EQ(nativeTree(control), "a [a1] b");

  struct Case {
    std::string id;
    Ids path;
    bool inserted;
    std::string tree;
  };
  // As the table shows, the last path element names the sibling to insert after, and "" means the
  // front of that level; the elements before it name the parent. So {"a","a1"} puts d right after
  // a1. The refused cases are an id already under a, a parent that does not exist and an empty
  // path. None of them changes the native tree.
  const Case cases[] = {
      {"f", {""}, true, "f a [a1] b"},
      {"l", {"b"}, true, "f a [a1] b l"},
      {"c", {"a", ""}, true, "f a [c a1] b l"},
      {"d", {"a", "a1"}, true, "f a [c a1 d] b l"},
      {"a1", {"a", ""}, false, "f a [c a1 d] b l"},
      {"x", {"missing", ""}, false, "f a [c a1 d] b l"},
      {"y", {}, false, "f a [c a1 d] b l"},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(view.insertEntry(entry(each.id), each.path), each.inserted) << each.id;
    EXPECT_EQ(nativeTree(control), each.tree) << each.id;
  }
  // A default-constructed entry is refused even with a valid path.
  EXPECT_FALSE(view.insertEntry(TreeEntry(), {""}));
  // Nothing goes under itself or its own subtree: the rows would link into a loop.
  const std::shared_ptr<TreeEntry> a = view.entryWithIDPath({"a"});
  EXPECT_FALSE(view.insertEntry(*a, {"a", ""}));
  EXPECT_FALSE(view.insertEntry(*a, {"a", "a1", ""}));
  // The update after the refused self-insertions shows that nothing was half-linked: the native
  // tree is the same as before.
  view.update();
  EXPECT_EQ(nativeTree(control), "f a [c a1 d] b l");

  // Removing refreshes the native tree, so the removed entry may go at once.
  EXPECT_EQ(view.removeEntry({"a", "c"})->id(), "c");
  EXPECT_EQ(nativeTree(control), "f a [a1 d] b l");
  EXPECT_EQ(view.removeEntry({"f"})->id(), "f");
  // The entry is already gone, so a second removal of the same path returns null.
  EXPECT_EQ(view.removeEntry({"f"}), nullptr);
  EXPECT_EQ(nativeTree(control), "a [a1 d] b l");
  EXPECT_EQ(listed(view), "a b l");
  dialog.removeWidget(view.platform());
}

TEST_F(TreeViewHandles, MovesTakeTheEntryWithItsChildrenAndARefusedMovePutsItBack) {
  HierarchicalView view(Rect(0, 0, 200, 200), {entry("a", {entry("a1")}), entry("b", {entry("b1")}), entry("c")});
  qen::pui::ModalDialog dialog("Tree", qen::aip::Size(220, 220));
  dialog.addWidget(view.platform());
  CWnd* control = view.platform()->nativeControl();
  // A move onto its own path still reports success.
  EXPECT_TRUE(view.reorderEntry({"a"}, {"a"}));
  // The entry moves together with its child a1, to the front of b's children.
  EXPECT_TRUE(view.reorderEntry({"a"}, {"b", ""}));
  EXPECT_EQ(nativeTree(control), "b [a [a1] b1] c");
  EXPECT_TRUE(view.reorderEntry({"b", "a"}, {""}));
  EXPECT_EQ(nativeTree(control), "a [a1] b [b1] c");
  EXPECT_FALSE(view.reorderEntry({"c"}, {"zz"}));  // no such sibling: nothing moves
  // Into its own subtree: refused after the removal, so the entry goes back where it was.
  EXPECT_FALSE(view.reorderEntry({"b"}, {"b", ""}));
  EXPECT_EQ(nativeTree(control), "a [a1] b [b1] c");
  EXPECT_EQ(listed(view), "a b c");
  dialog.removeWidget(view.platform());
}

// Children taken out through their parent entry's own handle leave the native trees at once, so
// that their last handles may go before the next update.
TEST_F(TreeViewHandles, ChildrenTakenOutThroughTheirParentLeaveTheNativeTrees) {
  // a1 has a child of its own, so taking a1 out must drop a1x from the native tree as well.
  HierarchicalView view(Rect(0, 0, 200, 200), {entry("a", {entry("a1", {entry("a1x")}), entry("a2")}), entry("b")});
  TreeColumnEntry parent = columnEntry("p");
  parent.pushChild(columnEntry("p1"));
  parent.pushChild(columnEntry("p2"));
  HierarchicalColumnView columns(Rect(0, 0, 200, 200), {"Name", "Kind"}, true, {parent, columnEntry("q")});
  // Dropping this local handle leaves the column view's own "p" reachable through entryWithIDPath
  // below.
  parent = TreeColumnEntry();
  qen::pui::ModalDialog dialog("Trees", qen::aip::Size(420, 220));
  dialog.addWidget(view.platform());
  dialog.addWidget(columns.platform());
  CWnd* tree = view.platform()->nativeControl();
  CWnd* columnTree = columns.platform()->nativeControl();
  // The selection sits on a2. Taking out a1 must keep it, while popping a2, the only child left,
  // must clear it.
  EXPECT_TRUE(view.setSelectedIDPath({"a", "a2"}));
  {
    // The taken entry lives only inside this block, so its handle is gone before the native tree
    // is read.
    TreeEntry out;
    EXPECT_TRUE(view.entryWithIDPath({"a"})->removeChild("a1", out));
  }
  EXPECT_EQ(nativeTree(tree), "a [a2] b");
  EXPECT_EQ(view.selectedIDPath(), (Ids{"a", "a2"}));
  {
    TreeEntry out;
    EXPECT_TRUE(view.entryWithIDPath({"a"})->popChild(out));
  }
  EXPECT_EQ(nativeTree(tree), "a b");
  EXPECT_TRUE(view.selectedIDPath().empty());
  {
    TreeColumnEntry out;
    EXPECT_TRUE(columns.entryWithIDPath({"p"})->removeChild("p1", out));
  }
  // Column view items carry the column row type, hence the explicit template argument.
  EXPECT_EQ(nativeTree<qen::pui::BaseTreeColumnEntryData>(columnTree), "p [p2] q");
  dialog.removeWidget(columns.platform());
  dialog.removeWidget(view.platform());
}

TEST_F(TreeViewHandles, TheSelectedEntryIsFoundByItsIdsAndAnUpdateKeepsIt) {
  int data = 7;
  // The address of data is a1's user data, so selectedUserData can be checked against it.
  HierarchicalView view(Rect(0, 0, 200, 200), {entry("a", {entry("a1", {}, &data)}), entry("b")});
  qen::pui::ModalDialog dialog("Tree", qen::aip::Size(220, 220));
  dialog.addWidget(view.platform());
  EXPECT_TRUE(view.setSelectedIDPath({"a", "a1"}));
  // Index path {0, 0}: a is the first top-level entry and a1 is its first child.
  EXPECT_EQ(view.selectedIndexPath(), (std::vector<int32_t>{0, 0}));
  void* found = nullptr;
  EXPECT_TRUE(view.selectedUserData(found));
  EXPECT_EQ(found, &data);
  EXPECT_EQ(view.text(), "Text a1");
  // After z goes in front, a's index becomes 1, but the id path still finds a1 once the view
  // updates.
  EXPECT_TRUE(view.insertEntry(entry("z"), {""}));  // moves the selection's index
  view.update();
  EXPECT_EQ(view.selectedIDPath(), (Ids{"a", "a1"}));
  EXPECT_EQ(std::unique_ptr<TreeEntry>(view.selectedEntry())->id(), "a1");
  EXPECT_EQ(view.expandCollapseEntry(), nullptr);
  EXPECT_EQ(view.editedEntry(), nullptr);
  // Removing a, the selected entry's parent, leaves no selected entry and no user data.
  view.removeEntry({"a"});
  EXPECT_EQ(view.selectedEntry(), nullptr);
  EXPECT_FALSE(view.selectedUserData(found));
  dialog.removeWidget(view.platform());
}

TEST_F(TreeViewHandles, ADuplicateHasItsOwnEntriesWithoutUserData) {
  int data = 1;
  // User data is set on both a and a1. The copy drops both, while the original keeps them.
  HierarchicalView view(Rect(0, 0, 100, 100), {entry("a", {entry("a1", {}, &data)}, &data)});
  std::unique_ptr<HierarchicalView> copy(static_cast<HierarchicalView*>(view.duplicate()));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(listed(*copy), "a");
  const std::shared_ptr<TreeEntry> copied = copy->entryWithIDPath({"a", "a1"});
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->userData(), nullptr);
  EXPECT_EQ(copied->value().text(), "Text a1");
  EXPECT_EQ(view.entryWithIDPath({"a", "a1"})->userData(), &data);
  EXPECT_FALSE(*copy == view);

  HierarchicalColumnView columns(Rect(0, 0, 200, 100), {"Name", "Kind"}, true, {columnEntry("r", {&data})});
  std::unique_ptr<HierarchicalColumnView> columnCopy(static_cast<HierarchicalColumnView*>(columns.duplicate()));
  ASSERT_NE(columnCopy, nullptr);
  // The column copy likewise carries an empty user data list, while the column names survive.
  EXPECT_TRUE(columnCopy->entryWithIDPath({"r"})->userData().empty());
  EXPECT_EQ(columnCopy->columnNames(), (Ids{"Name", "Kind"}));
}

TEST_F(TreeViewHandles, TheColumnViewReportsItsColumns) {
  HierarchicalColumnView shown(Rect(0, 0, 200, 100), {"Name", "Kind"}, true, {columnEntry("r")});
  HierarchicalColumnView hidden(Rect(0, 0, 200, 100), {"Name", "Kind", "Size"}, false);
  EXPECT_TRUE(shown.showsHeader());
  EXPECT_EQ(shown.columnCount(), 2u);
  EXPECT_EQ(hidden.columnCount(), 3u);
  // With the header hidden, the names read back empty even though three columns are counted.
  EXPECT_TRUE(hidden.columnNames().empty());
  // Three widths are given for two columns, one of them negative. They read back as given until
  // the view is in a dialog, where they become {50, 70}.
  shown.setColumnWidths({50, -70, 30});
  EXPECT_EQ(shown.columnWidths(), (std::vector<double>{50, -70, 30}));  // stored until there is a header
  shown.setColumnWidthsLocked(true);
  EXPECT_TRUE(shown.columnWidthsLocked());
  // The reserved flag and pointer read back as false and null whatever is set.
  shown.setReservedFlag(true);
  shown.setReservedPointer(&shown);
  EXPECT_FALSE(shown.reservedFlag());
  EXPECT_EQ(shown.reservedPointer(), nullptr);
  // With nothing clicked or edited, the column reads are -1 and the entry is null.
  EXPECT_EQ(shown.clickedColumn(), -1);
  EXPECT_EQ(shown.editedColumn(), -1);
  EXPECT_EQ(shown.clickedEntry(), nullptr);
  EXPECT_EQ(shown.text(), "");
  EXPECT_EQ(HierarchicalColumnView().columnCount(), 0u);

  qen::pui::ModalDialog dialog("Columns", qen::aip::Size(220, 120));
  dialog.addWidget(shown.platform());
  EXPECT_EQ(shown.columnWidths(), (std::vector<double>{50, 70}));
  dialog.removeWidget(shown.platform());
}

TEST_F(TreeViewHandles, TheLookupByKindFindsTheHandleOrAListlessOne) {
  HierarchicalView view(Rect(0, 0, 100, 100), {entry("a")});
  // The lookup makes a new handle that shares the view's entry list; the check compares the
  // pointers.
  std::unique_ptr<HierarchicalView> found(handleForPlatformWidget<HierarchicalView>(view.platform()));
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->entries(), view.entries());
  HierarchicalColumnView columns(Rect(0, 0, 100, 100), {"A"}, true);
  std::unique_ptr<HierarchicalColumnView> foundColumns(
      handleForPlatformWidget<HierarchicalColumnView>(columns.platform()));
  ASSERT_NE(foundColumns, nullptr);
  EXPECT_EQ(foundColumns->columnCount(), 1u);

  // A flat platform tree stands behind a list view.
  ListView list(Rect(0, 0, 100, 100), {ListEntry("l", "L", nullptr, true, true)});
  std::unique_ptr<ListView> typedList(handleForPlatformWidget<ListView>(list.platform()));
  ASSERT_NE(typedList, nullptr);
  EXPECT_TRUE(*typedList == list);
  // A list view's platform widget gives no hierarchical view handle, even though a tree stands
  // behind it.
  EXPECT_EQ(std::unique_ptr<HierarchicalView>(handleForPlatformWidget<HierarchicalView>(list.platform())), nullptr);

  // A platform view built directly has rows but no core entry list. Its handle has null entries
  // and refuses insertions. It can still select by id over the platform rows, but has no entry to
  // return as selected.
  qen::pui::HierarchicalView loose(qen::aip::Rect(0, 0, 100, 100));
  qen::pui::HierarchicalView::Rows rows;
  rows.pushBack(new qen::pui::TreeEntryData<void*>("x", "X", false, true, false));
  loose.setEntries(rows, true);
  std::unique_ptr<HierarchicalView> listless(handleForPlatformWidget<HierarchicalView>(&loose));
  ASSERT_NE(listless, nullptr);
  EXPECT_EQ(listless->entries(), nullptr);
  EXPECT_FALSE(listless->insertEntry(entry("y"), {""}));
  EXPECT_TRUE(listless->setSelectedIDPath({"x"}));
  EXPECT_EQ(listless->selectedIDPath(), (Ids{"x"}));
  EXPECT_EQ(listless->selectedEntry(), nullptr);
}

// Every order of releasing the view, a kept entry and a removed entry, with operations between.
TEST_F(TreeViewHandles, HandlesGoInEveryOrder) {
  // The order starts sorted, so next_permutation visits all six orders. Step 0 releases the view,
  // step 1 the kept entry and step 2 the moved entry.
  std::vector<int> order = {0, 1, 2};
  do {
    auto view = std::make_unique<HierarchicalView>(Rect(0, 0, 100, 100));
    auto kept = std::make_unique<TreeEntry>(entry("k", {entry("k1")}));
    auto moved = std::make_unique<TreeEntry>(entry("m"));
    view->setEntries({*kept, *moved});
    qen::pui::ModalDialog dialog("Order", qen::aip::Size(120, 120));
    dialog.addWidget(view->platform());
    // m is removed while its own handle still lives, so the removed and moved handles both refer
    // to it.
    std::shared_ptr<TreeEntry> removed = view->removeEntry({"m"});
    view->setSelectedIDPath({"k", "k1"});
    // Slot 0 is null because the view is released by the branch above, not through this table.
    std::unique_ptr<TreeEntry>* handles[] = {nullptr, &kept, &moved};
    for (int which : order) {
      if (which == 0) {
        dialog.removeWidget(view->platform());
        view.reset();
      } else {
        handles[which]->reset();
        // After each entry handle goes, a living view is updated and reordered. This shows it
        // still works without the released handle.
        if (view) {
          view->update();
          EXPECT_TRUE(view->reorderEntry({"k"}, {""}));
        }
      }
      // Step 2 also drops the removed pointer, so m's last handles go together.
      if (which == 2) removed.reset();
    }
  } while (std::next_permutation(order.begin(), order.end()));
}

}  // namespace
