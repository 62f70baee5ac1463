// The hierarchical view on its native tree in a modal dialog: a simulated user selects, toggles rows
// by the left band and by nested buttons, edits a text in place and drags entries to new places; the
// program selects by paths and rebuilds the tree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/WinTimer.h"
#include "platform/win/comctl/ImageList.h"
#include "qen_pui/Sources/qenpuiHierarchicalView.h"
#include "qen_pui/Sources/qenpuiModalDialog.h"
#include "qen_pui/Sources/win/qenpuiWinMfcHierarchicalView.h"
#include "qen_pui/Sources/win/qenpuiWinMfcModalDialog.h"
#include "tests/qen_pui/Sources/win/qenpuiTreeViewFixture.h"
#include "tests/support/FunctionCallback.h"

namespace {

using namespace qen::pui;
using qen::aip::Rect;
using qen::aip::Size;
using testsupport::CoreFunctionCallback;
using winstub::testing::press;

using Ids = std::vector<std::string>;

// Builds an entry with both flags set and the children appended in the order given, which fixes
// their index and id paths.
BaseTreeEntryData* entry(const std::string& id, const std::string& text, bool expanded = false,
                         std::vector<BaseTreeEntryData*> children = {}) {
  auto* made = new TreeEntryData<void*>(id, text, true, true, expanded);
  for (BaseTreeEntryData* child : children) made->children.pushBack(child);
  return made;
}

// Rows of 16 pixels: A, B (expanded: C1, C2 with C2X), D (with D1); levels 19 pixels apart.
class HierarchicalViewTest : public testsupport::TreeViewDialogFixture<HierarchicalView> {
 protected:
  void SetUp() override {
    TreeViewDialogFixture::SetUp();
    view = std::make_unique<HierarchicalView>(Rect(10, 10, 200, 150));
    HierarchicalView::Rows rows;
    rows.pushBack(entry("a", "A"));
    rows.pushBack(entry("b", "B", true, {entry("c1", "C1"), entry("c2", "C2", false, {entry("c2x", "C2X")})}));
    rows.pushBack(entry("d", "D", false, {entry("d1", "D1")}));
    view->setEntries(rows, true);
    // Value changes are stored as id paths, so selecting C2 records {"b", "c2"}.
    view->setValueChangedCallback(new CoreFunctionCallback([this] { changes.push_back(view->selectedIdPath()); }));
    view->setExpandCallback(new CoreFunctionCallback([this] {
      // Each expansion records the id with "+" when the entry ended open and "-" when closed.
      expansions.push_back(view->expandedEntry()->id() + (view->expandedEntry()->expanded() ? "+" : "-"));
    }));
    view->setTextEditedCallback(new CoreFunctionCallback([this] { edits.push_back(view->editedEntry()->text()); }));
  }
  void show(std::deque<std::function<void()>> steps) { showIn("Tree", Size(240, 190), std::move(steps)); }
  bool expanded(const Ids& path) const { return view->entryByPath(path)->expanded(); }

  std::vector<Ids> changes;
  std::vector<std::string> expansions;
  std::vector<std::string> edits;
};

TEST_F(HierarchicalViewTest, ClicksSelectOnReleaseAndToggleByTheBandOrANestedButton) {
  // Rows are 16 pixels: A at 0 to 16, B 16 to 32, C1 32 to 48, C2 48 to 64 and D 64 to 80.
  show({[&] { click(30, 8); },  // A's text
        [&] {
          EXPECT_EQ(changes, (std::vector<Ids>{{"a"}}));
          // Opening C2 shows C2X on row 4 and pushes D down to row 5, 80 to 96, hence y = 88 next.
          click(28, 56);  // C2's button, one level down
        },
        [&] { click(5, 88); },     // D, now on row 5, in the left band
        [&] { click(60, 40); }});  // C1's text: selects only
  // The button and band clicks also select their rows, so C2 and D appear in changes as well as in
  // expansions.
  EXPECT_EQ(changes, (std::vector<Ids>{{"a"}, {"b", "c2"}, {"d"}, {"b", "c1"}}));
  EXPECT_EQ(expansions, (std::vector<std::string>{"c2+", "d+"}));
  EXPECT_TRUE(expanded({"b", "c2"}));
  EXPECT_TRUE(expanded({"d"}));
  // C1 is index 0 under B, which is index 1 at the top level.
  EXPECT_EQ(view->selectedIndexPath(), (IndexPath{1, 0}));
}

TEST_F(HierarchicalViewTest, ADoubleClickEditsWithoutTogglingAndANewTextFiresOnce) {
  bool editorOpen = false;
  std::u16string label;
  show({[&] { click(30, 24, 2); },  // B's text, twice at once
        [&] {
          editorOpen = view->native()->GetEditControl() != nullptr;
          // End puts the caret after "B", so the new text is "BX".
          press(VK_END);
          winstub::input::character(u'X');
          press(VK_RETURN);
        },
        [&] { click(60, 40, 2); },  // C1: the same text again
        [&] {
          // Return on C1's unchanged text fires nothing: edits holds only "BX".
          press(VK_RETURN);
          const CStringW text =
              view->native()->GetItemText(view->native()->GetNextSiblingItem(view->native()->GetRootItem()));
          label = text.GetString();
        }});
  EXPECT_EQ(label, u"BX");  // the control shows the new text
  EXPECT_TRUE(editorOpen);
  EXPECT_TRUE(expanded({"b"}));
  EXPECT_TRUE(expansions.empty());
  EXPECT_EQ(edits, (std::vector<std::string>{"BX"}));
  EXPECT_EQ(view->entryByPath({"b"})->text(), "BX");
}

TEST_F(HierarchicalViewTest, AnEntryThatIsNotEditableOrASlowSecondClickOpensNoEditor) {
  // Only A is made uneditable; B stays editable for the slow-click case.
  view->entryByPath({"a"})->setEditable(false);
  bool editorOpen = true, slowEditorOpen = true;
  show({[&] { click(30, 8, 2); },
        [&] {
          editorOpen = view->native()->GetEditControl() != nullptr;
          // This click selects B, so the next one, after the clock jump, lands on an already
          // selected item.
          click(30, 24);  // B, editable
        },
        [&] {
          winstub::skipClock(1000);  // no double-click: the control's own trigger
          click(30, 24);
        },
        [&] { slowEditorOpen = view->native()->GetEditControl() != nullptr; }});
  EXPECT_FALSE(editorOpen);
  EXPECT_FALSE(slowEditorOpen);
  EXPECT_TRUE(edits.empty());
}

TEST_F(HierarchicalViewTest, DraggingNamesPositionsByIdPathsAndTheClientMovesTheEntry) {
  view->setReorderable(true);
  std::vector<Ids> proposed;
  Ids moving, target;
  view->setPotentialReorderCallback(
      new CoreFunctionCallback([&] { proposed.push_back(view->potentialReorderTargetIds()); }));
  view->setReorderCallback(new CoreFunctionCallback([&] {
    moving = view->reorderMovingIds();
    target = view->reorderTargetIds();
    view->moveEntry(moving, target);
  }));
  std::vector<Ids> proposedAtTop;
  show({[&] {
          // Pressing at y = 6 grabs A; the moves end at y = 35, 3 pixels into C1 (row 2, 32 to
          // 48).
          winstub::input::pointerMove(at(30, 6));
          winstub::input::pointerDown(at(30, 6));
          for (LONG y : {7, 12, 20, 28, 35}) winstub::input::pointerMove(at(30, y));
        },
        [&] {
          proposedAtTop = proposed;  // the top 7 pixels of C1, B's first child
          winstub::input::pointerMove(at(30, 40));
          winstub::input::pointerUp(at(30, 40));
        }});
  ASSERT_FALSE(proposedAtTop.empty());
  // Over the top of B's first child the proposed target is B with an empty last id, the place
  // before C1.
  EXPECT_EQ(proposedAtTop.back(), (Ids{"b", ""}));
  EXPECT_EQ(moving, (Ids{"a"}));
  // Dropping on the middle of C1 gives C1's id path; after moveEntry A sits after C1 as
  // children[1] of B.
  EXPECT_EQ(target, (Ids{"b", "c1"}));  // released in the middle of C1
  ASSERT_NE(view->entryByPath({"b", "a"}), nullptr);
  // A left the top level, so B is now first.
  EXPECT_EQ(view->entries()->items().front()->id(), "b");
  EXPECT_EQ(view->entryByPath({"b"})->children.items()[1]->id(), "a");
  // The drag image has ended with the drop.
  EXPECT_FALSE(winstub::comctl::imageListDragging());
}

TEST_F(HierarchicalViewTest, TheProgramSelectsByPathsSilentlyAndARebuildKeepsSelectionScrollAndExpansion) {
  bool fiveSelects = true;
  IndexPath afterRebuild;
  std::string nativeSelection;
  int scrollAfterRebuild = -1;
  show({[&] {
    EXPECT_TRUE(view->selectIndexPath({1, 0}));
    EXPECT_EQ(view->selectedIdPath(), (Ids{"b", "c1"}));
    fiveSelects = view->selectIndexPath({5});
    EXPECT_TRUE(view->selectIndexPath({1, 1}));
    // Twelve more top-level entries make the list long enough to scroll to position 3.
    for (int index = 0; index < 12; ++index) view->insertEntry(entry("x" + std::to_string(index), "More"), {"d"});
    view->native()->SetScrollPos(SB_VERT, 3);
    // Selection, scroll position and B's expansion are expected back unchanged after this rebuild.
    view->insertEntry(entry("last", "Last"), {"d"});  // a rebuild
    afterRebuild = view->selectedIndexPath();
    const auto* selected =
        reinterpret_cast<const BaseTreeEntryData*>(view->native()->GetItemData(view->native()->GetSelectedItem()));
    nativeSelection = selected ? selected->id() : "";
    scrollAfterRebuild = view->native()->GetScrollPos(SB_VERT);
  }});
  EXPECT_FALSE(fiveSelects);
  EXPECT_EQ(afterRebuild, (IndexPath{1, 1}));
  EXPECT_EQ(nativeSelection, "c2");
  EXPECT_EQ(scrollAfterRebuild, 3);
  EXPECT_TRUE(expanded({"b"}));
  EXPECT_TRUE(changes.empty());
  EXPECT_TRUE(expansions.empty());
}

TEST_F(HierarchicalViewTest, AnImageEntryShowsItsIdAsText) {
  PngIdSet ids{};
  ids[0] = 512;
  // An entry built from image ids instead of a text.
  auto* image = new TreeEntryData<void*>("i", ids, true, false);
  ASSERT_TRUE(view->insertEntry(image, {""}));
  EXPECT_TRUE(view->selectIndexPath({0}));
  // The text path holds the first image id written in decimal, and text() gives the same string.
  EXPECT_EQ(view->selectedTextPath(), (Ids{"512"}));
  EXPECT_EQ(view->text(), "512");
  view->clearSelection();  // no native tree: the stored path stays
  EXPECT_EQ(view->selectedIndexPath(), (IndexPath{0}));
}

}  // namespace
