// Window enumeration, visibility, class names and the owner-or-parent link.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/win/WinWindow.h"

namespace {

// Holds what one run of the callback saw. stopAt is the window at which record returns FALSE, and
// destroyOnFirst is a window that record destroys during its first call and then forgets.
struct Enumerated {
  std::vector<HWND> windows;
  HWND stopAt = nullptr;
  HWND destroyOnFirst = nullptr;
};

BOOL CALLBACK record(HWND window, LPARAM lParam) {
  auto* seen = reinterpret_cast<Enumerated*>(lParam);
  seen->windows.push_back(window);
  if (seen->destroyOnFirst) {
    DestroyWindow(seen->destroyOnFirst);
    seen->destroyOnFirst = nullptr;
  }
  return window == seen->stopAt ? FALSE : TRUE;
}

class WindowEnum : public ::testing::Test {
 protected:
  // Both classes use DefWindowProcW, so the only difference between them is the W or A
  // registration, which IsWindowUnicode reports.
  void SetUp() override {
    WNDCLASSEXW wide{};
    wide.cbSize = sizeof wide;
    wide.lpfnWndProc = &DefWindowProcW;
    wide.lpszClassName = u"Enum.WideClass";
    ASSERT_NE(RegisterClassExW(&wide), 0);
    WNDCLASSEXA narrow{};
    narrow.cbSize = sizeof narrow;
    narrow.lpfnWndProc = &DefWindowProcW;
    narrow.lpszClassName = "Enum.AnsiClass";
    ASSERT_NE(RegisterClassExA(&narrow), 0);
  }
  void TearDown() override {
    for (HWND window : made) DestroyWindow(window);
    UnregisterClassW(u"Enum.WideClass", nullptr);
    UnregisterClassW(u"enum.ansiclass", nullptr);
  }

  HWND make(DWORD style, HWND parent, const char16_t* className = u"Enum.WideClass") {
    HWND window = CreateWindowExW(0, className, u"", style, 0, 0, 0, 0, parent, nullptr, nullptr, nullptr);
    made.push_back(window);
    return window;
  }
  // The enumerated windows this test made, in order.
  std::vector<HWND> ours(const std::vector<HWND>& windows) const {
    std::vector<HWND> result;
    for (HWND window : windows)
      if (std::find(made.begin(), made.end(), window) != made.end()) result.push_back(window);
    return result;
  }

  std::vector<HWND> made;
};

TEST_F(WindowEnum, TopLevelWindowsAloneInCreationOrder) {
  HWND frame = make(WS_VISIBLE, nullptr);
  HWND child = make(WS_CHILD | WS_VISIBLE, frame);
  HWND owned = make(WS_VISIBLE, frame);  // a popup owned by the frame is top-level
  make(0, HWND_MESSAGE);
  HWND second = make(0, nullptr);
  Enumerated seen;
  EXPECT_TRUE(EnumWindows(&record, reinterpret_cast<LPARAM>(&seen)));
  // A child is left out wherever it sits, and the message-only window is not listed either.
  EXPECT_EQ(ours(seen.windows), (std::vector<HWND>{frame, owned, second}));
  EXPECT_EQ(std::count(seen.windows.begin(), seen.windows.end(), child), 0);
  EXPECT_FALSE(EnumWindows(nullptr, 0));
}

TEST_F(WindowEnum, EnumerationStopsOnFalseAndPassesOverWindowsDestroyedOnTheWay) {
  HWND first = make(0, nullptr);
  HWND second = make(0, nullptr);
  HWND third = make(0, nullptr);
  Enumerated stopped;
  stopped.stopAt = second;
  // Returning FALSE at second ends the walk at once and makes EnumWindows itself return FALSE.
  EXPECT_FALSE(EnumWindows(&record, reinterpret_cast<LPARAM>(&stopped)));
  EXPECT_EQ(ours(stopped.windows), (std::vector<HWND>{first, second}));

  Enumerated destroying;
  destroying.destroyOnFirst = second;
  EnumWindows(&record, reinterpret_cast<LPARAM>(&destroying));
  // The first callback destroys second before the walk reaches it, so second is skipped and the
  // walk goes on to third.
  EXPECT_EQ(ours(destroying.windows), (std::vector<HWND>{first, third}));
}

TEST_F(WindowEnum, ChildWindowsComeEachBeforeItsOwnChildren) {
  HWND frame = make(0, nullptr);
  HWND a = make(WS_CHILD, frame);
  HWND b = make(WS_CHILD, frame);
  HWND a1 = make(WS_CHILD, a);
  make(0, frame);  // owned, not a child
  Enumerated seen;
  EXPECT_TRUE(EnumChildWindows(frame, &record, reinterpret_cast<LPARAM>(&seen)));
  // The walk is depth first with each child listed before its own children, so a1 comes between a
  // and b.
  EXPECT_EQ(seen.windows, (std::vector<HWND>{a, a1, b}));
  Enumerated none;
  // A window with no children gives TRUE without calling the callback.
  EXPECT_TRUE(EnumChildWindows(a1, &record, reinterpret_cast<LPARAM>(&none)));
  EXPECT_TRUE(none.windows.empty());
}

TEST_F(WindowEnum, AChildIsVisibleOnlyUnderVisibleParents) {
  HWND shown = make(WS_VISIBLE, nullptr);
  HWND hidden = make(0, nullptr);
  // A child needs both its own WS_VISIBLE and a visible parent.
  EXPECT_TRUE(IsWindowVisible(make(WS_CHILD | WS_VISIBLE, shown)));
  EXPECT_FALSE(IsWindowVisible(make(WS_CHILD | WS_VISIBLE, hidden)));
  EXPECT_FALSE(IsWindowVisible(make(WS_CHILD, shown)));
  // An owner's visibility does not matter.
  EXPECT_TRUE(IsWindowVisible(make(WS_VISIBLE, hidden)));
  EXPECT_FALSE(IsWindowVisible(nullptr));
}

TEST_F(WindowEnum, ClassNamesKeepTheirCaseAndTheirKind) {
  HWND wide = make(0, nullptr);
  HWND narrow = make(0, nullptr, u"ENUM.ANSICLASS");  // found ignoring case
  EXPECT_TRUE(IsWindowUnicode(wide));
  EXPECT_FALSE(IsWindowUnicode(narrow));
  EXPECT_FALSE(IsWindowUnicode(nullptr));

  WCHAR name[32] = {};
  EXPECT_EQ(GetClassNameW(wide, name, 32), 14);
  EXPECT_EQ(std::u16string(name), u"Enum.WideClass");
  char bytes[32] = {};
  // The name comes back with its registered case, even though the window was made with an
  // upper-case spelling. The count of 14 does not include the terminator.
  EXPECT_EQ(GetClassNameA(narrow, bytes, 32), 14);
  EXPECT_STREQ(bytes, "Enum.AnsiClass");
  // A 5-unit buffer holds 4 characters and the terminator, and a zero-size buffer gives 0.
  EXPECT_EQ(GetClassNameW(wide, name, 5), 4);
  EXPECT_EQ(std::u16string(name), u"Enum");
  EXPECT_EQ(GetClassNameW(wide, name, 0), 0);
  EXPECT_EQ(GetClassNameA(nullptr, bytes, 32), 0);
}

TEST_F(WindowEnum, TheParentLinkIsTheParentOfAChildAndTheOwnerOfAPopup) {
  HWND frame = make(0, nullptr);
  HWND child = make(WS_CHILD, frame);
  HWND popup = make(0, frame);
  HWND messageOnly = make(0, HWND_MESSAGE);
  // GWL_HWNDPARENT comes back as a LONG and is widened back to a handle.
  auto link = [](HWND window) {
    return reinterpret_cast<HWND>(static_cast<intptr_t>(GetWindowLongW(window, GWL_HWNDPARENT)));
  };
  EXPECT_EQ(link(child), frame);
  EXPECT_EQ(link(popup), frame);
  EXPECT_EQ(link(frame), nullptr);
  // A top-level window and a message-only window both report no link, so HWND_MESSAGE is not
  // reported as a parent.
  EXPECT_EQ(link(messageOnly), nullptr);
  EXPECT_EQ(GetWindowLongA(child, GWL_HWNDPARENT), GetWindowLongW(child, GWL_HWNDPARENT));
  // The style holds exactly WS_CHILD, with no bits added by creation.
  EXPECT_EQ(GetWindowLongW(child, GWL_STYLE), WS_CHILD);
}

}  // namespace
