// A client's dialog with a column view, a tree and a tree with columns, answered by the simulated
// user: rows selected, a cell edited in place and rows dragged to new places; the reorder callbacks
// get the id paths of the moves, which the client carries out. The dialog is written to
// build/test-output/views.png.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/ui/ColumnView.h"
#include "core/ui/HierarchicalColumnView.h"
#include "core/ui/HierarchicalView.h"
#include "core/ui/ModalDialog.h"
#include "platform/win/WinTimer.h"
#include "platform/win/mfc/CListCtrl.h"
#include "qen_pui/Sources/qenpuiWidget.h"
#include "tests/qen_pui/Sources/win/qenpuiModalDialogFixture.h"
#include "tests/support/FunctionCallback.h"

namespace qen::core {
namespace {

using testsupport::CoreFunctionCallback;
using winstub::testing::press;
using winstub::testing::ScriptedUser;
using Ids = std::vector<std::string>;

ColumnEntryValue text(const std::string& value) { return ColumnEntryValue(value); }

TreeEntry treeEntry(const std::string& id, const std::string& label, std::vector<TreeEntry> children = {}) {
  TreeEntry made(id, text(label), nullptr, true, !children.empty(), true);
  for (const TreeEntry& child : children) made.pushChild(child);
  return made;
}

TreeColumnEntry treeColumnEntry(const std::string& id, const std::string& name, const std::string& kind,
                                std::vector<TreeColumnEntry> children = {}) {
  TreeColumnEntry made(id, {text(name), text(kind)}, {}, true, !children.empty(), {true, true});
  for (const TreeColumnEntry& child : children) made.pushChild(child);
  return made;
}

HWND nativeOf(const Widget& widget) {
  CWnd* control = widget.platform() ? widget.platform()->nativeControl() : nullptr;
  return control ? control->m_hWnd : nullptr;
}

// A point of a view's client area on the screen.
POINT on(const Widget& widget, LONG x, LONG y) {
  POINT point{x, y};
  ClientToScreen(nativeOf(widget), &point);
  return point;
}

void click(POINT point, int times = 1) {
  for (int each = 0; each < times; ++each) {
    winstub::input::pointerMove(point);
    winstub::input::pointerDown(point);
    winstub::input::pointerUp(point);
  }
}

// Presses at `from`, moves in steps of a few pixels to `to` and releases there.
void drag(POINT from, POINT to) {
  winstub::input::pointerMove(from);
  winstub::input::pointerDown(from);
  const int steps = 8;
  for (int step = 1; step <= steps; ++step)
    winstub::input::pointerMove({from.x + (to.x - from.x) * step / steps, from.y + (to.y - from.y) * step / steps});
  winstub::input::pointerUp(to);
}

// The centre of a column view row, in the list's client area.
POINT rowCentre(const ColumnView& view, int row) {
  RECT rect{};
  *reinterpret_cast<LONG*>(&rect) = LVIR_BOUNDS;
  SendMessageW(nativeOf(view), LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
  return {40, (rect.top + rect.bottom) / 2};
}

LONG rowTop(const ColumnView& view, int row) {
  RECT rect{};
  *reinterpret_cast<LONG*>(&rect) = LVIR_BOUNDS;
  SendMessageW(nativeOf(view), LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
  return rect.top;
}

class ViewsDialogTest : public testsupport::ModalDialogFixture {};

TEST_F(ViewsDialogTest, TheUserSelectsEditsACellAndDragsRows) {
  ModalDialog dialog("Views", Size(600, 210), ModalDialog::ButtonOptions(true), ModalDialog::ButtonOptions());
  ColumnView files(Rect(10, 10, 190, 150), {"File", "Size"}, true, {110, 60},
                   {ColumnEntry("id0", {text("alpha.ai"), text("12 KB")}, {}, true, {true, false}),
                    ColumnEntry("id1", {text("beta.ai"), text("40 KB")}, {}, true, {true, false}),
                    ColumnEntry("id2", {text("gamma.ai"), text("7 KB")}, {}, true, {true, false})});
  HierarchicalView layers(
      Rect(210, 10, 170, 150),
      {treeEntry("a", "Artwork"), treeEntry("b", "Layers", {treeEntry("c1", "Background"), treeEntry("c2", "Type")}),
       treeEntry("d", "Guides")});
  HierarchicalColumnView swatches(
      Rect(390, 10, 200, 150), {"Swatch", "Kind"}, true,
      {treeColumnEntry("s1", "Whites", "Group",
                       {treeColumnEntry("w1", "Paper", "Spot"), treeColumnEntry("w2", "Snow", "Process")}),
       treeColumnEntry("s2", "Blacks", "Group")});
  swatches.setColumnWidths({110, 80});
  files.setReorderable(true);
  layers.setReorderable(true);

  std::vector<Ids> fileMoves, layerMoves;
  std::vector<std::string> edits;
  files.setReorderCallback(CoreFunctionCallback([&] {
    fileMoves.push_back(files.reorderIDPath());
    fileMoves.push_back(files.reorderPosition());
    const Ids position = files.reorderPosition();
    files.reorderEntry(files.reorderIDPath().front(), position.empty() ? "" : position.front());
  }));
  layers.setReorderCallback(CoreFunctionCallback([&] {
    layerMoves.push_back(layers.reorderIDPath());
    layerMoves.push_back(layers.reorderPosition());
    layers.reorderEntry(layers.reorderIDPath(), layers.reorderPosition());
  }));
  swatches.setEditCallback(CoreFunctionCallback([&] {
    const std::unique_ptr<TreeColumnEntry> edited(swatches.editedEntry());
    edits.push_back((edited ? edited->id() : "?") + ":" + std::to_string(swatches.editedColumn()) + ":" +
                    (edited ? edited->values()[1].text() : ""));
  }));
  ASSERT_TRUE(dialog.addWidget(files));
  ASSERT_TRUE(dialog.addWidget(layers));
  ASSERT_TRUE(dialog.addWidget(swatches));

  std::filesystem::create_directories(testsupport::testOutputDirectory());
  const std::string picture = testsupport::testOutputDirectory() + "/views.png";
  std::filesystem::remove(picture);
  std::string selectedFile;
  Ids selectedLayer;
  // The trees' rows are 16 pixels high, levels 19 pixels apart: Artwork, Layers, Background, Type,
  // Guides; Whites, Paper, Snow, Blacks.
  ScriptedUser user({
      [&] { click(on(files, rowCentre(files, 1).x, rowCentre(files, 1).y)); },
      [&] {
        selectedFile = files.selectedID();
        click(on(layers, 60, 24));  // Layers
      },
      [&] {
        selectedLayer = layers.selectedIDPath();
        winstub::skipClock(1000);
        click(on(swatches, 150, 24), 2);  // Paper's kind
      },
      [&] {
        press(VK_END);
        for (char16_t unit : std::u16string(u" ink")) winstub::input::character(unit);
        press(VK_RETURN);
      },
      [&] { winstub::skipClock(1000); },
      [&] { drag(on(layers, 60, 6), on(layers, 60, 35)); },  // Artwork into the top of Background
      [&] { winstub::skipClock(1000); },
      [&] {
        const POINT from = rowCentre(files, 2);
        drag(on(files, from.x, from.y), on(files, from.x, rowTop(files, 0) + 3));  // gamma to the front
      },
      [&] { EXPECT_TRUE(winstub::captureWindow(GetActiveWindow(), picture)) << picture; },
      [&] { press(VK_RETURN); },
  });
  dialog.show();
  EXPECT_TRUE(user.done());

  EXPECT_EQ(dialog.result(), kDialogDefaultResult);
  EXPECT_EQ(selectedFile, "id1");
  EXPECT_EQ(selectedLayer, (Ids{"b"}));
  EXPECT_EQ(edits, (std::vector<std::string>{"w1:1:Spot ink"}));
  EXPECT_EQ(layerMoves, (std::vector<Ids>{{"a"}, {"b", ""}}));
  EXPECT_EQ(fileMoves, (std::vector<Ids>{{"id2"}, {""}}));
  EXPECT_NE(layers.entryWithIDPath({"b", "a"}), nullptr);
  // The release selected the row under it, which the move kept selected.
  EXPECT_EQ(layers.selectedIDPath(), (Ids{"b", "c1"}));
  EXPECT_TRUE(std::filesystem::exists(picture));
}

}  // namespace
}  // namespace qen::core
