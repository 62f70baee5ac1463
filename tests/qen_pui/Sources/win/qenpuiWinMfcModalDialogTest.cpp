// The modal dialog on its native window: the button row, runs of the modal loop with the owner
// disabled, results of the buttons and keys, resizing, nesting and the first focus.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/host/IllustratorApp.h"
#include "platform/win/WinDebug.h"
#include "qen_pui/Sources/qenpuiBasePlugin.h"
#include "qen_pui/Sources/qenpuiButton.h"
#include "qen_pui/Sources/qenpuiModalDialog.h"
#include "qen_pui/Sources/win/qenpuiWinMfcModalDialog.h"
#include "tests/qen_pui/Sources/win/qenpuiModalDialogFixture.h"
#include "tests/support/FunctionCallback.h"

namespace {

using namespace qen::pui;
using qen::aip::Size;
using testsupport::FunctionCallback;
using winstub::testing::press;
using winstub::testing::ScriptedUser;

// button() builds shown options with an optional callback and, by default, a button that dismisses
// the dialog. handleOf gives the dialog's native window.
class ModalDialogTest : public testsupport::ModalDialogFixture {
 protected:
  static ModalDialog::ButtonOptions button(const std::string& title, const qen::utils::Callback* callback = nullptr,
                                           bool dismisses = true) {
    ModalDialog::ButtonOptions options;
    options.shown = true;
    options.title = title;
    options.callback = callback;
    options.dismissesDialog = dismisses;
    return options;
  }
  static HWND handleOf(const ModalDialog& dialog) { return dialog.native()->GetSafeHwnd(); }
};

// The content is 300 wide. When both buttons exist, the default button sits at x 200 and cancel at
// x 110. A lone cancel button takes x 200. Any button adds 60 to the client height, while size()
// still reports the 200-high content.
TEST_F(ModalDialogTest, TheButtonRowSitsAtTheBottomRight) {
  struct Case {
    bool withDefault, withCancel;
    double defaultX, cancelX;
  };
  const Case cases[] = {{true, false, 200, 0}, {true, true, 200, 110}, {false, true, 0, 200}, {false, false, 0, 0}};
  // The buttons' y is 20 below the 200-high content, less the dialog frame metric.
  const double buttonY = 220 - GetSystemMetrics(SM_CXDLGFRAME);
  for (const Case& each : cases) {
    SCOPED_TRACE(std::to_string(each.withDefault) + std::to_string(each.withCancel));
    ModalDialog::ButtonOptions none;
    ModalDialog dialog("Geometry", Size(300, 200), each.withDefault ? button("") : none,
                       each.withCancel ? button("Keep") : none);
    const bool anyButton = each.withDefault || each.withCancel;
    RECT client{};
    GetClientRect(handleOf(dialog), &client);
    EXPECT_EQ(client.right, 300);
    EXPECT_EQ(client.bottom, anyButton ? 260 : 200);
    EXPECT_EQ(dialog.size().width, 300);
    EXPECT_EQ(dialog.size().height, 200);
    ASSERT_EQ(dialog.defaultButton() != nullptr, each.withDefault);
    ASSERT_EQ(dialog.cancelButton() != nullptr, each.withCancel);
    if (Button* ok = dialog.defaultButton()) {
      EXPECT_EQ(ok->frame().origin.x, each.defaultX);
      EXPECT_EQ(ok->frame().origin.y, buttonY);
      // An empty title gives the default button the text "OK".
      EXPECT_EQ(ok->text(), "OK");  // the localized default
      EXPECT_EQ(ok->style(), kDefaultButtonStyle);
    }
    if (Button* cancel = dialog.cancelButton()) {
      EXPECT_EQ(cancel->frame().origin.x, each.cancelX);
      EXPECT_EQ(cancel->frame().origin.y, buttonY);
      EXPECT_EQ(cancel->text(), "Keep");
      EXPECT_EQ(cancel->style(), kCancelButtonStyle);
    }
    // Made hidden, owned by the host's main window, centred on the screen, titled.
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(GetParent(handleOf(dialog)), mainWindow);
    RECT outer{};
    GetWindowRect(handleOf(dialog), &outer);
    EXPECT_NEAR((outer.left + outer.right) / 2.0, GetSystemMetrics(SM_CXSCREEN) / 2.0, 1.0);
    EXPECT_NEAR((outer.top + outer.bottom) / 2.0, GetSystemMetrics(SM_CYSCREEN) / 2.0, 1.0);
    EXPECT_EQ(dialog.title(), "Geometry");
    EXPECT_EQ(dialog.result(), ModalDialog::kNoResult);
  }
}

// Each ScriptedUser step runs while a show is up: the first during the first show, the second
// during the second.
TEST_F(ModalDialogTest, TwoShowsReuseTheWindowAndStartWithoutAResult) {
  int defaultRuns = 0;
  const FunctionCallback counted([&] { ++defaultRuns; });
  ModalDialog dialog("Twice", Size(300, 100), button("", &counted), ModalDialog::ButtonOptions());
  const HWND window = handleOf(dialog);
  bool shownAtIdle = false, ownerEnabled = true;
  ScriptedUser user({[&] {
                       shownAtIdle = dialog.isVisible() && GetActiveWindow() == window;
                       ownerEnabled = IsWindowEnabled(mainWindow);
                       capture(window, "modal-dialog");
                       press(VK_RETURN);
                     },
                     [&] {
                       EXPECT_TRUE(dialog.isVisible());
                       EXPECT_EQ(dialog.result(), ModalDialog::kNoResult);
                       dialog.dismiss();
                     }});
  dialog.show();
  EXPECT_TRUE(shownAtIdle);
  EXPECT_FALSE(ownerEnabled);
  // Enter ends the first run with the default result and runs its callback once. The owner was
  // disabled during the run, and afterwards it is enabled and active again.
  EXPECT_EQ(dialog.result(), ModalDialog::kDefaultResult);
  EXPECT_EQ(defaultRuns, 1);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_TRUE(IsWindowEnabled(mainWindow));
  EXPECT_EQ(GetActiveWindow(), mainWindow);

  dialog.show();
  EXPECT_EQ(handleOf(dialog), window);
  // The second show reuses the same window. Its result starts at kNoResult, and dismiss ends it
  // without running the default callback.
  EXPECT_EQ(dialog.result(), ModalDialog::kNoResult);  // ended by dismiss
  EXPECT_EQ(defaultRuns, 1);
  EXPECT_TRUE(user.done());
}

// Clicking the non-dismissing Apply runs its callback and sets the default result, but the dialog
// stays open. Enter still ends the run and runs the same callback again, giving 2. In the second
// show, Escape runs the cancel callback and gives the cancel result.
TEST_F(ModalDialogTest, ANonDismissingButtonLeavesTheDialogOpenButEnterEndsIt) {
  int defaultRuns = 0, cancelRuns = 0;
  const FunctionCallback onDefault([&] { ++defaultRuns; });
  const FunctionCallback onCancel([&] { ++cancelRuns; });
  ModalDialog dialog("Stay", Size(300, 100), button("Apply", &onDefault, false), button("Close", &onCancel, false));
  ScriptedUser user({[] { clickOn("Apply"); },
                     [&] {
                       EXPECT_EQ(defaultRuns, 1);
                       EXPECT_EQ(dialog.result(), ModalDialog::kDefaultResult);
                       EXPECT_TRUE(dialog.isVisible());
                       press(VK_RETURN);  // the dialog's OK ends it even so
                     },
                     [] { press(VK_ESCAPE); }});
  dialog.show();
  EXPECT_EQ(defaultRuns, 2);
  EXPECT_EQ(dialog.result(), ModalDialog::kDefaultResult);
  dialog.show();
  EXPECT_EQ(cancelRuns, 1);
  EXPECT_EQ(dialog.result(), ModalDialog::kCancelResult);
  EXPECT_TRUE(user.done());
}

// After setSize(400, 250), the default button moves to 400 − 100 = 300 and cancel to 210. The
// buttons' y is 20 below the new height, less the frame metric, and the client bottom is 250 + 60
// = 310.
TEST_F(ModalDialogTest, ResizingKeepsTheButtonsAtTheBottomRight) {
  ModalDialog dialog("Grow", Size(300, 200), button(""), button(""));
  ScriptedUser user({[&] {
    dialog.setSize(Size(400, 250));
    press(VK_ESCAPE);
  }});
  dialog.show();
  const double buttonY = 270 - GetSystemMetrics(SM_CXDLGFRAME);
  EXPECT_EQ(dialog.defaultButton()->frame().origin.x, 300);
  EXPECT_EQ(dialog.defaultButton()->frame().origin.y, buttonY);
  EXPECT_EQ(dialog.cancelButton()->frame().origin.x, 210);
  EXPECT_EQ(dialog.cancelButton()->frame().origin.y, buttonY);
  EXPECT_EQ(dialog.size().width, 400);
  EXPECT_EQ(dialog.size().height, 250);
  RECT client{};
  GetClientRect(handleOf(dialog), &client);
  EXPECT_EQ(client.bottom, 310);
}

// The inner dialog is made and shown inside the outer one's button callback, so its owner is the
// outer dialog. While it runs, both the outer dialog and the main window are disabled. Once it
// returns, the outer dialog is enabled again, and modalRunning ends at 0.
TEST_F(ModalDialogTest, ADialogOpenedFromARunningOneIsOwnedByItAndLeavesTheMainWindowAlone) {
  std::unique_ptr<ModalDialog> inner;
  bool mainEnabledInside = true, outerEnabledInside = true, outerEnabledAfter = false;
  std::unique_ptr<ModalDialog> outer;
  const FunctionCallback openInner([&] {
    inner.reset(new ModalDialog("Inner", Size(200, 80), button(""), ModalDialog::ButtonOptions()));
    inner->show();
    outerEnabledAfter = IsWindowEnabled(handleOf(*outer));
  });
  outer.reset(new ModalDialog("Outer", Size(300, 100), button("Open", &openInner), ModalDialog::ButtonOptions()));
  ScriptedUser user({[] { clickOn("Open"); },
                     [&] {
                       mainEnabledInside = IsWindowEnabled(mainWindow);
                       outerEnabledInside = IsWindowEnabled(handleOf(*outer));
                       press(VK_RETURN);
                     }});
  outer->show();
  ASSERT_TRUE(inner);
  EXPECT_EQ(GetParent(handleOf(*inner)), handleOf(*outer));
  EXPECT_EQ(inner->result(), ModalDialog::kDefaultResult);
  EXPECT_FALSE(mainEnabledInside);
  EXPECT_FALSE(outerEnabledInside);
  EXPECT_TRUE(outerEnabledAfter);
  EXPECT_EQ(outer->result(), ModalDialog::kDefaultResult);
  EXPECT_TRUE(IsWindowEnabled(mainWindow));
  EXPECT_EQ(uiPluginData()->modalRunning, 0);
}

// A show of the running dialog (as a late answer shows it again) comes from its own loop or from the
// loop of a dialog it owns, opened over it; it returns at once. The user closes what is on top and
// then the dialog by one answer: each window beneath takes the activation in turn and the first show
// returns. Were the dialog run twice, a step would be left to a loop of the hidden dialog.
TEST_F(ModalDialogTest, AShowOfTheRunningDialogReturnsAtOnceAndOneAnswerEndsIt) {
  // The "Later" button calls dismiss, so it ends the run with kNoResult.
  struct Case {
    const char* name;
    bool fromOwnedDialog;
    std::function<void(ModalDialog&)> answer;
    ModalDialog::Result result;
  };
  const Case cases[] = {
      {"Enter", false, [](ModalDialog&) { press(VK_RETURN); }, ModalDialog::kDefaultResult},
      {"Escape", false, [](ModalDialog&) { press(VK_ESCAPE); }, ModalDialog::kCancelResult},
      {"a button that dismisses", false, [](ModalDialog&) { clickOn("Later"); }, ModalDialog::kNoResult},
      {"Enter, from a dialog over it", true, [](ModalDialog&) { press(VK_RETURN); }, ModalDialog::kDefaultResult},
      {"Escape, from a dialog over it", true, [](ModalDialog&) { press(VK_ESCAPE); }, ModalDialog::kCancelResult},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<ModalDialog> dialog(new ModalDialog("Update", Size(300, 100)));
    Button laterButton(qen::aip::Point(20, 60), 100, "Later",
                       new testsupport::CoreFunctionCallback([&] { dialog->dismiss(); }));
    dialog->addWidget(&laterButton);
    std::unique_ptr<ModalDialog> over;
    bool secondShowReturned = false, stepsLeftToAHiddenDialog = false;
    HWND activeAfterOver = nullptr;
    // This is called while the dialog is already running; the flag is set only if that show
    // returns.
    const auto showAgain = [&] {
      dialog->show();
      secondShowReturned = true;
    };
    // The three rescue steps run only if steps are left over after the answer. Each one sets the
    // flag and ends both dialogs through EndDialog, so the test can finish and report the failure.
    const auto rescue = [&] {
      stepsLeftToAHiddenDialog = true;
      for (ModalDialog* each : {dialog.get(), over.get()})
        if (each) each->native()->EndDialog(0);
    };
    std::deque<std::function<void()>> steps;
    // First a dialog is opened over the running one. From its loop the running dialog is shown
    // again, then Enter closes the dialog on top, and the answer goes to the dialog beneath.
    if (c.fromOwnedDialog) {
      steps.push_back([&] {
        over.reset(new ModalDialog("Welcome", Size(200, 80), button(""), ModalDialog::ButtonOptions()));
        over->show();
        // This is read after the dialog on top closes, and the dialog beneath must have taken the
        // activation.
        activeAfterOver = GetActiveWindow();
      });
      steps.push_back(showAgain);
      steps.push_back([] { press(VK_RETURN); });
    } else {
      steps.push_back(showAgain);
    }
    steps.push_back([&] { c.answer(*dialog); });
    for (int more = 0; more < 3; ++more) steps.push_back(rescue);
    ScriptedUser user(steps);
    dialog->show();
    EXPECT_TRUE(secondShowReturned);
    EXPECT_FALSE(stepsLeftToAHiddenDialog);
    if (c.fromOwnedDialog) {
      EXPECT_EQ(activeAfterOver, handleOf(*dialog));
    }
    EXPECT_EQ(dialog->result(), c.result);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(IsWindowEnabled(mainWindow));
    EXPECT_EQ(GetActiveWindow(), mainWindow);
    EXPECT_EQ(uiPluginData()->modalRunning, 0);
    dialog->removeWidget(&laterButton);
  }
}

// The throw doesn't leave show: the loop ends, the owner is enabled and active again, and the
// exception's message reaches the debug output. The result was already set to default before the
// callback ran.
TEST_F(ModalDialogTest, AnExceptionEndsTheLoopAndGivesTheOwnerBack) {
  const FunctionCallback fails([] { throw std::runtime_error("broken callback"); });
  ModalDialog dialog("Fails", Size(300, 100), button("Go", &fails, false), ModalDialog::ButtonOptions());
  ScriptedUser user({[] { clickOn("Go"); }});
  dialog.show();
  EXPECT_EQ(dialog.result(), ModalDialog::kDefaultResult);  // set before the callback threw
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_TRUE(IsWindowEnabled(mainWindow));
  EXPECT_EQ(GetActiveWindow(), mainWindow);
  EXPECT_NE(winstub::debugOutput().find("broken callback"), std::string::npos);
  EXPECT_EQ(uiPluginData()->modalRunning, 0);
}

// The expected colour comes from the host's theme colour query. The sample point (100, 40) in
// client coordinates is shifted by the client origin's offset within the window rect, because the
// capture covers the whole window.
TEST_F(ModalDialogTest, TheBackgroundIsThePanelColourOfTheTheme) {
  ModalDialog dialog("Colours", Size(200, 80));
  for (bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    setDark(dark);
    const testsupport::Rgb expected = testsupport::rgbOf(qen::aip::IllustratorApp::instance()->themeColor(10, 10));
    testsupport::Rgb shown{};
    ScriptedUser user({[&] {
      const HWND window = handleOf(dialog);
      POINT client{0, 0};
      ClientToScreen(window, &client);
      RECT outer{};
      GetWindowRect(window, &outer);
      shown = capture(window, dark ? "modal-dark" : "modal-light")
                  ->at(client.x - outer.left + 100, client.y - outer.top + 40);
      press(VK_ESCAPE);
    }});
    dialog.show();
    EXPECT_EQ(shown, expected);
  }
  // The light theme is restored so later tests start from it.
  setDark(false);
}

// A field of a given kind that records the whole-text selections it is asked for.
class RecordingField : public testsupport::NativeTestText, public TextSelectable {
 public:
  RecordingField(uint32_t kind, const std::string& text)
      : Widget(kind, qen::aip::Rect(), text), NativeTestText(kind, text) {}
  void select(int32_t start, int32_t length) override { selections.emplace_back(start, length); }
  std::vector<std::pair<int32_t, int32_t>> selections;
};

// The disabled field is skipped, and the first enabled one, the combo box, gets select(0, 4)
// because "Zoë" is four UTF-8 bytes. The later field gets nothing.
TEST_F(ModalDialogTest, TheFirstEnabledFieldIsFocusedWithItsTextSelected) {
  ModalDialog dialog("Fields", Size(300, 100));
  RecordingField disabledField(kTextFieldKind, "skip");
  RecordingField combo(kComboBoxKind, "Zoë");
  RecordingField laterField(kTextFieldKind, "later");
  disabledField.setEnabled(false);
  for (Widget* widget : std::vector<Widget*>{&disabledField, &combo, &laterField}) dialog.addWidget(widget);
  ScriptedUser user({[] { press(VK_ESCAPE); }});
  dialog.show();
  EXPECT_TRUE(disabledField.selections.empty());
  EXPECT_EQ(combo.selections, (std::vector<std::pair<int32_t, int32_t>>{{0, 4}}));  // UTF-8 bytes
  EXPECT_TRUE(laterField.selections.empty());
  // Escape gives the cancel result even though the dialog has no cancel button.
  EXPECT_EQ(dialog.result(), ModalDialog::kCancelResult);  // Escape without a cancel button
  for (Widget* widget : std::vector<Widget*>{&disabledField, &combo, &laterField}) dialog.removeWidget(widget);
}

}  // namespace
