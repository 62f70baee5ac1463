// The floating dialog on its native window: owned by the host's main window (also while a modal
// dialog runs), the close box and activation running its callbacks, resizing, and a callback that
// deletes the dialog.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/win/WinPaint.h"
#include "qen_pui/Sources/qenpuiBasePlugin.h"
#include "qen_pui/Sources/qenpuiFloatingDialog.h"
#include "qen_pui/Sources/qenpuiModalDialog.h"
#include "qen_pui/Sources/qenpuiTextView.h"
#include "qen_pui/Sources/win/qenpuiWinMfcFloatingDialog.h"
#include "tests/qen_pui/Sources/win/qenpuiModalDialogFixture.h"
#include "tests/support/FunctionCallback.h"

namespace {

using namespace qen::pui;
using qen::aip::Size;
using testsupport::CoreFunctionCallback;
using winstub::testing::ScriptedUser;

// Adds to the modal-dialog fixture the helpers these tests share: reaching a dialog's native
// window, draining the message queue after simulated input, and counting the three dialog
// callbacks in fields that start at zero in each test, since gtest builds a fresh fixture per
// test.
class FloatingDialogTest : public testsupport::ModalDialogFixture {
 protected:
  // Goes through the native MFC window so the tests can drive the dialog with plain Win32 calls
  // such as ShowWindow and SendMessageW.
  static HWND handleOf(const FloatingDialog& dialog) { return dialog.native()->GetSafeHwnd(); }
  // Removes and dispatches every message queued for this thread's windows and returns once the
  // queue is empty; messages sent with SendMessageW have already run before it is called.
  static void pump() {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  // A left click on the dialog's close box, delivered.
  static void clickCloseBox(HWND window) {
    RECT box{};
    // An ASSERT in a void helper only leaves the helper, so without a close box the test is marked
    // failed but its caller carries on.
    ASSERT_TRUE(winstub::closeBox(window, &box));
    const POINT centre{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    // Moving before pressing puts the pointer over the box first, as a real click would; for a box
    // from (100, 5) to (120, 25) the press lands at (110, 15).
    winstub::input::pointerMove(centre);
    winstub::input::pointerDown(centre);
    winstub::input::pointerUp(centre);
    // Delivers the simulated press and release so the close handling has run before the caller
    // checks its counters.
    pump();
  }
  // Counts of the three callbacks, in the dialog.
  void count(FloatingDialog& dialog) {
    // The lambdas capture this, so they add to the fixture's fields, which the test reads after
    // driving the window.
    dialog.setCallback(FloatingDialog::kClose, new CoreFunctionCallback([this] { ++closes; }));
    dialog.setCallback(FloatingDialog::kActivate, new CoreFunctionCallback([this] { ++activations; }));
    dialog.setCallback(FloatingDialog::kDeactivate, new CoreFunctionCallback([this] { ++deactivations; }));
  }

  int closes = 0, activations = 0, deactivations = 0;
};

TEST_F(FloatingDialogTest, MadeHiddenCentredAndOwnedByTheHostWindowAlsoDuringAModalRun) {
  FloatingDialog outside("Outside", Size(200, 100));
  EXPECT_FALSE(outside.isVisible());
  // For a window that is owned rather than a child, GetParent answers its owner, here the host's
  // main window.
  EXPECT_EQ(GetParent(handleOf(outside)), mainWindow);
  const DWORD style = static_cast<DWORD>(GetWindowLongW(handleOf(outside), GWL_STYLE));
  EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU), static_cast<DWORD>(WS_CAPTION | WS_SYSMENU));
  EXPECT_EQ(outside.title(), "Outside");
  ASSERT_TRUE(outside.window());
  EXPECT_EQ(outside.window()->kind(), kFloatingDialogWindow);
  RECT outer{};
  GetWindowRect(handleOf(outside), &outer);
  // A tolerance of one pixel covers the half pixel left over when a screen or window side is odd.
  EXPECT_NEAR((outer.left + outer.right) / 2.0, GetSystemMetrics(SM_CXSCREEN) / 2.0, 1.0);
  EXPECT_NEAR((outer.top + outer.bottom) / 2.0, GetSystemMetrics(SM_CYSCREEN) / 2.0, 1.0);
  ASSERT_TRUE(uiPluginData()->floatingDialogs.contains(&outside));

  ModalDialog modal("Modal", Size(200, 100));
  HWND owner = nullptr;
  // The step runs while modal.show() is inside its modal loop, so this dialog is made with a modal
  // dialog active; the step dismisses the modal itself so that show() returns.
  ScriptedUser user({[&] {
    FloatingDialog inside("Inside", Size(100, 50));
    // Read here because the dialog is destroyed at the end of the step, before show() returns.
    owner = GetParent(handleOf(inside));
    modal.dismiss();
  }});
  modal.show();
  EXPECT_EQ(owner, mainWindow);
}

TEST_F(FloatingDialogTest, TheCloseBoxHidesTheDialogAndRunsTheCloseCallbackOnce) {
  FloatingDialog dialog("Closing", Size(200, 100));
  count(dialog);
  ShowWindow(handleOf(dialog), SW_SHOW);
  pump();
  clickCloseBox(handleOf(dialog));
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_TRUE(IsWindow(handleOf(dialog)));  // hidden, not destroyed: it can be shown again
  // Without a close callback the standard handling alone hides it.
  dialog.setCallback(FloatingDialog::kClose, nullptr);
  ShowWindow(handleOf(dialog), SW_SHOW);
  // No pump after ShowWindow: clickCloseBox drains the queue itself.
  clickCloseBox(handleOf(dialog));
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(closes, 1);
}

TEST_F(FloatingDialogTest, ActivationRunsTheCallbacksOnlyWhileTheDialogIsShown) {
  FloatingDialog dialog("Active", Size(200, 100));
  count(dialog);
  SendMessageW(handleOf(dialog), WM_NCACTIVATE, TRUE, 0);  // hidden: nothing
  SendMessageW(handleOf(dialog), WM_NCACTIVATE, FALSE, 0);
  EXPECT_EQ(activations + deactivations, 0);

  ShowWindow(handleOf(dialog), SW_SHOW);
  // SW_SHOW activates the window and activation messages are sent synchronously, so the count is
  // already 1 without a pump.
  EXPECT_EQ(GetActiveWindow(), handleOf(dialog));
  EXPECT_EQ(activations, 1);
  SetActiveWindow(mainWindow);
  EXPECT_EQ(deactivations, 1);
  SetActiveWindow(handleOf(dialog));
  EXPECT_EQ(activations, 2);
  // Hiding the active dialog deactivates it after it is hidden: no callback.
  ShowWindow(handleOf(dialog), SW_HIDE);
  EXPECT_EQ(GetActiveWindow(), mainWindow);
  EXPECT_EQ(deactivations, 1);
  EXPECT_EQ(closes, 0);
}

TEST_F(FloatingDialogTest, TheCallbacksRunInsideAHostAppContext) {
  FloatingDialog dialog("Context", Size(200, 100));
  auto& contexts = host->state<hostsim::ContextState>();
  const auto before = contexts.depth();
  auto during = before;
  dialog.setCallback(FloatingDialog::kClose, new CoreFunctionCallback([&] { during = contexts.depth(); }));
  // WM_CLOSE sent directly takes the same path as the close box without needing its screen
  // position.
  SendMessageW(handleOf(dialog), WM_CLOSE, 0, 0);
  // One context is opened around the callback and closed after it, so the depth returns to where
  // it was.
  EXPECT_EQ(during, before + 1);
  EXPECT_EQ(contexts.depth(), before);
}

TEST_F(FloatingDialogTest, ACallbackMayDeleteTheDialogOrReplaceItself) {
  auto dialog = std::make_unique<FloatingDialog>("Doomed", Size(200, 100));
  auto* view = new TextView(qen::aip::Rect(10, 10, 100, 40), "kept", true);
  dialog->addWidget(view);
  // Copied before the dialog can be deleted, so the window can still be checked afterwards.
  const HWND window = handleOf(*dialog);
  int runs = 0;
  dialog->setCallback(FloatingDialog::kActivate, new CoreFunctionCallback([&] {
                        ++runs;
                        // Clears the callback while it is running; later activations add nothing,
                        // so runs stays 1 after showing.
                        dialog->setCallback(FloatingDialog::kActivate, nullptr);
                      }));
  dialog->setCallback(FloatingDialog::kClose, new CoreFunctionCallback([&] {
                        ++runs;
                        // Deletes the dialog from inside its own close handling; afterwards the
                        // window is expected gone and activation back on the main window.
                        dialog.reset();
                      }));
  ShowWindow(window, SW_SHOW);
  pump();
  EXPECT_EQ(runs, 1);
  clickCloseBox(window);
  EXPECT_EQ(runs, 2);
  EXPECT_FALSE(dialog);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(GetActiveWindow(), mainWindow);
  // The view object outlives the dialog and the test frees it, but its native control was
  // destroyed with the dialog's window.
  EXPECT_FALSE(IsWindow(view->nativeControl()->GetSafeHwnd()));  // went with the dialog
  delete view;
}

TEST_F(FloatingDialogTest, SizeAnswersWhatSetSizeGaveAndKeepsTheCorner) {
  // At scale 2 a size of 260 × 130 units gives a client area of 520 × 260 pixels, while size()
  // still answers 260 × 130.
  for (double scale : {1.0, 2.0}) {
    SCOPED_TRACE(scale);
    winstub::setScreenDpi(static_cast<int>(96 * scale));
    FloatingDialog dialog("Sized", Size(200, 100));
    RECT before{}, after{}, client{};
    GetWindowRect(handleOf(dialog), &before);
    dialog.setSize(Size(260, 130));
    GetWindowRect(handleOf(dialog), &after);
    GetClientRect(handleOf(dialog), &client);
    EXPECT_EQ(dialog.size().width, 260);
    EXPECT_EQ(dialog.size().height, 130);
    EXPECT_EQ(client.right, static_cast<LONG>(260 * scale));
    EXPECT_EQ(client.bottom, static_cast<LONG>(130 * scale));
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
  }
  // The loop checks with EXPECT only, so this reset is reached even when a check fails and later
  // tests start at 96 DPI.
  winstub::setScreenDpi(96);
}

}  // namespace
