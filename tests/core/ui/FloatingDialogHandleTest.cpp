// A client's floating dialog through the public handles: showing and hiding, its title, size and
// widgets, the callbacks run by the user's close box and by activation, and the handles released
// in every order (also from inside the close callback).
#include "core/ui/FloatingDialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ui/Label.h"
#include "core/ui/TextView.h"
#include "tests/qen_pui/Sources/win/qenpuiModalDialogFixture.h"
#include "tests/support/FunctionCallback.h"
#include "tests/support/SimulatedUser.h"

namespace qen::core {
namespace {

using testsupport::CoreFunctionCallback;
using testsupport::SimulatedUser;

// Runs on the modal dialog fixture, whose mainWindow is the window that activation returns to once
// a floating dialog closes or loses activation.
class FloatingDialogHandleTest : public testsupport::ModalDialogFixture {
 protected:
  // Precondition: the dialog has a native window, because platformWindow is cast to CWnd and read
  // directly, and an empty dialog's platformWindow is null.
  static HWND handleOf(const FloatingDialog& dialog) { return static_cast<CWnd*>(dialog.platformWindow())->m_hWnd; }
};

// One dialog goes through the setters and the widget calls; then a default-constructed, empty
// dialog shows that the same calls leave it empty.
TEST_F(FloatingDialogHandleTest, ShowsHidesAndKeepsItsTitleSizeAndWidgets) {
  FloatingDialog dialog("Palette", Size(240, 120));
  EXPECT_EQ(dialog.type(), kFloatingDialogWindowKind);
  EXPECT_FALSE(dialog.isEmpty());
  EXPECT_FALSE(dialog.isVisible());
  dialog.show();
  EXPECT_TRUE(dialog.isVisible());
  dialog.show();  // already shown: nothing
  dialog.hide();
  EXPECT_FALSE(dialog.isVisible());

  dialog.setTitle("Swatches");
  EXPECT_EQ(dialog.title(), "Swatches");
  // What setSize gives, size answers.
  dialog.setSize(Size(300, 150));
  EXPECT_EQ(dialog.size(), Size(300, 150));

  EXPECT_EQ(dialog.activateCallback(), nullptr);
  EXPECT_EQ(dialog.deactivateCallback(), nullptr);
  EXPECT_EQ(dialog.closeCallback(), nullptr);
  const CoreFunctionCallback given([] {});
  dialog.setActivateCallback(given);
  ASSERT_NE(dialog.activateCallback(), nullptr);
  EXPECT_NE(dialog.activateCallback(), &given);  // a copy

  TextView view(Rect(10, 10, 200, 60), "notes", true);
  // The second add of the same view is refused. The first add builds the view's native control and
  // sets the view's window to a handle equal to this dialog.
  EXPECT_TRUE(dialog.addWidget(view));
  EXPECT_FALSE(dialog.addWidget(view));
  EXPECT_NE(view.platformWidget(), nullptr);  // its native control exists now
  ASSERT_NE(view.window(), nullptr);
  EXPECT_EQ(*view.window(), dialog);
  dialog.update();
  EXPECT_TRUE(dialog.removeWidget(view));
  EXPECT_FALSE(dialog.removeWidget(view));

  // An empty dialog ignores show, answers an empty title, an empty size and a null native window,
  // refuses widgets and drops callbacks.
  FloatingDialog empty;
  empty.show();
  EXPECT_FALSE(empty.isVisible());
  EXPECT_EQ(empty.title(), "");
  EXPECT_EQ(empty.size(), Size());
  EXPECT_EQ(empty.platformWindow(), nullptr);
  EXPECT_FALSE(empty.addWidget(view));
  empty.setCloseCallback(given);
  EXPECT_EQ(empty.closeCallback(), nullptr);
}

TEST_F(FloatingDialogHandleTest, TheUserTypesIntoItsViewAndClosesItOnce) {
  FloatingDialog dialog("Notes", Size(240, 120));
  // Enter pressed while the view has focus becomes a line break in its text, so the close callback
  // reads one and two on two lines, and the dialog stays open.
  TextView view(Rect(10, 10, 200, 80), "", true);
  dialog.addWidget(view);
  std::vector<std::string> events;
  dialog.setActivateCallback(CoreFunctionCallback([&] { events.push_back("activate"); }));
  dialog.setDeactivateCallback(CoreFunctionCallback([&] { events.push_back("deactivate"); }));
  dialog.setCloseCallback(CoreFunctionCallback([&] { events.push_back("close " + view.text()); }));
  dialog.show();
  view.focus();
  SimulatedUser user({"--type", "one", "--press", "Enter", "--type", "two", "--close", "Notes"});
  EXPECT_TRUE(user.script().run()) << user.errors();
  // The user's close box hides the dialog and runs the close callback once, and no deactivate is
  // recorded for that close.
  EXPECT_EQ(events, (std::vector<std::string>{"activate", "close one\ntwo"}));
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_NE(user.log().find("user closes \"Notes\""), std::string::npos) << user.log();
  // A hidden dialog is not deactivated again; shown again, it is.
  SetActiveWindow(mainWindow);
  dialog.show();
  // Showing again records a second activate, and activating the main window then records the
  // deactivate: activate, close, activate and deactivate make four.
  SetActiveWindow(mainWindow);
  EXPECT_EQ(events.back(), "deactivate");
  EXPECT_EQ(events.size(), 4u);
}

// Makes a dialog with a view and a label tied to the view, shows it and runs each case's steps;
// the second loop tears the dialog down from inside its own close callback.
TEST_F(FloatingDialogHandleTest, HandlesGoInEveryOrder) {
  using Step = std::function<void(std::unique_ptr<FloatingDialog>&, std::unique_ptr<TextView>&)>;
  // destroy ends the native dialog while the handle lives on; dropDialog deletes the handle
  // itself.
  const auto destroy = [](std::unique_ptr<FloatingDialog>& dialog, std::unique_ptr<TextView>&) { dialog->destroy(); };
  const auto dropDialog = [](std::unique_ptr<FloatingDialog>& dialog, std::unique_ptr<TextView>&) { dialog.reset(); };
  const auto dropView = [](std::unique_ptr<FloatingDialog>&, std::unique_ptr<TextView>& view) { view.reset(); };
  // After the dialog is destroyed or released, a view that is still held must keep taking and
  // returning its text.
  const auto useView = [](std::unique_ptr<FloatingDialog>&, std::unique_ptr<TextView>& view) {
    if (!view) return;
    view->setText("still here");
    EXPECT_EQ(view->text(), "still here");
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  // The fourth case calls destroy again on a dialog that is already destroyed, before any handle
  // goes.
  const std::vector<Case> cases = {
      {"dialog, then view", {dropDialog, useView, dropView}},
      {"view, then dialog", {dropView, dropDialog}},
      {"destroy, view, dialog", {destroy, useView, dropView, dropDialog}},
      {"destroy twice", {destroy, destroy, dropDialog, dropView}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    auto dialog = std::make_unique<FloatingDialog>("Order", Size(200, 100));
    auto view = std::make_unique<TextView>(Rect(10, 10, 100, 40), "text", true);
    auto label = std::make_unique<Label>(Point(120, 10), "Label", 60);
    dialog->addWidget(*view);
    dialog->addWidget(*label);
    label->attachTextView(*view);
    dialog->show();
    for (const Step& step : each.steps) step(dialog, view);
    // Every case has dropped both the dialog and the view by now, so the label, which is tied to
    // both, is always released last.
    label.reset();
  }
  // From inside the close callback: destroy, and the last handle released.
  for (bool release : {false, true}) {
    SCOPED_TRACE(release ? "released in the callback" : "destroyed in the callback");
    auto dialog = std::make_unique<FloatingDialog>("Inside", Size(200, 100));
    TextView view(Rect(10, 10, 100, 40), "text", true);
    dialog->addWidget(view);
    int closes = 0;
    // The lambda captures dialog by reference, so resetting it deletes the dialog while its own
    // close is being handled; the other branch only destroys and leaves the handle until the
    // loop's end.
    dialog->setCloseCallback(CoreFunctionCallback([&] {
      ++closes;
      if (release)
        dialog.reset();
      else
        dialog->destroy();
    }));
    dialog->show();
    SimulatedUser user({"--close", "Inside"});
    EXPECT_TRUE(user.script().run()) << user.errors();
    // Either way the close callback runs once, and activation returns to the fixture's main
    // window.
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(GetActiveWindow(), mainWindow);
    if (dialog) {
      EXPECT_FALSE(dialog->isVisible());
    }
  }
}

}  // namespace
}  // namespace qen::core
