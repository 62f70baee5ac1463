// The "SysHeader32" class: items, rectangles, hit tests and divider gestures the parent may refuse.
#include <gtest/gtest.h>

#include "platform/win/comctl/Header.h"
#include "tests/platform/win/WindowRecorder.h"

namespace {

using winstub::testing::WindowRecorder;

// Tests the header class through HeaderScene, which creates a popup parent and a 300 by 20
// HDS_FULLDRAG header with id 7, then appends two items 100 and 60 pixels wide. The parent's
// WM_NOTIFY handler checks that every notice comes from this header about item 0 and records its
// code with the item width it carries. While refuseTracking is set, it answers HDN_BEGINTRACKW
// with 1, which refuses the drag. Tests press, move and release the pointer or send messages, then
// compare widths, rectangles, hit results and the recorded notices in order.
struct HeaderScene {
  WindowRecorder recorder;
  HWND parent = nullptr;
  HWND header = nullptr;
  bool refuseTracking = false;
  std::vector<std::pair<UINT, int>> notices;  // code and width
  HeaderScene() {
    parent = recorder.make({100, 100, 400, 300}, WS_VISIBLE | WS_POPUP);
    header = CreateWindowExW(0, WC_HEADERW, u"", WS_CHILD | WS_VISIBLE | HDS_FULLDRAG, 10, 10, 300, 20, parent,
                             reinterpret_cast<HMENU>(uintptr_t{7}), nullptr, nullptr);
    // Reads pitem->cxy from each notice, so every notice these tests cause must carry an item.
    recorder.on(parent, WM_NOTIFY, [this](HWND, WPARAM, LPARAM lParam) -> LRESULT {
      const auto* record = reinterpret_cast<const NMHEADERW*>(lParam);
      EXPECT_EQ(record->hdr.hwndFrom, header);
      EXPECT_EQ(record->hdr.idFrom, 7u);
      EXPECT_EQ(record->iItem, 0);
      notices.emplace_back(record->hdr.code, record->pitem->cxy);
      return record->hdr.code == HDN_BEGINTRACKW && refuseTracking ? 1 : 0;
    });
    for (int width : {100, 60}) {
      HDITEMW item{HDI_WIDTH, width, nullptr, 0, 0, 0};
      // Index 99 lies past the end, so each item is appended.
      SendMessageW(header, HDM_INSERTITEMW, 99, reinterpret_cast<LPARAM>(&item));
    }
    winstub::pumpMessages();
  }
  ~HeaderScene() { DestroyWindow(header); }
  int width(int index) {
    // Starts cxy at -1, so a width the header did not write shows as -1.
    HDITEMW item{HDI_WIDTH, -1, nullptr, 0, 0, 0};
    EXPECT_TRUE(SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
    return item.cxy;
  }
  // Presses at header x = 100 (the first divider), drags 20 pixels right and releases.
  void dragFirstDivider() {
    // The header's screen origin is (110, 110). So (210, 120) is header point (100, 10), on the
    // first divider, and (230, 120) is 20 pixels to its right.
    winstub::input::pointerDown({210, 120});
    winstub::pumpMessages();
    winstub::input::pointerMove({230, 120});
    winstub::pumpMessages();
    winstub::input::pointerUp({230, 120});
    winstub::pumpMessages();
  }
};

TEST(Header, ItemsAppendLayOutLeftToRightAndKeepTheirTexts) {
  HeaderScene scene;
  EXPECT_EQ(SendMessageW(scene.header, HDM_GETITEMCOUNT, 0, 0), 2);
  RECT rect{};
  ASSERT_TRUE(SendMessageW(scene.header, HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&rect)));
  // Item 1 starts where item 0's 100 pixels end and spans its own 60, to 160; the bottom is the
  // header's 20-pixel height.
  EXPECT_EQ(rect.left, 100);
  EXPECT_EQ(rect.right, 160);
  EXPECT_EQ(rect.bottom, 20);
  // Index 2 does not exist, so the rectangle request fails.
  EXPECT_FALSE(SendMessageW(scene.header, HDM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&rect)));

  char16_t name[] = u"Name";
  HDITEMW set{HDI_TEXT, 0, name, 0, 0, 0};
  EXPECT_TRUE(SendMessageW(scene.header, HDM_SETITEMW, 1, reinterpret_cast<LPARAM>(&set)));
  char16_t buffer[4] = {};
  // A cchTextMax of 4 leaves room for three units and the terminator.
  HDITEMW get{HDI_TEXT | HDI_WIDTH, 0, buffer, 4, 0, 0};
  EXPECT_TRUE(SendMessageW(scene.header, HDM_GETITEMW, 1, reinterpret_cast<LPARAM>(&get)));
  EXPECT_EQ(std::u16string(buffer), u"Nam");  // cut to the buffer
  EXPECT_EQ(get.cxy, 60);
}

TEST(Header, HitTestsFindItemsAndDividers) {
  HeaderScene scene;
  struct Case {
    LONG x, y;
    UINT flags;
    int item;
  };
  // The divider at x 100 counts within 3 pixels either side: 97 and 103 hit it, and 104 hits item
  // 1. The divider at 160 is hit at 163. x 170 lies past both items and y 20 lies below the
  // 20-pixel header; both return -1.
  const Case cases[] = {{50, 5, HHT_ONHEADER, 0},  {97, 5, HHT_ONDIVIDER, 0},  {103, 5, HHT_ONDIVIDER, 0},
                        {104, 5, HHT_ONHEADER, 1}, {163, 5, HHT_ONDIVIDER, 1}, {170, 5, HHT_NOWHERE, -1},
                        {50, 20, HHT_NOWHERE, -1}};
  for (const Case& c : cases) {
    HDHITTESTINFO info{{c.x, c.y}, 0, 0};
    EXPECT_EQ(SendMessageW(scene.header, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)), c.item) << c.x;
    EXPECT_EQ(info.flags, c.flags) << c.x;
  }
}

TEST(Header, ADividerDragResizesWithTrackAndChangeNoticesAndReleasesTheCapture) {
  HeaderScene scene;
  scene.dragFirstDivider();
  // The old 100 pixels plus the 20-pixel drag.
  EXPECT_EQ(scene.width(0), 120);
  EXPECT_EQ(GetCapture(), nullptr);
  // The begin notice carries the old width 100; the later ones carry the new width 120.
  const std::vector<std::pair<UINT, int>> expected = {
      {HDN_BEGINTRACKW, 100}, {HDN_TRACKW, 120}, {HDN_ITEMCHANGEDW, 120}, {HDN_ENDTRACKW, 120}};
  EXPECT_EQ(scene.notices, expected);
}

TEST(Header, TheParentRefusesTrackingAndSeesDividerDoubleClicks) {
  HeaderScene scene;
  // The handler now returns 1 for HDN_BEGINTRACKW, so the press starts no drag and the later moves
  // send nothing.
  scene.refuseTracking = true;
  scene.dragFirstDivider();
  EXPECT_EQ(scene.width(0), 100);
  const std::vector<std::pair<UINT, int>> refused = {{HDN_BEGINTRACKW, 100}};
  EXPECT_EQ(scene.notices, refused);
  scene.notices.clear();
  // Header x 101 is on the first divider, so this reports a divider double click with item 0's
  // width.
  SendMessageW(scene.header, WM_LBUTTONDBLCLK, 0, MAKELPARAM(101, 5));
  SendMessageW(scene.header, WM_LBUTTONDBLCLK, 0, MAKELPARAM(50, 5));  // not on a divider
  const std::vector<std::pair<UINT, int>> doubleClick = {{HDN_DIVIDERDBLCLICKW, 100}};
  EXPECT_EQ(scene.notices, doubleClick);
}

}  // namespace
