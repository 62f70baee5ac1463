// The framework's alert on the screen: its text, its buttons and what each answer returns, the
// buttons widened for long labels, its owner and its icon in both themes.
#include "qen_pui/Sources/qenpuiAlerts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "qen_pui/Sources/qenpuiModalDialog.h"
#include "qen_pui/Sources/qenpuiTextWidget.h"
#include "qen_pui/Sources/win/qenpuiWinMfcModalDialog.h"
#include "tests/qen_pui/Sources/win/qenpuiModalDialogFixture.h"
#include "tests/support/FunctionCallback.h"

namespace {

using namespace qen::pui;
using testsupport::FunctionCallback;
using testsupport::Rgb;
using winstub::testing::press;
using winstub::testing::ScriptedUser;

class AlertTest : public testsupport::ModalDialogFixture {
 protected:
  // The client rectangle starts at (0, 0), so its bottom is the client height.
  static RECT clientRectOf(HWND window) {
    RECT rect{};
    GetClientRect(window, &rect);
    return rect;
  }
};

TEST_F(AlertTest, CrLfAndALoneCrBothBreakLines) {
  std::string shownText;
  LONG clientHeight = 0;
  // ScriptedUser runs this step inside the alert's modal loop, where the alert is the active
  // window.
  ScriptedUser user({[&] {
    const HWND alert = GetActiveWindow();
    clientHeight = clientRectOf(alert).bottom;
    shownText = testsupport::ModalDialogFixture::shown("one\ntwo\nthree").text;
    press(VK_RETURN);
  }});
  alerts::message("one\r\ntwo\rthree");
  EXPECT_EQ(shownText, "one\ntwo\nthree");
  // The expected height is the text height at width 408 and size 12, plus 45 and 60, rounded by
  // adding 0.5 and truncating. The GT check proves that three lines, not one, were laid out.
  const double threeLines = textHeight("one\ntwo\nthree", 408, 12);
  EXPECT_GT(threeLines, 2.5 * textHeight("one", 408, 12));
  EXPECT_EQ(clientHeight, static_cast<LONG>(threeLines + 45 + 60 + 0.5));
}

TEST_F(AlertTest, AQuestionAnswersThreeForTheFirstButtonAndTwoForTheSecond) {
  struct Case {
    const char* name;
    std::function<void()> answer;
    int result;
  };
  // The first label and Enter both answer 3; the second label and Escape both answer 2.
  const Case cases[] = {
      {"first button", [] { clickOn("Replace"); }, 3},
      {"second button", [] { clickOn("Skip"); }, 2},
      {"Enter", [] { press(VK_RETURN); }, 3},
      {"Escape", [] { press(VK_ESCAPE); }, 2},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    bool defaultAtTheRight = false;
    HWND owner = nullptr;
    ScriptedUser user({[&] {
      owner = GetParent(GetActiveWindow());
      // The first (default) button lies to the right of the second.
      defaultAtTheRight = shown("Replace").screen.left > shown("Skip").screen.left;
      each.answer();
    }});
    EXPECT_EQ(alerts::question("Replace the colour?", "Replace", "Skip"), each.result);
    EXPECT_TRUE(defaultAtTheRight);
    // The alert is owned by the host's main window, which is active again afterwards. user.done()
    // confirms that the scripted step actually ran.
    EXPECT_EQ(owner, mainWindow);
    EXPECT_EQ(GetActiveWindow(), mainWindow);
    EXPECT_TRUE(user.done());
  }
}

TEST_F(AlertTest, ALongFirstLabelWidensItsButtonLeftwardsAndPushesTheOtherOne) {
  // Opens a question with the given first label, records both button rectangles, and dismisses it
  // with Escape.
  const auto buttonsFor = [](const std::string& first) {
    RECT defaultRect{}, cancelRect{};
    ScriptedUser user({[&] {
      defaultRect = shown(first).screen;
      cancelRect = shown("Cancel").screen;
      press(VK_ESCAPE);
    }});
    alerts::question("Go on?", first, "Cancel");
    return std::make_pair(defaultRect, cancelRect);
  };
  const auto narrow = buttonsFor("Yes");
  const auto wide = buttonsFor("Replace every swatch in the document");
  // The wide label moves only the left edge of its button; the second button moves left by the
  // same amount and keeps its width.
  const LONG growth = narrow.first.left - wide.first.left;
  EXPECT_GT(growth, 0);
  EXPECT_EQ(wide.first.right, narrow.first.right);  // the right edge stays
  EXPECT_EQ(narrow.second.left - wide.second.left, growth);
  EXPECT_EQ(wide.second.right - wide.second.left, narrow.second.right - narrow.second.left);
}

TEST_F(AlertTest, AThirdButtonEndsTheAlertWithOneAndRunsItsCallback) {
  int thirdRuns = 0;
  RECT thirdRect{}, cancelRect{};
  ScriptedUser user({[&] {
    thirdRect = shown("Later").screen;
    cancelRect = shown("No").screen;
    clickOn("Later");
  }});
  // Clicking the third button ends the alert with 1 and runs its callback once.
  EXPECT_EQ(alerts::runAlert("Update now?", "Yes", nullptr, "No", nullptr, "Later",
                             std::make_unique<FunctionCallback>([&] { ++thirdRuns; })),
            1);
  EXPECT_EQ(thirdRuns, 1);
  // The third button's left edge lies 90 pixels left of the "No" button's left edge.
  EXPECT_EQ(cancelRect.left - thirdRect.left, 90);
}

TEST_F(AlertTest, AnAlertRaisedInsideARunningDialogIsOwnedByIt) {
  int answer = 0;
  HWND alertOwner = nullptr;
  const FunctionCallback ask([&] { answer = alerts::question("Really?", "Yes", "No"); });
  ModalDialog::ButtonOptions open;
  open.shown = true;
  open.title = "Ask";
  open.callback = &ask;
  ModalDialog dialog("Outer", qen::aip::Size(300, 100), open, ModalDialog::ButtonOptions());
  // Step one clicks the outer dialog's button, whose callback raises the alert. Step two runs
  // inside that alert, records its owner and answers Escape, giving 2.
  ScriptedUser user({[] { clickOn("Ask"); },
                     [&] {
                       alertOwner = GetParent(GetActiveWindow());
                       press(VK_ESCAPE);
                     }});
  dialog.show();
  EXPECT_EQ(alertOwner, dialog.native()->GetSafeHwnd());
  EXPECT_EQ(answer, 2);
  EXPECT_EQ(dialog.result(), ModalDialog::kDefaultResult);
}

TEST_F(AlertTest, TheIconAndTheFrameFollowTheTheme) {
  struct Case {
    bool dark;
    Rgb icon;
    Rgb caption;
  };
  const Case cases[] = {{false, {0xF5, 0xB3, 0x25}, {0x99, 0xB4, 0xD1}},
                        {true, {0xE0, 0xA3, 0x3A}, {0x1F, 0x1F, 0x1F}}};
  for (const Case& each : cases) {
    SCOPED_TRACE(each.dark ? "dark" : "light");
    // The expected colours are fixed per theme. The icon is matched within 8 per channel, the
    // caption pixel exactly.
    setDark(each.dark);
    std::unique_ptr<testsupport::Picture> picture;
    POINT iconPixel{};
    ScriptedUser user({[&] {
      const HWND alert = GetActiveWindow();
      picture = capture(alert, each.dark ? "alert-dark" : "alert-light");
      RECT outer{};
      GetWindowRect(alert, &outer);
      POINT client{0, 0};
      ClientToScreen(alert, &client);
      // A point of the warning sign's body, away from its mark: the icon's (9, 24) in its frame at (16, 16).
      iconPixel = POINT{client.x - outer.left + 16 + 9, client.y - outer.top + 16 + 24};
      press(VK_RETURN);
    }});
    alerts::message("This document may contain white paths or text that are set to overprint!");
    ASSERT_TRUE(picture && picture->valid());
    const Rgb icon = picture->at(iconPixel.x, iconPixel.y);
    EXPECT_NEAR(icon.r, each.icon.r, 8);
    EXPECT_NEAR(icon.g, each.icon.g, 8);
    EXPECT_NEAR(icon.b, each.icon.b, 8);
    EXPECT_EQ(picture->at(100, 10), each.caption);  // the caption bar of the active alert
  }
  // Put the light theme back so the dark setting does not outlive this test.
  setDark(false);
}

}  // namespace
