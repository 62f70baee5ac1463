// The borderless pop-up on its native window: geometry at two scales, opening from a label, the
// second click and the reopen guard in both orders of the click and the deactivation, the closers,
// nesting, the frame's colour and a close scheduled for a pop-up that is gone.
#include <gtest/gtest.h>

#include <string>

#include "qen_pui/Sources/qenpuiBasePlugin.h"
#include "qen_pui/Sources/qenpuiModalDialog.h"
#include "qen_pui/Sources/qenpuiTextField.h"
#include "tests/platform/win/IdleScript.h"
#include "tests/qen_pui/Sources/win/qenpuiBorderlessPanelFixture.h"

namespace {

using namespace qen::pui;
using qen::aip::Point;
using qen::aip::Size;

// Adds nothing to the fixture; it only gives these tests their own name.
class BorderlessPanelTest : public testsupport::BorderlessPanelFixture {};

// Gives the window's screen rectangle, frame included; the rectangle stays all zero if the call
// fails.
RECT windowRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

TEST_F(BorderlessPanelTest, TheDialogIsTheSizeTimesTheScaleWithTheViewInsideAOnePixelFrame) {
  struct Case {
    int dpi;
    int width, height;
  };
  // At 96 dpi the scale is 1, so 206 by 106 stays as is; at 144 dpi the scale is 1.5, giving 309
  // by 159.
  for (const Case& each : {Case{96, 206, 106}, Case{144, 309, 159}}) {
    SCOPED_TRACE(each.dpi);
    winstub::setScreenDpi(each.dpi);
    BorderlessPanel popup(false, Point(50, 60), Size(206, 106));
    const HWND dialog = handleOf(popup);
    const RECT outer = windowRect(dialog);
    EXPECT_EQ(outer.right - outer.left, each.width);
    EXPECT_EQ(outer.bottom - outer.top, each.height);
    EXPECT_EQ(outer.left, 0);  // the origin is the anchor's to apply
    RECT view = windowRect(popup.window()->nativeWindow()->GetSafeHwnd());
    // The view sits one pixel inside the dialog on every side, so it is 2 pixels narrower and
    // lower than the dialog.
    EXPECT_EQ(view.left - outer.left, 1);
    EXPECT_EQ(view.top - outer.top, 1);
    EXPECT_EQ(view.right - view.left, each.width - 2);
    EXPECT_EQ(view.bottom - view.top, each.height - 2);
    // With the visibility bit masked off, the style must be exactly WS_POPUP, with no border or
    // caption bits.
    EXPECT_EQ(GetWindowLongW(dialog, GWL_STYLE) & ~WS_VISIBLE, static_cast<LONG>(WS_POPUP));
    EXPECT_EQ(GetWindowTextLengthW(dialog), 0);
    EXPECT_EQ(popup.window()->kind(), kPopupPanelWindow);
    EXPECT_FALSE(popup.isVisible());
    // The origin rounds to the nearest pixel: 70.4 gives 70 and 80.6 gives 81. The screen position
    // is not scaled, so at 144 dpi the right edge lands at 70 + 309 = 379.
    popup.setOrigin(Point(70.4, 80.6));
    EXPECT_EQ(popup.origin().x, 70);
    EXPECT_EQ(popup.origin().y, 81);
    EXPECT_EQ(windowRect(dialog).right - 70, each.width);
  }
}

// The content is 200 by 100 and the pop-up comes out 206 by 106, the same size the first test
// scales.
TEST_F(BorderlessPanelTest, ALabelOpensItsPopupUnderItselfSizedToTheContentPlusTheMargins) {
  testsupport::TestContentPanel content(*host, Size(200, 100));
  Label* label = anchor(&content, 10, 20);
  clickOn(*label);
  BorderlessPanel* popup = label->popup();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->isVisible());
  EXPECT_FALSE(popup->modal());
  EXPECT_EQ(popup->content(), &content);
  EXPECT_EQ(popup->parent(), nullptr);
  // The opened pop-up takes the activation from the window the label is in.
  EXPECT_EQ(GetActiveWindow(), handleOf(*popup));
  EXPECT_EQ(popup->size().width, 206);
  EXPECT_EQ(popup->size().height, 106);
  const RECT labelRect = windowRect(label->nativeControl()->GetSafeHwnd());
  EXPECT_EQ(popup->origin().x, labelRect.left);
  EXPECT_EQ(popup->origin().y, labelRect.top + 21);  // 1.5 label heights down
}

// The user clicks the anchor of an open pop-up: the press activates the anchor's window, which
// closes the pop-up 0.05 s later; the click comes before that close or after it.
TEST_F(BorderlessPanelTest, ASecondClickClosesThePopupAndTheClickThatClosedItDoesNotReopenIt) {
  for (const bool releaseAfterClose : {false, true}) {
    SCOPED_TRACE(releaseAfterClose ? "released after the close" : "released before the close");
    testsupport::TestContentPanel content(*host, Size(120, 60));
    Label* label = anchor(&content);
    clickOn(*label);
    BorderlessPanel* popup = label->popup();
    ASSERT_TRUE(popup && popup->isVisible());

    const POINT point = screenPoint(*label, 4, 4);
    // The press alone activates the label's window, and that starts the 0.05 s close.
    press(point);
    if (releaseAfterClose) {
      // 0.06 s is past the 0.05 s delay, so the close has already run and stamped its time before
      // the release.
      wait(0.06);
      EXPECT_FALSE(popup->isVisible());
      EXPECT_GT(popup->closeStamp(), 0.0);
    }
    release(point);
    EXPECT_FALSE(popup->isVisible());
    wait(0.06);
    EXPECT_FALSE(popup->isVisible());
    const double stamp = popup->closeStamp();
    // The stamp is read 0.06 s after the release. Released before the close, it must be within
    // 0.02 s of now. Released after it, 0.12 s have passed since the press, so the tolerance
    // widens to 0.07.
    EXPECT_NEAR(stamp, qen::pui::popupClockNow(), releaseAfterClose ? 0.07 : 0.02);

    // Within the guard a click leaves it closed; after it a click reopens it.
    wait(0.1);
    // This click comes at least 0.1 s after the stamp and is swallowed by the guard. The click 0.2
    // s later reopens the same pop-up object.
    clickOn(*label);
    EXPECT_FALSE(popup->isVisible());
    wait(0.2);
    clickOn(*label);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(label->popup(), popup);  // reused
    // Closes every pop-up and drops the fixture's labels, so the second pass starts with no open
    // pop-up and no earlier anchor.
    BorderlessPanel::hideAll();
    labels.clear();
  }
}

TEST_F(BorderlessPanelTest, APopupClosesFiftyMillisecondsAfterLosingTheActivation) {
  testsupport::TestContentPanel content(*host, Size(120, 60));
  Label* label = anchor(&content);
  clickOn(*label);
  BorderlessPanel* popup = label->popup();
  ASSERT_TRUE(popup && popup->isVisible());
  const double before = popupClockNow();
  // Handing the activation to the parent window schedules the close.
  SetActiveWindow(parent.GetSafeHwnd());
  // Regaining the activation meanwhile does not cancel the close.
  SetActiveWindow(handleOf(*popup));
  // Open at 0.04 s and closed at 0.06 s, which brackets the 0.05 s delay; the stamp must then fall
  // within 1.5 ms of it.
  wait(0.04);
  EXPECT_TRUE(popup->isVisible());
  wait(0.02);
  EXPECT_FALSE(popup->isVisible());
  EXPECT_NEAR(popup->closeStamp(), before + 0.05, 0.0015);
}

TEST_F(BorderlessPanelTest, AnotherPanelOrALinkedFieldDeletesTheLabelsPopupTheSamePanelKeepsIt) {
  testsupport::TestContentPanel content(*host, Size(120, 60)), other(*host, Size(80, 40));
  Label* label = anchor(&content);
  clickOn(*label);
  ASSERT_NE(label->popup(), nullptr);
  // The list count is taken while the first pop-up exists, so each deletion shows as one fewer.
  const size_t listed = BorderlessPanel::list()->size();
  // Setting the content the pop-up already shows keeps the pop-up.
  label->setPopupContent(&content);
  EXPECT_NE(label->popup(), nullptr);
  label->setPopupContent(&other);
  EXPECT_EQ(label->popup(), nullptr);
  EXPECT_EQ(BorderlessPanel::list()->size(), listed - 1);

  // Waits out the reopen guard so that the click opens a new pop-up.
  wait(0.3);
  clickOn(*label);
  ASSERT_NE(label->popup(), nullptr);
  TextField field(Point(10, 120), 80, "x");
  // Linking a text field deletes the new pop-up and clears the popup content too. The count ends
  // one below the start, because one pop-up was made and one deleted after the first drop.
  label->setTextField(&field);
  EXPECT_EQ(label->popup(), nullptr);
  EXPECT_EQ(label->popupContent(), nullptr);
  EXPECT_EQ(BorderlessPanel::list()->size(), listed - 1);
  labels.clear();
}

TEST_F(BorderlessPanelTest, ToolSelectionAndHideAllCloseEveryPopup) {
  testsupport::TestContentPanel content(*host, Size(120, 60));
  Label* first = anchor(&content, 10, 20);
  Label* second = anchor(&content, 250, 20);
  clickOn(*first);
  ASSERT_TRUE(first->popup()->isVisible());
  // A label outside any pop-up closes the open ones before it opens its own.
  clickOn(*second);
  EXPECT_FALSE(first->popup()->isVisible());
  ASSERT_TRUE(second->popup()->isVisible());
  BasePlugin::instance()->toolSelect();
  EXPECT_FALSE(second->popup()->isVisible());

  // Each wait of 0.3 s outlasts the guard started by the previous close, so the next click is not
  // swallowed.
  wait(0.3);
  clickOn(*first);
  ASSERT_TRUE(first->popup()->isVisible());
  BasePlugin::instance()->toolDeselect();
  EXPECT_FALSE(first->popup()->isVisible());

  wait(0.3);
  clickOn(*second);
  ASSERT_TRUE(second->popup()->isVisible());
  BorderlessPanel::hideAll();
  EXPECT_FALSE(second->popup()->isVisible());
}

TEST_F(BorderlessPanelTest, ALabelInAModalDialogRunsAModalPopupThatEscapeCloses) {
  testsupport::TestContentPanel content(*host, Size(120, 60));
  ModalDialog dialog("Settings", Size(300, 200));
  Label label(Point(10, 20), 80, "Options");
  label.setPopupContent(&content);
  dialog.addWidget(&label);
  bool shownModally = false, survivedDeactivation = false;
  // The steps run one after another inside the modal loop that dialog.show() enters; the last step
  // dismisses the dialog so that show() returns.
  winstub::testing::ScriptedUser user({[&] { clickOn(label); },
                                       [&] {
                                         BorderlessPanel* popup = label.popup();
                                         shownModally = popup && popup->modal() && popup->isVisible() &&
                                                        GetActiveWindow() == handleOf(*popup);
                                         // Activation changes do not close a modal pop-up.
                                         if (popup) SendMessageW(handleOf(*popup), WM_NCACTIVATE, FALSE, 0);
                                       },
                                       [&] { wait(0.1); },
                                       [&] {
                                         // Read 0.1 s after the deactivation, twice the delay that
                                         // would close a non-modal pop-up.
                                         survivedDeactivation = label.popup()->isVisible();
                                         winstub::testing::press(VK_ESCAPE);
                                       },
                                       [&] {
                                         EXPECT_FALSE(label.popup()->isVisible());
                                         dialog.dismiss();
                                       }});
  dialog.show();
  EXPECT_TRUE(user.done());
  EXPECT_TRUE(shownModally);
  EXPECT_TRUE(survivedDeactivation);
  ASSERT_NE(label.popup(), nullptr);
  EXPECT_EQ(label.popup()->closeStamp(), 0.0);  // Escape stamps nothing
  // The modal pop-up's window is a child of the dialog's native window.
  EXPECT_EQ(GetParent(handleOf(*label.popup())), dialog.native()->GetSafeHwnd());
  dialog.removeWidget(&label);
}

TEST_F(BorderlessPanelTest, TheFrameIsDarkGreyInTheLightThemeAndBlackInTheDarkOne) {
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    setDark(dark);
    BorderlessPanel popup(false, Point(), Size(60, 40));
    popup.setOrigin(Point(300, 300));
    popup.show();
    // Each theme captures to the same file; the Picture is loaded before the next pass writes it
    // again.
    const std::string path = testsupport::testOutputDirectory() + "/popup-frame.png";
    ASSERT_TRUE(winstub::captureWindow(handleOf(popup), path));
    testsupport::Picture picture(path);
    const testsupport::Rgb frame = dark ? testsupport::Rgb{0, 0, 0} : testsupport::Rgb{63, 63, 63};
    // On a 60 by 40 pop-up, these probes cover the top-left corner, the top edge, the right edge
    // at x 59, the bottom edge at y 39 and the left edge.
    for (const POINT& at : {POINT{0, 0}, POINT{30, 0}, POINT{59, 20}, POINT{30, 39}, POINT{0, 20}})
      EXPECT_EQ(picture.at(at.x, at.y), frame) << at.x << "," << at.y;
    // The pixel one in from the left edge is not the frame colour, so the frame is exactly one
    // pixel thick.
    EXPECT_NE(picture.at(1, 20), frame);
    popup.hide();
  }
}

TEST_F(BorderlessPanelTest, ACloseScheduledForAPopupThatIsGoneDoesNothing) {
  auto* popup = new BorderlessPanel(false, Point(), Size(60, 40));
  popup->show();
  // Moving the activation away schedules the 0.05 s close for this pop-up.
  SetActiveWindow(parent.GetSafeHwnd());
  // The pop-up is deleted before its scheduled close runs.
  delete popup;
  // 0.1 s lets the scheduled close fire. The activation must stay with the parent afterwards.
  wait(0.1);
  EXPECT_EQ(GetActiveWindow(), parent.GetSafeHwnd());
}

TEST_F(BorderlessPanelTest, APopupMadeWithoutTheUILayerKeepsItsValuesOnly) {
  testsupport::TestContentPanel content(*host, Size(10, 10));
  // After the plugin stops, no native window is made for the pop-up.
  stopPlugin();
  BorderlessPanel popup(false, Point(5, 6), Size(20, 30));
  EXPECT_EQ(popup.native(), nullptr);
  EXPECT_EQ(popup.window(), nullptr);
  // show() has no effect without a native window, while the origin is still stored.
  popup.show();
  EXPECT_FALSE(popup.isVisible());
  popup.setOrigin(Point(7, 8));
  EXPECT_EQ(popup.origin().x, 7);
  // The content is not kept when there is no window to hold it.
  popup.setContent(&content);
  EXPECT_EQ(popup.content(), nullptr);
  BorderlessPanel::hideAll();
}

}  // namespace
