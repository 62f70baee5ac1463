// The hierarchical column view on its tree and header in a modal dialog: the header's place and
// widths, cells edited in place at their column's x, image cells and fixed widths, band and button
// toggling, cell clicks and drag reordering.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/win/WinTimer.h"
#include "platform/win/gdi/GdiLog.h"
#include "qen_pui/Sources/qenpuiHierColumnView.h"
#include "qen_pui/Sources/qenpuiModalDialog.h"
#include "qen_pui/Sources/qenpuiTextWidget.h"
#include "qen_pui/Sources/win/qenpuiWinMfcHierColumnView.h"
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

// Builds one row with its column texts and optional per-column images; the flags {true, true,
// false} go with column 2 opening no editor in the double-click cases below. Children are appended
// in the order given, which fixes their index and id paths.
BaseTreeColumnEntryData* row(const std::string& id, std::vector<std::string> strings, bool expanded = false,
                             std::vector<BaseTreeColumnEntryData*> children = {}, std::vector<PngIdSet> images = {}) {
  auto* made = new TreeColumnEntryData(id, strings, images, {true, true, false}, true, expanded);
  for (BaseTreeColumnEntryData* child : children) made->children.pushBack(child);
  return made;
}

// Widths 120, 80, 60. Rows of 16 pixels: R1 (expanded: R1A, expanded: R1A1), R2 (an image in column 1),
// R3 (with R3A).
class HierColumnViewTest : public testsupport::TreeViewDialogFixture<HierColumnView> {
 protected:
  void SetUp() override {
    TreeViewDialogFixture::SetUp();
    // The last argument shows the header; the first test later builds a view with false and
    // expects the tree to fill the whole frame.
    view = std::make_unique<HierColumnView>(Rect(10, 10, 280, 120), std::vector<std::string>{"Name", "Kind", "Size"},
                                            true);
    PngIdSet image{};
    image[0] = 512;
    HierColumnView::Rows rows;
    rows.pushBack(row("r1", {"R1", "one", "1"}, true, {row("r1a", {"R1A", "a", "2"}, true, {row("r1a1", {"R1A1"})})}));
    // Column 0 gets no image and column 1 the image, so R2's second cell is an image cell.
    rows.pushBack(row("r2", {"R2", "two", "3"}, false, {}, {PngIdSet{}, image}));
    rows.pushBack(row("r3", {"R3", "three", "4"}, false, {row("r3a", {"R3A"})}));
    view->setEntries(rows, true);
    view->setColumnWidths({120, 80, 60});
    // Each callback records "id:column", so an edit of R1A's column 1 shows up as "r1a:1".
    view->setCellEditedCallback(new CoreFunctionCallback(
        [this] { edits.push_back(view->editedEntry()->id() + ":" + std::to_string(view->editedColumn())); }));
    view->setCellClickCallback(new CoreFunctionCallback(
        [this] { clicks.push_back(view->clickedEntry()->id() + ":" + std::to_string(view->clickedColumn())); }));
    view->setExpandCallback(new CoreFunctionCallback([this] { expansions.push_back(view->expandedEntry()->id()); }));
  }
  void show(std::deque<std::function<void()>> steps) { showIn("Columns", Size(300, 150), std::move(steps)); }
  // The open editor's left edge in the tree's client area, or -1.
  LONG editorLeft() const {
    if (!view->native()->editor()) return -1;
    RECT rect{};
    GetWindowRect(view->native()->editor()->m_hWnd, &rect);
    POINT corner{rect.left, rect.top};
    ScreenToClient(view->native()->m_hWnd, &corner);
    return corner.x;
  }
  RECT rectIn(const CWnd& control) const {
    RECT rect{};
    GetWindowRect(control.m_hWnd, &rect);
    // Mapping two points converts the whole RECT from screen coordinates to the parent's client
    // coordinates, the frame the widget's Rect uses.
    MapWindowPoints(nullptr, GetParent(control.m_hWnd), reinterpret_cast<LPPOINT>(&rect), 2);
    return rect;
  }

  std::vector<std::string> edits, clicks, expansions;
};

TEST_F(HierColumnViewTest, TheHeaderSitsAboveTheTreeWithStoredOrMeasuredWidths) {
  RECT header{}, tree{};
  std::vector<double> widths;
  std::vector<double> afterMore;
  show({[&] {
    header = rectIn(*view->native()->header());
    tree = rectIn(*view->native());
    widths = view->columnWidths();
    // Four widths for three columns, one negative: the test expects the sign dropped and the
    // fourth width ignored, giving {90, 70, 50}.
    view->setColumnWidths({-90, 70, 50, 400});
    afterMore = view->columnWidths();
  }});
  EXPECT_EQ(header.top, 10);
  EXPECT_EQ(header.bottom - header.top, 19);
  EXPECT_EQ(header.left, 11);
  // The tree overlaps the header's bottom pixel: it starts at 10 + 19 − 1 = 28 and is 120 − 19 =
  // 101 tall.
  EXPECT_EQ(tree.top, 10 + 19 - 1);
  EXPECT_EQ(tree.bottom - tree.top, 120 - 19);
  EXPECT_EQ(widths, (std::vector<double>{120, 80, 60}));
  EXPECT_EQ(afterMore, (std::vector<double>{90, 70, 50}));

  // Without stored widths a column is 1.25 times its widest top-level cell or name; without a header
  // the tree takes the whole frame.
  view = std::make_unique<HierColumnView>(Rect(10, 10, 280, 120), std::vector<std::string>{"A rather long name", "K"},
                                          false);
  HierColumnView::Rows rows;
  rows.pushBack(row("r1", {"x", "a much longer cell text"}));
  view->setEntries(rows, true);
  std::vector<double> measured;
  show({[&] {
    tree = rectIn(*view->native());
    widths = view->columnWidths();
    const double points = view->fontSize();
    // The names are not shown, so they are not measured.
    for (const char* text : {"x", "a much longer cell text"})
      measured.push_back(1.25 * textWidth(text, 1.5 * points, points));
  }});
  EXPECT_EQ(tree.top, 10);
  EXPECT_EQ(tree.bottom - tree.top, 120);
  ASSERT_EQ(widths.size(), 2u);
  EXPECT_NEAR(widths[0], measured[0], 1.0);
  EXPECT_NEAR(widths[1], measured[1], 1.0);
}

TEST_F(HierColumnViewTest, ADoubleClickEditsACellAtItsColumnsXAndANewTextFiresWithTheColumn) {
  struct Case {
    LONG x, y;
    LONG editorX;  // -1: no editor
  };
  // Column 1 of R1 at 120 + 1; column 0 of R1 at 10; column 0 of R1A1, two levels deep, at 40; R2's
  // image cell and R1's column 2, which is not editable, open none.
  const Case cases[] = {{150, 8, 121}, {40, 8, 10}, {80, 40, 40}, {150, 56, -1}, {220, 8, -1}};
  std::vector<LONG> editorXs;
  std::deque<std::function<void()>> steps;
  for (size_t index = 0; index < std::size(cases); ++index) {
    const Case each = cases[index];
    // Each case is copied into the step because the steps run later inside show(), after this loop
    // has finished.
    steps.push_back([&, each] { click(each.x, each.y, 2); });
    steps.push_back([&] {
      editorXs.push_back(editorLeft());
      // Escape closes the editor without a new text, so these cases add nothing to edits.
      if (view->native()->editor()) press(VK_ESCAPE);
    });
    // Moving the clock on keeps the next case's first click from pairing with this one into
    // another double-click.
    steps.push_back([] { winstub::skipClock(1000); });
  }
  // R1A's column 1; End, "!" and Return then turn "a" into "a!" and fire the edit callback once.
  steps.push_back([&] { click(150, 24, 2); });
  steps.push_back([&] {
    press(VK_END);
    winstub::input::character(u'!');
    press(VK_RETURN);
  });
  show(std::move(steps));
  EXPECT_EQ(editorXs, (std::vector<LONG>{121, 10, 40, -1, -1}));
  EXPECT_EQ(edits, (std::vector<std::string>{"r1a:1"}));
  EXPECT_EQ(view->entryByPath({"r1", "r1a"})->columnStrings()[1], "a!");
  EXPECT_TRUE(expansions.empty());  // double-clicks toggled nothing
  EXPECT_TRUE(view->entryByPath({"r1"})->expanded());
}

TEST_F(HierColumnViewTest, ClicksReportCellsAndToggleByTheBandOrANestedButton) {
  show({[&] { click(150, 8); },  // R1, column 1
        [&] { click(28, 24); },  // R1A's button, one level down
        [&] { click(40, 40); },  // R2's text, a row up now
        [&] { click(5, 8); }});  // R1 in the left band: not a cell
  // Only the two cell clicks are reported; collapsing R1A hid R1A1, which is why R2 sits on row 2
  // at y = 40, and the button and band clicks report no cell.
  EXPECT_EQ(clicks, (std::vector<std::string>{"r1:1", "r2:0"}));
  EXPECT_EQ(expansions, (std::vector<std::string>{"r1a", "r1"}));
  EXPECT_FALSE(view->entryByPath({"r1", "r1a"})->expanded());
  EXPECT_FALSE(view->entryByPath({"r1"})->expanded());
}

TEST_F(HierColumnViewTest, FixedWidthsBlockTheHeadersGestures) {
  // Fixed before showing, so the first drag of the divider is made against fixed widths.
  view->setColumnWidthsFixed(true);
  double fixedWidth = 0, freeWidth = 0;
  LRESULT cursorAnswer = 0;
  auto dragDivider = [&] {
    RECT rect{};
    GetWindowRect(view->native()->header()->m_hWnd, &rect);
    // x = 120 from the header's left is the divider after column 0, whose width is 120; the drag
    // moves it 20 pixels to 140.
    winstub::input::pointerMove({rect.left + 120, rect.top + 5});
    winstub::input::pointerDown({rect.left + 120, rect.top + 5});
    winstub::input::pointerMove({rect.left + 140, rect.top + 5});
    winstub::input::pointerUp({rect.left + 140, rect.top + 5});
  };
  show({dragDivider,
        [&] {
          fixedWidth = view->columnWidths()[0];
          // Answering TRUE means the header handled the cursor message itself.
          cursorAnswer = SendMessageW(view->native()->header()->m_hWnd, WM_SETCURSOR, 0, 0);
          view->setColumnWidthsFixed(false);
          winstub::skipClock(1000);  // not a double-click
          dragDivider();
        },
        [&] { freeWidth = view->columnWidths()[0]; }});
  // Fixed, the drag changed nothing; freed, the same drag gives 120 + 20 = 140.
  EXPECT_EQ(fixedWidth, 120);
  EXPECT_EQ(cursorAnswer, TRUE);
  EXPECT_EQ(freeWidth, 140);
}

TEST_F(HierColumnViewTest, DraggingIntoTheTopOfAFirstChildMovesTheRowBeforeIt) {
  view->setReorderable(true);
  Ids moving, target;
  // The callback reads both id paths and moves the entry itself with moveEntry; the checks below
  // see the moved tree.
  view->setReorderCallback(new CoreFunctionCallback([&] {
    moving = view->reorderMovingIds();
    target = view->reorderTargetIds();
    view->moveEntry(moving, target);
  }));
  show({[&] {
    // R2 is row 3 (48 to 64) because R1A1 is still shown; the release at y = 19 lies 3 pixels into
    // R1A, row 1.
    winstub::input::pointerMove(at(150, 54));  // R2
    winstub::input::pointerDown(at(150, 54));
    for (LONG y : {55, 50, 40, 30, 19}) winstub::input::pointerMove(at(150, y));
    winstub::input::pointerUp(at(150, 19));  // the top of R1A, R1's first child
  }});
  EXPECT_EQ(moving, (Ids{"r2"}));
  // The empty last id names the place before R1's first child, so R2 becomes children[0] of R1.
  EXPECT_EQ(target, (Ids{"r1", ""}));
  ASSERT_EQ(view->entryByPath({"r1"})->children.size(), 2u);
  EXPECT_EQ(view->entryByPath({"r1"})->children.items()[0]->id(), "r2");
}

TEST_F(HierColumnViewTest, AnImageCellShowsNoTextAndAnUnreadableImageFallsBackToIt) {
  PngIdSet icon{};
  icon[0] = 200;  // an image the plug-in carries
  view->insertEntry(row("img", {"I", "hidden", "5"}, false, {}, {PngIdSet{}, icon}), {"r3"});
  std::vector<std::u16string> texts;
  show({[&] {
    winstub::DrawLog log;
    // RDW_UPDATENOW paints before RedrawWindow returns, so the DrawLog alive in this step records
    // each DrawTextW of the repaint.
    RedrawWindow(view->native()->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    for (const winstub::DrawLog::Call& call : log.callsOf("DrawTextW")) texts.push_back(call.text);
  }});
  EXPECT_EQ(std::count(texts.begin(), texts.end(), u"hidden"), 0);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), u"two"), 1);  // R2's image 512 cannot be read
}

TEST_F(HierColumnViewTest, TheProgramSelectsSilentlyAndPathsOutOfRangeGiveNothing) {
  std::vector<Ids> changes;
  view->setValueChangedCallback(new CoreFunctionCallback([&] { changes.push_back(view->selectedIdPath()); }));
  bool first = false, five = true;
  Ids afterRefill;
  show({[&] {
    // {0, 0} is R1A, R1's first child; {5} lies past the three top-level rows, so it selects
    // nothing and answers false.
    first = view->selectIndexPath({0, 0});
    five = view->selectIndexPath({5});
    view->selectIndexPath({0, 0});
    // The refill is expected to keep the selection by ids as r1, r1a.
    view->insertEntry(row("r4", {"R4"}), {"r3"});  // a refill
    afterRefill = view->selectedIdPath();
  }});
  EXPECT_TRUE(first);
  EXPECT_FALSE(five);
  EXPECT_EQ(afterRefill, (Ids{"r1", "r1a"}));
  // Selecting from the program fires neither the value-changed nor the expand callback.
  EXPECT_TRUE(changes.empty());
  EXPECT_TRUE(expansions.empty());
  EXPECT_EQ(view->text(), "");
}

}  // namespace
