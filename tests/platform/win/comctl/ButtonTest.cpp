// The "Button" class: owner drawing with its states, clicks with focus and capture, notifications.
#include <gtest/gtest.h>

#include "platform/win/WinDialog.h"
#include "platform/win/comctl/Button.h"
#include "tests/platform/win/WindowRecorder.h"

namespace {

using winstub::testing::Received;
using winstub::testing::WindowRecorder;

// Builds a 200 by 200 popup parent at (100, 100) through the recorder, and inside it a button with
// the given style, id 5, size 80 by 30, at (10, 10). Screen point (120, 120) is therefore on the
// button, and (250, 250) is off the button but on the parent.
struct ButtonScene {
  WindowRecorder recorder;
  HWND parent = nullptr;
  HWND button = nullptr;
  std::vector<UINT> drawStates;
  explicit ButtonScene(DWORD style) {
    parent = recorder.make({100, 100, 300, 300}, WS_VISIBLE | WS_POPUP);
    button = CreateWindowExW(0, WC_BUTTONW, u"OK", WS_CHILD | WS_VISIBLE | style, 10, 10, 80, 30, parent,
                             reinterpret_cast<HMENU>(uintptr_t{5}), nullptr, nullptr);
    // Each WM_DRAWITEM the parent gets is checked against the button, and its item state is kept
    // in drawStates.
    recorder.on(parent, WM_DRAWITEM, [this](HWND, WPARAM id, LPARAM lParam) -> LRESULT {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      EXPECT_EQ(id, 5u);
      EXPECT_EQ(item->CtlType, static_cast<UINT>(ODT_BUTTON));
      EXPECT_EQ(item->hwndItem, button);
      EXPECT_EQ(item->rcItem.right, 80);
      drawStates.push_back(item->itemState);
      return TRUE;
    });
    // Creation traffic is pumped and then cleared, so tests see only the traffic they cause.
    winstub::pumpMessages();
    drawStates.clear();
    recorder.log().clear();
  }
  // The button was not made through the recorder, so it is destroyed here. This runs before the
  // recorder member's destructor tears down the parent and the class.
  ~ButtonScene() { DestroyWindow(button); }
  // The notification codes the parent got from the button.
  std::vector<WORD> notifications() const {
    std::vector<WORD> codes;
    // log() has no const overload, hence the const_cast. WM_COMMAND carries the notification code
    // in the high word of wParam and the button handle in lParam.
    for (const Received& entry : const_cast<WindowRecorder&>(recorder).log())
      if (entry.window == parent && entry.message == WM_COMMAND && reinterpret_cast<HWND>(entry.lParam) == button)
        codes.push_back(HIWORD(entry.wParam));
    return codes;
  }
};

TEST(Button, AClickTakesFocusAndCaptureDrawsPushedAndReportsOnReleaseInside) {
  ButtonScene scene(BS_OWNERDRAW | BS_NOTIFY);
  winstub::input::pointerDown({120, 120});
  winstub::pumpMessages();
  EXPECT_EQ(GetFocus(), scene.button);
  EXPECT_EQ(GetCapture(), scene.button);
  ASSERT_FALSE(scene.drawStates.empty());
  EXPECT_EQ(scene.drawStates.back(), static_cast<UINT>(ODS_SELECTED | ODS_FOCUS));
  winstub::input::pointerMove({250, 250});  // off the button: drawn up, still captured
  winstub::pumpMessages();
  EXPECT_EQ(scene.drawStates.back(), static_cast<UINT>(ODS_FOCUS));
  winstub::input::pointerMove({120, 120});
  winstub::input::pointerUp({120, 120});
  winstub::pumpMessages();
  EXPECT_EQ(GetCapture(), nullptr);
  // Released inside, the button ends capture and draws up with focus only.
  EXPECT_EQ(scene.drawStates.back(), static_cast<UINT>(ODS_FOCUS));
  EXPECT_EQ(scene.notifications(), (std::vector<WORD>{BN_SETFOCUS, BN_CLICKED}));
  // Released outside: no click (later than a double click).
  winstub::skipClock(600);
  winstub::input::pointerDown({120, 120});
  winstub::input::pointerUp({250, 250});
  winstub::pumpMessages();
  EXPECT_EQ(scene.notifications(), (std::vector<WORD>{BN_SETFOCUS, BN_CLICKED}));
}

TEST(Button, FocusNotificationsNeedBsNotifyAndDisabledButtonsDrawSo) {
  for (const DWORD notify : {DWORD{0}, static_cast<DWORD>(BS_NOTIFY)}) {
    ButtonScene scene(BS_OWNERDRAW | notify);
    SetFocus(scene.button);
    SetFocus(scene.parent);
    // Each pass builds a fresh scene. BN_SETFOCUS and BN_KILLFOCUS reach the parent only with
    // BS_NOTIFY.
    const std::vector<WORD> expected = notify ? std::vector<WORD>{BN_SETFOCUS, BN_KILLFOCUS} : std::vector<WORD>{};
    EXPECT_EQ(scene.notifications(), expected);
    EnableWindow(scene.button, FALSE);
    winstub::pumpMessages();
    // Disabled after focus has moved to the parent, the button draws with ODS_DISABLED alone.
    EXPECT_EQ(scene.drawStates.back(), static_cast<UINT>(ODS_DISABLED));
  }
}

TEST(Button, OwnerDrawnButtonsAnswerAsPlainButtonsToTheDialogManager) {
  const struct {
    DWORD style;
    LRESULT code;
  } cases[] = {{BS_OWNERDRAW, DLGC_BUTTON},
               {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
               {BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
               {BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON}};
  for (const auto& c : cases) {
    ButtonScene scene(c.style);
    // Owner-drawn buttons give DLGC_BUTTON without either push-button bit.
    EXPECT_EQ(SendMessageW(scene.button, WM_GETDLGCODE, 0, 0), c.code) << c.style;
  }
}

TEST(Button, CheckBoxesToggleOnClickAndTheSpaceBarClicks) {
  ButtonScene scene(BS_AUTOCHECKBOX);
  SendMessageW(scene.button, BM_CLICK, 0, 0);
  EXPECT_EQ(SendMessageW(scene.button, BM_GETCHECK, 0, 0), BST_CHECKED);
  SetFocus(scene.button);
  winstub::input::keyDown(VK_SPACE);
  winstub::input::keyUp(VK_SPACE);
  winstub::pumpMessages();
  EXPECT_EQ(SendMessageW(scene.button, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  // BM_CLICK checks the box, and a space press and release while focused unchecks it. Each sends
  // BN_CLICKED even without BS_NOTIFY.
  EXPECT_EQ(scene.notifications(), (std::vector<WORD>{BN_CLICKED, BN_CLICKED}));
}

}  // namespace
