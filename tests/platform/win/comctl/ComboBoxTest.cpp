// The "ComboBox" class: items with and without strings, the string searches, the edit child and the
// box's parts, the drop list with its hit test, colours and clicks, keys and typed characters, and
// the notifications of each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/WinDialog.h"
#include "platform/win/comctl/ComboBox.h"
#include "platform/win/comctl/Edit.h"
#include "tests/platform/win/WindowRecorder.h"

namespace {

using winstub::testing::Received;
using winstub::testing::WindowRecorder;

// Tests the combo box class through ComboScene, which owns a recorder, a popup parent and one
// combo child with id kId. The parent gives each owner-drawn row 20 pixels and logs each drawn
// row. The scene reads WM_COMMAND codes back from the recorder's log. Each test drives the combo
// with messages or pointer input, then compares the codes, the selection and the text. The
// constructor clears the log after creation and notifications() clears it on every read, so each
// check sees only what happened since the previous one.
constexpr int kId = 7;

struct ComboScene {
  WindowRecorder recorder;
  HWND parent = nullptr;
  HWND combo = nullptr;
  std::vector<int> drawnRows;
  explicit ComboScene(DWORD style) {
    parent = recorder.make({100, 100, 400, 300}, WS_VISIBLE | WS_POPUP);
    recorder.on(parent, WM_MEASUREITEM, [](HWND, WPARAM, LPARAM lParam) -> LRESULT {
      reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 20;
      return TRUE;
    });
    // Each draw request is checked to belong to this combo, and its itemID is appended to
    // drawnRows.
    recorder.on(parent, WM_DRAWITEM, [this](HWND, WPARAM, LPARAM lParam) -> LRESULT {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      EXPECT_EQ(item->CtlType, static_cast<UINT>(ODT_COMBOBOX));
      EXPECT_EQ(item->hwndItem, combo);
      drawnRows.push_back(static_cast<int>(item->itemID));
      return TRUE;
    });
    combo = CreateWindowExW(0, WC_COMBOBOXW, u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, 10, 10, 150, 24, parent,
                            reinterpret_cast<HMENU>(uintptr_t{kId}), nullptr, nullptr);
    // Pumps the messages that creation queued, then drops them from the log and from drawnRows, so
    // every test starts from an empty record.
    winstub::pumpMessages();
    recorder.log().clear();
    drawnRows.clear();
  }
  ~ComboScene() { DestroyWindow(combo); }
  LRESULT send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessageW(combo, message, wParam, lParam);
  }
  LRESULT add(const char16_t* text) { return send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)); }
  // Keeps only WM_COMMAND entries sent to the parent whose lParam is this combo and returns their
  // high-word codes in arrival order. It then empties the whole log, so a second call with nothing
  // new returns an empty vector.
  std::vector<WORD> notifications() {
    std::vector<WORD> codes;
    for (const Received& entry : recorder.log())
      if (entry.window == parent && entry.message == WM_COMMAND && reinterpret_cast<HWND>(entry.lParam) == combo)
        codes.push_back(HIWORD(entry.wParam));
    recorder.log().clear();
    return codes;
  }
  COMBOBOXINFO parts() {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    // A FALSE result from GetComboBoxInfo also fails the calling test.
    EXPECT_TRUE(GetComboBoxInfo(combo, &info));
    return info;
  }
  std::u16string text() {
    std::u16string text(64, u'\0');
    // Shrinks the 64-unit buffer to the length GetWindowTextW reports.
    text.resize(static_cast<size_t>(GetWindowTextW(combo, &text[0], 64)));
    return text;
  }
};

TEST(ComboBox, StringSearchesFindPrefixesAndWholeTextsInAnyCase) {
  ComboScene scene(CBS_DROPDOWNLIST | CBS_HASSTRINGS);
  // Without CBS_SORT the items keep insertion order: xyz 0, ABC 1, abd 2, Ab 3.
  for (const char16_t* text : {u"xyz", u"ABC", u"abd", u"Ab"}) scene.add(text);
  struct Case {
    UINT message;
    int start;
    const char16_t* text;
    LRESULT found;
  };
  // Prefix search ignores case and starts after the start index, wrapping at the end. From -1,
  // "ab" hits ABC at 1; from 1 it hits abd at 2; from 3 it wraps to 1. The exact search needs the
  // whole text, so "ab" finds Ab at 3 and "a" finds nothing.
  const Case cases[] = {
      {CB_FINDSTRING, -1, u"ab", 1},      {CB_FINDSTRING, 1, u"ab", 2},           {CB_FINDSTRING, 3, u"ab", 1},
      {CB_FINDSTRINGEXACT, -1, u"ab", 3}, {CB_FINDSTRINGEXACT, -1, u"a", CB_ERR}, {CB_FINDSTRING, -1, u"q", CB_ERR},
  };
  // The failure message narrows the search text unit by unit into a std::string, which keeps these
  // ASCII texts readable.
  for (const Case& each : cases)
    EXPECT_EQ(scene.send(each.message, static_cast<WPARAM>(each.start), reinterpret_cast<LPARAM>(each.text)),
              each.found)
        << std::string(each.text, each.text + std::char_traits<char16_t>::length(each.text));
  // CB_SELECTSTRING searches like CB_FINDSTRING, then selects the hit and copies its text into the
  // field.
  EXPECT_EQ(scene.send(CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"aBd")), 2);
  EXPECT_EQ(scene.send(CB_GETCURSEL), 2);
  EXPECT_EQ(scene.text(), u"abd");
  EXPECT_EQ(scene.send(CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"none")), CB_ERR);
  EXPECT_EQ(scene.send(CB_GETCURSEL), 2);      // a miss keeps the selection
  EXPECT_TRUE(scene.notifications().empty());  // nothing the program does is reported
}

TEST(ComboBox, OwnerDrawnRowsWithoutStringsKeepTheirData) {
  ComboScene scene(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED);
  EXPECT_EQ(scene.send(CB_GETITEMHEIGHT), 20);  // asked of the parent
  // Without CBS_HASSTRINGS, the lParam of CB_ADDSTRING is kept as the item's value rather than
  // read as text.
  scene.send(CB_ADDSTRING, 0, 1234);
  EXPECT_EQ(scene.send(CB_GETITEMDATA, 0), 1234);
  uintptr_t data = 0;
  // CB_GETLBTEXT copies that value as sizeof(uintptr_t) bytes and returns the byte count.
  EXPECT_EQ(scene.send(CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(&data)), static_cast<LRESULT>(sizeof data));
  EXPECT_EQ(data, 1234u);
  scene.send(CB_SETCURSEL, 0);
  // With the list closed, painting draws only the selection field, reported as the selected row 0.
  UpdateWindow(scene.combo);
  EXPECT_EQ(scene.drawnRows, (std::vector<int>{0}));  // the field
}

TEST(ComboBox, ADropDownHasAnEditChildThatReportsUserEditsOnly) {
  ComboScene scene(CBS_DROPDOWN | CBS_AUTOHSCROLL);
  const COMBOBOXINFO parts = scene.parts();
  // A drop-down combo keeps an Edit child in hwndItem, separate from the combo and parented to it.
  // Its button ends at the combo's right edge, 150.
  ASSERT_NE(parts.hwndItem, scene.combo);
  EXPECT_EQ(GetParent(parts.hwndItem), scene.combo);
  EXPECT_NE(parts.hwndList, nullptr);
  EXPECT_EQ(parts.rcButton.right, 150);
  COMBOBOXINFO wrongSize{};
  // A cbSize of 52 succeeds only where 52 is the real structure size, so the expected result
  // follows sizeof on this platform.
  wrongSize.cbSize = 52;
  EXPECT_EQ(GetComboBoxInfo(scene.combo, &wrongSize), sizeof(COMBOBOXINFO) == 52 ? TRUE : FALSE);

  SetWindowTextW(scene.combo, u"set");
  EXPECT_EQ(scene.text(), u"set");
  EXPECT_TRUE(scene.notifications().empty());
  // Focusing the edit child and typing into it reports CBN_SETFOCUS, then CBN_EDITCHANGE.
  SetFocus(parts.hwndItem);
  SendMessageW(parts.hwndItem, WM_CHAR, 'x', 0);
  EXPECT_EQ(scene.notifications(), (std::vector<WORD>{CBN_SETFOCUS, CBN_EDITCHANGE}));
  // MAKELPARAM packs start 1 in the low word and end 3 in the high word.
  scene.send(CB_SETEDITSEL, 0, MAKELPARAM(1, 3));
  DWORD start = 0, end = 0;
  scene.send(CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 1u);
  EXPECT_EQ(end, 3u);
}

TEST(ComboBox, TheDropListPicksTheClickedRowAndReportsTheEndBeforeTheFieldChanges) {
  ComboScene scene(CBS_DROPDOWNLIST | CBS_HASSTRINGS);
  for (const char16_t* text : {u"one", u"two", u"three"}) scene.add(text);
  scene.send(CB_SETCURSEL, 0);
  std::u16string textAtEnd;
  // Reads the field at the moment CBN_SELENDOK arrives, to show whether the field changed before
  // or after that notice.
  scene.recorder.on(scene.parent, WM_COMMAND, [&](HWND, WPARAM wParam, LPARAM) -> LRESULT {
    if (HIWORD(wParam) == CBN_SELENDOK) textAtEnd = scene.text();
    return 0;
  });
  HWND coloured = nullptr;
  scene.recorder.on(scene.parent, WM_CTLCOLORLISTBOX, [&](HWND, WPARAM, LPARAM lParam) -> LRESULT {
    coloured = reinterpret_cast<HWND>(lParam);
    return 0;
  });
  // The parent's client starts at screen (100, 100) and the combo at (10, 10) within it. So (250,
  // 122) is combo point (140, 12), near the right edge of the 150-pixel box.
  winstub::input::pointerDown({250, 122});  // the button
  winstub::input::pointerUp({250, 122});
  winstub::pumpMessages();
  EXPECT_TRUE(scene.send(CB_GETDROPPEDSTATE));
  const HWND list = scene.parts().hwndList;
  EXPECT_EQ(coloured, list);
  EXPECT_EQ(scene.notifications(), (std::vector<WORD>{CBN_SETFOCUS, CBN_DROPDOWN}));
  // Rows are 15 pixels high without owner drawing; the list starts below the box.
  EXPECT_EQ(SendMessageW(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 20)), MAKELONG(1, 0));
  // Row 1 for y 20 follows from 20 / 15 = 1 with a zero high word. A point below all three rows
  // sets the high word to 1, marking it outside.
  EXPECT_EQ(HIWORD(SendMessageW(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 500))), 1);
  RECT listRect{};
  GetWindowRect(list, &listRect);
  // Aims past the list's top pixel, two 15-pixel rows and 7 pixels into the third, so the click
  // lands on row 2, "three".
  const POINT third{listRect.left + 10, listRect.top + 1 + 2 * 15 + 7};
  winstub::input::pointerMove(third);
  winstub::input::pointerDown(third);
  winstub::input::pointerUp(third);
  winstub::pumpMessages();
  EXPECT_FALSE(scene.send(CB_GETDROPPEDSTATE));
  EXPECT_EQ(scene.notifications(), (std::vector<WORD>{CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
  EXPECT_EQ(textAtEnd, u"one");
  EXPECT_EQ(scene.text(), u"three");
}

TEST(ComboBox, KeysMoveAClosedListAndTypedCharactersAskTheOwner) {
  ComboScene scene(CBS_DROPDOWNLIST | CBS_HASSTRINGS);
  for (const char16_t* text : {u"apple", u"banana", u"blueberry"}) scene.add(text);
  SetFocus(scene.combo);
  // Discards the CBN_SETFOCUS caused by SetFocus.
  scene.notifications();
  // With nothing selected, Down on a closed list selects row 0 and reports both the change and its
  // acceptance.
  SendMessageW(scene.combo, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(scene.send(CB_GETCURSEL), 0);
  EXPECT_EQ(scene.notifications(), (std::vector<WORD>{CBN_SELCHANGE, CBN_SELENDOK}));
  // A typed character selects the next item after the current one that starts with it, in any
  // case. So b moves from apple to banana, and B then moves from banana to blueberry.
  SendMessageW(scene.combo, WM_CHAR, 'b', 0);
  EXPECT_EQ(scene.send(CB_GETCURSEL), 1);
  SendMessageW(scene.combo, WM_CHAR, 'B', 0);
  EXPECT_EQ(scene.send(CB_GETCURSEL), 2);
  EXPECT_EQ(scene.send(WM_CHARTOITEM, MAKEWPARAM('z', 2), 0), -2);  // nothing starts with it
  // F4 opens the list. While it is open the combo asks for every key through DLGC_WANTMESSAGE, and
  // Escape closes it with the selection left at 2.
  SendMessageW(scene.combo, WM_KEYDOWN, VK_F4, 0);
  EXPECT_TRUE(scene.send(CB_GETDROPPEDSTATE));
  EXPECT_EQ(scene.send(WM_GETDLGCODE) & DLGC_WANTMESSAGE, DLGC_WANTMESSAGE);
  SendMessageW(scene.combo, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_FALSE(scene.send(CB_GETDROPPEDSTATE));
  EXPECT_EQ(scene.send(CB_GETCURSEL), 2);
}

}  // namespace
