// One-shot callbacks on the main thread through the hidden window, scheduled and cancelled from
// the main thread and from workers, with the host's clock driving the timers.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <deque>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/host/IllustratorApp.h"
#include "core/host/ScheduleCallback.h"
#include "core/host/TimerWindow.h"
#include "hostsim/suites/ApplicationSuites.h"
#include "platform/win/WinDebug.h"
#include "platform/win/WinKeyboard.h"
#include "platform/win/WinThread.h"
#include "platform/win/WinVersion.h"
#include "qen_plat/Sources/qenplatString.h"
#include "tests/support/HostFixture.h"

namespace {

using qen::aip::TimerWindow;

// What happened to the callbacks of one test. Runs and deletions may be recorded from any thread.
struct Record {
  std::atomic<int> runs{0};
  std::atomic<int> deleted{0};
  // Ids of the threads that last ran and deleted a callback, compared with the test's own thread.
  std::atomic<DWORD> runThread{0};
  std::atomic<DWORD> deleteThread{0};
};

class RecordingCallback : public qen::utils::Callback {
 public:
  RecordingCallback(Record& record, std::function<void()> action = nullptr)
      : record_(record), action_(std::move(action)) {}
  // Records when and where the framework deletes the callback, so tests can tell a deferred
  // deletion from an immediate one.
  ~RecordingCallback() override {
    record_.deleteThread = GetCurrentThreadId();
    ++record_.deleted;
  }
  void execute() override {
    record_.runThread = GetCurrentThreadId();
    ++record_.runs;
    // The action runs after the count, so a throwing action still counts as a run.
    if (action_) action_();
  }
  // A clone reports to the same Record and repeats the action, so its run and deletion count with
  // the original's.
  qen::utils::Callback* clone() const override { return new RecordingCallback(record_, action_); }

 private:
  Record& record_;
  std::function<void()> action_;
};

class TimerWindowTest : public testsupport::HostFixture {
 protected:
  void SetUp() override {
    // The host base plug-in makes the window at start-up.
    ASSERT_TRUE(startPlugin());
    ASSERT_NE(TimerWindow::handle(), nullptr);
  }
  void TearDown() override {
    // Leaves no timer of this test behind for the next one, and the window in place.
    host->advanceClock(std::numeric_limits<uint32_t>::max());
    // Tests that destroy the window get a new one before the base tear-down.
    if (!TimerWindow::handle()) TimerWindow::create();
    HostFixture::TearDown();
  }

  // Lives as long as the fixture, so that a callback left behind by a failing test finds it.
  Record& newRecord() { return records_.emplace_back(); }

 private:
  std::deque<Record> records_;
};

// The class and the title are a SHA-1 digest in hexadecimal: 40 lower-case digits.
TEST_F(TimerWindowTest, TheWindowIsNamedByADigest) {
  WCHAR className[256] = {};
  WCHAR title[256] = {};
  // Both lengths are 40 characters, the terminator not counted.
  ASSERT_EQ(GetClassNameW(TimerWindow::handle(), className, 256), 40);
  ASSERT_EQ(GetWindowTextW(TimerWindow::handle(), title, 256), 40);
  const std::u16string name(className);
  EXPECT_EQ(std::u16string(title), name);
  // Every character must be a digit or a letter from a to f.
  EXPECT_TRUE(std::all_of(name.begin(), name.end(), [](char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
  })) << qen::utils::utf16ToUtf8(name);
}

TEST_F(TimerWindowTest, DelaysBecomeTimerPeriods) {
  struct Case {
    double delay;
    uint64_t milliseconds;
  };
  // Delays are seconds turned into whole milliseconds: 0.25 gives 250 and 0.0015 gives 1, so the
  // fraction is dropped; anything shorter, zero included, still waits 1, and a negative delay
  // counts by its size, -2.0 giving 2000.
  const Case cases[] = {
      {0.0, 1},
      {5e-7, 1},
      {-2.0, 2000},
      {0.0015, 1},
      {0.25, 250},
      // Too long for the system: the longest timer it takes.
      {1e12, USER_TIMER_MAXIMUM},
      {3e6, USER_TIMER_MAXIMUM},
      {std::numeric_limits<double>::infinity(), USER_TIMER_MAXIMUM},
      {std::nan(""), USER_TIMER_MAXIMUM},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delay);
    Record& record = newRecord();
    ASSERT_NE(TimerWindow::schedule(new RecordingCallback(record), c.delay), 0u);
    // One millisecond short of the period nothing runs; the last millisecond fires it once and
    // deletes it, and a further whole period shows it does not repeat. For 0.0 this first advance
    // is by 0.
    host->advanceClock(c.milliseconds - 1);
    EXPECT_EQ(record.runs, 0);
    host->advanceClock(1);
    EXPECT_EQ(record.runs, 1);
    EXPECT_EQ(record.deleted, 1);
    host->advanceClock(c.milliseconds);
    EXPECT_EQ(record.runs, 1);
  }
}

TEST_F(TimerWindowTest, IdsAreConsecutiveAndEachCallbackRunsOnceThenGoes) {
  Record& first = newRecord();
  Record& second = newRecord();
  // The first waits 2 ms and the second 1 ms; ids follow the order of scheduling, not of firing.
  const uint32_t a = TimerWindow::schedule(new RecordingCallback(first), 0.002);
  const uint32_t b = TimerWindow::schedule(new RecordingCallback(second), 0.001);
  ASSERT_NE(a, 0u);
  EXPECT_EQ(b, a + 1);
  // At 1 ms only the second is due; it runs and is deleted on the test's thread.
  host->advanceClock(1);
  EXPECT_EQ(first.runs, 0);
  EXPECT_EQ(second.runs, 1);
  EXPECT_EQ(second.deleted, 1);
  EXPECT_EQ(second.runThread, GetCurrentThreadId());
  host->advanceClock(10);
  EXPECT_EQ(first.runs, 1);
  EXPECT_EQ(first.deleted, 1);
  // Each fired timer is killed, so none stays on the window.
  EXPECT_EQ(winstub::timerCount(TimerWindow::handle()), 0u);
}

TEST_F(TimerWindowTest, CancelledCallbacksNeverRunAndAreDeletedAtOnce) {
  Record& record = newRecord();
  Record& fired = newRecord();
  const uint32_t id = TimerWindow::schedule(new RecordingCallback(record), 0.5);
  const uint32_t firedId = TimerWindow::schedule(new RecordingCallback(fired), 0.0);
  ASSERT_NE(id, 0u);
  // A pending callback is deleted inside cancel, not when its time would have come.
  EXPECT_TRUE(TimerWindow::cancel(id));
  EXPECT_EQ(record.deleted, 1);
  // Cancelling the same id again still answers true, although the callback is gone.
  EXPECT_TRUE(TimerWindow::cancel(id));
  host->advanceClock(1000);
  EXPECT_EQ(record.runs, 0);
  EXPECT_EQ(record.deleted, 1);
  EXPECT_EQ(fired.runs, 1);
  // Once run, an id is unknown; so are 0 and an id never handed out.
  EXPECT_FALSE(TimerWindow::cancel(firedId));
  EXPECT_FALSE(TimerWindow::cancel(0));
  EXPECT_FALSE(TimerWindow::cancel(firedId + 1000));
}

TEST_F(TimerWindowTest, ACallbackCancellingItselfIsOnlyFlaggedAndGoesWhenItReturns) {
  Record& record = newRecord();
  uint32_t id = 0;
  bool cancelled = false;
  int deletedDuringRun = -1;
  // The lambda reads id by reference, which holds the returned id by the time the callback runs
  // during the advance below.
  id = TimerWindow::schedule(new RecordingCallback(record,
                                                   [&] {
                                                     cancelled = TimerWindow::cancel(id);
                                                     deletedDuringRun = record.deleted;
                                                   }),
                             0.0);
  ASSERT_NE(id, 0u);
  host->advanceClock(1);
  EXPECT_TRUE(cancelled);
  // Inside the run, cancel answered true but deleted nothing; the deletion waits until execute
  // returns.
  EXPECT_EQ(deletedDuringRun, 0);
  EXPECT_EQ(record.runs, 1);
  EXPECT_EQ(record.deleted, 1);
  // After that the id is no longer known.
  EXPECT_FALSE(TimerWindow::cancel(id));
}

TEST_F(TimerWindowTest, ACallbackMayScheduleAnotherAndAThrowingOneStillGoes) {
  Record& outer = newRecord();
  Record& inner = newRecord();
  Record& throwing = newRecord();
  ASSERT_NE(TimerWindow::schedule(
                new RecordingCallback(outer, [&] { TimerWindow::schedule(new RecordingCallback(inner), 0.0); }), 0.0),
            0u);
  ASSERT_NE(TimerWindow::schedule(new RecordingCallback(throwing, [] { throw std::runtime_error("callback"); }), 0.0),
            0u);
  // Cleared so that the check below sees only the line for the throw.
  winstub::clearDebugOutput();
  host->advanceClock(1);
  // The exception is caught around execute and its what() text logged, and the throwing callback
  // is deleted anyway.
  EXPECT_EQ(winstub::debugOutput(), "scheduled callback: caught callback\n");
  EXPECT_EQ(outer.runs, 1);
  EXPECT_EQ(throwing.runs, 1);
  EXPECT_EQ(throwing.deleted, 1);
  EXPECT_EQ(inner.runs, 0);
  host->advanceClock(1);
  EXPECT_EQ(inner.runs, 1);
}

TEST_F(TimerWindowTest, WithoutTheWindowNothingIsScheduledAndNothingIsKept) {
  // A null callback gives id 0.
  EXPECT_EQ(TimerWindow::schedule(nullptr, 0.0), 0u);

  Record& pending = newRecord();
  Record& refused = newRecord();
  ASSERT_NE(TimerWindow::schedule(new RecordingCallback(pending), 1.0), 0u);
  const HWND window = TimerWindow::handle();
  // Destroying the window deletes every callback still waiting on it and clears the handle.
  ASSERT_TRUE(DestroyWindow(window));
  EXPECT_EQ(TimerWindow::handle(), nullptr);
  // What waited can never run: it went with the window.
  EXPECT_EQ(pending.deleted, 1);
  // A schedule without a window fails with 0 but still deletes the callback it was handed, so the
  // caller never frees it.
  EXPECT_EQ(TimerWindow::schedule(new RecordingCallback(refused), 0.0), 0u);
  EXPECT_EQ(refused.deleted, 1);
  host->advanceClock(2000);
  EXPECT_EQ(pending.runs + refused.runs, 0);

  // create makes a window with a new handle, and scheduling works again.
  TimerWindow::create();
  ASSERT_NE(TimerWindow::handle(), nullptr);
  EXPECT_NE(TimerWindow::handle(), window);
  Record& later = newRecord();
  ASSERT_NE(TimerWindow::schedule(new RecordingCallback(later), 0.0), 0u);
  host->advanceClock(1);
  EXPECT_EQ(later.runs, 1);
}

// --- Hand-over from worker threads ------------------------------------------------------------

TEST_F(TimerWindowTest, AWorkersCallbackRunsOnTheMainThreadWhileTheHostPumps) {
  Record& record = newRecord();
  std::atomic<bool> delivered{false};
  std::atomic<uint32_t> id{0};
  uint32_t mainFromWorker = 0;
  bool foundFromWorker = false;
  std::thread worker([&] {
    // Asked from the worker, the main thread id is that of the test's thread.
    foundFromWorker = qen::aip::findMainThreadID(mainFromWorker);
    // The id is stored while the worker keeps waiting; the callback runs only once the main thread
    // pumps.
    id = TimerWindow::schedule(new RecordingCallback(record, [&] { delivered = true; }), 0.0);
    // Waits for the main thread as a request's worker does.
    while (!delivered) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  });
  // Pumping the host's messages on the main thread delivers the hand-over and runs the callback
  // there.
  ASSERT_TRUE(pumpUntil([&] { return delivered.load(); }));
  worker.join();
  EXPECT_NE(id, 0u);
  EXPECT_EQ(record.runs, 1);
  EXPECT_EQ(record.runThread, GetCurrentThreadId());
  // Deletion can come after the run, so the test pumps again until it has happened, then checks it
  // was on the main thread.
  EXPECT_TRUE(pumpUntil([&] { return record.deleted == 1; }));
  EXPECT_EQ(record.deleteThread, GetCurrentThreadId());
  EXPECT_TRUE(foundFromWorker);
  EXPECT_EQ(mainFromWorker, GetCurrentThreadId());
}

TEST_F(TimerWindowTest, AWorkerCancelsAndTheMainThreadDeletes) {
  // Before the main thread has set the timer, and after.
  for (bool pumpFirst : {false, true}) {
    SCOPED_TRACE(pumpFirst);
    Record& record = newRecord();
    uint32_t id = 0;
    // Scheduled and joined on a worker, so the timer exists only once the main thread handles the
    // hand-over; pumpFirst decides whether that happens before the cancel.
    std::thread([&] { id = TimerWindow::schedule(new RecordingCallback(record), 0.01); }).join();
    ASSERT_NE(id, 0u);
    if (pumpFirst) host->pumpMessages();
    bool cancelled = false, again = false;
    std::thread([&] {
      // Both cancels from the worker answer true, yet neither deletes: the deletion is passed to
      // the main thread and happens on its next pump.
      cancelled = TimerWindow::cancel(id);
      again = TimerWindow::cancel(id);
    }).join();
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(again);
    EXPECT_EQ(record.deleted, 0);
    host->pumpMessages();
    EXPECT_EQ(record.deleted, 1);
    EXPECT_EQ(record.deleteThread, GetCurrentThreadId());
    // The cancelled timer never fires.
    host->advanceClock(100);
    EXPECT_EQ(record.runs, 0);
    EXPECT_EQ(record.deleted, 1);
  }
}

TEST_F(TimerWindowTest, AWorkerCancellingARunningCallbackOnlyFlagsIt) {
  Record& record = newRecord();
  std::atomic<uint32_t> id{0};
  bool cancelled = false;
  // id is atomic because the worker started inside the callback reads it; this expression sets it
  // before the callback can run.
  ASSERT_NE(id = TimerWindow::schedule(new RecordingCallback(record,
                                                             [&] {
                                                               // Joining here makes the worker's cancel happen
                                                               // while execute is still running, so it can only
                                                               // flag the callback.
                                                               std::thread([&] {
                                                                 cancelled = TimerWindow::cancel(id);
                                                               }).join();
                                                               EXPECT_EQ(record.deleted, 0);
                                                             }),
                                       0.0),
            0u);
  host->advanceClock(1);
  EXPECT_TRUE(cancelled);
  EXPECT_EQ(record.runs, 1);
  // The deletion followed the return of execute.
  EXPECT_EQ(record.deleted, 1);
}

TEST_F(TimerWindowTest, ManyWorkersSchedulingAtOnceGetDistinctIdsAndRunOnce) {
  constexpr int kThreads = 8;
  constexpr int kEach = 25;
  Record& record = newRecord();
  std::vector<std::vector<uint32_t>> ids(kThreads);
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t)
    workers.emplace_back([&, t] {
      // 8 threads each schedule 25 callbacks, all reporting to one Record, so 200 runs and 200
      // deletions are expected.
      for (int i = 0; i < kEach; ++i) ids[t].push_back(TimerWindow::schedule(new RecordingCallback(record), 0.0));
    });
  // Pumping runs the hand-overs while workers still schedule; joining afterwards ensures every id
  // has been written.
  ASSERT_TRUE(pumpUntil([&] { return record.runs == kThreads * kEach; }));
  for (auto& worker : workers) worker.join();
  // Fires anything left, so that an extra run could not go unseen.
  host->advanceClock(10);
  EXPECT_EQ(record.runs, kThreads * kEach);
  EXPECT_EQ(record.deleted, kThreads * kEach);
  std::vector<uint32_t> all;
  for (const auto& list : ids) all.insert(all.end(), list.begin(), list.end());
  std::sort(all.begin(), all.end());
  // Sorted with no two neighbours equal means every id is distinct, and a non-zero smallest id
  // means no schedule failed.
  EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
  EXPECT_NE(all.front(), 0u);
}

TEST_F(TimerWindowTest, AWorkersScheduleFailsCleanlyWithoutTheWindow) {
  ASSERT_TRUE(DestroyWindow(TimerWindow::handle()));
  Record& record = newRecord();
  // Starts at 1 so the check shows the worker's call really returned 0.
  uint32_t id = 1;
  std::thread([&] { id = TimerWindow::schedule(new RecordingCallback(record), 0.0); }).join();
  EXPECT_EQ(id, 0u);
  // The worker's refused callback is deleted as well.
  EXPECT_EQ(record.deleted, 1);
}

// --- Client callbacks -------------------------------------------------------------------------

TEST_F(TimerWindowTest, AClientCallbackRunsInsideAnAppContextAndIsDeletedAfterwards) {
  Record& record = newRecord();
  int depthDuringRun = -1;
  auto& contexts = host->state<hostsim::ContextState>();
  // scheduleCallback wraps the run in an application context: depth is 1 during it and back to 0
  // after, with deletion following; a null callback gives 0.
  ASSERT_NE(qen::aip::scheduleCallback(new RecordingCallback(record, [&] { depthDuringRun = contexts.depth(); }), 0.0),
            0u);
  EXPECT_EQ(qen::aip::scheduleCallback(nullptr, 0.0), 0u);
  host->advanceClock(1);
  EXPECT_EQ(record.runs, 1);
  EXPECT_EQ(depthDuringRun, 1);
  EXPECT_EQ(contexts.depth(), 0);
  EXPECT_EQ(record.deleted, 1);
}

TEST_F(TimerWindowTest, AClientCallbackDueAfterShutDownIsReleasedUnrun) {
  Record& record = newRecord();
  ASSERT_NE(qen::aip::scheduleCallback(new RecordingCallback(record), 0.0), 0u);
  // Stopping the plug-in before the timer fires leaves no application instance, so the callback is
  // deleted without running.
  stopPlugin();
  ASSERT_EQ(qen::aip::IllustratorApp::instance(), nullptr);
  host->advanceClock(1);
  EXPECT_EQ(record.runs, 0);
  EXPECT_EQ(record.deleted, 1);
}

TEST_F(TimerWindowTest, AClientCallbackCancelledOrRefusedIsReleased) {
  Record& cancelled = newRecord();
  Record& refused = newRecord();
  const uint32_t id = qen::aip::scheduleCallback(new RecordingCallback(cancelled), 1.0);
  ASSERT_NE(id, 0u);
  // scheduleCallback's id is one TimerWindow::cancel accepts, and the callback is deleted at once.
  EXPECT_TRUE(TimerWindow::cancel(id));
  EXPECT_EQ(cancelled.deleted, 1);

  ASSERT_TRUE(DestroyWindow(TimerWindow::handle()));
  // Without the window the client schedule fails with 0 and deletes the callback.
  EXPECT_EQ(qen::aip::scheduleCallback(new RecordingCallback(refused), 0.0), 0u);
  EXPECT_EQ(refused.deleted, 1);
  // A window again, so the advance below would fire anything still pending.
  TimerWindow::create();
  host->advanceClock(2000);
  EXPECT_EQ(cancelled.runs + refused.runs, 0);
}

struct Counter {
  int value = 0;
  void bump() { ++value; }
};

TEST_F(TimerWindowTest, ThePublicSchedulerRunsACopyLaterNeverInsideTheCall) {
  Counter counter;
  // Binds the counter object and its member function; scheduleCallback takes it by const reference
  // and schedules a copy.
  const qen::core::__Callback<Counter> callback(&counter, &Counter::bump);
  const uint32_t id = qen::core::scheduleCallback(callback, 0.0);
  ASSERT_NE(id, 0u);
  // Nothing runs inside the call; the copy runs once on the next tick.
  EXPECT_EQ(counter.value, 0);
  host->advanceClock(1);
  EXPECT_EQ(counter.value, 1);
  host->advanceClock(10);
  EXPECT_EQ(counter.value, 1);
  // The copy's timer has fired, so its id can no longer be cancelled.
  EXPECT_FALSE(TimerWindow::cancel(id));
}

// --- The main thread and the system -----------------------------------------------------------

TEST_F(TimerWindowTest, TheMainThreadIsTheOneThatMadeTheHostsFirstCall) {
  uint32_t id = 0;
  ASSERT_TRUE(qen::aip::findMainThreadID(id));
  // findMainThreadID reports the test's own thread, the one that started the plug-in in SetUp.
  EXPECT_EQ(id, GetCurrentThreadId());
}

TEST_F(TimerWindowTest, ModifierKeys) {
  struct Case {
    std::vector<int> held;
    int32_t bits;
  };
  // Alt alone gives 2, Shift with Control 5 and all three 7, so Alt's bit is apart from the other
  // two; no key gives 0.
  const Case cases[] = {{{}, 0}, {{VK_SHIFT, VK_CONTROL}, 5}, {{VK_MENU}, 2}, {{VK_SHIFT, VK_MENU, VK_CONTROL}, 7}};
  for (const Case& c : cases) {
    // Each case starts with no key held, and the last line leaves none held for later tests.
    winstub::releaseAllKeys();
    for (int key : c.held) winstub::setKeyDown(key, true);
    EXPECT_EQ(qen::aip::modifierKeys(), c.bits);
  }
  winstub::releaseAllKeys();
}

TEST_F(TimerWindowTest, TheVersionLadder) {
  struct Case {
    DWORD major, minor;
    WORD servicePack;
    int32_t code;
  };
  // Versions 10 and up give 100000; 6.x gives major * 10000 + minor * 100, plus the service pack
  // only for 6.0 and 6.1 (6.1 SP1 is 60000 + 100 + 1 = 60101, while 6.2 SP5 stays 60200); anything
  // older, like 5.1 SP3, gives 60000.
  const Case cases[] = {{11, 0, 0, 100000}, {10, 0, 0, 100000}, {6, 3, 0, 60300}, {6, 2, 5, 60200}, {6, 1, 1, 60101},
                        {6, 1, 0, 60100},   {6, 0, 2, 60002},   {6, 0, 1, 60001}, {6, 0, 0, 60000}, {5, 1, 3, 60000}};
  for (const Case& c : cases) {
    winstub::setSystemVersion(c.major, c.minor, c.servicePack);
    EXPECT_EQ(qen::aip::osVersionCode(), c.code) << c.major << "." << c.minor << " SP" << c.servicePack;
  }
  // Leaves the system at 10.0 for the tests that follow.
  winstub::setSystemVersion(10, 0, 0);
}

TEST_F(TimerWindowTest, TheBrowserIsAvailableWhenTheHostSaysSo) {
  EXPECT_TRUE(qen::aip::isBrowserAvailable());
  // The answer is read from the host's state on each call, so the change shows at once.
  host->state<hostsim::BrowserState>().available = false;
  EXPECT_FALSE(qen::aip::isBrowserAvailable());
}

}  // namespace
