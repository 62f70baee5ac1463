// A client's modal dialog through the public handles, run and answered by the simulated user:
// the keys with and without buttons, a default button that does not dismiss, `dismiss` from a
// callback, the button row, and `destroy` before and during `show`.
#include "core/ui/ModalDialog.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ui/Button.h"
#include "core/ui/TextField.h"
#include "qen_pui/Sources/qenpuiEmptyDialog.h"
#include "tests/qen_pui/Sources/win/qenpuiModalDialogFixture.h"
#include "tests/support/FunctionCallback.h"
#include "tests/support/SimulatedUser.h"

// The empty dialog template every dialog is made from, in this program's resources.
__attribute__((section("qenres.00000005.20."), used)) const std::array<uint8_t, qen::pui::kEmptyDialogSize>
    kEmptyDialogTemplate = qen::pui::makeEmptyDialogTemplate();

namespace qen::core {
namespace {

using testsupport::CoreFunctionCallback;
using testsupport::SimulatedUser;

class ModalDialogHandleTest : public testsupport::ModalDialogFixture {};

// Enter ends each dialog with the default result and Escape with the cancel result, with or
// without a button row; a button's callback runs only if that button exists.
TEST_F(ModalDialogHandleTest, EnterAndEscapeEndEveryDialog) {
  struct Case {
    bool buttons;
    std::string key;
    int32_t result;
    int defaultRuns, cancelRuns;
  };
  const Case cases[] = {
      {true, "Enter", kDialogDefaultResult, 1, 0},
      {true, "Escape", kDialogCancelResult, 0, 1},
      {false, "Enter", kDialogDefaultResult, 0, 0},
      {false, "Escape", kDialogCancelResult, 0, 0},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.key + (each.buttons ? " with buttons" : " without buttons"));
    int defaultRuns = 0, cancelRuns = 0;
    const CoreFunctionCallback onDefault([&] { ++defaultRuns; }), onCancel([&] { ++cancelRuns; });
    ModalDialog dialog = each.buttons
                             ? ModalDialog("Keys", Size(200, 80), ModalDialog::ButtonOptions(true, onDefault, true, ""),
                                           ModalDialog::ButtonOptions(true, onCancel, true, ""))
                             : ModalDialog("Keys", Size(200, 80));
    // The user is made before show, whose modal loop is where the scripted key arrives.
    SimulatedUser user({"--press", each.key});
    dialog.show();
    EXPECT_EQ(dialog.result(), each.result);
    EXPECT_EQ(defaultRuns, each.defaultRuns);
    EXPECT_EQ(cancelRuns, each.cancelRuns);
  }
}

// The log shows the button row as its titles, with the cancel button first. Empty titles give OK
// and Cancel, and the cancel-only row here is titled Keep.
TEST_F(ModalDialogHandleTest, TheButtonRowAndItsTitles) {
  struct Case {
    bool withDefault, withCancel;
    std::string shown;
  };
  const Case cases[] = {
      {true, true, "\"Cancel\"  \"OK\""},
      {true, false, "\"OK\""},
      {false, true, "\"Keep\""},
  };
  for (const Case& each : cases) {
    ModalDialog dialog("Row", Size(300, 100), ModalDialog::ButtonOptions(each.withDefault),
                       ModalDialog::ButtonOptions(each.withCancel, true, each.withDefault ? "" : "Keep"));
    // Adding a button row keeps the height that the dialog was given.
    EXPECT_EQ(dialog.size().height, 100);
    SimulatedUser user({"--press", "Escape"});
    dialog.show();
    EXPECT_NE(user.log().find("  " + each.shown + "\n"), std::string::npos) << user.log();
  }
  // With neither button, the client area is exactly the requested 100 high.
  ModalDialog plain("Row", Size(300, 100), ModalDialog::ButtonOptions(false), ModalDialog::ButtonOptions(false));
  RECT client{};
  GetClientRect(static_cast<HWND>(static_cast<CWnd*>(plain.platformWindow())->GetSafeHwnd()), &client);
  EXPECT_EQ(client.bottom, 100);
}

TEST_F(ModalDialogHandleTest, ANonDismissingDefaultAndDismissFromACallback) {
  int applied = 0;
  ModalDialog* running = nullptr;
  const CoreFunctionCallback apply([&] { ++applied; });
  // With false as the third argument, clicking Apply runs its callback without ending the dialog,
  // which the script's later expect Apply relies on.
  ModalDialog dialog("Apply", Size(300, 100), ModalDialog::ButtonOptions(true, apply, false, "Apply"),
                     ModalDialog::ButtonOptions(false));
  Button close(Point(10, 10), "Close", 80);
  close.setClickCallback(CoreFunctionCallback([&] { running->dismiss(); }));
  ASSERT_TRUE(dialog.addWidget(close));
  EXPECT_FALSE(dialog.addWidget(close));
  // Set only after setup, so that the Close button's callback can dismiss the dialog that is
  // running.
  running = &dialog;
  SimulatedUser user({"--click", "Apply", "--expect", "Apply", "--press", "Enter"});
  dialog.show();
  EXPECT_EQ(applied, 2);  // the click, then Enter, which ends the dialog even so
  EXPECT_EQ(dialog.result(), kDialogDefaultResult);

  // The next show replays the appended click: dismiss ends the loop with no result and without
  // running the default button's callback.
  user.add({"--click", "Close"});
  dialog.show();
  EXPECT_EQ(dialog.result(), kDialogNoResult);
  EXPECT_EQ(applied, 2);
}

TEST_F(ModalDialogHandleTest, DestroyInsideShowWaitsForTheLoopAndShowAfterDestroyDoesNothing) {
  ModalDialog dialog("Gone", Size(200, 80));
  // shared is a second handle to the same dialog, so destroying through it during show empties
  // both, and show still returns normally.
  ModalDialog shared(dialog);
  Button destroyer(Point(10, 10), "Destroy", 80);
  destroyer.setClickCallback(CoreFunctionCallback([&] { shared.destroy(); }));
  dialog.addWidget(destroyer);
  SimulatedUser user({"--click", "Destroy"});
  dialog.show();
  EXPECT_TRUE(dialog.isEmpty());
  EXPECT_TRUE(shared.isEmpty());
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.platformWindow(), nullptr);
  dialog.show();  // nothing to run: no step is taken
  EXPECT_EQ(dialog.result(), kDialogNoResult);
  EXPECT_EQ(dialog.title(), "");
  // The handles and their widgets still go normally.
  EXPECT_EQ(dialog.widgets().size(), 1u);
}

TEST_F(ModalDialogHandleTest, EnterInATextFieldEndsTheDialogWhateverTheDefaultButtonDoes) {
  int applied = 0;
  const CoreFunctionCallback apply([&] { ++applied; });
  ModalDialog dialog("Field", Size(300, 100), ModalDialog::ButtonOptions(true, apply, false, ""),
                     ModalDialog::ButtonOptions(false));
  TextField field(Point(10, 10), "abc", 100);
  ASSERT_TRUE(dialog.addWidget(field));
  // Each change of justification makes the native control again; its height stays 20 + 3.
  field.setJustification(kCentreJustified);
  field.setJustification(kLeftJustified);
  RECT rect{};
  GetWindowRect(static_cast<CWnd*>(field.platformWidget())->GetSafeHwnd(), &rect);
  // The native control is 23 high, the 20 + 3 above, and 102 wide for the 100 asked, while the
  // frame reports 18.
  EXPECT_EQ(rect.bottom - rect.top, 23);
  EXPECT_EQ(rect.right - rect.left, 102);
  EXPECT_EQ(field.frame().size.height, 18);
  SimulatedUser user({"--type", "x", "--press", "Enter"});
  // Enter ends the dialog with the default result even though its default button does not dismiss,
  // and that button's callback runs once.
  dialog.show();
  EXPECT_EQ(dialog.result(), kDialogDefaultResult);
  EXPECT_EQ(applied, 1);
  EXPECT_EQ(field.text(), "x");  // typed over the text selected when the dialog opened
}

// An empty dialog answers an empty size and result 0, and refuses widgets, even a temporary
// button.
TEST_F(ModalDialogHandleTest, TitleAndSize) {
  ModalDialog dialog("First", Size(300, 264), ModalDialog::ButtonOptions(true), ModalDialog::ButtonOptions(false));
  dialog.setTitle("Second");
  dialog.setSize(Size(300, 288));
  EXPECT_EQ(dialog.title(), "Second");
  EXPECT_EQ(dialog.size(), Size(300, 288));
  ModalDialog empty;
  EXPECT_EQ(empty.size(), Size());
  EXPECT_EQ(empty.result(), 0);
  EXPECT_FALSE(empty.addWidget(Button(Point(0, 0), "x", 10)));
}

}  // namespace
}  // namespace qen::core
