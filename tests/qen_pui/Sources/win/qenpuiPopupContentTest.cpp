// The pop-up's copies of its content: one per widget at the master's place plus the margin, the
// user's actions on them reaching the masters and the client's callbacks, the refresh afterwards,
// groups and tab orders in the masters' order, nesting, and clients that change the pop-up from
// inside a copy's event.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <list>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "hostsim/ui/HostPanel.h"
#include "platform/win/WinInput.h"
#include "qen_pui/Sources/qenpuiBox.h"
#include "qen_pui/Sources/qenpuiButton.h"
#include "qen_pui/Sources/qenpuiCheckbox.h"
#include "qen_pui/Sources/qenpuiColorWell.h"
#include "qen_pui/Sources/qenpuiColumnView.h"
#include "qen_pui/Sources/qenpuiComboBox.h"
#include "qen_pui/Sources/qenpuiCustomWidget.h"
#include "qen_pui/Sources/qenpuiHierColumnView.h"
#include "qen_pui/Sources/qenpuiHierarchicalView.h"
#include "qen_pui/Sources/qenpuiPanel.h"
#include "qen_pui/Sources/qenpuiPopupMenu.h"
#include "qen_pui/Sources/qenpuiRadioButton.h"
#include "qen_pui/Sources/qenpuiSlider.h"
#include "qen_pui/Sources/qenpuiTextField.h"
#include "qen_pui/Sources/qenpuiTextView.h"
#include "qen_pui/Sources/qenpuiWebView.h"
#include "qen_pui/Sources/win/qenpuiWinMfcHierColumnView.h"
#include "qen_pui/Sources/win/qenpuiWinMfcHierarchicalView.h"
#include "tests/qen_pui/Sources/win/qenpuiBorderlessPanelFixture.h"
#include "tests/support/FunctionCallback.h"
#include "tests/support/SimulatedUser.h"

namespace {

using namespace qen::pui;
using qen::aip::Point;
using qen::aip::Rect;
using qen::aip::Size;
using testsupport::CoreFunctionCallback;
using testsupport::TestContentPanel;

// Builds a two-column list whose columns are 60 and 40 units wide. Each id gives one row with the
// id as both entry id and first cell and "1" as second cell, so {"a", "b", "c"} makes rows a, b, c
// at indices 0, 1, 2.
ColumnView* columnView(const Rect& frame, const std::vector<std::string>& ids) {
  auto* view = new ColumnView(frame, {"Name", "Size"}, true);
  ColumnView::Rows rows;
  for (const std::string& id : ids)
    rows.pushBack(new ColumnEntryData(id, std::vector<std::string>{id, "1"}, std::vector<PngIdSet>{},
                                      std::vector<bool>{false, false}, true));
  view->setEntries(rows, true);
  view->setColumnWidths({60, 40});
  return view;
}

// One entry of a test tree: its id, whether it starts expanded, and its children in display order.
struct TreeNode {
  std::string id;
  bool expanded;
  std::vector<TreeNode> children;
};

// Rows of 16 pixels: A, B (expanded: C1 with C1X, C2 expanded with C2X), D with D1.
const std::vector<TreeNode>& sampleTree() {
  // Built once and shared. With b and c2 expanded and c1 collapsed, a view of it shows the rows a,
  // b, c1, c2, c2x, d, and the row index times 16 pixels gives each row's top.
  static const std::vector<TreeNode> tree{
      {"a", false, {}},
      {"b", true, {{"c1", false, {{"c1x", false, {}}}}, {"c2", true, {{"c2x", false, {}}}}}},
      {"d", false, {{"d1", false, {}}}},
  };
  return tree;
}

// The rows of a tree view of either kind, their texts the ids in capitals.
template <class View>
typename View::Rows treeRows(const std::vector<TreeNode>& nodes) {
  // Converts nodes to rows recursively; each row's children are built before the row is appended,
  // so "c1x" becomes a row showing "C1X" under its parent's row. The column tree gets three cells
  // (the capitalised id, "kind" and "1"), and the plain tree gets the capitalised id as its only
  // text.
  typename View::Rows rows;
  for (const TreeNode& node : nodes) {
    std::string text = node.id;
    // The cast to unsigned char keeps toupper's argument in range for any byte value.
    for (char& each : text) each = static_cast<char>(std::toupper(static_cast<unsigned char>(each)));
    typename View::Rows::value_type row;
    if constexpr (std::is_same<View, HierColumnView>::value)
      row = new TreeColumnEntryData(node.id, std::vector<std::string>{text, "kind", "1"}, std::vector<PngIdSet>{},
                                    std::vector<bool>{true, true, false}, true, node.expanded);
    else
      row = new TreeEntryData<void*>(node.id, text, true, true, node.expanded);
    row->children = treeRows<View>(node.children);
    rows.pushBack(row);
  }
  return rows;
}

// A tree view of either kind; the column tree's columns are 120, 80 and 60 units wide.
template <class View>
View* treeView(const Rect& frame, const std::vector<TreeNode>& nodes = sampleTree()) {
  // The column tree's widths are set before its entries. Each kind takes the rows built for its
  // own record type.
  View* view = nullptr;
  if constexpr (std::is_same<View, HierColumnView>::value) {
    view = new HierColumnView(frame, {"Name", "Kind", "Size"}, true);
    view->setColumnWidths({120, 80, 60});
  } else {
    view = new HierarchicalView(frame);
  }
  view->setEntries(treeRows<View>(nodes), true);
  return view;
}

// "a b+(c1 c2)": ids, "+" for an expanded entry, children in brackets, "!" for a wrong parent link.
template <class Record>
std::string treeShape(const qen::utils::Vector<Record*>& rows, const Record* parent = nullptr) {
  // Walks the rows depth first, passing each row as the expected parent of its children; top-level
  // rows are expected to have no parent. For the sample tree this gives "a b+(c1(c1x) c2+(c2x))
  // d(d1)".
  std::string shape;
  for (const Record* row : rows.items()) {
    if (!shape.empty()) shape += " ";
    shape += row->id() + (row->expanded() ? "+" : "") + (row->parent() == parent ? "" : "!");
    if (!row->children.isEmpty()) shape += "(" + treeShape(row->children, row) + ")";
  }
  return shape;
}

// The ids of the rows the view's native tree shows, top to bottom.
template <class View>
std::string shownRows(View& view) {
  using Record = std::remove_pointer_t<decltype(view.entryAt(IndexPath()))>;
  // Hit-tests the native tree at x = 60 and at each row's centre (y = 8, 24, 40 and so on), which
  // assumes rows 16 pixels high; the first miss ends the list. Each item's data is read as a
  // pointer to the entry record, whose id is appended.
  std::string shown;
  RECT client{};
  view.native()->GetClientRect(&client);
  for (LONG y = 8; y < client.bottom; y += 16) {
    const HTREEITEM item = view.native()->HitTest(CPoint(60, y));
    if (!item) break;
    shown += (shown.empty() ? "" : " ") + reinterpret_cast<const Record*>(view.native()->GetItemData(item))->id();
  }
  return shown;
}

// The counter is captured by reference and must outlive the callback. The optional extra action
// runs after the increment, so it already sees the new count.
qen::core::Callback* counting(int& count, std::function<void()> also = {}) {
  return new CoreFunctionCallback([&count, also] {
    ++count;
    if (also) also();
  });
}

// The track colour is both drawn and expected back from captures. kKnobAt places the knob 30 units
// from the widget's left edge.
const testsupport::Rgb kTrackRgb{230, 230, 230}, kKnobRgb{0, 0, 255};
const double kKnobAt = 30;

// A client's custom widget: a grey track with a blue knob at `knob` units from its left edge.
CustomWidget* knobWidget(const Rect& frame, const double& knob) {
  // knob is held by reference, so each redraw paints the knob wherever the variable says at that
  // moment; the tests move the knob this way. The knob covers x from knob - 3 to knob + 3 and y
  // from 4 to height - 4, and the black line runs at half the height. Probes at y = 8 in a 24- or
  // 30-unit-high widget therefore hit the knob or the track, not the line.
  auto* widget = new CustomWidget(frame);
  widget->setDrawCallback(new CoreFunctionCallback([widget, &knob] {
    const Size size = widget->frame().size;
    widget->setDrawColor(qen::aip::Color(kTrackRgb.r / 255.0, kTrackRgb.g / 255.0, kTrackRgb.b / 255.0, 1));
    widget->drawRect(Rect(0, 0, size.width, size.height), true);
    widget->setDrawColor(qen::aip::Color(0, 0, 1, 1));
    widget->drawRect(Rect(knob - 3, 4, 6, size.height - 8), true);
    widget->setDrawColor(qen::aip::Color(0, 0, 0, 1));
    widget->drawLine(Point(2, size.height / 2), Point(size.width - 3, size.height / 2));
  }));
  return widget;
}

// Each test builds a content panel, opens it as the pop-up of an anchor label and acts on the
// copies the pop-up holds. The helpers end with hideAll and by clearing labels, so the next case
// starts with no pop-up.
class PopupContentTest : public testsupport::BorderlessPanelFixture {
 protected:
  // Opens the label's pop-up; fails the test when it does not show.
  BorderlessPanel& open(Label& label) {
    // The check uses EXPECT, so a failure is recorded and the test goes on with the pop-up the
    // label returns.
    clickOn(label);
    EXPECT_TRUE(label.popup() && label.popup()->isVisible());
    return *label.popup();
  }
  template <class T>
  static T* copyOf(const BorderlessPanel& popup, const Widget* master) {
    for (const auto& pair : popup.copies().items())
      if (pair.second == master) return dynamic_cast<T*>(pair.first);
    return nullptr;
  }
  // The copy of a master tree of kind View with B/C2 selected.
  template <class View>
  void checkTreeCopy(const std::string& picture) {
    // Selecting index path {1, 1} picks C2 under B. Among the shown rows a, b, c1, c2 it is the
    // fourth, so its native item sits under y = 3 * 16 + 8. Comparing the c2x entries by address
    // shows the copy holds clones, not the master's entries. For the column tree, a rebuild after
    // the master fixes its widths carries the flag into the same copy.
    SCOPED_TRACE(picture);
    TestContentPanel content(*host, Size(300, 140));
    View* master = content.add(treeView<View>(Rect(10, 10, 280, 130)));
    master->selectIndexPath({1, 1});
    BorderlessPanel& popup = open(*anchor(&content));
    View* copy = copyOf<View>(popup, master);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(treeShape(*copy->entries()), "a b+(c1(c1x) c2+(c2x)) d(d1)");
    EXPECT_NE(copy->entryByPath({"b", "c2", "c2x"}), master->entryByPath({"b", "c2", "c2x"}));
    EXPECT_EQ(shownRows(*copy), "a b c1 c2 c2x d");
    EXPECT_EQ(copy->selectedIndexPath(), (IndexPath{1, 1}));
    const HTREEITEM selected = copy->native()->GetSelectedItem();
    EXPECT_EQ(selected, copy->native()->HitTest(CPoint(60, 3 * 16 + 8)));
    if constexpr (std::is_same<View, HierColumnView>::value) {
      EXPECT_EQ(copy->columnWidths(), (std::vector<double>{120, 80, 60}));
      EXPECT_FALSE(copy->columnWidthsFixed());
      master->setColumnWidthsFixed(true);
      popup.rebuild(false);
      EXPECT_TRUE(copy->columnWidthsFixed());
    }
    EXPECT_TRUE(winstub::captureWindow(handleOf(popup), testsupport::testOutputDirectory() + "/" + picture + ".png"));
    BorderlessPanel::hideAll();
    labels.clear();
  }
  // The user's clicks in the copy of a master tree of kind View; each callback of the master tells
  // whether its entry is the master's own.
  template <class View>
  void clickInTreeCopy() {
    // own gives an entry's id only when the entry is the master's own at that id path, "?" when it
    // is a clone and "none" for null. The expected lists thus show that the callbacks see the
    // master's entries.
    SCOPED_TRACE(typeid(View).name());
    TestContentPanel content(*host, Size(300, 140));
    View* master = content.add(treeView<View>(Rect(10, 10, 280, 130)));
    std::vector<IdPath> changes;
    std::vector<std::string> expansions, cells;
    const auto own = [master](const auto* entry) {
      return !entry ? std::string("none") : master->entryByPath(entry->idPath()) == entry ? entry->id() : "?";
    };
    master->setValueChangedCallback(new CoreFunctionCallback([&] { changes.push_back(master->selectedIdPath()); }));
    master->setExpandCallback(new CoreFunctionCallback([&] {
      const auto* entry = master->expandedEntry();
      expansions.push_back(own(entry) + (entry && entry->expanded() ? "+" : "-"));
    }));
    if constexpr (std::is_same<View, HierColumnView>::value)
      master->setCellClickCallback(new CoreFunctionCallback(
          [&] { cells.push_back(own(master->clickedEntry()) + ":" + std::to_string(master->clickedColumn())); }));
    BorderlessPanel& popup = open(*anchor(&content));
    View* copy = copyOf<View>(popup, master);
    ASSERT_NE(copy, nullptr);

    // Trace: the rows start as a, b, c1, c2, c2x, d. The first click expands and selects C1, which
    // adds row c1x after it; the second selects C1X, since 150 lies past the first column's 120.
    // The third collapses B and leaves a, b, d; the fourth selects D, now the third row.
    click(screenPoint(*copy, 28, 2 * 16 + 8));   // C1's button: the first child of B
    click(screenPoint(*copy, 150, 3 * 16 + 8));  // C1X, in the second column if there is one
    click(screenPoint(*copy, 5, 16 + 8));        // B in the left band
    click(screenPoint(*copy, 60, 2 * 16 + 8));   // D's text, rows up now
    pump();
    // Four selections but only two expansions: selecting C1X and D expands nothing, while the
    // click in B's band both selects B and yields the collapse "b-".
    EXPECT_EQ(changes, (std::vector<IdPath>{{"b", "c1"}, {"b", "c1", "c1x"}, {"b"}, {"d"}}));
    EXPECT_EQ(expansions, (std::vector<std::string>{"c1+", "b-"}));
    // After the refresh, master and copy agree: C1 expanded, B collapsed, and C2 still expanded
    // though hidden.
    EXPECT_EQ(treeShape(*master->entries()), "a b(c1+(c1x) c2+(c2x)) d(d1)");
    EXPECT_EQ(treeShape(*copy->entries()), "a b(c1+(c1x) c2+(c2x)) d(d1)");
    EXPECT_EQ(shownRows(*copy), "a b d");
    EXPECT_EQ(master->selectedIndexPath(), (IndexPath{2}));
    EXPECT_EQ(copy->selectedIndexPath(), (IndexPath{2}));
    if constexpr (std::is_same<View, HierColumnView>::value) {
      EXPECT_EQ(cells, (std::vector<std::string>{"c1x:1", "d:0"}));
    }
    EXPECT_TRUE(popup.isVisible());
    BorderlessPanel::hideAll();
    labels.clear();
  }
  // The user scrolls the copy of a master of 30 rows a page down, checks a copied checkbox and
  // clicks the top row shown.
  template <class View, class Make>
  void scrollInTreeCopy(const std::string& kind, Make make) {
    // The rows the maker set are replaced by 30 rows, r0 to r29, so the 82-unit-high view must
    // scroll. The scroll position is taken as the index of the top row shown, so a click at y = 8
    // is expected to select r<scrolled>.
    SCOPED_TRACE(kind);
    TestContentPanel content(*host, Size(200, 100));
    View* master = content.add(make(Rect(10, 10, 120, 82)));
    std::vector<TreeNode> nodes;
    for (int index = 0; index < 30; ++index) nodes.push_back({"r" + std::to_string(index), false, {}});
    master->setEntries(treeRows<View>(nodes), true);
    // A second master whose copy produces an event from elsewhere in the pop-up, and with it a
    // refresh of the tree copy.
    auto* snap = content.add(new Checkbox(Point(140, 10), 50, "Snap", kToggleOff));
    std::vector<IdPath> changes;
    master->setValueChangedCallback(new CoreFunctionCallback([&] { changes.push_back(master->selectedIdPath()); }));
    BorderlessPanel& popup = open(*anchor(&content));
    View* copy = copyOf<View>(popup, master);
    ASSERT_NE(copy, nullptr);
    copy->native()->SendMessage(WM_VSCROLL, SB_PAGEDOWN);
    const int scrolled = copy->native()->GetScrollPos(SB_VERT);
    ASSERT_GT(scrolled, 0);

    // The checkbox click refreshes the pop-up, and the tree copy's scroll position must come
    // through it unchanged.
    clickOn(*copyOf<Checkbox>(popup, snap));
    EXPECT_EQ(snap->state(), kToggleOn);
    EXPECT_EQ(copy->native()->GetScrollPos(SB_VERT), scrolled);
    click(screenPoint(*copy, 60, 8));
    pump();
    const std::string top = "r" + std::to_string(scrolled);
    EXPECT_EQ(changes, std::vector<IdPath>{{top}});
    EXPECT_EQ(copyOf<View>(popup, master), copy);  // refreshed, not replaced
    EXPECT_EQ(copy->native()->GetScrollPos(SB_VERT), scrolled);
    EXPECT_EQ(copy->selectedIdPath(), IdPath{top});
    BorderlessPanel::hideAll();
    labels.clear();
  }
  // Injects one character message per byte; the next pump delivers them.
  static void type(const std::string& text) {
    for (const char each : text) winstub::input::character(static_cast<char16_t>(each));
  }
  // Types into the copy of the text widget `make` adds: the master follows keystroke by keystroke,
  // the copy keeps its caret.
  template <class T, class Make>
  void typeIntoCopyOf(Make make) {
    // clickOn gives the copy the focus before typing. After the pump, the master's changing
    // callback has seen the text after each keystroke, and the copy's caret sits after both
    // characters with nothing selected.
    SCOPED_TRACE(typeid(T).name());
    TestContentPanel content(*host, Size(200, 60));
    T* master = make(content);
    std::vector<std::string> seen;
    master->setValueChangingCallback(new CoreFunctionCallback([&] { seen.push_back(master->text()); }));
    BorderlessPanel& popup = open(*anchor(&content));
    T* copy = copyOf<T>(popup, master);
    ASSERT_NE(copy, nullptr);
    clickOn(*copy);
    type("12");
    pump();
    EXPECT_EQ(master->text(), "12");
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "12"}));
    int32_t start = -1, length = -1;
    ASSERT_TRUE(copy->selection(start, length));
    EXPECT_EQ(start, 2);
    EXPECT_EQ(length, 0);
    BorderlessPanel::hideAll();
    labels.clear();
  }
  // The pop-up as it shows now, also written to test-output/<name>.png.
  std::unique_ptr<testsupport::Picture> capture(const BorderlessPanel& popup, const std::string& name) {
    // Unlike the fixture's capture, this one captures the pop-up's own window.
    const std::string path = testsupport::testOutputDirectory() + "/" + name + ".png";
    EXPECT_TRUE(winstub::captureWindow(handleOf(popup), path)) << path;
    return std::make_unique<testsupport::Picture>(path);
  }
  // The pixel of the picture of `popup` at (x, y) pixels of the widget's control.
  static testsupport::Rgb pixel(const testsupport::Picture& picture, const BorderlessPanel& popup, Widget& widget,
                                int x, int y) {
    // The window rectangle gives the pop-up's top-left in screen pixels. The widget point is
    // turned into screen pixels and offset by that corner: with the pop-up's left at 200 and the
    // point at 245, the picture's x is 45.
    RECT outer{};
    GetWindowRect(handleOf(popup), &outer);
    const POINT at = screenPoint(widget, x, y);
    return picture.at(at.x - outer.left, at.y - outer.top);
  }
};

// Seventeen masters: one of each kind plus the custom widget. Each copy must sit 3 units right of
// and below its master with the same size, belong to the pop-up's window, and have a native
// control parented to that window's native window.
TEST_F(PopupContentTest, EveryKindIsCopiedAtItsMastersPlacePlusTheMargin) {
  TestContentPanel content(*host, Size(300, 320));
  const std::unique_ptr<qen::aip::ArtColor> red(qen::aip::ArtColor::makeRGB(1, 0, 0));
  std::vector<Widget*> masters{
      content.add(new Box(Rect(5, 5, 290, 40), "Group")),
      content.add(new Button(Point(10, 50), 80, "Apply", nullptr)),
      content.add(new Checkbox(Point(100, 50), 80, "Snap", kToggleOn)),
      content.add(new ComboBox(Rect(10, 80, 100, 22), "Mode")),
      content.add(new ColorWell(Rect(120, 80, 30, 20), *red)),
      content.add(new Label(Point(160, 80), 60, "Width")),
      content.add(new PopupMenu(Rect(10, 110, 100, 22))),
      content.add(new RadioButton(Point(120, 110), 80, "Left", kToggleOn)),
      content.add(new Slider(Rect(10, 140, 120, 20), 0.25)),
      content.add(new Stepper(Rect(140, 140, 12, 20))),
      content.add(new TextField(Point(160, 140), 65, "12 pt")),
      content.add(new WebView(Rect(10, 170, 100, 40))),
      content.add(new TextView(Rect(120, 170, 100, 40), "one\ntwo", true)),
      content.add(columnView(Rect(230, 110, 65, 100), {"a", "b", "c"})),
      content.add(treeView<HierarchicalView>(Rect(10, 215, 110, 100))),
      content.add(treeView<HierColumnView>(Rect(130, 215, 165, 100))),
  };
  // The casts rely on the list's order: index 13 is the column view, 12 the text view and 5 the
  // label.
  auto* columns = dynamic_cast<ColumnView*>(masters[13]);
  columns->setColumnWidthsFixed(true);
  columns->selectIndex(1);
  auto* linkedView = dynamic_cast<TextView*>(masters[12]);
  auto* viewLabel = dynamic_cast<Label*>(masters[5]);
  viewLabel->setTextView(linkedView);
  linkedView->setBold(true);
  // kKnobAt stays at 30, so the copy's capture must show the knob at x = 30 and the track at x =
  // 60.
  Widget* custom = content.add(knobWidget(Rect(190, 50, 100, 24), kKnobAt));
  masters.push_back(custom);
  BorderlessPanel& popup = open(*anchor(&content));
  // The box and the custom widget are copied as well, giving one copy per master.
  ASSERT_EQ(popup.copies().size(), masters.size());
  for (Widget* master : masters) {
    SCOPED_TRACE(master->type());
    Widget* copy = copyOf<Widget>(popup, master);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, master);
    EXPECT_EQ(copy->type(), master->type());
    EXPECT_EQ(copy->window(), popup.window());
    const Rect want = master->frame(), got = copy->frame();
    EXPECT_EQ(got.origin.x, want.origin.x + 3);
    EXPECT_EQ(got.origin.y, want.origin.y + 3);
    EXPECT_EQ(got.size.width, want.size.width);
    EXPECT_EQ(got.size.height, want.size.height);
    ASSERT_NE(copy->nativeControl(), nullptr);
    EXPECT_EQ(GetParent(copy->nativeControl()->GetSafeHwnd()), popup.window()->nativeWindow()->GetSafeHwnd());
  }
  EXPECT_EQ(copyOf<Checkbox>(popup, masters[2])->state(), kToggleOn);
  EXPECT_EQ(copyOf<Slider>(popup, masters[8])->value(), 0.25);
  EXPECT_EQ(copyOf<TextField>(popup, masters[10])->text(), "12 pt");
  auto* viewCopy = copyOf<TextView>(popup, linkedView);
  EXPECT_EQ(viewCopy->text(), "one\ntwo");
  EXPECT_TRUE(viewCopy->bold());
  // The link between label and text view is rebuilt among the copies, while the master label still
  // points at the master view.
  EXPECT_EQ(copyOf<Label>(popup, viewLabel)->textView(), viewCopy);
  EXPECT_EQ(viewLabel->textView(), linkedView);
  auto* columnsCopy = copyOf<ColumnView>(popup, columns);
  ASSERT_EQ(columnsCopy->entries()->size(), 3u);
  // The copy's rows are objects distinct from the master's, while the selection, the widths and
  // the fixed flag carry over.
  EXPECT_NE(columnsCopy->entries()->items().front(), columns->entries()->items().front());
  EXPECT_EQ(columnsCopy->selectedIndex(), 1);
  EXPECT_EQ(columnsCopy->columnWidths(), (std::vector<double>{60, 40}));
  EXPECT_TRUE(columnsCopy->columnWidthsFixed());
  auto* customCopy = copyOf<CustomWidget>(popup, custom);
  const auto shot = capture(popup, "popup-kinds");
  EXPECT_EQ(pixel(*shot, popup, *customCopy, 30, 8), kKnobRgb) << "the master's drawing";
  EXPECT_EQ(pixel(*shot, popup, *customCopy, 60, 8), kTrackRgb);

  // Clearing the content empties every structure the pop-up built from it.
  popup.setContent(nullptr);
  EXPECT_TRUE(popup.copies().isEmpty());
  EXPECT_TRUE(popup.window()->widgets().isEmpty());
  EXPECT_TRUE(popup.radioGroups().isEmpty());
  EXPECT_TRUE(popup.tabOrders().isEmpty());
}

TEST_F(PopupContentTest, ACheckedCopyChecksItsMasterAndTheRefreshShowsWhatTheCallbackChanged) {
  TestContentPanel content(*host, Size(200, 80));
  auto* status = content.add(new Label(Point(10, 40), 150, "Off"));
  auto* snap = content.add(new Checkbox(Point(10, 10), 100, "Snap", kToggleOff));
  int clicks = 0;
  // The click callback changes another widget and grows the panel by 40 by 10. After the refresh
  // the copied label shows the new text, and the pop-up is 246 by 96, which is the panel plus 3 on
  // each side.
  snap->setClickCallback(counting(clicks, [&] {
    status->setText(snap->state() == kToggleOn ? "On" : "Off");
    content.setSize(Size(240, 90));
  }));
  Label* label = anchor(&content);
  BorderlessPanel& popup = open(*label);
  const Point origin = popup.origin();
  clickOn(*copyOf<Checkbox>(popup, snap));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(snap->state(), kToggleOn);
  EXPECT_EQ(copyOf<Label>(popup, status)->text(), "On");
  // The panel grew: the pop-up follows, keeping its corner.
  EXPECT_EQ(popup.size().width, 246);
  EXPECT_EQ(popup.size().height, 96);
  EXPECT_EQ(popup.origin().x, origin.x);
  EXPECT_EQ(popup.origin().y, origin.y);
  EXPECT_TRUE(popup.isVisible());
}

TEST_F(PopupContentTest, ADefaultOrCancelStyledCopyClosesThePopupAfterItsMastersCallback) {
  struct Case {
    int32_t style;
    bool closes;
  };
  for (const Case& each :
       {Case{kNormalButtonStyle, false}, Case{kDefaultButtonStyle, true}, Case{kCancelButtonStyle, true}}) {
    SCOPED_TRACE(each.style);
    TestContentPanel content(*host, Size(200, 60));
    int clicks = 0;
    bool openDuringCallback = false;
    Label* label = anchor(&content);
    auto* button = content.add(new Button(Point(10, 10), 80, "Go",
                                          counting(clicks, [&] { openDuringCallback = label->popup()->isVisible(); })));
    button->setStyle(each.style);
    BorderlessPanel& popup = open(*label);
    clickOn(*copyOf<Button>(popup, button));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(openDuringCallback);
    EXPECT_EQ(popup.isVisible(), !each.closes);
    BorderlessPanel::hideAll();
    labels.clear();
  }
}

TEST_F(PopupContentTest, ACopysClickReachesItsMasterThroughAHandlerBoundToThePopup) {
  TestContentPanel content(*host, Size(200, 60));
  int buttonClicks = 0, radioClicks = 0;
  auto* go = content.add(new Button(Point(10, 10), 80, "Go", counting(buttonClicks)));
  auto* left = content.add(new RadioButton(Point(100, 10), 80, "Left", kToggleOff));
  left->setClickCallback(counting(radioClicks));
  BorderlessPanel& popup = open(*anchor(&content));
  Button* goCopy = copyOf<Button>(popup, go);
  RadioButton* leftCopy = copyOf<RadioButton>(popup, left);
  ASSERT_NE(goCopy, nullptr);
  ASSERT_NE(leftCopy, nullptr);
  // Each copy's click callback is a handler bound to the pop-up rather than the master's own
  // callback object. The counts below then show that the click still reaches the master.
  for (const ClickWidget* copy : {static_cast<ClickWidget*>(goCopy), static_cast<ClickWidget*>(leftCopy)})
    EXPECT_NE(dynamic_cast<qen::utils::__Callback<BorderlessPanel>*>(copy->clickCallback()), nullptr);
  clickOn(*goCopy);
  clickOn(*leftCopy);
  EXPECT_EQ(buttonClicks, 1);
  EXPECT_EQ(radioClicks, 1);
  // The radio copy's click also sets its master's state.
  EXPECT_EQ(left->state(), kToggleOn);
}

TEST_F(PopupContentTest, TypingInACopyChangesTheMastersTextKeystrokeByKeystrokeAndKeepsTheCaret) {
  // The same check runs for a single-line field and a multi-line view, each built by its lambda.
  typeIntoCopyOf<TextField>(
      [](TestContentPanel& content) { return content.add(new TextField(Point(10, 10), 120, "")); });
  typeIntoCopyOf<TextView>(
      [](TestContentPanel& content) { return content.add(new TextView(Rect(10, 10, 120, 40), "", true)); });
}

TEST_F(PopupContentTest, FreeTextTypedInACopiedComboBoxReachesTheMasterAndKeepsTheCaret) {
  TestContentPanel content(*host, Size(200, 60));
  auto* combo = content.add(new ComboBox(Rect(10, 10, 120, 22), ""));
  std::vector<std::string> seen;
  // selectedText is read inside the changing callback, so the list records the text after each
  // keystroke.
  combo->setValueChangingCallback(new CoreFunctionCallback([&] { seen.push_back(combo->selectedText()); }));
  BorderlessPanel& popup = open(*anchor(&content));
  ComboBox* copy = copyOf<ComboBox>(popup, combo);
  clickOn(*copy);
  type("ab");
  pump();
  EXPECT_EQ(combo->selectedText(), "ab");
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "ab"}));
  EXPECT_EQ(copyOf<ComboBox>(popup, combo), copy);  // refreshed, not replaced
  EXPECT_EQ(copy->text(), "ab");
  int32_t start = -1, length = -1;
  ASSERT_TRUE(copy->selection(start, length));
  EXPECT_EQ(start, 2);
  EXPECT_EQ(length, 0);
}

// The copied view's selected row: window text on the grey while another control has the focus,
// highlight text on the highlight once the copy has it; the text's colour always goes with its row's.
TEST_F(PopupContentTest, ACopiedColumnViewsSelectedRowShowsTextThatGoesWithItsBackground) {
  TestContentPanel content(*host, Size(200, 120));
  ColumnView* master = content.add(columnView(Rect(10, 10, 100, 80), {"a", "b", "c"}));
  master->selectIndex(1);
  BorderlessPanel& popup = open(*anchor(&content));
  auto* copy = copyOf<ColumnView>(popup, master);
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->selectedIndex(), 1);
  // Row geometry in pixels: the header is 19 high and rows are 14, so row 1 ("b") starts at y =
  // 33. The background probe at y = 40 lands mid-row, at x = 40 past the text.
  const int header = 19, row = 14, top = header + row;  // pixels
  struct Case {
    const char* name;
    bool focused;
    testsupport::Rgb background;
  };
  // The unfocused case must run first, because the second case focuses the copy and nothing takes
  // the focus back.
  for (const Case& c :
       {Case{"popup-selected-row", false, {216, 216, 216}}, Case{"popup-selected-row-focused", true, {0, 120, 215}}}) {
    SCOPED_TRACE(c.name);
    if (c.focused) copy->focus();
    pump();
    ASSERT_EQ(copy->hasFocus(), c.focused);
    const auto shot = capture(popup, c.name);
    EXPECT_EQ(pixel(*shot, popup, *copy, 40, top + row / 2), c.background);
    // The darkest and the lightest pixel of the "b" in the row's first cell.
    int darkest = 3 * 255, lightest = 0;
    // Sums the channels over x 2 to 13 and the row's inner 12 lines; darkest starts at 765 and
    // lightest at 0, so the first pixel sets both. When focused, some pixel must reach 600 (light
    // text); when not, some must fall to 240 (dark text).
    for (int y = top + 1; y < top + row - 1; ++y)
      for (int x = 2; x < 14; ++x) {
        const testsupport::Rgb at = pixel(*shot, popup, *copy, x, y);
        darkest = std::min(darkest, at.r + at.g + at.b);
        lightest = std::max(lightest, at.r + at.g + at.b);
      }
    if (c.focused) {
      EXPECT_GE(lightest, 3 * 200) << "white text on the highlight";
    } else {
      EXPECT_LE(darkest, 3 * 80) << "dark text on the grey";
    }
  }
}

TEST_F(PopupContentTest, APressInACopiedColumnViewClicksAndSelectsTheMastersRowOfTheSameId) {
  TestContentPanel content(*host, Size(200, 120));
  ColumnView* master = content.add(columnView(Rect(10, 10, 100, 80), {"a", "b", "c"}));
  std::vector<std::string> clicks;
  master->setCellClickCallback(new CoreFunctionCallback([&] {
    const BaseColumnEntryData* entry = master->clickedEntry();
    const bool own = entry && master->entryById(entry->id()) == entry;
    clicks.push_back((own ? entry->id() : std::string("?")) + ":" + std::to_string(master->clickedColumn()));
  }));
  int changes = 0;
  master->setValueChangedCallback(counting(changes));
  BorderlessPanel& popup = open(*anchor(&content));
  auto* copy = copyOf<ColumnView>(popup, master);
  ASSERT_NE(copy, nullptr);
  // The click at x = 70, y = 19 + 14 + 7 = 40 falls in row 1 ("b") and past the first column's 60
  // units. So the master's cell callback reports "b:1" with its own entry, and one value change
  // follows.
  const int header = 19, row = 14;  // pixels
  click(screenPoint(*copy, 70, header + row + row / 2));
  pump();
  EXPECT_EQ(clicks, std::vector<std::string>{"b:1"});
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(master->selectedIndex(), 1);
  EXPECT_EQ(copy->selectedIndex(), 1);
  EXPECT_TRUE(popup.isVisible());
}

// Both tree kinds: the copy holds clones of the master's entries with their subtrees, shows the same
// expanded entries and selects the same entry.
TEST_F(PopupContentTest, ATreeCopyShowsTheMastersTreeWithItsExpansionAndSelection) {
  checkTreeCopy<HierarchicalView>("popup-tree");
  checkTreeCopy<HierColumnView>("popup-tree-columns");
}

// Both tree kinds: the user selects, expands and collapses in the copy (a button or the left band
// of a row not yet selected selects it too); the master's own entries of the same id paths change
// and its callbacks run with them.
TEST_F(PopupContentTest, ClicksInATreeCopySelectAndExpandTheMastersEntriesOfTheSameIdPath) {
  clickInTreeCopy<HierarchicalView>();
  clickInTreeCopy<HierColumnView>();
}

// The client has taken B out of its tree meanwhile; a top-level X is not B's X.
TEST_F(PopupContentTest, AnExpansionInACopyOfAnEntryTheMasterNoLongerHasExpandsNoOtherEntry) {
  TestContentPanel content(*host, Size(220, 140));
  auto* master = content.add(treeView<HierarchicalView>(
      Rect(10, 10, 200, 120),
      {{"a", false, {}}, {"b", true, {{"x", false, {{"x1", false, {}}}}}}, {"x", false, {{"x2", false, {}}}}}));
  // The rows are a, b, then b's x at y 32 to 47, so (28, 40) is that x's button. Once the master
  // drops b, the id path b/x names nothing in it, and the top-level x must not be expanded in its
  // place.
  master->selectIndexPath({1, 0});
  std::vector<std::string> expansions;
  master->setExpandCallback(new CoreFunctionCallback(
      [&] { expansions.push_back(master->expandedEntry() ? master->expandedEntry()->id() : "none"); }));
  BorderlessPanel& popup = open(*anchor(&content));
  auto* copy = copyOf<HierarchicalView>(popup, master);
  ASSERT_NE(copy, nullptr);
  // removeEntry hands back the entry, which the test deletes. update makes the master show the
  // change while the copy still shows b until the next refresh.
  delete master->removeEntry({"b"});
  master->update();
  click(screenPoint(*copy, 28, 40));  // the button of B's X, the selected row
  pump();
  EXPECT_EQ(expansions, std::vector<std::string>{"none"});
  EXPECT_EQ(treeShape(*master->entries()), "a x(x2)");
  EXPECT_EQ(treeShape(*copy->entries()), "a x(x2)");
}

// A tree, the tree behind a list view and a tree with columns: the user's scroll position in the
// copy survives the refreshes after other copies' events and after its own.
TEST_F(PopupContentTest, ATreeCopyKeepsItsScrollPositionAcrossRefreshes) {
  // The three makers give a plain tree, a tree made with the list flag and a column tree, and each
  // one goes through the same steps.
  scrollInTreeCopy<HierarchicalView>("tree", [](const Rect& frame) { return new HierarchicalView(frame); });
  scrollInTreeCopy<HierarchicalView>("list", [](const Rect& frame) { return new HierarchicalView(frame, true); });
  scrollInTreeCopy<HierColumnView>("columns", [](const Rect& frame) { return treeView<HierColumnView>(frame); });
}

TEST_F(PopupContentTest, RadioCopiesFormOneGroupAndTabOrdersFollowTheMastersSequence) {
  TestContentPanel content(*host, Size(240, 120));
  // Made in reverse so that the masters' order differs from the order of their addresses.
  auto* third = content.add(new TextField(Point(10, 70), 80, "c"));
  auto* second = content.add(new TextField(Point(10, 40), 80, "b"));
  auto* first = content.add(new TextField(Point(10, 10), 80, "a"));
  auto* right = content.add(new RadioButton(Point(120, 40), 80, "Right", kToggleOff));
  auto* left = content.add(new RadioButton(Point(120, 10), 80, "Left", kToggleOn));
  // The tab order lists the fields top to bottom, the reverse of their creation, and the copies'
  // order must follow this list.
  TabOrder order;
  for (Widget* widget : std::vector<Widget*>{first, second, third}) order.append(widget);
  RadioButtonGroup group;
  group.add(left);
  group.add(right);
  BorderlessPanel& popup = open(*anchor(&content));

  ASSERT_EQ(popup.tabOrders().size(), 1u);
  const std::list<Widget*>& copies = popup.tabOrders().at(0)->widgets().items();
  EXPECT_EQ(copies, (std::list<Widget*>{copyOf<Widget>(popup, first), copyOf<Widget>(popup, second),
                                        copyOf<Widget>(popup, third)}));
  // One group of two copies, in the order the master group received them.
  ASSERT_EQ(popup.radioGroups().size(), 1u);
  RadioButton* leftCopy = copyOf<RadioButton>(popup, left);
  RadioButton* rightCopy = copyOf<RadioButton>(popup, right);
  EXPECT_EQ(popup.radioGroups().at(0)->buttons().items(), (std::list<RadioButton*>{leftCopy, rightCopy}));

  // Clicking the right copy turns the right master on and the left one off, and the refresh
  // carries both states to the copies.
  clickOn(*rightCopy);
  EXPECT_EQ(right->state(), kToggleOn);
  EXPECT_EQ(left->state(), kToggleOff);
  EXPECT_EQ(copyOf<RadioButton>(popup, left)->state(), kToggleOff);
  EXPECT_EQ(copyOf<RadioButton>(popup, right)->state(), kToggleOn);
}

TEST_F(PopupContentTest, ALabelCopyOpensAChildPopupAndAClickOutsideClosesBoth) {
  // inner is the content of a label inside outer, so the copy of that label opens a second pop-up
  // whose parent is the first.
  TestContentPanel inner(*host, Size(100, 40));
  inner.add(new Checkbox(Point(10, 10), 80, "Inner", kToggleOff));
  TestContentPanel outer(*host, Size(200, 60));
  auto* more = outer.add(new Label(Point(10, 10), 80, "More"));
  more->setPopupContent(&inner);
  int masterClicks = 0;
  more->setClickCallback(counting(masterClicks));
  BorderlessPanel& popup = open(*anchor(&outer));

  Label* moreCopy = copyOf<Label>(popup, more);
  ASSERT_NE(moreCopy, nullptr);
  clickOn(*moreCopy);
  BorderlessPanel* child = moreCopy->popup();
  ASSERT_NE(child, nullptr);
  EXPECT_TRUE(child->isVisible());
  EXPECT_EQ(child->parent(), &popup);
  // The copy opened its own pop-up without running the master's click callback.
  EXPECT_EQ(masterClicks, 0);
  wait(0.1);
  EXPECT_TRUE(popup.isVisible());  // not closed by the activation its child took
  EXPECT_TRUE(child->isVisible());

  // This point lies in the test window but outside both pop-ups. One click closes both; they share
  // one close stamp, and the child is left without a parent.
  click(POINT{kLeft + 300, kTop + 150});
  wait(0.06);
  EXPECT_FALSE(child->isVisible());
  EXPECT_FALSE(popup.isVisible());
  EXPECT_GT(popup.closeStamp(), 0.0);
  EXPECT_EQ(popup.closeStamp(), child->closeStamp());
  EXPECT_EQ(child->parent(), nullptr);
}

TEST_F(PopupContentTest, APopupStaysOpenWhileACopiedColourWellShowsTheHostsPicker) {
  TestContentPanel content(*host, Size(200, 60));
  const std::unique_ptr<qen::aip::ArtColor> red(qen::aip::ArtColor::makeRGB(1, 0, 0));
  auto* well = content.add(new ColorWell(Rect(10, 10, 40, 24), *red));
  int changes = 0;
  well->setValueChangedCallback(counting(changes));
  BorderlessPanel& popup = open(*anchor(&content));
  ColorWell* copy = copyOf<ColorWell>(popup, well);
  // The simulated user answers the host's colour picker with pure blue, and the pop-up must stay
  // open while the picker is up.
  testsupport::SimulatedUser user({"--pick-color", "RGB(0,0,255)"});
  clickOn(*copy);
  wait(0.1);
  EXPECT_TRUE(popup.isVisible()) << user.log();
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(well->color().packedRGB(), 0xFF0000u);  // blue, as GDI packs it
  // The copy shows the master's new colour after the refresh.
  EXPECT_EQ(copyOf<ColorWell>(popup, well)->color().packedRGB(), 0xFF0000u);
}

// A panel docked in a host panel: its label opens the pop-up of a second panel's text field, check
// box and combo box, and the user works with the copies as with the real thing.
TEST_F(PopupContentTest, AUserWorksWithThePopupOfAPanelDockedInTheHost) {
  const HostPanelRef layers = hostsim::createHostPanel(*host, "Layers", 300, 200, 220, 60);
  Panel docked(layers);
  TestContentPanel content(*host, Size(240, 100));
  content.add(new Label(Point(10, 12), 50, "Width:"));
  auto* width = content.add(new TextField(Point(70, 10), 100, ""));
  auto* snap = content.add(new Checkbox(Point(10, 42), 120, "Snap to grid", kToggleOff));
  auto* style = content.add(new ComboBox(Rect(10, 70, 160, 22), "Regular"));
  std::vector<std::string> typed, committed;
  int snaps = 0, styles = 0;
  width->setValueChangingCallback(new CoreFunctionCallback([&] { typed.push_back(width->text()); }));
  width->setValueChangedCallback(new CoreFunctionCallback([&] { committed.push_back(width->text()); }));
  snap->setClickCallback(counting(snaps));
  style->setValueChangingCallback(counting(styles));
  Label options(Point(10, 10), 80, "Options");
  options.setPopupContent(&content);
  docked.addWidget(&options);
  docked.show();
  // The host panel's frame is made active before the script runs. The script opens the pop-up,
  // types into the copied field, checks the copied box and types into the copied combo box.
  SetActiveWindow(hostsim::hostPanelFrame(*host, layers));

  testsupport::SimulatedUser user({"--click", "Options", "--click-at", "100,20", "--type", "24", "--click",
                                   "Snap to grid", "--click-at", "60,84", "--type", " Bold"});
  // The script's errors and log go into the failure message.
  ASSERT_TRUE(user.script().run()) << user.errors() << user.log();
  BorderlessPanel* popup = options.popup();
  ASSERT_TRUE(popup && popup->isVisible()) << user.log();
  EXPECT_EQ(width->text(), "24");
  EXPECT_EQ(typed, (std::vector<std::string>{"2", "24"}));
  EXPECT_EQ(committed, (std::vector<std::string>{"24"}));  // on leaving the copy
  EXPECT_EQ(snap->state(), kToggleOn);
  EXPECT_EQ(snaps, 1);
  EXPECT_EQ(style->text(), "Regular Bold");
  // " Bold" is five keystrokes, one changing callback each.
  EXPECT_EQ(styles, 5);
  EXPECT_EQ(copyOf<Checkbox>(*popup, snap)->state(), kToggleOn);
  EXPECT_TRUE(winstub::captureWindow(handleOf(*popup), testsupport::testOutputDirectory() + "/popup.png"));
  docked.removeWidget(&options);
}

// A client that replaces the pop-up's content, or deletes the pop-up, from the callback of the
// master whose copy's event is running: the copy stays until the event is over.
TEST_F(PopupContentTest, ACallbackMayReplaceTheContentOrDeleteThePopupWhileItsCopysEventRuns) {
  // Both cases change the pop-up from the master's click callback while the copy's event runs.
  // Replacing keeps the old content until the event is over, so the new content shows only after a
  // short wait. Deleting hides the pop-up at once, so isVisible is read before the wait, and the
  // pop-up list is empty after it.
  for (const bool deletes : {false, true}) {
    SCOPED_TRACE(deletes ? "deletes" : "replaces");
    TestContentPanel other(*host, Size(100, 40));
    auto* otherBox = other.add(new Checkbox(Point(10, 10), 80, "Other", kToggleOff));
    TestContentPanel content(*host, Size(200, 60));
    auto* snap = content.add(new Checkbox(Point(10, 10), 80, "Snap", kToggleOff));
    Label* label = anchor(&content);
    int clicks = 0;
    // Giving the label new content leaves it with no pop-up, while setting the pop-up's content
    // changes what the pop-up copies.
    snap->setClickCallback(counting(clicks, [&] {
      if (deletes)
        label->setPopupContent(&other);
      else
        label->popup()->setContent(&other);
    }));
    BorderlessPanel& popup = open(*label);
    clickOn(*copyOf<Checkbox>(popup, snap));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(snap->state(), kToggleOn);
    if (deletes) {
      EXPECT_EQ(label->popup(), nullptr);
      EXPECT_FALSE(popup.isVisible());
      wait(0.01);
      EXPECT_EQ(BorderlessPanel::list()->size(), 0u);
    } else {
      EXPECT_EQ(popup.content(), &content);
      wait(0.01);
      EXPECT_EQ(popup.content(), &other);
      ASSERT_EQ(popup.copies().size(), 1u);
      EXPECT_NE(copyOf<Checkbox>(popup, otherBox), nullptr);
    }
    labels.clear();
  }
}

// The user's pointer on a copied custom widget: the master's callbacks run with the points (units) at
// which the user acted on the copy, and the copy shows what the master's draw callback paints then.
TEST_F(PopupContentTest, ThePointerOnACopiedCustomWidgetReachesTheMasterWhoseDrawingTheCopyShows) {
  using winstub::input::Button;
  for (const int dpi : {96, 192}) {
    SCOPED_TRACE(dpi);
    winstub::setScreenDpi(dpi);
    // At 192 dpi s is 2. The content size is given in pixels, and at() scales unit coordinates to
    // pixels, so the master's callbacks must report the same unit points at both scales.
    const int s = dpi / 96;
    TestContentPanel content(*host, Size(160 * s, 50 * s));  // pixels
    double knob = 20;
    CustomWidget* master = content.add(knobWidget(Rect(10, 10, 120, 30), knob));
    std::vector<std::string> events;
    // Each callback logs its name and the current point in units, adding the press point for down,
    // drag and up and the phase for up. A drag also moves the knob to the pointer's x and redraws
    // the master.
    const auto record = [&events, &knob, master](const std::string& name) {
      return new CoreFunctionCallback([&events, &knob, master, name] {
        Point down, current;
        Rect frame;
        master->mouseEventInfo(down, current, frame);
        std::ostringstream line;
        line << name << " " << current.x << "," << current.y;
        if (name == "down" || name == "drag" || name == "up") line << " from " << down.x << "," << down.y;
        if (name == "up") line << " phase " << master->mousePhase();
        events.push_back(line.str());
        if (name == "drag") {
          knob = current.x;
          master->redraw();
        }
      });
    };
    master->setMouseEnterCallback(record("enter"));
    master->setMouseMoveCallback(record("move"));
    master->setMouseLeaveCallback(record("leave"));
    master->setMouseDownCallback(record("down"));
    master->setMouseDragCallback(record("drag"));
    master->setMouseUpCallback(record("up"));
    BorderlessPanel& popup = open(*anchor(&content));
    auto* copy = copyOf<CustomWidget>(popup, master);
    ASSERT_NE(copy, nullptr);
    const auto at = [&](int x, int y) { return screenPoint(*copy, x * s, y * s); };
    auto shot = capture(popup, "popup-custom-" + std::to_string(dpi));
    EXPECT_EQ(pixel(*shot, popup, *copy, 20 * s, 8 * s), kKnobRgb);
    EXPECT_EQ(pixel(*shot, popup, *copy, 70 * s, 8 * s), kTrackRgb);

    // A right press keeps the pop-up open.
    moveTo(at(30, 15));
    moveTo(at(40, 15));
    press(at(40, 15), Button::right);
    moveTo(at(70, 15));
    release(at(70, 15), Button::right);
    moveTo(POINT{kLeft + 350, kTop + 180});
    // Moving from 30 to 40 gives enter, then move. The right press, the drag to 70 and the release
    // log down, drag and up from 40,15. The move out of the pop-up logs leave at the last point
    // inside.
    EXPECT_EQ(events,
              (std::vector<std::string>{"enter 30,15", "move 40,15", "down 40,15 from 40,15", "drag 70,15 from 40,15",
                                        "up 70,15 from 40,15 phase 2", "leave 70,15"}));
    ASSERT_TRUE(popup.isVisible());
    EXPECT_EQ(copyOf<CustomWidget>(popup, master), copy) << "refreshed, not replaced";
    // The drag set knob to 70, so the refreshed copy shows the knob at 70 units and track where
    // the knob was at 20.
    shot = capture(popup, "popup-custom-" + std::to_string(dpi) + "-dragged");
    EXPECT_EQ(pixel(*shot, popup, *copy, 70 * s, 8 * s), kKnobRgb) << "the copy shows the master's new drawing";
    EXPECT_EQ(pixel(*shot, popup, *copy, 20 * s, 8 * s), kTrackRgb);

    // A left press acts, then closes the pop-ups.
    events.clear();
    // Only the last event is checked: the down at 50,20 is logged before the pop-up closes.
    click(at(50, 20));
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[events.size() - 1], "down 50,20 from 50,20");
    EXPECT_FALSE(popup.isVisible());
    labels.clear();
    wait(0.6);
  }
}

// The refresh after a forwarded event moves, renames, disables and hides the copy with its master,
// in pixels of the pop-up's scale, and keeps the copy and its mouse state.
TEST_F(PopupContentTest, TheRefreshPushesTheMastersStateIntoACopiedCustomWidget) {
  using winstub::input::Button;
  // At 192 dpi one unit is two pixels, so the press at pixel 40 is unit 20 and the release at
  // pixel 60 is unit 30.
  winstub::setScreenDpi(192);
  TestContentPanel content(*host, Size(400, 160));  // pixels
  double knob = 20;
  CustomWidget* master = content.add(knobWidget(Rect(10, 10, 100, 30), knob));
  auto* snap = content.add(new Checkbox(Point(10, 50), 100, "Snap", kToggleOff));
  uint32_t upPhase = 0;
  // The up callback moves and widens the master, gives it a tooltip and moves the knob to 100
  // units. The refresh must carry all of this into the copy.
  master->setMouseUpCallback(new CoreFunctionCallback([&] {
    upPhase = master->mousePhase();
    master->setFrame(Rect(30, 14, 120, 30));
    master->setTooltip("Moved");
    knob = 100;
    master->redraw();
  }));
  snap->setClickCallback(new CoreFunctionCallback([&] {
    master->setEnabled(false);
    master->setVisible(false);
  }));
  BorderlessPanel& popup = open(*anchor(&content));
  auto* copy = copyOf<CustomWidget>(popup, master);
  ASSERT_NE(copy, nullptr);
  press(screenPoint(*copy, 40, 40), Button::right);
  moveTo(screenPoint(*copy, 60, 40));
  release(screenPoint(*copy, 60, 40), Button::right);

  EXPECT_EQ(upPhase, 2u);
  EXPECT_EQ(copyOf<CustomWidget>(popup, master), copy);
  const Rect frame = copy->frame();
  // The new frame's origin (30, 14) plus the 3-unit margin gives (33, 17) in units.
  EXPECT_EQ(frame.origin.x, 33);
  EXPECT_EQ(frame.origin.y, 17);
  EXPECT_EQ(frame.size.width, 120);
  EXPECT_EQ(frame.size.height, 30);
  EXPECT_EQ(copy->tooltip(), "Moved");
  EXPECT_EQ(copy->mousePhase(), 2u);
  EXPECT_FALSE(copy->mouseIsDown());
  const auto shot = capture(popup, "popup-custom-moved");
  // The knob at 100 units is pixel 200, and y 16 pixels is unit 8; pixel 40 is unit 20, on the
  // track. Pixel -20 is unit -10 from the new origin, which is unit 23 in the pop-up. That point
  // lies inside the old frame but outside the new one, so it must not show track.
  EXPECT_EQ(pixel(*shot, popup, *copy, 200, 16), kKnobRgb);
  EXPECT_EQ(pixel(*shot, popup, *copy, 40, 16), kTrackRgb);
  EXPECT_NE(pixel(*shot, popup, *copy, -20, 16), kTrackRgb) << "nothing left at the old place";

  // The checkbox's callback disables and hides the master, and the same copy must take both
  // states.
  clickOn(*copyOf<Checkbox>(popup, snap));
  EXPECT_EQ(copyOf<CustomWidget>(popup, master), copy);
  EXPECT_FALSE(copy->enabled());
  EXPECT_FALSE(copy->visible());
}

}  // namespace
