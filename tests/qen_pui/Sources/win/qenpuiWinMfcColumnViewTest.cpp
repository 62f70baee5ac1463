// The column view on its native list, driven by pointer and keys as a user would: cell clicks,
// selection on release, editing a cell in place, the header refusing resizes while fixed, row
// reordering by dragging, image columns, the rebuild and the copy.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/host/PluginResources.h"
#include "hostsim/Resources.h"
#include "platform/win/WinCursor.h"
#include "platform/win/WinTimer.h"
#include "platform/win/comctl/ImageList.h"
#include "qen_pui/Sources/qenpuiColumnView.h"
#include "qen_pui/Sources/win/qenpuiWinMfcColumnView.h"
#include "tests/qen_pui/Sources/win/qenpuiOwnerDrawnFixture.h"
#include "tests/qen_pui/Sources/win/qenpuiTestPng.h"
#include "tests/support/FunctionCallback.h"

namespace {

using namespace qen::pui;
using qen::aip::Rect;
using testsupport::CoreFunctionCallback;

constexpr int kHeader = 19;  // header height at 96 DPI
constexpr int kRow = 14;     // row height outside dialogs at scale 1
const std::vector<double> kWidths{80, 60, 60};

BaseColumnEntryData* row(const std::string& id, const std::vector<std::string>& strings,
                         std::vector<PngIdSet> images = {}) {
  return new ColumnEntryData(id, strings, images, std::vector<bool>{true, true, false}, true);
}

class ColumnViewTest : public testsupport::OwnerDrawnFixture {
 protected:
  void SetUp() override {
    OwnerDrawnFixture::SetUp();
    view = std::make_unique<ColumnView>(Rect(10, 10, 220, 120), std::vector<std::string>{"Name", "Size", "Kind"}, true);
    view->setColumnWidths(kWidths);
    for (int i = 0; i < 4; ++i) {
      const std::string n = std::to_string(i);
      ASSERT_TRUE(view->pushEntry(row("id" + n, {"row " + n, n + " KB", "kind " + n})));
    }
    view->setValueChangedCallback(new CoreFunctionCallback([this] { ++changed; }));
    window->addWidget(view.get());
    ASSERT_NE(view->native(), nullptr);
    list = view->native()->GetSafeHwnd();
  }
  void TearDown() override {
    window->removeWidget(view.get());
    view.reset();
    OwnerDrawnFixture::TearDown();
  }

  // A point of the list's client area in screen pixels.
  POINT at(int x, int y) const {
    POINT point{x, y};
    ClientToScreen(list, &point);
    return point;
  }
  // The middle of row `index`, `x` pixels into the list.
  POINT rowPoint(int index, int x = 20) const { return at(x, kHeader + index * kRow + kRow / 2); }
  // The user waits, so that the next press is no second click.
  static void pause() { winstub::skipClock(1000); }
  void doubleClick(POINT point) {
    click(point);
    click(point);
  }
  void type(const std::string& text) {
    for (char each : text) winstub::input::character(static_cast<char16_t>(each));
    pump();
  }
  void key(int virtualKey) {
    winstub::input::keyDown(virtualKey);
    winstub::input::keyUp(virtualKey);
    pump();
  }
  std::string idOfRow(int index) const { return view->entries()->items()[static_cast<size_t>(index)]->id(); }

  std::unique_ptr<ColumnView> view;
  HWND list = nullptr;
  int changed = 0;
};

TEST_F(ColumnViewTest, ARowIsSelectedOnReleaseWithOneChangedEvent) {
  press(rowPoint(3));
  EXPECT_EQ(view->selectedIndex(), -1);  // the press alone selects nothing
  release(rowPoint(3));
  EXPECT_EQ(view->selectedIndex(), 3);
  EXPECT_EQ(changed, 1);
  EXPECT_TRUE(view->hasFocus());
  click(rowPoint(3));
  EXPECT_EQ(changed, 1);                   // already selected
  click(at(20, kHeader + 4 * kRow + 20));  // below the rows
  EXPECT_EQ(view->selectedIndex(), 3);
  EXPECT_EQ(changed, 1);
  // Program-made selections fire nothing.
  EXPECT_TRUE(view->selectIndex(1));
  EXPECT_EQ(view->selectedIndex(), 1);
  EXPECT_FALSE(view->selectIndex(-1));
  EXPECT_EQ(view->selectedIndex(), -1);
  view->selectIndex(2);
  view->clearSelection();
  EXPECT_EQ(view->selectedIndex(), -1);
  EXPECT_EQ(changed, 1);
}

TEST_F(ColumnViewTest, APressInACellReportsItsEntryAndColumnWhileTheCallbackRuns) {
  std::vector<std::string> clicks;
  view->setCellClickCallback(new CoreFunctionCallback(
      [&] { clicks.push_back(view->clickedEntry()->id() + ":" + std::to_string(view->clickedColumn())); }));
  struct Case {
    int x, y;
    const char* expected;  // null: no callback
  };
  const int top = kHeader + kRow;  // row 1
  const Case cases[] = {
      {20, top + 7, "id1:0"},
      {100, top + 7, "id1:1"},
      {150, top + 7, "id1:2"},
      {81, top + 7, nullptr},                  // the 2-pixel gap at the left of column 1
      {100, top, nullptr},                     // the row's first pixel row
      {100, top + kRow - 1, "id1:1"},          // its last pixel row is inside
      {100, kHeader + 4 * kRow + 3, nullptr},  // below the rows
  };
  for (const Case& each : cases) {
    clicks.clear();
    click(at(each.x, each.y));
    if (each.expected)
      EXPECT_EQ(clicks, std::vector<std::string>{each.expected}) << each.x << "," << each.y;
    else
      EXPECT_TRUE(clicks.empty()) << each.x << "," << each.y;
  }
  EXPECT_EQ(view->clickedEntry(), nullptr);
  EXPECT_EQ(view->clickedColumn(), -1);
}

TEST_F(ColumnViewTest, ADoubleClickEditsTheCellAtItsColumnAndEnterReportsANewText) {
  std::vector<std::string> edits;
  view->setCellEditedCallback(new CoreFunctionCallback([&] {
    edits.push_back(view->editedEntry()->id() + ":" + std::to_string(view->editedColumn()) + ":" +
                    view->editedEntry()->columnStrings()[static_cast<size_t>(view->editedColumn())]);
  }));
  doubleClick(rowPoint(1, 100));
  ASSERT_NE(view->native()->editor(), nullptr);
  RECT editor{};
  GetWindowRect(view->native()->editor()->GetSafeHwnd(), &editor);
  POINT origin{0, 0};
  ClientToScreen(list, &origin);
  EXPECT_EQ(editor.left - origin.x, 85);  // 5 + the width of column 0
  EXPECT_EQ(view->native()->editor()->GetSafeHwnd(), GetFocus());
  capture("column-view-editing");
  type("changed");
  key(VK_ESCAPE);
  EXPECT_EQ(view->native()->editor(), nullptr);
  EXPECT_TRUE(edits.empty());
  EXPECT_EQ(view->entryById("id1")->columnStrings()[1], "1 KB");

  pause();
  doubleClick(rowPoint(2, 100));
  ASSERT_NE(view->native()->editor(), nullptr);
  type("2 MB");
  key(VK_RETURN);
  EXPECT_EQ(edits, std::vector<std::string>{"id2:1:2 MB"});
  EXPECT_EQ(view->entryById("id2")->columnStrings()[1], "2 MB");
  EXPECT_EQ(view->editedEntry(), nullptr);
  EXPECT_EQ(view->editedColumn(), -1);

  // Enter with the text unchanged reports nothing; a column without its editable bit does not edit.
  pause();
  doubleClick(rowPoint(2, 100));
  key(VK_RETURN);
  pause();
  doubleClick(rowPoint(2, 150));
  EXPECT_EQ(view->native()->editor(), nullptr);
  EXPECT_EQ(edits.size(), 1u);
}

TEST_F(ColumnViewTest, FixedWidthsBlockDividerDragsDoubleClicksAndTheResizeCursor) {
  const POINT divider = at(80, kHeader / 2);
  const auto drag = [&] {
    pause();
    press(divider);
    moveTo(POINT{divider.x + 30, divider.y});
    release(POINT{divider.x + 30, divider.y});
  };
  const HCURSOR resize = LoadCursorW(nullptr, IDC_SIZEWE);
  for (bool fixed : {true, false}) {
    SCOPED_TRACE(fixed ? "fixed" : "free");
    view->setColumnWidths(kWidths);
    view->setColumnWidthsFixed(fixed);
    SetCursor(nullptr);
    moveTo(divider);
    EXPECT_EQ(GetCursor() == resize, !fixed);
    drag();
    EXPECT_DOUBLE_EQ(view->columnWidths()[0], fixed ? 80.0 : 110.0);
    view->setColumnWidths(kWidths);
    pause();
    press(divider);
    release(divider);
    press(divider);  // the divider double-click fits the column to its texts
    release(divider);
    EXPECT_EQ(view->columnWidths()[0] == 80.0, fixed);
  }
}

TEST_F(ColumnViewTest, DraggingARowProposesAndCommitsTheRowItFollows) {
  view->setReorderable(true);
  std::vector<std::string> proposals, commits;
  view->setPotentialReorderCallback(new CoreFunctionCallback(
      [&] { proposals.push_back(view->potentialReorderMovingIds()[0] + ">" + view->potentialReorderTargetIds()[0]); }));
  view->setReorderCallback(new CoreFunctionCallback(
      [&] { commits.push_back(view->reorderMovingIds()[0] + ">" + view->reorderTargetIds()[0]); }));
  struct Case {
    int y;  // in the list's client area
    const char* expected;
  };
  const Case cases[] = {
      {kHeader + 2 * kRow + 10, "id0>id2"},  // lower half of row 2
      {kHeader + 2 * kRow + 2, "id0>id1"},   // top of row 2: after the row above
      {kHeader + 3, "id0>"},                 // top 7 pixels of row 0: the front
      {kHeader + 4 * kRow + 5, "id0>id3"},   // 5 below the last row
  };
  for (const Case& each : cases) {
    commits.clear();
    winstub::comctl::clearImageListDragCalls();
    pause();
    press(rowPoint(0));
    moveTo(at(22, kHeader + kRow / 2));
    moveTo(at(40, each.y - 4));
    moveTo(at(40, each.y));
    EXPECT_EQ(view->native()->dropTarget() >= -1, true) << each.y;
    if (each.y == kHeader + 2 * kRow + 10) capture("column-view-dragging");
    release(at(40, each.y));
    EXPECT_EQ(commits, std::vector<std::string>{each.expected}) << each.y;
    const auto calls = winstub::comctl::imageListDragCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().call, "begin");
    EXPECT_EQ(calls.front().x, 8);
    EXPECT_EQ(calls.front().width, 220);  // the view's width at scale 1
    EXPECT_EQ(calls.front().height, kRow);
    EXPECT_EQ(calls.back().call, "end");
    EXPECT_FALSE(winstub::comctl::imageListDragging());
  }
  EXPECT_FALSE(proposals.empty());
  // More than 7 pixels below the last row, and outside the control: nothing.
  for (POINT end : {at(40, kHeader + 4 * kRow + 12), at(400, 40)}) {
    commits.clear();
    pause();
    press(rowPoint(0));
    moveTo(at(22, kHeader + kRow / 2));
    moveTo(end);
    release(end);
    EXPECT_TRUE(commits.empty());
  }
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ColumnViewTest, TheDragImageShowsTheWholeRowAtEveryScale) {
  view->setReorderable(true);
  struct Case {
    int dpi;
    LONG width, height;  // the view's 220 units and a row of 14, in pixels
  };
  for (const Case& each : {Case{144, 330, 21}, Case{192, 440, 28}}) {
    SCOPED_TRACE(each.dpi);
    window->removeWidget(view.get());
    winstub::setScreenDpi(each.dpi);
    window->addWidget(view.get());
    list = view->native()->GetSafeHwnd();
    RECT first{}, third{};
    ASSERT_TRUE(view->native()->GetItemRect(0, &first, LVIR_BOUNDS));
    ASSERT_TRUE(view->native()->GetItemRect(2, &third, LVIR_BOUNDS));
    winstub::comctl::clearImageListDragCalls();
    pause();
    const LONG middle = (first.top + first.bottom) / 2;
    press(at(20, middle));
    moveTo(at(24, middle + 2));
    moveTo(at(40, third.bottom - 2));
    release(at(40, third.bottom - 2));
    const auto calls = winstub::comctl::imageListDragCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().call, "begin");
    EXPECT_EQ(calls.front().width, each.width);
    EXPECT_EQ(calls.front().height, each.height);
    EXPECT_EQ(first.bottom - first.top, each.height);
  }
}

TEST_F(ColumnViewTest, ARefusedProposalIsNotCommitted) {
  view->setReorderable(true);
  view->setPotentialReorderCallback(new CoreFunctionCallback([&] { view->setPotentialReorderAccepted(false); }));
  int commits = 0;
  view->setReorderCallback(new CoreFunctionCallback([&] { ++commits; }));
  press(rowPoint(0));
  moveTo(at(22, kHeader + kRow / 2));
  moveTo(at(40, kHeader + 2 * kRow + 10));
  release(at(40, kHeader + 2 * kRow + 10));
  EXPECT_EQ(commits, 0);
  // Not reorderable: no drag at all.
  view->setReorderable(false);
  winstub::comctl::clearImageListDragCalls();
  pause();
  press(rowPoint(0));
  moveTo(at(22, kHeader + kRow / 2));
  moveTo(at(40, kHeader + 2 * kRow + 10));
  release(at(40, kHeader + 2 * kRow + 10));
  EXPECT_TRUE(winstub::comctl::imageListDragCalls().empty());
}

TEST_F(ColumnViewTest, ARebuildKeepsDraggedWidthsAndTheSelectedRow) {
  EXPECT_TRUE(view->selectId("id2"));
  ::SendMessageW(list, LVM_SETCOLUMNWIDTH, 1, MAKELPARAM(90, 0));  // as a divider drag leaves it
  ASSERT_TRUE(view->pushEntry(row("id4", {"row 4", "4 KB", "kind 4"})));
  EXPECT_DOUBLE_EQ(view->columnWidths()[1], 90.0);
  EXPECT_EQ(view->selectedId(), "id2");
  EXPECT_EQ(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 5);
  // Removing the selected row leaves no selection.
  delete view->removeEntry("id2");
  EXPECT_EQ(view->selectedIndex(), -1);
  // Five widths on three columns set three; one width only column 0.
  view->setColumnWidths({50, 51, 52, 53, 54});
  EXPECT_EQ(view->columnWidths(), (std::vector<double>{50, 51, 52}));
  view->setColumnWidths({-70});
  EXPECT_EQ(view->columnWidths(), (std::vector<double>{70, 51, 52}));
  EXPECT_EQ(view->text(), "");
  view->setText("x");
  EXPECT_EQ(view->text(), "");
}

TEST_F(ColumnViewTest, AnImageColumnShowsNoTextAndDoesNotEdit) {
  host->resources().push_back(hostsim::Resource{qen::aip::kPNGImageResourceType, 900, "", testsupport::solidPng(10)});
  const PngIdSet image{900, 0, 0, 0, 0, 900, 0, 0, 0, 0};
  const PngIdSet unreadable{950, 0, 0, 0, 0, 950, 0, 0, 0, 0};
  const PngIdSet none{};
  ASSERT_TRUE(view->pushEntry(row("pic", {"hidden", "shown", "k"}, {image, none})));
  ASSERT_TRUE(view->pushEntry(row("zero", {"text", "t", "k"}, {none, none})));
  ASSERT_TRUE(view->pushEntry(row("lost", {"fallback", "t", "k"}, {unreadable, none})));
  int edits = 0;
  view->setCellEditedCallback(new CoreFunctionCallback([&] { ++edits; }));
  pause();
  doubleClick(rowPoint(4));
  EXPECT_EQ(view->native()->editor(), nullptr);  // an image cell
  pause();
  doubleClick(rowPoint(5));
  ASSERT_NE(view->native()->editor(), nullptr);  // ids all 0: a text cell, editable
  type("new");
  key(VK_RETURN);
  EXPECT_EQ(edits, 1);
  pause();
  click(rowPoint(0));

  const auto picture = capture("column-view");
  POINT origin{0, 0};
  ClientToScreen(list, &origin);
  const auto pixel = [&](int x, int y) { return picture->at(origin.x - kLeft + x, origin.y - kTop + y); };
  const auto inkBetween = [&](int rowIndex, int from, int to) {
    const int top = kHeader + rowIndex * kRow;
    for (int y = top + 2; y < top + kRow - 2; ++y)
      for (int x = from; x < to; ++x)
        if (pixel(x, y) != testsupport::Rgb{255, 255, 255}) return true;
    return false;
  };
  // The image at (2, 1) in the row, at its own size; no text beside it in that column.
  EXPECT_EQ(pixel(4, kHeader + 4 * kRow + 4), (testsupport::Rgb{51, 102, 153}));
  EXPECT_FALSE(inkBetween(4, 14, 78));
  EXPECT_TRUE(inkBetween(4, 86, 138));  // column 1 shows its text
  EXPECT_TRUE(inkBetween(6, 2, 78));    // an image that cannot be read leaves the text
}

TEST_F(ColumnViewTest, ACopyKeepsRowsWidthsAndSelectionButLetsTheUserResize) {
  view->setColumnWidthsFixed(true);
  view->selectIndex(2);
  std::unique_ptr<ColumnView> copy(view->duplicate());
  EXPECT_FALSE(copy->columnWidthsFixed());
  EXPECT_EQ(copy->columnCount(), 3u);
  EXPECT_EQ(copy->columnWidths(), kWidths);
  EXPECT_EQ(copy->selectedIndex(), 2);
  ASSERT_EQ(copy->entries()->size(), 4u);
  EXPECT_NE(copy->entries()->items()[0], view->entries()->items()[0]);
  EXPECT_EQ(copy->cellClickCallback(), nullptr);
}

}  // namespace
