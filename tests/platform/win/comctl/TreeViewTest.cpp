// The "SysTreeView32" class: items and their order, hit tests, expansion, selection, label editing,
// drags, scrolling and the custom-draw stages, with the MFC wrapper.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/win/WinFocus.h"
#include "platform/win/WinInput.h"
#include "platform/win/WinTimer.h"
#include "platform/win/comctl/TreeView.h"
#include "platform/win/mfc/CTreeCtrl.h"
#include "tests/platform/win/WindowRecorder.h"

namespace {

using winstub::testing::WindowRecorder;

// Used both for the parent's rectangle and by TreeScene::screen, so the two stay in step.
constexpr POINT kParentAt{100, 100};
// The tree's top-left in its parent, used when creating the tree and when turning tree client
// points into screen points.
constexpr POINT kTreeAt{10, 10};

// A tree at (10, 10) in its parent, 200 x 96 (six rows): a (children a1, a2; a2 has a2x), b, c.
struct TreeScene {
  WindowRecorder recorder;
  HWND parent = nullptr;
  CTreeCtrl tree;
  HTREEITEM a = nullptr, a1 = nullptr, a2 = nullptr, a2x = nullptr, b = nullptr, c = nullptr;
  // Label-edit notices take the value from the NMTVDISPINFOW item; every other recorded notice
  // takes it from NMTREEVIEWW's itemNew.
  std::vector<std::pair<UINT, LPARAM>> notices;  // code and the new item's value
  // Only NMTREEVIEWW notices add an action, so label-edit notices never appear here.
  std::vector<UINT> actions;                     // of the tree-view notices, in order
  // Returned for TVN_ITEMEXPANDINGW; nonzero refuses the expansion or collapse.
  LRESULT expandingAnswer = 0;
  // Returned for TVN_BEGINLABELEDITW; nonzero stops the edit from starting.
  LRESULT beginEditAnswer = 0;
  // Returned for TVN_ENDLABELEDITW; nonzero stores the edited text as the label, zero keeps the
  // old label.
  LRESULT endEditAnswer = 0;
  std::u16string endText;
  // True when the end notice carried a null pszText, which is how a cancelled edit arrives;
  // endText is then empty.
  bool endCancelled = false;
  HWND editorDuringBegin = nullptr;
  // ptDrag of the last TVN_BEGINDRAGW, in the tree's client coordinates.
  POINT dragPoint{};

  explicit TreeScene(DWORD extraStyle = 0) {
    parent = recorder.make({kParentAt.x, kParentAt.y, kParentAt.x + 400, kParentAt.y + 300}, WS_VISIBLE | WS_POPUP);
    recorder.on(parent, WM_NOTIFY, [this](HWND, WPARAM, LPARAM lParam) -> LRESULT { return notified(lParam); });
    CWnd* parentObject = CWnd::FromHandle(parent);
    tree.CreateEx(0,
                  WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_EDITLABELS |
                      TVS_SHOWSELALWAYS | extraStyle,
                  RECT{kTreeAt.x, kTreeAt.y, kTreeAt.x + 200, kTreeAt.y + 96}, parentObject, 5);
    // a2 goes in first, then a1 at TVI_FIRST ahead of it, so a's children are a1, a2; expanding
    // only a gives rows a, a1, a2, b, c with a2x hidden.
    a = insert(u"a", TVI_ROOT, TVI_LAST, 1);
    b = insert(u"b", TVI_ROOT, TVI_LAST, 2);
    c = insert(u"c", TVI_ROOT, TVI_LAST, 3);
    a2 = insert(u"a2", a, TVI_FIRST, 12);
    a1 = insert(u"a1", a, TVI_FIRST, 11);
    a2x = insert(u"a2x", a2, TVI_LAST, 121);
    tree.Expand(a, TVE_EXPAND);
    winstub::pumpMessages();
    // Clears the notices of the setup expansion so each test counts only its own.
    notices.clear();
    actions.clear();
  }
  ~TreeScene() { tree.DestroyWindow(); }

  HTREEITEM insert(const char16_t* text, HTREEITEM under, HTREEITEM after, LPARAM value) {
    TVINSERTSTRUCTW item{};
    item.hParent = under;
    item.hInsertAfter = after;
    item.item.mask = TVIF_TEXT | TVIF_PARAM;
    item.item.pszText = const_cast<char16_t*>(text);
    item.item.lParam = value;
    return tree.InsertItem(&item);
  }

  LRESULT notified(LPARAM lParam) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    EXPECT_EQ(header->hwndFrom, tree.m_hWnd);
    const UINT code = header->code;
    // Custom-draw and focus notices return 0 before anything is recorded.
    if (code == NM_CUSTOMDRAW || code == NM_SETFOCUS || code == NM_KILLFOCUS) return 0;
    if (code == TVN_BEGINLABELEDITW || code == TVN_ENDLABELEDITW) {
      const auto* info = reinterpret_cast<const NMTVDISPINFOW*>(lParam);
      notices.emplace_back(code, info->item.lParam);
      if (code == TVN_BEGINLABELEDITW) {
        // Queried while the parent is still deciding, to show that the editor already exists at
        // that point.
        editorDuringBegin = reinterpret_cast<HWND>(SendMessageW(tree.m_hWnd, TVM_GETEDITCONTROL, 0, 0));
        return beginEditAnswer;
      }
      endCancelled = info->item.pszText == nullptr;
      endText = endCancelled ? u"" : std::u16string(info->item.pszText);
      return endEditAnswer;
    }
    const auto* record = reinterpret_cast<const NMTREEVIEWW*>(lParam);
    notices.emplace_back(code, record->itemNew.lParam);
    actions.push_back(record->action);
    if (code == TVN_BEGINDRAGW) dragPoint = record->ptDrag;
    // Only the expanding notice takes the scene's answer; every other notice gets 0.
    return code == TVN_ITEMEXPANDINGW ? expandingAnswer : 0;
  }

  // The user's pointer at a point of the tree's client area.
  static POINT screen(POINT client) { return {kParentAt.x + kTreeAt.x + client.x, kParentAt.y + kTreeAt.y + client.y}; }
  // Press and release at one point with no clock step; for client (25, 8) screen() adds both
  // offsets and gives (135, 118).
  void click(POINT client) {
    winstub::input::pointerDown(screen(client));
    winstub::input::pointerUp(screen(client));
    winstub::pumpMessages();
  }
  RECT rectOf(HTREEITEM item, BOOL textOnly) {
    RECT rect{};
    // GetItemRect fails for an item that is not shown, so the expectation catches a rectangle
    // asked of a hidden item.
    EXPECT_TRUE(tree.GetItemRect(item, &rect, textOnly));
    return rect;
  }
  std::vector<UINT> codes() const {
    std::vector<UINT> result;
    for (const auto& notice : notices) result.push_back(notice.first);
    return result;
  }
};

TEST(TreeView, ItemsKeepTheirOrderParentsValuesAndChildrenFlags) {
  TreeScene scene;
  CTreeCtrl& tree = scene.tree;
  EXPECT_EQ(tree.GetRootItem(), scene.a);
  EXPECT_EQ(tree.GetNextSiblingItem(scene.a), scene.b);
  EXPECT_EQ(tree.GetNextItem(scene.c, TVGN_PREVIOUS), scene.b);
  EXPECT_EQ(tree.GetNextSiblingItem(scene.c), nullptr);
  EXPECT_EQ(tree.GetChildItem(scene.a), scene.a1);  // inserted first after a2
  EXPECT_EQ(tree.GetNextSiblingItem(scene.a1), scene.a2);
  EXPECT_EQ(tree.GetParentItem(scene.a2x), scene.a2);
  EXPECT_EQ(tree.GetChildItem(scene.b), nullptr);
  EXPECT_EQ(tree.GetItemData(scene.a2x), 121u);
  EXPECT_EQ(tree.GetItemText(scene.a2), CStringW(u"a2").GetString());
  EXPECT_EQ(tree.GetCount(), 6u);
  // After an item, then after a missing one.
  const HTREEITEM bb = scene.insert(u"bb", TVI_ROOT, scene.b, 4);
  EXPECT_EQ(tree.GetNextSiblingItem(scene.b), bb);
  // a2x is not a child of the root, so inserting after it under TVI_ROOT fails and returns null.
  EXPECT_EQ(scene.insert(u"x", TVI_ROOT, scene.a2x, 5), nullptr);

  TVITEMW item{};
  item.mask = TVIF_CHILDREN | TVIF_HANDLE;
  item.hItem = scene.a;
  ASSERT_TRUE(tree.GetItem(&item));
  // cChildren reads 1 for an item with children and 0 for a leaf.
  EXPECT_EQ(item.cChildren, 1);
  item.hItem = scene.c;
  ASSERT_TRUE(tree.GetItem(&item));
  EXPECT_EQ(item.cChildren, 0);
  // Deleting a subtree takes its items with it.
  EXPECT_TRUE(tree.DeleteItem(scene.a2));
  // The count was 7 after bb; removing a2 also removes a2x, leaving 5.
  EXPECT_EQ(tree.GetCount(), 5u);
  item.hItem = scene.a2x;
  EXPECT_FALSE(tree.GetItem(&item));
}

TEST(TreeView, HitTestsTellButtonsIndentsLabelsAndTheSpaceRightOfThem) {
  TreeScene scene;
  // Rows of 16 pixels: a, a1, a2, b, c; levels 19 pixels apart, lines at the root.
  struct Case {
    LONG x, y;
    UINT flags;
    // The scene member expected to be hit, or null when no item is.
    HTREEITEM TreeScene::*item;
  };
  // Row is y / 16: 8 is a, 24 a1, 40 a2, 56 b; 90 is the empty sixth row, -1 is above and 96 is
  // just below. At x 25, a2 shows a button but a1, childless, only indent.
  const Case cases[] = {
      {5, 8, TVHT_ONITEMBUTTON, &TreeScene::a},
      {25, 8, TVHT_ONITEMLABEL, &TreeScene::a},
      {190, 8, TVHT_ONITEMRIGHT, &TreeScene::a},
      {25, 24, TVHT_ONITEMINDENT, &TreeScene::a1},
      {25, 40, TVHT_ONITEMBUTTON, &TreeScene::a2},
      {10, 40, TVHT_ONITEMINDENT, &TreeScene::a2},
      {45, 40, TVHT_ONITEMLABEL, &TreeScene::a2},
      {5, 56, TVHT_ONITEMINDENT, &TreeScene::b},
      {5, 90, TVHT_NOWHERE, nullptr},
      {5, -1, TVHT_ABOVE, nullptr},
      {5, 96, TVHT_BELOW, nullptr},
  };
  for (const Case& each : cases) {
    UINT flags = 0;
    const HTREEITEM hit = scene.tree.HitTest(CPoint(each.x, each.y), &flags);
    EXPECT_EQ(flags, each.flags) << each.x << "," << each.y;
    EXPECT_EQ(hit, each.item ? scene.*each.item : nullptr) << each.x << "," << each.y;
  }
  const RECT label = scene.rectOf(scene.a2, TRUE);
  // a2's label starts at x 40 on its row 32..48, while the whole-row rectangle spans all 200
  // pixels.
  EXPECT_EQ(label.left, 40);
  EXPECT_EQ(label.top, 32);
  EXPECT_EQ(label.bottom, 48);
  const RECT row = scene.rectOf(scene.a2, FALSE);
  EXPECT_EQ(row.left, 0);
  EXPECT_EQ(row.right, 200);
  RECT hidden{};
  EXPECT_FALSE(scene.tree.GetItemRect(scene.a2x, &hidden, TRUE));  // a2 is collapsed
}

TEST(TreeView, ExpandingNotifiesBeforeAndAfterAndTheParentMayRefuse) {
  TreeScene scene;
  // TVE_TOGGLE on the expanded a collapses it, and both notices carry TVE_COLLAPSE.
  EXPECT_TRUE(scene.tree.Expand(scene.a, TVE_TOGGLE));
  EXPECT_EQ(scene.codes(), (std::vector<UINT>{TVN_ITEMEXPANDINGW, TVN_ITEMEXPANDEDW}));
  EXPECT_EQ(scene.actions, (std::vector<UINT>{TVE_COLLAPSE, TVE_COLLAPSE}));
  // With a collapsed, b moves up to the second row, top 16.
  EXPECT_EQ(scene.rectOf(scene.b, FALSE).top, 16);
  EXPECT_FALSE(scene.tree.Expand(scene.a, TVE_COLLAPSE));  // already collapsed: nothing happens
  EXPECT_FALSE(scene.tree.Expand(scene.c, TVE_EXPAND));    // no children
  scene.expandingAnswer = 1;
  scene.notices.clear();
  // A refusal sends only the expanding notice, Expand fails and a stays collapsed.
  EXPECT_FALSE(scene.tree.Expand(scene.a, TVE_EXPAND));
  EXPECT_EQ(scene.codes(), (std::vector<UINT>{TVN_ITEMEXPANDINGW}));
  EXPECT_EQ(scene.tree.GetItemState(scene.a, TVIS_EXPANDED), 0u);
  // An item marked as having children expands before it has any.
  TVITEMW item{};
  item.mask = TVIF_CHILDREN | TVIF_HANDLE;
  item.hItem = scene.c;
  item.cChildren = 1;
  scene.tree.SetItem(&item);
  scene.expandingAnswer = 0;
  // cChildren = 1 lets c expand although it has no child items.
  EXPECT_TRUE(scene.tree.Expand(scene.c, TVE_EXPAND));
}

TEST(TreeView, PressesToggleButtonsAtAnyDepthSelectLabelsAndDoubleClicksToggle) {
  TreeScene scene;
  // Pressing a2's button at level 1 expands a2 and selects nothing.
  scene.click({25, 40});  // a2's button
  EXPECT_EQ(scene.tree.GetItemState(scene.a2, TVIS_EXPANDED), static_cast<UINT>(TVIS_EXPANDED));
  EXPECT_EQ(scene.tree.GetSelectedItem(), nullptr);
  scene.notices.clear();
  scene.actions.clear();
  scene.click({30, 72});  // b's label (a2x moved it down a row)
  EXPECT_EQ(scene.tree.GetSelectedItem(), scene.b);
  // The mouse selection sends changing then changed; the last carries TVC_BYMOUSE and b's value 2,
  // and the tree takes the focus.
  EXPECT_EQ(scene.codes(), (std::vector<UINT>{TVN_SELCHANGINGW, TVN_SELCHANGEDW}));
  EXPECT_EQ(scene.actions.back(), static_cast<UINT>(TVC_BYMOUSE));
  EXPECT_EQ(scene.notices.back().second, 2);
  EXPECT_EQ(GetFocus(), scene.tree.m_hWnd);
  // The double-click time is the virtual clock's: the second press comes at once.
  winstub::input::pointerDown(TreeScene::screen({25, 8}));
  winstub::input::pointerUp(TreeScene::screen({25, 8}));
  winstub::input::pointerDown(TreeScene::screen({25, 8}));
  winstub::input::pointerUp(TreeScene::screen({25, 8}));
  winstub::pumpMessages();
  // The second press on a's label counts as a double-click and collapses the expanded a.
  EXPECT_EQ(scene.tree.GetItemState(scene.a, TVIS_EXPANDED), 0u);
  // Selecting from the program reports no cause; the same item again reports nothing.
  scene.actions.clear();
  EXPECT_TRUE(scene.tree.SelectItem(scene.c));
  // A program selection sends changing and changed, both with TVC_UNKNOWN.
  EXPECT_EQ(scene.actions, (std::vector<UINT>{TVC_UNKNOWN, TVC_UNKNOWN}));
  scene.actions.clear();
  EXPECT_TRUE(scene.tree.SelectItem(scene.c));
  EXPECT_TRUE(scene.actions.empty());
}

TEST(TreeView, LabelEditsEndWithTheTextOnEnterWithoutOnEscapeAndMayBeRefused) {
  TreeScene scene;
  scene.beginEditAnswer = 1;
  // When the begin notice is refused, EditLabel returns null and the editor made for the notice is
  // destroyed.
  EXPECT_EQ(scene.tree.EditLabel(scene.b), nullptr);
  EXPECT_NE(scene.editorDuringBegin, nullptr);  // the editor exists while the parent decides
  EXPECT_EQ(scene.tree.GetEditControl(), nullptr);
  EXPECT_FALSE(IsWindow(scene.editorDuringBegin));

  struct Case {
    int key;
    LRESULT answer;
    bool cancelled;
    const char16_t* label;
  };
  // Enter with answer 0 keeps "b" though the notice carries "bz"; Enter with 1 stores "bz"; Escape
  // cancels, so answer 1 still leaves "b".
  const Case cases[] = {{VK_RETURN, 0, false, u"b"}, {VK_RETURN, 1, false, u"bz"}, {VK_ESCAPE, 1, true, u"b"}};
  for (const Case& each : cases) {
    scene.beginEditAnswer = 0;
    scene.endEditAnswer = each.answer;
    // An accepted case renames b, so each case restores the label first.
    scene.tree.SetItemText(scene.b, u"b");
    CWnd* editor = scene.tree.EditLabel(scene.b);
    ASSERT_NE(editor, nullptr);
    const HWND editorWindow = editor->m_hWnd;
    EXPECT_EQ(GetFocus(), editorWindow);
    // VK_END moves the caret past "b" so the typed z makes "bz".
    winstub::input::keyDown(VK_END);
    winstub::input::character(u'z');
    winstub::input::keyDown(each.key);
    winstub::pumpMessages();
    EXPECT_FALSE(IsWindow(editorWindow));
    EXPECT_EQ(scene.endCancelled, each.cancelled);
    if (!each.cancelled) {
      EXPECT_EQ(scene.endText, u"bz");
    }
    EXPECT_EQ(std::u16string(scene.tree.GetItemText(scene.b).GetString()), each.label);
    EXPECT_EQ(GetFocus(), scene.tree.m_hWnd);
  }
  // Losing the focus ends an edit with its text.
  scene.endEditAnswer = 1;
  ASSERT_NE(scene.tree.EditLabel(scene.c), nullptr);
  // Moving the focus to the parent ends the edit without cancelling it.
  SetFocus(scene.parent);
  EXPECT_EQ(scene.tree.GetEditControl(), nullptr);
  EXPECT_FALSE(scene.endCancelled);
}

TEST(TreeView, APressOnTheSelectedLabelEditsIt) {
  TreeScene scene;
  // The first click only selects b; after a second's pause the next click hits the now-selected
  // label and begins an edit.
  scene.click({25, 56});
  EXPECT_EQ(scene.tree.GetEditControl(), nullptr);
  winstub::skipClock(1000);  // no double-click
  scene.click({25, 56});
  EXPECT_NE(scene.tree.GetEditControl(), nullptr);
}

TEST(TreeView, MovingAPressedPointerByTheDragDistanceBeginsADragOnce) {
  TreeScene scene;
  const POINT start{25, 58};  // b's label
  winstub::input::pointerDown(TreeScene::screen(start));
  // A move of (2, 1) stays under the drag distance, so the press has only selected b.
  winstub::input::pointerMove(TreeScene::screen({start.x + 2, start.y + 1}));
  winstub::pumpMessages();
  EXPECT_EQ(scene.codes(), (std::vector<UINT>{TVN_SELCHANGINGW, TVN_SELCHANGEDW}));
  // Moves of 5, 10 and 20 pixels cross the distance; TVN_BEGINDRAGW comes once, for b, with ptDrag
  // at the press point.
  for (LONG dy : {5, 10, 20}) winstub::input::pointerMove(TreeScene::screen({start.x, start.y + dy}));
  winstub::pumpMessages();
  const std::vector<UINT> codes = scene.codes();
  EXPECT_EQ(codes.back(), TVN_BEGINDRAGW);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), TVN_BEGINDRAGW), 1);
  EXPECT_EQ(scene.notices.back().second, 2);
  EXPECT_EQ(scene.dragPoint.x, start.x);
  EXPECT_EQ(scene.dragPoint.y, start.y);
  // Releasing leaves no button held when the scene is destroyed.
  winstub::input::pointerUp(TreeScene::screen({start.x, start.y + 20}));
  winstub::pumpMessages();
}

TEST(TreeView, DeletingTheSelectedItemReportsANewSelectionOfNone) {
  TreeScene scene;
  scene.tree.SelectItem(scene.a2);
  scene.notices.clear();
  // Deleting every item while a2 is selected sends one TVN_SELCHANGEDW whose new item is null, so
  // its value reads 0.
  EXPECT_TRUE(scene.tree.DeleteAllItems());
  ASSERT_EQ(scene.codes(), (std::vector<UINT>{TVN_SELCHANGEDW}));
  EXPECT_EQ(scene.notices.back().second, 0);
  EXPECT_EQ(scene.tree.GetSelectedItem(), nullptr);
  EXPECT_EQ(scene.tree.GetCount(), 0u);
  EXPECT_EQ(scene.tree.GetRootItem(), nullptr);
}

TEST(TreeView, TheVerticalScrollPositionIsTheFirstRowShown) {
  TreeScene scene;
  for (int index = 0; index < 10; ++index) scene.insert(u"more", TVI_ROOT, TVI_LAST, 100 + index);
  // 15 rows, 6 shown: the position runs to 9.
  EXPECT_EQ(scene.tree.SetScrollPos(SB_VERT, 20), 0);
  // 20 is clamped to the last position, 15 - 6 = 9; SetScrollPos returned the old position 0.
  EXPECT_EQ(scene.tree.GetScrollPos(SB_VERT), 9);
  scene.tree.SetScrollPos(SB_VERT, 3);
  // Position 3 puts the fourth row, b, at the top, so b's row starts at 0 and y 20 falls on the
  // next row, c.
  EXPECT_EQ(scene.tree.GetNextItem(nullptr, TVGN_FIRSTVISIBLE), scene.b);
  EXPECT_EQ(scene.rectOf(scene.b, FALSE).top, 0);
  EXPECT_EQ(scene.tree.HitTest(CPoint(25, 20)), scene.c);
  SendMessageW(scene.tree.m_hWnd, WM_VSCROLL, SB_LINEUP, 0);
  // SB_LINEUP moves one row, from 3 to 2, and emptying the tree returns it to 0.
  EXPECT_EQ(scene.tree.GetScrollPos(SB_VERT), 2);
  scene.tree.DeleteAllItems();
  EXPECT_EQ(scene.tree.GetScrollPos(SB_VERT), 0);
}

TEST(TreeView, PaintingAsksTheParentForEveryShownItemBeforeAndAfter) {
  TreeScene scene;
  std::vector<std::pair<DWORD, LPARAM>> stages;
  // Prepaint asks for item notices and each item prepaint asks for post-paint, so every shown item
  // yields a pre and a post stage.
  scene.recorder.on(scene.parent, WM_NOTIFY, [&](HWND, WPARAM, LPARAM lParam) -> LRESULT {
    const auto* draw = reinterpret_cast<const NMTVCUSTOMDRAW*>(lParam);
    if (draw->nmcd.hdr.code != NM_CUSTOMDRAW) return 0;
    stages.emplace_back(draw->nmcd.dwDrawStage, draw->nmcd.lItemlParam);
    if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
      // Values above 10 are a's children at level 1; every item's rectangle spans the 200-pixel
      // row.
      EXPECT_EQ(draw->iLevel, draw->nmcd.lItemlParam > 10 ? 1 : 0);
      EXPECT_EQ(draw->nmcd.rc.right - draw->nmcd.rc.left, 200);
    }
    return draw->nmcd.dwDrawStage == CDDS_PREPAINT       ? CDRF_NOTIFYITEMDRAW
           : draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT ? CDRF_NOTIFYPOSTPAINT
                                                         : CDRF_DODEFAULT;
  });
  InvalidateRect(scene.tree.m_hWnd, nullptr, TRUE);
  // UpdateWindow paints at once, so all stages are recorded before the check.
  UpdateWindow(scene.tree.m_hWnd);
  std::vector<std::pair<DWORD, LPARAM>> expected = {{CDDS_PREPAINT, 0}};
  // Shown rows in order: a, a1, a2, b, c; a2x stays hidden under collapsed a2.
  for (LPARAM value : {1, 11, 12, 2, 3}) {
    expected.emplace_back(CDDS_ITEMPREPAINT, value);
    expected.emplace_back(CDDS_ITEMPOSTPAINT, value);
  }
  EXPECT_EQ(stages, expected);
}

}  // namespace
