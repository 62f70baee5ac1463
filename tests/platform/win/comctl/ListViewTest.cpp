// The "SysListView32" class in report view: columns through its header, items and sub-items,
// rectangles and hit tests, states and their notices, the owner-drawn row height, label editing
// through its Edit child, scrolling by rows and drag detection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/comctl/ListView.h"
#include "tests/platform/win/WindowRecorder.h"

namespace {

using winstub::testing::WindowRecorder;

// Tests the list view in report view through ListScene, which creates a popup parent and a 200 by
// 120 single-selection list with id 5. It appends columns 50 and 70 pixels wide and fills each row
// with "item N" and a "sub" sub-item. The parent's WM_NOTIFY goes to notice(), which records the
// list's item-change, drag and label-edit notices as strings and returns the answers the test set.
// WM_MEASUREITEM passes on a row height only when measuredHeight is nonzero. kHeader is the header
// height the rows start below.
constexpr int kHeader = 19;

struct ListScene {
  WindowRecorder recorder;
  HWND parent = nullptr;
  HWND list = nullptr;
  std::vector<std::string> notices;
  LRESULT beginEditAnswer = 0;
  LRESULT endEditAnswer = 0;
  UINT measuredHeight = 0;  // 0: the parent leaves the proposal

  explicit ListScene(DWORD style = 0, int rows = 3) {
    parent = recorder.make({100, 100, 500, 400}, WS_VISIBLE | WS_POPUP);
    recorder.on(parent, WM_NOTIFY, [this](HWND, WPARAM, LPARAM lParam) -> LRESULT { return notice(lParam); });
    recorder.on(parent, WM_MEASUREITEM, [this](HWND, WPARAM, LPARAM lParam) -> LRESULT {
      if (measuredHeight) reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = measuredHeight;
      return TRUE;
    });
    list = CreateWindowExW(0, WC_LISTVIEWW, u"", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | style, 10, 10,
                           200, 120, parent, reinterpret_cast<HMENU>(uintptr_t{5}), nullptr, nullptr);
    for (int width : {50, 70}) {
      std::u16string title = u"Column";
      LVCOLUMNW column{LVCF_WIDTH | LVCF_TEXT, 0, width, &title[0], 0, 0};
      // Index 9 is past the end, so the columns append in order, 50 then 70 wide.
      SendMessageW(list, LVM_INSERTCOLUMNW, 9, reinterpret_cast<LPARAM>(&column));
    }
    for (int row = 0; row < rows; ++row) {
      std::u16string first = u"item " + std::u16string(1, static_cast<char16_t>(u'0' + row));
      LVITEMW item{LVIF_TEXT, row, 0, 0, 0, &first[0], 0, 0, 0};
      // The row is inserted with its first-column text; the sub-item text needs a separate
      // LVM_SETITEMW with iSubItem 1.
      SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
      std::u16string second = u"sub";
      LVITEMW sub{LVIF_TEXT, row, 1, 0, 0, &second[0], 0, 0, 0};
      SendMessageW(list, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&sub));
    }
    // Drops any notices from setup so tests see only their own.
    notices.clear();
  }
  LRESULT notice(LPARAM lParam) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // Ignores notices from any window other than the list.
    if (header->hwndFrom != list) return 0;
    switch (header->code) {
      case LVN_ITEMCHANGED: {
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
        // States print as numbers: LVIS_FOCUSED is 1 and LVIS_SELECTED is 2, so a selected and
        // focused row shows 3.
        notices.push_back("changed " + std::to_string(change->iItem) + " " + std::to_string(change->uOldState) + ">" +
                          std::to_string(change->uNewState));
        return 0;
      }
      case LVN_BEGINDRAG:
        notices.push_back("drag " + std::to_string(reinterpret_cast<const NMLISTVIEW*>(lParam)->iItem));
        return 0;
      // A nonzero answer refuses the edit.
      case LVN_BEGINLABELEDITW: notices.push_back("begin edit"); return beginEditAnswer;
      case LVN_ENDLABELEDITW: {
        const auto* info = reinterpret_cast<const NMLVDISPINFOW*>(lParam);
        std::string text;
        // A null text means the edit was cancelled. Otherwise each UTF-16 unit is narrowed to a
        // char, which keeps ASCII texts readable.
        if (info->item.pszText)
          for (const char16_t* unit = info->item.pszText; *unit; ++unit) text += static_cast<char>(*unit);
        notices.push_back(info->item.pszText ? "end edit " + text : "end edit cancelled");
        // TRUE accepts the new text into the item.
        return endEditAnswer;
      }
      default: return 0;
    }
  }
  RECT itemRect(int index, int code) const {
    // LVM_GETITEMRECT reads the rectangle kind from left and overwrites the whole rectangle with
    // the result.
    RECT rect{code, 0, 0, 0};
    SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
    return rect;
  }
  std::u16string text(int index, int subItem) const {
    char16_t buffer[64] = {};
    LVITEMW item{};
    item.iSubItem = subItem;
    item.pszText = buffer;
    item.cchTextMax = 64;
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    return buffer;
  }
  void select(int index) {
    LVITEMW item{};
    // Sets both selected and focused, so a freshly chosen row reports state 3.
    item.state = item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  }
};

TEST(ListView, ItemsHaveRowRectanglesUnderTheHeaderAndHitTestsByColumn) {
  ListScene scene;
  EXPECT_EQ(SendMessageW(scene.list, LVM_GETITEMCOUNT, 0, 0), 3);
  EXPECT_EQ(scene.text(2, 0), u"item 2");
  EXPECT_EQ(scene.text(2, 1), u"sub");
  EXPECT_EQ(SendMessageW(scene.list, LVM_GETCOLUMNWIDTH, 1, 0), 70);
  const RECT bounds = scene.itemRect(1, LVIR_BOUNDS);
  // Row 1 starts one default row below the header. Its bounds span both columns (50 + 70 = 120),
  // the label only column 0 (to 50), and the icon part is empty.
  EXPECT_EQ(bounds.top, kHeader + winstub::comctl::kListDefaultRowHeight);
  EXPECT_EQ(bounds.right, 120);
  EXPECT_EQ(scene.itemRect(1, LVIR_LABEL).right, 50);
  EXPECT_EQ(scene.itemRect(1, LVIR_ICON).right, scene.itemRect(1, LVIR_ICON).left);
  struct Case {
    int x, y, item, subItem;
  };
  // The cases count 17-pixel rows. (60, 39) is row 1 in column 1 because x is past 50. (49, 69) is
  // the last pixel of row 2, in column 0. x 130 lies past both columns, y 70 lies past three rows
  // and y 18 lies inside the header; each returns -1.
  const Case cases[] = {
      {10, kHeader + 2, 0, 0},   {60, kHeader + 17 + 3, 1, 1},      {49, kHeader + 2 * 17 + 16, 2, 0},
      {130, kHeader + 2, -1, 0}, {10, kHeader + 3 * 17 + 1, -1, 0}, {10, kHeader - 1, -1, 0},
  };
  for (const Case& c : cases) {
    LVHITTESTINFO info{{c.x, c.y}, 0, 0, 0};
    EXPECT_EQ(SendMessageW(scene.list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)), c.item) << c.x << "," << c.y;
    if (c.item >= 0) {
      EXPECT_EQ(info.iSubItem, c.subItem) << c.x << "," << c.y;
    }
  }
  // Deleting column 0 moves the sub-item texts left.
  EXPECT_TRUE(SendMessageW(scene.list, LVM_DELETECOLUMN, 0, 0));
  EXPECT_EQ(scene.text(2, 0), u"sub");
}

TEST(ListView, SelectingOneRowOfASingleSelectionListDeselectsTheOtherWithNotices) {
  ListScene scene;
  scene.select(0);
  scene.select(2);
  // Selecting 2 in a single-selection list first clears row 0 (3 to 0), then sets row 2.
  const std::vector<std::string> expected = {"changed 0 0>3", "changed 0 3>0", "changed 2 0>3"};
  EXPECT_EQ(scene.notices, expected);
  // Searching from -1 for a selected row finds 2.
  EXPECT_EQ(SendMessageW(scene.list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 2);
  scene.notices.clear();
  scene.select(2);  // no change, no notice
  EXPECT_TRUE(scene.notices.empty());
}

TEST(ListView, AnOwnerDrawnListTakesItsRowHeightFromTheParent) {
  ListScene scene(LVS_OWNERDRAWFIXED);
  scene.measuredHeight = 25;
  // measuredHeight is set after creation, so the rows change only when WM_SETFONT makes the list
  // ask the parent again; row 1 then spans 44 to 69.
  SendMessageW(scene.list, WM_SETFONT, 0, 0);  // a new font asks again
  EXPECT_EQ(scene.itemRect(1, LVIR_BOUNDS).top, kHeader + 25);
  EXPECT_EQ(scene.itemRect(1, LVIR_BOUNDS).bottom, kHeader + 50);
}

TEST(ListView, LabelEditsAskTheParentAndReportTheTextOrTheCancel) {
  ListScene scene(LVS_EDITLABELS);
  scene.beginEditAnswer = 1;
  // With beginEditAnswer 1 the parent refuses, so no edit control is made and LVM_EDITLABELW
  // returns 0.
  EXPECT_EQ(SendMessageW(scene.list, LVM_EDITLABELW, 1, 0), 0);
  EXPECT_EQ(SendMessageW(scene.list, LVM_GETEDITCONTROL, 0, 0), 0);
  scene.beginEditAnswer = 0;
  const auto edit = reinterpret_cast<HWND>(SendMessageW(scene.list, LVM_EDITLABELW, 1, 0));
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(GetFocus(), edit);
  // Escape ends the edit without text, destroying the Edit child and reporting the cancel.
  SendMessageW(edit, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_FALSE(IsWindow(edit));
  const auto again = reinterpret_cast<HWND>(SendMessageW(scene.list, LVM_EDITLABELW, 1, 0));
  ASSERT_NE(again, nullptr);
  SetWindowTextW(again, u"renamed");
  scene.endEditAnswer = TRUE;
  // Enter ends the edit with its text. Because the parent answers TRUE, the item takes the text
  // and focus returns to the list.
  SendMessageW(again, WM_KEYDOWN, VK_RETURN, 0);
  const std::vector<std::string> expected = {"begin edit", "begin edit", "end edit cancelled", "begin edit",
                                             "end edit renamed"};
  EXPECT_EQ(scene.notices, expected);
  EXPECT_EQ(scene.text(1, 0), u"renamed");
  EXPECT_EQ(GetFocus(), scene.list);
}

TEST(ListView, ScrollingKeepsWholeRowsAndEnsuresVisibility) {
  ListScene scene(0, 20);
  EXPECT_EQ(SendMessageW(scene.list, LVM_GETTOPINDEX, 0, 0), 0);
  // Making the last of 20 rows visible scrolls by whole rows, so the new top row starts exactly
  // below the header.
  SendMessageW(scene.list, LVM_ENSUREVISIBLE, 19, FALSE);
  const int top = static_cast<int>(SendMessageW(scene.list, LVM_GETTOPINDEX, 0, 0));
  EXPECT_GT(top, 0);
  EXPECT_EQ(scene.itemRect(top, LVIR_BOUNDS).top, kHeader);
  // SB_TOP scrolls back to row 0.
  SendMessageW(scene.list, WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(SendMessageW(scene.list, LVM_GETTOPINDEX, 0, 0), 0);
}

TEST(ListView, MovingWithTheButtonHeldBeyondTheDragDistanceStartsOneDrag) {
  ListScene scene;
  const int y = kHeader + 5;
  // The held moves are measured from the first one; the second is 1 pixel away, within the drag
  // distance.
  SendMessageW(scene.list, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, y));
  SendMessageW(scene.list, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(11, y));  // within the drag distance
  EXPECT_TRUE(scene.notices.empty());
  // Moving 20 pixels away starts a drag reported for row 0, where the movement began, though y +
  // 20 lies in row 1. The next move sends no second notice.
  SendMessageW(scene.list, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, y + 20));
  SendMessageW(scene.list, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, y + 40));
  EXPECT_EQ(scene.notices, std::vector<std::string>{"drag 0"});
  // After the release, a move without MK_LBUTTON starts nothing.
  SendMessageW(scene.list, WM_LBUTTONUP, 0, MAKELPARAM(10, y + 40));
  SendMessageW(scene.list, WM_MOUSEMOVE, 0, MAKELPARAM(10, y));
  EXPECT_EQ(scene.notices.size(), 1u);
}

}  // namespace
