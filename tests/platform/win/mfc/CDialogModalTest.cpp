// The dialog's modal loop: shown at first idle, keys through the dialog manager, the owner disabled
// for the loop's length, nested loops, and the safe-owner rule.
#include <gtest/gtest.h>

#include <functional>

#include "platform/win/mfc/Afx.h"
#include "tests/platform/win/IdleScript.h"
#include "tests/platform/win/WindowRecorder.h"

namespace {

using winstub::testing::press;
using winstub::testing::ScriptedUser;
using winstub::testing::WindowRecorder;

// A dialog whose default button is `defaultId` (0: none, IDOK applies) and whose command 5 runs a hook.
class CTestDialog : public CDialog {
 public:
  // defaultId_ is read only by OnGetDefId.
  CTestDialog(CWnd* parent, int defaultId) : CDialog(20, parent), defaultId_(defaultId) {}
  std::function<void()> onCommand5;
  int okCount = 0;

  // Counts calls before the base handler ends the dialog, so a test can tell an Enter that reached
  // OnOK from one sent to the default id.
  void OnOK() override {
    ++okCount;
    CDialog::OnOK();
  }

 protected:
  // Answers DM_GETDEFID with the id in the low word and DC_HASDEFID in the high word. A result of
  // 0 means there is no default id, so Enter falls back to IDOK.
  LRESULT OnGetDefId(WPARAM, LPARAM) { return defaultId_ ? MAKELPARAM(defaultId_, DC_HASDEFID) : 0; }
  // Command 5 runs whatever the test stored in onCommand5; with no hook it does nothing.
  void OnCommand5() {
    if (onCommand5) onCommand5();
  }
  DECLARE_MESSAGE_MAP()

 private:
  int defaultId_;
};

BEGIN_MESSAGE_MAP(CTestDialog, CDialog)
ON_MESSAGE(DM_GETDEFID, OnGetDefId)
ON_COMMAND(5, OnCommand5)
END_MESSAGE_MAP()

constexpr int kAborted = 3;

// One key scenario: the default id the dialog reports, the key pressed at the first step, the code
// DoModal must return and how many times OnOK must run.
struct KeyCase {
  const char* name;
  int defaultId;
  int key;
  INT_PTR endCode;
  int okCalls;
};

// In each case the scripted step checks that the dialog is shown and active with its owner
// disabled, then presses the key. After the loop the owner must be enabled and active again, the
// window destroyed, the modal flags cleared and no stall counted.
TEST(ModalLoop, KeysEndTheLoopThroughTheDialogManager) {
  const KeyCase cases[] = {
      {"Enter without a default id is IDOK", 0, VK_RETURN, IDOK, 1},
      {"Escape is IDCANCEL", 0, VK_ESCAPE, IDCANCEL, 0},
      {"Enter goes to the default id", 5, VK_RETURN, 77, 0},
  };
  for (const KeyCase& each : cases) {
    SCOPED_TRACE(each.name);
    WindowRecorder recorder;
    const HWND owner = recorder.make({0, 0, 400, 300}, WS_VISIBLE | WS_POPUP);
    SetActiveWindow(owner);
    CTestDialog dialog(CWnd::FromHandle(owner), each.defaultId);
    // With default id 5, Enter sends command 5, and this hook ends the dialog with 77 without
    // passing through OnOK.
    dialog.onCommand5 = [&] { dialog.EndDialog(77); };
    bool visibleAtFirstIdle = false, ownerEnabledDuring = true;
    ScriptedUser user({[&] {
      visibleAtFirstIdle = dialog.IsWindowVisible() && GetActiveWindow() == dialog.m_hWnd;
      ownerEnabledDuring = IsWindowEnabled(owner);
      press(each.key);
    }});
    EXPECT_EQ(dialog.DoModal(), each.endCode);
    EXPECT_TRUE(visibleAtFirstIdle);
    EXPECT_FALSE(ownerEnabledDuring);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_EQ(dialog.okCount, each.okCalls);
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    EXPECT_EQ(dialog.m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL), 0u);
    EXPECT_EQ(winstub::stallCount(), 0u);
    // The owner heard once per idle spell that a dialog waits.
    const auto heard = recorder.messages(owner);
    EXPECT_NE(std::find(heard.begin(), heard.end(), static_cast<UINT>(WM_ENTERIDLE)), heard.end());
  }
}

// The dialog is created before DoModal so that DS_NOIDLEMSG can be added first; with that style
// the owner must never receive WM_ENTERIDLE.
TEST(ModalLoop, ADialogStyledNotToTellItsOwnerIdlesQuietly) {
  WindowRecorder recorder;
  const HWND owner = recorder.make({0, 0, 400, 300}, WS_VISIBLE | WS_POPUP);
  SetActiveWindow(owner);
  CTestDialog dialog(CWnd::FromHandle(owner), 0);
  ASSERT_TRUE(dialog.Create(20, CWnd::FromHandle(owner)));
  dialog.ModifyStyle(0, DS_NOIDLEMSG);
  ScriptedUser user({[] { press(VK_ESCAPE); }});
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  const auto heard = recorder.messages(owner);
  EXPECT_EQ(std::find(heard.begin(), heard.end(), static_cast<UINT>(WM_ENTERIDLE)), heard.end());
}

// The field answers WM_GETDLGCODE with DLGC_WANTALLKEYS, so Enter and Escape must both reach it as
// key-downs instead of becoming IDOK or IDCANCEL. The fourth step ends the loop with kAborted.
TEST(ModalLoop, AFocusedControlThatWantsAllKeysKeepsEnter) {
  WindowRecorder recorder;
  const HWND owner = recorder.make({0, 0, 400, 300}, WS_VISIBLE | WS_POPUP);
  SetActiveWindow(owner);
  CTestDialog dialog(CWnd::FromHandle(owner), 0);
  ASSERT_TRUE(dialog.Create(20, CWnd::FromHandle(owner)));
  const HWND field = recorder.make({10, 10, 100, 30}, WS_VISIBLE | WS_TABSTOP, dialog.m_hWnd, 9);
  recorder.on(field, WM_GETDLGCODE, [](HWND, WPARAM, LPARAM) { return LRESULT(DLGC_WANTALLKEYS); });
  ScriptedUser user({[&] { SetFocus(field); }, [&] { press(VK_RETURN); }, [&] { press(VK_ESCAPE); },
                     [&] { dialog.EndDialog(kAborted); }});
  EXPECT_EQ(dialog.DoModal(), kAborted);
  const auto keys = recorder.messages(field);
  EXPECT_EQ(std::count(keys.begin(), keys.end(), static_cast<UINT>(WM_KEYDOWN)), 2);
  EXPECT_EQ(dialog.okCount, 0);
}

// The outer dialog disables the owner. The inner dialog, owned by the outer one, must disable the
// outer dialog and leave the owner disabled, then re-enable and activate the outer dialog when it
// ends.
TEST(ModalLoop, ANestedDialogLeavesItsAlreadyDisabledOwnerAlone) {
  WindowRecorder recorder;
  const HWND owner = recorder.make({0, 0, 400, 300}, WS_VISIBLE | WS_POPUP);
  SetActiveWindow(owner);
  CTestDialog outer(CWnd::FromHandle(owner), 5);
  bool ownerEnabledInside = true, outerEnabledInside = true, outerEnabledAfterInner = false;
  HWND activeAfterInner = nullptr, outerWindow = nullptr;
  INT_PTR innerCode = 0;
  outer.onCommand5 = [&] {
    CTestDialog inner(&outer, 0);
    innerCode = inner.DoModal();
    outerEnabledAfterInner = outer.IsWindowEnabled();
    activeAfterInner = GetActiveWindow();
    // The handle is saved before EndDialog because m_hWnd is null once the outer loop has
    // finished.
    outerWindow = outer.m_hWnd;
    outer.EndDialog(IDOK);
  };
  ScriptedUser user({[] { press(VK_RETURN); },  // outer: its default id 5 opens the inner dialog
                     [&] {
                       ownerEnabledInside = IsWindowEnabled(owner);
                       outerEnabledInside = outer.IsWindowEnabled();
                       press(VK_ESCAPE);
                     }});
  EXPECT_EQ(outer.DoModal(), IDOK);
  EXPECT_EQ(innerCode, IDCANCEL);
  EXPECT_FALSE(ownerEnabledInside);
  EXPECT_FALSE(outerEnabledInside);
  EXPECT_TRUE(outerEnabledAfterInner);
  EXPECT_EQ(activeAfterInner, outerWindow);  // the inner dialog hands the activation back
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(GetActiveWindow(), owner);
  EXPECT_EQ(winstub::stallCount(), 0u);
}

// With no scripted steps the loop has nothing to do. The stall is answered with Enter, which with
// no default id ends with IDOK, and it is counted once.
TEST(ModalLoop, AStallIsAnsweredWithEnterAndCounted) {
  WindowRecorder recorder;
  const HWND owner = recorder.make({0, 0, 400, 300}, WS_VISIBLE | WS_POPUP);
  SetActiveWindow(owner);
  CTestDialog dialog(CWnd::FromHandle(owner), 0);
  ScriptedUser nobody({});
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(winstub::stallCount(), 1u);
}

TEST(ModalLoop, ASafeOwnerIsTheFirstNonChildAndItsTopLevelIsDisabled) {
  WindowRecorder recorder;
  const HWND frame = recorder.make({0, 0, 400, 300}, WS_VISIBLE | WS_POPUP);
  const HWND child = recorder.make({0, 0, 50, 50}, WS_VISIBLE, frame);
  // Starts as a non-null value so the test can see GetSafeOwner_ overwrite it with nullptr.
  HWND top = reinterpret_cast<HWND>(1);
  // A child window is passed over for its first non-child ancestor, the frame. Since the frame is
  // its own top-level window, nothing is disabled.
  EXPECT_EQ(CWnd::GetSafeOwner_(child, &top), frame);
  EXPECT_EQ(top, nullptr);  // the owner is its own top-level window
  EXPECT_TRUE(IsWindowEnabled(frame));

  // A popup owned by the frame: the frame is its top-level window, disabled and handed back.
  const HWND popup = CreateWindowExW(0, recorder.className().c_str(), u"", WS_VISIBLE | WS_POPUP, 10, 10, 100, 100,
                                     frame, nullptr, nullptr, nullptr);
  EXPECT_EQ(CWnd::GetSafeOwner_(popup, &top), popup);
  EXPECT_EQ(top, frame);
  EXPECT_FALSE(IsWindowEnabled(frame));
  // Already disabled: not handed back, so nobody enables it early.
  EXPECT_EQ(CWnd::GetSafeOwner_(popup, &top), popup);
  EXPECT_EQ(top, nullptr);
  // The frame was left disabled by the first popup call, so it is enabled again by hand.
  EnableWindow(frame, TRUE);
  DestroyWindow(popup);
}

}  // namespace
