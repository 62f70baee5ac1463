// The simulated user against modal windows of the window system: each step is taken by the loop
// that waits next, the screen reader reports what is shown, and windows nobody answers get Enter.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "hostsim/user/UserScript.h"
#include "platform/win/WinUser.h"
#include "platform/win/comctl/Button.h"
#include "tests/platform/win/WindowRecorder.h"
#include "tests/support/SimulatedUser.h"
#include "tests/support/TestOutput.h"

namespace {

using testsupport::SimulatedUser;
using winstub::testing::WindowRecorder;

// Id of the first control dialog() makes; each later control takes the next id, so in a dialog
// with rows {{label}, {Yes, No, No}} the second "No" gets kFirstButton + 3.
constexpr int kFirstButton = 100;

// dialog() builds windows with the recorder's class and wires their commands and keys to end();
// runModal() runs a message loop until end() marks that window. results and ended are keyed by
// window, so a dialog run inside another dialog's loop keeps its own state.
class UserScriptTest : public ::testing::Test {
 protected:
  // Push buttons are created with WC_BUTTONW in dialog(), so the class is registered before any
  // test makes one.
  UserScriptTest() { winstub::comctl::registerButtonClass(); }
  ~UserScriptTest() override {
    // Reverse order of creation: an owned window, always made after its owner, is destroyed before
    // that owner.
    for (auto window = made.rbegin(); window != made.rend(); ++window) DestroyWindow(*window);
  }

  // A hidden top-level window at (100, 100), 300 × 160, with one row of controls per entry of `rows`
  // (ids kFirstButton, kFirstButton + 1, … in order). A click on a button ends its loop with the id,
  // a key other than a modifier with the key (Escape ends with 2).
  HWND dialog(const std::u16string& title, const std::vector<std::vector<std::u16string>>& rows, HWND owner = nullptr) {
    // Owned, not a child: made here rather than by the recorder.
    const HWND window = CreateWindowExW(0, reinterpret_cast<LPCWSTR>(windows.className().c_str()),
                                        reinterpret_cast<LPCWSTR>(title.c_str()), WS_CAPTION, 100, 100, 300, 160, owner,
                                        nullptr, nullptr, nullptr);
    made.push_back(window);
    // Ids run row by row, left to right: rows {{"Is it so?"}, {"Yes", "No", "No"}} give 100 to the
    // first text, then 101, 102, 103. Each control sits at x = 10 + column × 90, y = 10 + row ×
    // 40, 80 × 24.
    int id = kFirstButton;
    for (size_t row = 0; row < rows.size(); ++row)
      for (size_t column = 0; column < rows[row].size(); ++column)
        CreateWindowExW(0, reinterpret_cast<LPCWSTR>(WC_BUTTONW), reinterpret_cast<LPCWSTR>(rows[row][column].c_str()),
                        WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10 + static_cast<int>(column) * 90,
                        10 + static_cast<int>(row) * 40, 80, 24, window,
                        reinterpret_cast<HMENU>(static_cast<uintptr_t>(id++)), nullptr, nullptr);
    windows.on(window, WM_COMMAND, [this, window](HWND, WPARAM wParam, LPARAM) -> LRESULT {
      // The high word carries the notification and the low word the control id, so a click on any
      // button ends the dialog with that button's id; other notifications leave it running.
      if (HIWORD(wParam) == BN_CLICKED) end(window, LOWORD(wParam));
      return 0;
    });
    windows.on(window, WM_KEYDOWN, [this, window](HWND, WPARAM key, LPARAM) -> LRESULT {
      // Modifiers and VK_PACKET, which carries typed text, do not end the loop, so a step can hold
      // Shift or type characters without closing the window.
      if (key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU || key == VK_PACKET) return 0;
      // Snapshot of the key and of Shift and Ctrl at the moment of the key, read by the key test;
      // the 0x8000 bit of GetKeyState is set while a key is down.
      keyState = {static_cast<int>(key), (GetKeyState(VK_SHIFT) & 0x8000) != 0,
                  (GetKeyState(VK_CONTROL) & 0x8000) != 0};
      // Enter ends with VK_RETURN, Escape with 2 and any other key with its own virtual-key code,
      // e.g. 'A' for Ctrl+a.
      end(window, key == VK_ESCAPE ? 2 : static_cast<int>(key));
      return 0;
    });
    return window;
  }

  // The loop in runModal checks ended before each wait, so it stops once the message whose handler
  // called this has returned.
  void end(HWND window, int result) {
    results[window] = result;
    ended[window] = true;
  }

  // Shows the window with its owner disabled and runs its loop until it ends; the window's result.
  int runModal(HWND window) {
    // The owner of an owned top-level window; it is disabled for as long as the loop runs, which
    // the log reports as "owner … disabled".
    const HWND owner = GetParent(window);
    if (owner) EnableWindow(owner, FALSE);
    ShowWindow(window, SW_SHOW);
    // Activation and focus send the user's keys to this window's WM_KEYDOWN handler.
    SetActiveWindow(window);
    SetFocus(window);
    MSG message{};
    // ended is checked before GetMessageW, so a window ended inside a nested loop does not wait
    // for one more message; a 0 or -1 from GetMessageW also ends the loop.
    while (!ended[window] && GetMessageW(&message, nullptr, 0, 0) > 0) {
      // Turns key messages into WM_CHAR, which the typing test collects.
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    // Hiding is what logs "window … hidden" in the nested test.
    ShowWindow(window, SW_HIDE);
    if (owner) {
      // The owner is enabled again before it takes back activation, so the outer loop's next step
      // goes to it.
      EnableWindow(owner, TRUE);
      SetActiveWindow(owner);
    }
    // Reset so the same window can be run again, as the key and picture tests do with one dialog.
    ended[window] = false;
    return results[window];
  }

  struct KeyState {
    int key;
    bool shift;
    bool ctrl;
  } keyState{};
  // CS_DBLCLKS in the class style makes a second quick click arrive as WM_LBUTTONDBLCLK, which the
  // pointer test expects.
  WindowRecorder windows{CS_DBLCLKS};
  std::vector<HWND> made;
  // operator[] inserts on first use: a window never ended reads as result 0 and ended false.
  std::map<HWND, int> results;
  std::map<HWND, bool> ended;
};

TEST_F(UserScriptTest, ReadsTheShownWindowAndClicksAControlByItsText) {
  const HWND window = dialog(u"Question", {{u"Is it so?"}, {u"Yes", u"No", u"No"}});
  // The disabled first control is still read: it is listed in the log, and --expect finds its
  // text.
  EnableWindow(GetDlgItem(window, kFirstButton), FALSE);
  // "No#2" picks the second control whose text is "No", id 103 rather than 102; the --expect steps
  // leave no line in the log.
  SimulatedUser user({"--expect", "Is it so?", "--expect", "Quest", "--click", "No#2"});
  EXPECT_EQ(runModal(window), kFirstButton + 3);
  EXPECT_EQ(user.log(),
            "window \"Question\" shown, 300 units wide\n"
            "  \"Is it so?\"  \"Yes\"  \"No\"  \"No\"\n"
            "user clicks \"No#2\"\n");
}

TEST_F(UserScriptTest, KeysWithTheirModifiers) {
  struct Case {
    std::vector<std::string> steps;
    KeyState expected;
  };
  // "Ctrl+a" gives 'A' because virtual-key codes for letters are the upper-case ones; "--with
  // Shift" holds Shift for the step that follows it.
  const std::vector<Case> cases = {
      {{"--press", "Enter"}, {VK_RETURN, false, false}},
      {{"--press", "Shift+Tab"}, {VK_TAB, true, false}},
      {{"--press", "Ctrl+a"}, {'A', false, true}},
      {{"--press", "Ctrl+Shift+PageDown"}, {VK_NEXT, true, true}},
      {{"--with", "Shift", "--press", "Left"}, {VK_LEFT, true, false}},
      {{"--press", "7"}, {'7', false, false}},
  };
  // No controls, so only a key ends this dialog.
  const HWND window = dialog(u"Keys", {});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps.back());
    SimulatedUser user(c.steps);
    EXPECT_EQ(runModal(window), c.expected.key);
    EXPECT_EQ(keyState.shift, c.expected.shift);
    EXPECT_EQ(keyState.ctrl, c.expected.ctrl);
    // Modifiers are released after the step.
    winstub::pumpMessages();
    // Zero means the 0x8000 bit is clear, so Shift is up again before the next case.
    EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0);
    EXPECT_EQ(GetKeyState(VK_CONTROL) & 0x8000, 0);
  }
}

TEST_F(UserScriptTest, TypedTextArrivesAsCharactersNonAsciiIncluded) {
  const HWND window = dialog(u"Typing", {});
  std::u16string typed;
  // WM_CHAR carries UTF-16 units: "😀" arrives as two surrogate units, each pushed on its own, and
  // the result matches the u"" literal unit for unit.
  windows.on(window, WM_CHAR, [&typed](HWND, WPARAM unit, LPARAM) -> LRESULT {
    typed.push_back(static_cast<char16_t>(unit));
    return 0;
  });
  SimulatedUser user({"--type", "aé€😀", "--press", "Escape"});
  EXPECT_EQ(runModal(window), 2);
  EXPECT_EQ(typed, u"aé€😀");
}

TEST_F(UserScriptTest, PointerStepsReachTheWindowUnderThePoint) {
  const HWND window = dialog(u"Pointer", {});
  // A child at client 100,50–200,80 titled "Target"; --double-click finds it by that text.
  const HWND target = windows.make(RECT{100, 50, 200, 80}, WS_VISIBLE, window);
  SetWindowTextW(target, reinterpret_cast<LPCWSTR>(u"Target"));
  std::vector<std::pair<UINT, WPARAM>> buttons;
  // Both handlers go on both windows, so buttons records the order of arrival, whichever window
  // receives each press.
  for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK})
    for (HWND receiver : {window, target})
      windows.on(receiver, message, [&buttons, message, receiver, window](HWND, WPARAM flags, LPARAM point) -> LRESULT {
        buttons.push_back({message, flags});
        // The click at 20,30 lands on the window itself, at that client point.
        if (receiver == window) {
          EXPECT_EQ(point, MAKELPARAM(20, 30));
        }
        return 0;
      });
  SimulatedUser user({"--double-click", "Target", "--with", "Shift", "--click-at", "20,30", "--press", "Escape"});
  EXPECT_EQ(runModal(window), 2);
  // The double click gives WM_LBUTTONDOWN, then WM_LBUTTONDBLCLK in place of the second down; the
  // Shift click then gives a down with MK_SHIFT in its flags.
  ASSERT_EQ(buttons.size(), 3u);
  EXPECT_EQ(buttons[0].first, static_cast<UINT>(WM_LBUTTONDOWN));
  EXPECT_EQ(buttons[1].first, static_cast<UINT>(WM_LBUTTONDBLCLK));
  EXPECT_EQ(buttons[2].first, static_cast<UINT>(WM_LBUTTONDOWN));
  EXPECT_TRUE(buttons[2].second & MK_SHIFT);
}

TEST_F(UserScriptTest, NestedWindowsAreAnsweredInTheOrderTheyOpen) {
  const HWND first = dialog(u"First", {{u"More", u"OK"}});
  const HWND second = dialog(u"Second", {{u"Close"}}, first);
  int secondResult = 0;
  // Takes over first's commands: More (id 100) runs second modally inside this handler, so the
  // outer loop waits until second ends; any other id ends first with that id.
  windows.on(first, WM_COMMAND, [&, first](HWND, WPARAM wParam, LPARAM) -> LRESULT {
    if (LOWORD(wParam) == kFirstButton)
      secondResult = runModal(second);
    else
      end(first, LOWORD(wParam));
    return 0;
  });
  // Each step goes to whichever loop waits next: More to first's loop, Close to second's nested
  // loop, and OK to first's loop again after second is hidden.
  SimulatedUser user({"--click", "More", "--expect", "Close", "--click", "Close", "--click", "OK"});
  // OK is the second control, id 101.
  EXPECT_EQ(runModal(first), kFirstButton + 1);
  EXPECT_EQ(secondResult, kFirstButton);
  EXPECT_EQ(user.log(),
            "window \"First\" shown, 300 units wide\n"
            "  \"More\"  \"OK\"\n"
            "user clicks \"More\"\n"
            "window \"Second\" shown, 300 units wide, owner \"First\" disabled\n"
            "  \"Close\"\n"
            "user clicks \"Close\"\n"
            "window \"Second\" hidden\n"
            "user clicks \"OK\"\n");
}

TEST_F(UserScriptTest, WaitingDeliversEachDueTimerAsTheClockMoves) {
  const HWND window = dialog(u"Waiting", {});
  std::vector<uint64_t> ticks;
  windows.on(window, WM_TIMER, [&ticks](HWND, WPARAM, LPARAM) -> LRESULT {
    ticks.push_back(winstub::clockMilliseconds());
    return 0;
  });
  // A timer due every 1000 ms of the simulated clock.
  SetTimer(window, 1, 1000, nullptr);
  const uint64_t start = winstub::clockMilliseconds();
  // 2.5 seconds move the clock 2500 ms: ticks fall due at 1000 and 2000, and the one at 3000 is
  // never reached.
  SimulatedUser user({"--advance", "2.5", "--press", "Escape"});
  EXPECT_EQ(runModal(window), 2);
  KillTimer(window, 1);
  EXPECT_EQ(ticks, (std::vector<uint64_t>{start + 1000, start + 2000}));
  // The clock stops at the end of the advance, 500 ms after the last tick.
  EXPECT_EQ(winstub::clockMilliseconds(), start + 2500);
}

TEST_F(UserScriptTest, ADayOfWaitingTakesOneIdleTurnPerTimer) {
  const HWND window = dialog(u"Waiting", {});
  size_t ticks = 0;
  windows.on(window, WM_TIMER, [&ticks](HWND, WPARAM, LPARAM) -> LRESULT {
    ++ticks;
    return 0;
  });
  // An hourly timer.
  SetTimer(window, 1, 3600 * 1000, nullptr);
  const uint64_t start = winstub::clockMilliseconds();
  // The clock jumps to each due timer: a millisecond per idle turn would take 86.4 million turns.
  SimulatedUser user({"--advance", "86400", "--press", "Escape"});
  EXPECT_EQ(runModal(window), 2);
  KillTimer(window, 1);
  // 86400 / 3600 = 24 ticks; the last one is due exactly at the end of the advance and is still
  // delivered.
  EXPECT_EQ(ticks, 24u);
  EXPECT_EQ(winstub::clockMilliseconds(), start + 86400 * 1000);
}

TEST_F(UserScriptTest, AWindowNobodyAnswersGetsEnter) {
  // Both modes answer with Enter; only the log line differs, "nobody answered … pressing Enter" in
  // strict mode and a plain "user presses Enter" otherwise.
  for (bool strict : {false, true}) {
    SCOPED_TRACE(strict ? "strict" : "lenient");
    const HWND window = dialog(u"Alone", {});
    // No steps at all, so the only answer can be the default one.
    SimulatedUser user;
    user.allowDefaultAnswers();
    user.script().setStrict(strict);
    EXPECT_EQ(runModal(window), VK_RETURN);
    EXPECT_EQ(user.script().defaultAnswers(), 1u);
    EXPECT_NE(user.log().find(strict ? "nobody answered \"Alone\"; pressing Enter\n" : "user presses Enter\n"),
              std::string::npos)
        << user.log();
  }
}

// A loop goes on for a window hidden while active, another window staying shown: the hidden one
// hands the activation on to the shown one, the user presses Enter once for that one and never for
// the hidden one, and the loop's stall limit ends the run.
TEST_F(UserScriptTest, ALoopForAWindowHiddenWhileActiveEndsAtTheStallLimit) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  // The block runs in a child process, re-executed under the "threadsafe" style. The child ends
  // with 99 if Enter reaches the hidden window and with 7 from the stall-limit handler; only 7,
  // with a log ending in Gone hidden and one Enter, passes.
  EXPECT_EXIT(
      {
        const HWND other = dialog(u"Other", {});
        ShowWindow(other, SW_SHOWNA);
        const HWND gone = dialog(u"Gone", {});
        ShowWindow(gone, SW_SHOW);
        SetFocus(gone);
        windows.on(gone, WM_KEYDOWN, [](HWND, WPARAM key, LPARAM) -> LRESULT {
          if (key == VK_RETURN) std::_Exit(99);  // Enter for the hidden window
          return 0;
        });
        SimulatedUser user;
        user.allowDefaultAnswers();
        user.script().reader().look();
        SetWindowPos(gone, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
        winstub::setStallLimitHandler([&user](const std::string& active) {
          // Goes to stderr, which EXPECT_EXIT matches against the pattern: the active window's
          // name, then the whole log.
          std::fprintf(stderr, "limit, %s active\n%s", active.c_str(), user.log().c_str());
          // _Exit skips destructors and exit handlers, so the child ends with exactly 7.
          std::_Exit(7);
        });
        MSG message{};
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
          TranslateMessage(&message);
          DispatchMessageW(&message);
        }
      },
      ::testing::ExitedWithCode(7), "limit, \"Other\" active\n.*window \"Gone\" hidden\nuser presses Enter\n$");
}

TEST_F(UserScriptTest, AModifierHeldAsTheLastStepIsLetGoSoTheDefaultEnterArrivesPlain) {
  // The dialog takes Enter only without Alt (Alt+Enter arrives as a system key).
  const HWND window = dialog(u"Alert", {{u"OK"}});
  // Alt is the only step, so it is held with no step after it.
  SimulatedUser user({"--with", "Alt"});
  user.allowDefaultAnswers();
  EXPECT_EQ(runModal(window), VK_RETURN);
  EXPECT_FALSE(GetKeyState(VK_MENU) & 0x8000);
  // The default answer ended the loop before any stall was counted.
  EXPECT_EQ(winstub::stallCount(), 0u);
  EXPECT_NE(user.log().find("user holds Alt\nuser lets go of the held keys\n"), std::string::npos) << user.log();
}

TEST_F(UserScriptTest, APointOutsideTheScreenIsRefused) {
  const HWND window = dialog(u"Far", {{u"OK"}});
  // Each value parses as X,Y, so addAll accepts it, even the int extremes; the refusal comes only
  // when the step runs against the screen.
  for (const char* point : {"2147483647,0", "0,-2147483648", "-200,0", "100000,10"}) {
    SCOPED_TRACE(point);
    std::string errors;
    hostsim::UserScript script(nullptr, [&errors](const std::string& line) { errors += line + "\n"; });
    ASSERT_EQ(script.addAll({"--click-at", point}), "");
    script.install();
    EXPECT_EQ(runModal(window), VK_RETURN);  // unwound by the default answer
    EXPECT_TRUE(script.failed());
    // rfind with position 0 is true only when errors starts with the text; what follows the "(" is
    // not checked.
    EXPECT_EQ(errors.rfind(std::string("--click-at ") + point + ": the point is outside the screen (", 0), 0u)
        << errors;
    // The next point starts from a zero stall count.
    winstub::resetStallCount();
  }
}

TEST_F(UserScriptTest, AFailedStepStopsTheScriptAndSaysWhatTheWindowShows) {
  struct Case {
    std::vector<std::string> steps;
    std::string error;
  };
  // Failures: no such text, only one "No" so no "No#2", text missing for --expect, and a menu step
  // while a modal window is open.
  const std::vector<Case> cases = {
      {{"--click", "Maybe", "--click", "Yes"}, "no control \"Maybe\" to click; the window \"Ask\": \"Yes\" \"No\"\n"},
      {{"--click", "No#2"}, "no control \"No#2\" to click; the window \"Ask\": \"Yes\" \"No\"\n"},
      {{"--expect", "Maybe"}, "expected \"Maybe\" on the screen; it shows \"Ask\": \"Yes\" \"No\"\n"},
      {{"--menu", "Object Utilities>Sorvella..."},
       "--menu \"Object Utilities>Sorvella...\" refused: the modal window \"Ask\" is open\n"},
  };
  const HWND window = dialog(u"Ask", {{u"Yes", u"No"}});
  for (const Case& c : cases) {
    // steps[1] is the value of the first step.
    SCOPED_TRACE(c.steps[1]);
    std::string log, errors;
    hostsim::UserScript script([&log](const std::string& line) { log += line + "\n"; },
                               [&errors](const std::string& line) { errors += line + "\n"; });
    ASSERT_EQ(script.addAll(c.steps), "");
    script.install();
    // Unwound by the default answer; no later step is taken.
    EXPECT_EQ(runModal(window), VK_RETURN);
    EXPECT_TRUE(script.failed());
    EXPECT_EQ(errors, c.error);
    // Two strings per step; the failed first step is used up and the rest stay, so the first case
    // leaves 1 (the "--click Yes") and the others 0.
    EXPECT_EQ(script.stepsLeft(), c.steps.size() / 2 - 1);
    winstub::resetStallCount();
  }
}

TEST_F(UserScriptTest, ShownWindowsAreWrittenAsNumberedPictures) {
  const std::filesystem::path folder = std::filesystem::path(testsupport::testOutputFolder("user-script"));
  // Old pictures are removed so that neither size check can pass on an earlier run's files.
  std::filesystem::remove_all(folder);
  const HWND window = dialog(u"Save a/b", {{u"OK"}});
  SimulatedUser user({"--click", "OK"});
  // One picture per shown window, numbered in the order shown; the '/' in "Save a/b" becomes '_'
  // in the file name.
  user.script().setScreenshotFolder(folder.string());
  runModal(window);
  // The host's loop looks between its steps; here the test does.
  user.script().reader().look();
  // The second run shows the window again, giving 002, besides the picture named by hand.
  user.add({"--screenshot", (folder / "by-hand.png").string(), "--click", "OK"});
  runModal(window);
  const std::string first = (folder / "001-Save a_b.png").string();
  // More than 100 bytes rules out an empty or truncated file.
  EXPECT_TRUE(std::filesystem::file_size(first) > 100);
  EXPECT_TRUE(std::filesystem::file_size(folder / "002-Save a_b.png") > 100);
  EXPECT_TRUE(std::filesystem::file_size(folder / "by-hand.png") > 100);
  EXPECT_NE(user.log().find("screenshot " + first + "\n"), std::string::npos) << user.log();
}

TEST_F(UserScriptTest, APictureThatCannotBeWrittenFailsTheScriptWithTheCause) {
  const std::filesystem::path folder = testsupport::testOutputFolder("unwritable-picture");
  std::filesystem::remove_all(folder);
  // A folder where the first picture goes.
  std::filesystem::create_directories(folder / "001-Save.png");
  const HWND window = dialog(u"Save", {{u"OK"}});
  std::string errors;
  hostsim::UserScript script(nullptr, [&errors](const std::string& line) { errors += line + "\n"; });
  ASSERT_EQ(script.addAll({"--click", "OK"}), "");
  script.setScreenshotFolder(folder.string());
  script.install();
  // Unwound by the default answer; the click is not taken.
  EXPECT_EQ(runModal(window), VK_RETURN);
  EXPECT_TRUE(script.failed());
  // The error names the --screenshots folder, the path that could not be written and the system's
  // cause.
  EXPECT_EQ(errors, "--screenshots " + folder.string() + ": cannot write " + (folder / "001-Save.png").string() +
                        ": Is a directory\n");
  // The picture fails before the click, so the click is still left.
  EXPECT_EQ(script.stepsLeft(), 1u);
  winstub::resetStallCount();
}

// addAll returns the first error it finds, or "" when every step is well formed. 2147483648 is one
// above the int maximum and 99999999999999999999 overflows, so both are refused while parsing,
// unlike 2147483647 in the screen test. The last case shows that a negative point, a fraction of a
// second and empty text are all accepted.
TEST(UserScriptSteps, StepsAreCheckedWhenAdded) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--press", "Hyper+A"}, "--press: no key \"Hyper+A\""},
      {{"--press", "Enterprise"}, "--press: no key \"Enterprise\""},
      {{"--with", "Meta"}, "--with is Alt, Shift or Ctrl, not \"Meta\""},
      {{"--click-at", "3;4"}, "--click-at needs X,Y, not \"3;4\""},
      {{"--click-at", "2147483648,0"}, "--click-at needs X,Y, not \"2147483648,0\""},
      {{"--click-at", "1,99999999999999999999"}, "--click-at needs X,Y, not \"1,99999999999999999999\""},
      {{"--advance", "-1"}, "--advance needs seconds from 0 to 86400, not \"-1\""},
      {{"--notify", "AI Nothing Notifier"}, "unknown notifier \"AI Nothing Notifier\""},
      {{"--jump", "1"}, "unknown step --jump"},
      {{"--press"}, "--press needs a value"},
      {{"--press", "Ctrl+Shift+Tab", "--click-at", "-5,12", "--advance", "0.25", "--type", ""}, ""},
  };
  for (const auto& c : cases) {
    // No log or error sinks: only the returned text is checked.
    hostsim::UserScript script(nullptr, nullptr);
    EXPECT_EQ(script.addAll(c.first), c.second);
  }
}

}  // namespace
