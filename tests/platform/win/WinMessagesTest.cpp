// Sending, posting and retrieving messages: order, re-entrancy, generated paints and timers, the idle
// handler and the stall policy.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/win/WinDebug.h"
#include "platform/win/WinTimer.h"
#include "tests/platform/win/WindowRecorder.h"

namespace {

using winstub::testing::WindowRecorder;

// Passed as a filter to leave out the traffic a freshly made window receives.
const std::vector<UINT> kCreation = {
    WM_NCCREATE,   WM_NCCALCSIZE, WM_CREATE,   WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE,     WM_SIZE,
    WM_SHOWWINDOW, WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS,          WM_KILLFOCUS,        WM_SETCURSOR};

TEST(SentMessages, RunAtOnceAndNestWhilePostedOnesWaitForTheLoop) {
  WindowRecorder recorder;
  const HWND window = recorder.make({0, 0, 10, 10}, 0);
  std::vector<std::string> order;
  // Below depth 2, each WM_APP posts WM_APP+1 and sends the next depth, which must answer its own
  // depth plus 10.
  recorder.on(window, WM_APP, [&](HWND self, WPARAM depth, LPARAM) -> LRESULT {
    order.push_back("enter " + std::to_string(depth));
    if (depth < 2) {
      PostMessageW(self, WM_APP + 1, depth, 0);
      EXPECT_EQ(SendMessageW(self, WM_APP, depth + 1, 0), static_cast<LRESULT>(depth + 11));
    }
    order.push_back("leave " + std::to_string(depth));
    return static_cast<LRESULT>(depth + 10);
  });
  recorder.on(window, WM_APP + 1, [&](HWND, WPARAM depth, LPARAM) -> LRESULT {
    order.push_back("posted " + std::to_string(depth));
    return 0;
  });
  // Sends nest fully before returning, so the outer call gets 10 and the entries and exits mirror
  // each other. The two posts, made at depths 0 and 1, wait for the pump and then run in posting
  // order.
  EXPECT_EQ(SendMessageW(window, WM_APP, 0, 0), 10);
  EXPECT_EQ(order, (std::vector<std::string>{"enter 0", "enter 1", "enter 2", "leave 2", "leave 1", "leave 0"}));
  order.clear();
  winstub::pumpMessages();
  EXPECT_EQ(order, (std::vector<std::string>{"posted 0", "posted 1"}));
}

TEST(SentMessages, ToAnotherThreadsWindowAreRefusedLoudly) {
  WindowRecorder recorder;
  const HWND window = recorder.make({0, 0, 10, 10}, 0);
  recorder.on(window, WM_APP, [](HWND, WPARAM, LPARAM) -> LRESULT { return 7; });
  winstub::clearDebugOutput();
  LRESULT answer = -1;
  // A send from another thread returns 0 without reaching the window and writes a note naming
  // another thread to the debug output.
  std::thread([&] { answer = SendMessageW(window, WM_APP, 0, 0); }).join();
  EXPECT_EQ(answer, 0);
  EXPECT_NE(winstub::debugOutput().find("another thread"), std::string::npos);
  EXPECT_TRUE(recorder.messages(window, kCreation).empty());
}

TEST(Retrieval, TakesPostedThenInputThenPaintsThenTimers) {
  WindowRecorder recorder;
  const HWND window = recorder.make({100, 100, 200, 200});
  winstub::pumpMessages();
  // The timer falls due by skipping 10 ms. A paint, a key and a post are then queued in the
  // reverse of the order they are retrieved.
  SetTimer(window, 1, 10, nullptr);
  winstub::skipClock(10);
  InvalidateRect(window, nullptr, FALSE);
  winstub::input::keyDown('A');
  PostMessageW(window, WM_APP, 0, 0);
  std::vector<UINT> retrieved;
  MSG message{};
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    retrieved.push_back(message.message);
    DispatchMessageW(&message);
  }
  // Retrieval goes by kind, not by queuing time: posts, then input, then paints, then timers.
  EXPECT_EQ(retrieved, (std::vector<UINT>{WM_APP, WM_KEYDOWN, WM_PAINT, WM_TIMER}));
  KillTimer(window, 1);
}

TEST(Retrieval, ALateTimerFiresOnceAndPaintsComeOnceAfterThePosts) {
  WindowRecorder recorder;
  const HWND window = recorder.make({0, 0, 50, 50});
  winstub::pumpMessages();
  recorder.log().clear();
  SetTimer(window, 3, 10, nullptr);
  winstub::skipClock(45);  // four and a half periods late
  InvalidateRect(window, nullptr, TRUE);
  // The second invalidation merges into the same pending paint.
  InvalidateRect(window, nullptr, TRUE);
  PostMessageW(window, WM_APP, 0, 0);
  PostMessageW(window, WM_APP + 1, 0, 0);
  winstub::pumpMessages();
  // Past the non-client paint and erase, the posts come in order, then one paint and one timer,
  // even though more than four periods passed.
  EXPECT_EQ(recorder.messages(window, {WM_NCPAINT, WM_ERASEBKGND}),
            (std::vector<UINT>{WM_APP, WM_APP + 1, WM_PAINT, WM_TIMER}));
  KillTimer(window, 3);
}

TEST(Retrieval, SkippingToTheNextTimerStopsWhereItFallsDue) {
  WindowRecorder recorder;
  const HWND window = recorder.make({0, 0, 50, 50});
  winstub::pumpMessages();
  const uint64_t start = winstub::clockMilliseconds();
  // No timer: the whole way at once.
  EXPECT_EQ(winstub::skipClockToNextTimer(500), 500u);
  SetTimer(window, 4, 300, nullptr);
  // With a 300 ms timer, the skip stops where it falls due.
  EXPECT_EQ(winstub::skipClockToNextTimer(1000), 300u);
  // Due now and not yet delivered: a millisecond on, so the loop always moves.
  EXPECT_EQ(winstub::skipClockToNextTimer(1000), 1u);
  winstub::pumpMessages();
  // Beyond the way asked: only that far.
  EXPECT_EQ(winstub::skipClockToNextTimer(100), 100u);
  // 500 + 300 + 1 + 100 = 901 ms in all.
  EXPECT_EQ(winstub::clockMilliseconds(), start + 901);
  KillTimer(window, 4);
}

TEST(Retrieval, TranslateTurnsTypingKeysIntoCharactersAndQuitEndsGetMessage) {
  WindowRecorder recorder;
  const HWND window = recorder.make({0, 0, 50, 50});
  winstub::pumpMessages();
  SetFocus(window);
  recorder.log().clear();
  const struct {
    int key;
    bool shift;
    char16_t expected;
  } keys[] = {
      {'A', false, u'a'}, {'A', true, u'A'}, {'7', false, u'7'}, {VK_RETURN, false, u'\r'}, {VK_LEFT, false, 0}};
  for (const auto& key : keys) {
    if (key.shift) winstub::input::keyDown(VK_SHIFT);
    winstub::input::keyDown(key.key);
    winstub::input::keyUp(key.key);
    if (key.shift) winstub::input::keyUp(VK_SHIFT);
  }
  winstub::input::character(u'é');
  std::u16string typed;
  MSG message{};
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    // TranslateMessage queues a WM_CHAR after each typing key's WM_KEYDOWN, and the loop collects
    // the characters as they come.
    TranslateMessage(&message);
    DispatchMessageW(&message);
    if (message.message == WM_CHAR) typed.push_back(static_cast<char16_t>(message.wParam));
  }
  EXPECT_EQ(typed, u"aA7\ré");
  // The quit comes after the messages posted before it.
  PostMessageW(window, WM_APP, 0, 0);
  PostQuitMessage(3);
  EXPECT_EQ(GetMessageW(&message, nullptr, 0, 0), TRUE);
  EXPECT_EQ(message.message, WM_APP);
  // WM_QUIT makes GetMessageW return FALSE, with the code given to PostQuitMessage in wParam.
  EXPECT_EQ(GetMessageW(&message, nullptr, 0, 0), FALSE);
  EXPECT_EQ(message.wParam, 3u);
}

TEST(Idle, TheHandlerRunsWhenTheLoopIsDryAndAStallIsAnsweredWithEnter) {
  WindowRecorder recorder;
  const HWND window = recorder.make({0, 0, 50, 50});
  SetWindowTextW(window, u"Question");
  winstub::pumpMessages();
  SetFocus(window);
  int idleCalls = 0;
  // The first idle call posts WM_APP and reports work. The second reports nothing to do, which is
  // a stall. The stall is answered with Enter to the focused window, whose WM_KEYUP posts the
  // quit.
  auto previous = winstub::setIdleHandler([&] {
    ++idleCalls;
    if (idleCalls == 1) {
      PostMessageW(window, WM_APP, 0, 0);
      return true;
    }
    return false;  // nothing more to do: a stall
  });
  recorder.on(window, WM_KEYUP, [](HWND, WPARAM key, LPARAM) -> LRESULT {
    if (key == VK_RETURN) PostQuitMessage(0);
    return 0;
  });
  winstub::clearDebugOutput();
  MSG message{};
  std::vector<UINT> seen;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    seen.push_back(message.message);
    DispatchMessageW(&message);
  }
  winstub::setIdleHandler(previous);
  // The loop sees the post, then Enter's down and up. One stall is counted, and the debug output
  // names the window by its quoted title.
  EXPECT_EQ(seen, (std::vector<UINT>{WM_APP, WM_KEYDOWN, WM_KEYUP}));
  EXPECT_EQ(winstub::stallCount(), 1u);
  EXPECT_NE(winstub::debugOutput().find("\"Question\""), std::string::npos);
}

TEST(IdleDeathTest, AHundredStallsInARowAbortWithADiagnostic) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  // The threadsafe style runs the statement in a fresh run of the test binary, so state left by
  // other tests does not reach it. With no idle handler and no window to take Enter, every stall
  // goes unanswered until the hundredth.
  EXPECT_DEATH(
      {
        winstub::setIdleHandler(nullptr);
        MSG message{};
        GetMessageW(&message, nullptr, 0, 0);  // nobody answers, and Enter reaches no window
      },
      "stalled 100 times in a row");
}

TEST(IdleDeathTest, AWindowThatIgnoresEnterStillReachesTheStallLimit) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  // Here Enter does reach a window, yet the stall count still climbs to the limit.
  EXPECT_DEATH(
      {
        // Each stall's Enter reaches the focused window and is retrieved, which does not count as
        // anyone answering.
        WindowRecorder recorder;
        const HWND window = recorder.make({0, 0, 50, 50});
        SetFocus(window);
        winstub::setIdleHandler([] { return false; });
        MSG message{};
        while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
      },
      "stalled 100 times in a row");
}

TEST(IdleDeathTest, DefaultAnswersCountTowardTheLimitAndTheLimitHandlerEndsTheProcess) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  EXPECT_EXIT(
      {
        WindowRecorder recorder;
        const HWND window = recorder.make({0, 0, 50, 50});
        SetWindowTextW(window, u"Asks");
        SetActiveWindow(window);
        int answers = 0;
        winstub::setStallLimitHandler([&answers](const std::string& active) {
          std::fprintf(stderr, "limit after %d answers, %s active\n", answers, active.c_str());
          std::_Exit(7);
        });
        // The handler answers by default each time: an endless loop unless that counts as no answer.
        winstub::setIdleHandler([&answers] {
          if (++answers > 1000) std::_Exit(99);
          winstub::answeredByDefault();
          return true;
        });
        MSG message{};
        while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
      },
      ::testing::ExitedWithCode(7), "limit after 100 answers, \"Asks\" active");
}

}  // namespace
