// The MFC window object: handle map, message maps, reflection, default handling after subclassing,
// and dialogs made from the module's template 20.
#include <gtest/gtest.h>

#include "platform/win/mfc/Afx.h"
#include "qen_pui/Sources/qenpuiEmptyDialog.h"
#include "tests/platform/win/WindowRecorder.h"

// This program's own template 20, so CDialog finds it in the program's resources.
__attribute__((section("qenres.00000005.20."), used)) const std::array<uint8_t, qen::pui::kEmptyDialogSize>
    kTestDialog = qen::pui::makeEmptyDialogTemplate();

namespace {

using winstub::testing::WindowRecorder;

// Shared log of handler calls; each scene clears it on construction, so a test sees only its own
// calls.
std::vector<std::string> gCalls;

class CRecordingButton : public CButton {
 public:
  // Logs the state flags, so the click sequence shows selected-and-focused while pressed and
  // focused after release.
  void DrawItem(LPDRAWITEMSTRUCT item) override { gCalls.push_back("DrawItem " + std::to_string(item->itemState)); }

 protected:
  void OnClickedReflect() { gCalls.push_back("reflected BN_CLICKED"); }
  void OnSetFocusReflect() { gCalls.push_back("reflected BN_SETFOCUS"); }
  void OnLButtonDown(UINT flags, CPoint point) {
    gCalls.push_back("OnLButtonDown " + std::to_string(point.x) + "," + std::to_string(point.y));
    // The expected click sequence, with focus and then BN_CLICKED reflected, relies on this base
    // call.
    CButton::OnLButtonDown(flags, point);  // the class's handling: focus, capture, pushed
  }
  DECLARE_MESSAGE_MAP()
};

// Reflection entries: notifications the button sends to its parent come back to the button's own
// map.
BEGIN_MESSAGE_MAP(CRecordingButton, CButton)
ON_CONTROL_REFLECT(BN_CLICKED, OnClickedReflect)
ON_CONTROL_REFLECT(BN_SETFOCUS, OnSetFocusReflect)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

class CParentView : public CWnd {
 public:
  ~CParentView() override = default;
  bool deleted = false;

 protected:
  void OnPaint() {
    gCalls.push_back("parent OnPaint");
    // Default hands WM_PAINT on to the window's previous procedure; the subclassing test sees it
    // reach the class procedure.
    Default();
  }
  LRESULT OnCustom(WPARAM wParam, LPARAM) {
    gCalls.push_back("OnCustom " + std::to_string(wParam));
    // The handler's return value becomes SendMessage's result.
    return 99;
  }
  LRESULT OnRegistered(WPARAM, LPARAM) { return 7; }
  void OnCommandFromOther() { gCalls.push_back("parent command 8"); }
  DECLARE_MESSAGE_MAP()
};

// The message number is only known at run time, so it is registered at static initialisation and
// the map entry reads this variable.
UINT gRegistered = RegisterWindowMessageW(u"QenTestRegistered");

BEGIN_MESSAGE_MAP(CParentView, CWnd)
ON_WM_PAINT()
ON_MESSAGE(WM_APP + 3, OnCustom)
ON_REGISTERED_MESSAGE(gRegistered, OnRegistered)
ON_BN_CLICKED(8, OnCommandFromOther)
END_MESSAGE_MAP()

struct MfcScene {
  CParentView parent;
  CRecordingButton button;
  // Pumping after creation lets the first paint and owner draw run, so tests find "parent OnPaint"
  // and "DrawItem 0" in the log.
  MfcScene() {
    gCalls.clear();
    EXPECT_TRUE(parent.CreateEx(0, nullptr, u"View", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr));
    EXPECT_TRUE(
        button.Create(u"Go", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW | BS_NOTIFY, CRect(10, 10, 90, 40), &parent, 5));
    winstub::pumpMessages();
  }
  ~MfcScene() {
    // Simulated input and the active window are reset so the next scene starts without a pressed
    // pointer or stale focus.
    winstub::input::reset();
    SetActiveWindow(nullptr);
  }
};

TEST(MessageMaps, EntriesOfTheClassChainTakeTheirMessagesWithTypedArguments) {
  MfcScene scene;
  EXPECT_EQ(scene.parent.SendMessage(WM_APP + 3, 12, 0), 99);
  EXPECT_EQ(scene.parent.SendMessage(gRegistered, 0, 0), 7);
  // WM_APP + 4 has no map entry, so the default procedure answers 0.
  EXPECT_EQ(scene.parent.SendMessage(WM_APP + 4, 0, 0), 0);  // no entry: the default procedure
  EXPECT_NE(std::find(gCalls.begin(), gCalls.end(), "parent OnPaint"), gCalls.end());
  EXPECT_NE(std::find(gCalls.begin(), gCalls.end(), "OnCustom 12"), gCalls.end());
}

TEST(Reflection, DrawItemAndCommandsReachTheChildsOwnMap) {
  MfcScene scene;
  EXPECT_NE(std::find(gCalls.begin(), gCalls.end(), "DrawItem 0"), gCalls.end());
  gCalls.clear();
  // The parent's client area starts at (100,100) and the button at (10,10) inside it, so screen
  // point (120,120) lands on the button at its own (10,10).
  winstub::input::pointerDown({120, 120});
  winstub::pumpMessages();
  winstub::input::pointerUp({120, 120});
  winstub::pumpMessages();
  EXPECT_EQ(gCalls, (std::vector<std::string>{"OnLButtonDown 10,10", "reflected BN_SETFOCUS",
                                              "DrawItem " + std::to_string(ODS_SELECTED | ODS_FOCUS),
                                              "reflected BN_CLICKED", "DrawItem " + std::to_string(ODS_FOCUS)}));
  // A command from a control without an object of its own reaches the parent's map.
  gCalls.clear();
  // Control 8 has no window object of its own, so the command is handled by the parent's
  // ON_BN_CLICKED entry.
  scene.parent.SendMessage(WM_COMMAND, MAKEWPARAM(8, BN_CLICKED), 0);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"parent command 8"}));
}

TEST(Subclassing, DefaultReachesTheClassProcedureAndUnsubclassingRestoresIt) {
  WindowRecorder recorder;
  const HWND window = recorder.make({0, 0, 50, 50}, 0);
  CParentView view;
  ASSERT_TRUE(view.SubclassWindow(window));
  EXPECT_EQ(CWnd::FromHandlePermanent(window), &view);
  // After subclassing, the window's procedure is AfxWndProc, which routes messages through the
  // object's map.
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC)), &AfxWndProc);
  recorder.log().clear();
  gCalls.clear();
  SendMessageW(window, WM_PAINT, 0, 0);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"parent OnPaint"}));
  EXPECT_EQ(recorder.messages(window), (std::vector<UINT>{WM_PAINT}));  // Default went on to the class
  EXPECT_EQ(SendMessageW(window, WM_APP + 3, 1, 0), 99);
  // A message the map handles never reaches the class procedure, so the recorder's log is
  // unchanged.
  EXPECT_EQ(recorder.messages(window), (std::vector<UINT>{WM_PAINT}));  // taken by the map alone
  EXPECT_EQ(view.UnsubclassWindow(), window);
  EXPECT_EQ(CWnd::FromHandlePermanent(window), nullptr);
  SendMessageW(window, WM_APP + 3, 1, 0);
  // Once unsubclassed, the message goes straight to the class procedure again.
  EXPECT_EQ(recorder.messages(window).back(), static_cast<UINT>(WM_APP + 3));
}

class CSelfDeleting : public CWnd {
 public:
  explicit CSelfDeleting(bool* deleted) : deleted_(deleted) {}
  ~CSelfDeleting() override { *deleted_ = true; }
  // The object deletes itself after its window is gone; the destructor's flag lets the test
  // observe it.
  void PostNcDestroy() override { delete this; }

 private:
  bool* deleted_;
};

TEST(HandleMap, PermanentAndTemporaryObjectsAndPostNcDestroy) {
  WindowRecorder recorder;
  const HWND window = recorder.make({0, 0, 50, 50}, 0);
  CWnd* temporary = CWnd::FromHandle(window);
  ASSERT_NE(temporary, nullptr);
  EXPECT_EQ(CWnd::FromHandle(window), temporary);
  EXPECT_EQ(CWnd::FromHandlePermanent(window), nullptr);
  EXPECT_EQ(temporary->GetSafeHwnd(), window);
  EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);

  bool deleted = false;
  auto* object = new CSelfDeleting(&deleted);
  ASSERT_TRUE(object->CreateEx(0, nullptr, u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  const HWND made = object->m_hWnd;
  EXPECT_EQ(CWnd::FromHandle(made), object);
  // Destroying the handle directly, not through the object, still runs PostNcDestroy and removes
  // the map entry.
  DestroyWindow(made);
  EXPECT_TRUE(deleted);
  EXPECT_EQ(CWnd::FromHandlePermanent(made), nullptr);

  CWnd attached;
  EXPECT_TRUE(attached.Attach(window));
  // A handle already attached to one object cannot be attached to a second.
  EXPECT_FALSE(CWnd().Attach(window));
  EXPECT_EQ(attached.Detach(), window);
  EXPECT_TRUE(IsWindow(window));
}

TEST(Dialogs, CreateMakesAHiddenModelessDialogFromTemplate20) {
  WindowRecorder recorder;
  const HWND owner = recorder.make({0, 0, 400, 300}, WS_VISIBLE | WS_POPUP);
  CDialog dialog;
  ASSERT_TRUE(dialog.Create(20, CWnd::FromHandle(owner)));
  // A modeless dialog still carries WF_CONTINUEMODAL while it runs; IDCANCEL clears it and records
  // the result.
  EXPECT_NE(dialog.m_nFlags & WF_CONTINUEMODAL, 0u);
  EXPECT_FALSE(dialog.IsWindowVisible());
  CStringW title;
  dialog.GetWindowText(title);
  EXPECT_EQ(std::u16string(title.GetString()), u"Dialog");
  EXPECT_EQ(dialog.GetExStyle() & WS_EX_CONTROLPARENT, static_cast<DWORD>(WS_EX_CONTROLPARENT));
  EXPECT_EQ(::GetParent(dialog.m_hWnd), owner);
  dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  EXPECT_EQ(dialog.m_nFlags & WF_CONTINUEMODAL, 0u);
  EXPECT_EQ(dialog.m_nModalResult, IDCANCEL);
  EXPECT_EQ(winstub::dialogResult(dialog.m_hWnd), IDCANCEL);
  CDialog missing;
  // Template 21 is not in the program's resources, so Create fails and leaves no handle.
  EXPECT_FALSE(missing.Create(21, nullptr));
  EXPECT_EQ(missing.m_hWnd, nullptr);
}

}  // namespace
