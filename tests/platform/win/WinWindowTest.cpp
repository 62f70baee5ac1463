// The window table, the posted-message queue, registered messages and clock-driven timers.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/win/WinThread.h"
#include "platform/win/WinTimer.h"
#include "platform/win/WinWindow.h"

namespace {

// Describes one delivery to recordingProc, including the thread it ran on, so tests can check
// which thread dispatched it.
struct Delivery {
  HWND window;
  UINT message;
  WPARAM wParam;
  DWORD thread;
};

std::vector<Delivery> gDeliveries;

// Lists the messages sent during creation, which recordingProc leaves out of gDeliveries.
bool isCreationMessage(UINT message) {
  for (UINT creation :
       {WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE})
    if (message == creation) return true;
  return false;
}

// Records what reaches the window after its creation.
LRESULT CALLBACK recordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!isCreationMessage(message)) gDeliveries.push_back({window, message, wParam, GetCurrentThreadId()});
  return DefWindowProcW(window, message, wParam, lParam);
}

std::vector<std::tuple<HWND, UINT_PTR, DWORD>> gTimerCalls;

// Checks that the message is WM_TIMER and records the window, the timer id and the time argument.
void CALLBACK recordingTimerProc(HWND window, UINT message, UINT_PTR id, DWORD time) {
  EXPECT_EQ(message, static_cast<UINT>(WM_TIMER));
  gTimerCalls.emplace_back(window, id, time);
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gDeliveries.clear();
    gTimerCalls.clear();
    // The serial gives each test its own class name, WindowTestClass0, WindowTestClass1 and so on,
    // so no test registers a name a previous test used.
    static int serial = 0;
    className = u"WindowTestClass";
    for (char digit : std::to_string(serial++)) className += static_cast<char16_t>(digit);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &recordingProc;
    windowClass.lpszClassName = className.c_str();
    atom = RegisterClassExW(&windowClass);
    ASSERT_NE(atom, 0);
    // The default window is message-only, and every window made is kept for TearDown to destroy.
    window = makeWindow(HWND_MESSAGE);
    ASSERT_NE(window, nullptr);
  }
  void TearDown() override {
    for (HWND made : made_) DestroyWindow(made);
    // Destroys every window made, then pumps whatever is left in the queue before the class is
    // unregistered.
    winstub::pumpMessages();
    UnregisterClassW(className.c_str(), nullptr);
  }

  HWND makeWindow(HWND parent) {
    HWND made = CreateWindowExW(0, className.c_str(), u"", 0, 0, 0, 0, 0, parent, nullptr, nullptr, nullptr);
    if (made) made_.push_back(made);
    return made;
  }
  std::vector<UINT> messagesOf(HWND target) const {
    std::vector<UINT> messages;
    for (const Delivery& delivery : gDeliveries)
      if (delivery.window == target) messages.push_back(delivery.message);
    return messages;
  }

  std::u16string className;
  ATOM atom = 0;
  HWND window = nullptr;

 private:
  std::vector<HWND> made_;
};

TEST_F(WindowTest, ClassesAreRegisteredOnceByNameIgnoringCase) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = &recordingProc;
  std::u16string upper = className;
  for (char16_t& unit : upper)
    if (unit >= u'a' && unit <= u'z') unit = static_cast<char16_t>(unit - u'a' + u'A');
  windowClass.lpszClassName = upper.c_str();
  // The upper-cased name matches the existing class, so registration is refused with 0.
  EXPECT_EQ(RegisterClassExW(&windowClass), 0);

  windowClass.lpszClassName = u"WindowTestOtherClass";
  // A wrong cbSize and then a null window procedure are each refused.
  windowClass.cbSize = sizeof windowClass - 1;
  EXPECT_EQ(RegisterClassExW(&windowClass), 0);
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = nullptr;
  EXPECT_EQ(RegisterClassExW(&windowClass), 0);

  // A window can be made from the class atom as well as from its name.
  EXPECT_NE(CreateWindowExW(0, MAKEINTATOM(atom), nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr),
            nullptr);
  EXPECT_EQ(CreateWindowExW(0, u"NoSuchClass", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr),
            nullptr);
  // A class with windows stays.
  EXPECT_FALSE(UnregisterClassW(className.c_str(), nullptr));
}

TEST_F(WindowTest, WindowsBelongToTheThreadThatMadeThem) {
  EXPECT_TRUE(IsWindow(window));
  EXPECT_EQ(GetWindowThreadProcessId(window, nullptr), GetCurrentThreadId());
  EXPECT_EQ(GetWindowThreadProcessId(nullptr, nullptr), 0u);
  BOOL destroyedElsewhere = TRUE;
  // DestroyWindow called from a thread other than the creator fails and leaves the window alive.
  std::thread([&] { destroyedElsewhere = DestroyWindow(window); }).join();
  EXPECT_FALSE(destroyedElsewhere);
  EXPECT_TRUE(IsWindow(window));
}

TEST_F(WindowTest, DestroyingSendsItsMessagesAndTakesChildrenTimersAndQueuedMessages) {
  HWND child = makeWindow(window);
  ASSERT_NE(child, nullptr);
  ASSERT_NE(SetTimer(window, 7, 10, nullptr), 0u);
  ASSERT_TRUE(PostMessageW(window, WM_APP, 1, 0));
  ASSERT_TRUE(PostMessageW(child, WM_APP, 2, 0));

  ASSERT_TRUE(DestroyWindow(window));
  EXPECT_FALSE(IsWindow(window));
  EXPECT_FALSE(IsWindow(child));
  // The parent and the child each get WM_DESTROY then WM_NCDESTROY, and the child goes with its
  // parent.
  EXPECT_EQ(messagesOf(window), (std::vector<UINT>{WM_DESTROY, WM_NCDESTROY}));
  EXPECT_EQ(messagesOf(child), (std::vector<UINT>{WM_DESTROY, WM_NCDESTROY}));
  EXPECT_EQ(winstub::timerCount(window), 0u);
  EXPECT_EQ(winstub::pendingMessages(), 0u);
  // Moving the clock past the 10 ms timer delivers nothing more, because the timer went with the
  // window.
  winstub::advanceClock(20);
  EXPECT_EQ(messagesOf(window).size(), 2u);
  // Posting to a dead handle fails, and so does destroying it again.
  EXPECT_FALSE(PostMessageW(window, WM_APP, 3, 0));
  EXPECT_FALSE(DestroyWindow(window));
}

TEST_F(WindowTest, MessagesPostedFromWorkersArriveInOrderOnTheOwnersPump) {
  std::thread worker([&] {
    for (WPARAM i = 1; i <= 3; ++i) EXPECT_TRUE(PostMessageW(window, WM_APP, i, 0));
    // The worker's own loop has no window to serve.
    EXPECT_EQ(winstub::pumpMessages(), 0u);
  });
  worker.join();
  // Posts from the worker wait in the queue until the owning thread pumps. pumpMessages returns
  // how many messages it delivered, and they arrive in post order on this thread.
  EXPECT_TRUE(gDeliveries.empty());
  EXPECT_EQ(winstub::pendingMessages(), 3u);
  EXPECT_EQ(winstub::pumpMessages(), 3u);
  ASSERT_EQ(gDeliveries.size(), 3u);
  for (WPARAM i = 0; i < 3; ++i) {
    EXPECT_EQ(gDeliveries[i].wParam, i + 1);
    EXPECT_EQ(gDeliveries[i].thread, GetCurrentThreadId());
  }
  // A null window cannot be posted to.
  EXPECT_FALSE(PostMessageW(nullptr, WM_APP, 0, 0));
}

TEST_F(WindowTest, ManyWorkersPostingConcurrentlyLoseNothing) {
  constexpr int kThreads = 8;
  constexpr int kEach = 200;
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t)
    workers.emplace_back([&] {
      for (int i = 0; i < kEach; ++i) PostMessageW(window, WM_APP, 1, 0);
    });
  size_t delivered = 0;
  // Pumping between joins delivers messages while workers are still posting. The final pump after
  // all joins takes the rest, so 8 × 200 = 1600 must arrive.
  for (auto& worker : workers) {
    delivered += winstub::pumpMessages();
    worker.join();
  }
  delivered += winstub::pumpMessages();
  EXPECT_EQ(delivered, static_cast<size_t>(kThreads * kEach));
}

TEST(RegisteredMessageTest, OneIdPerNameForTheLifeOfTheProcess) {
  const UINT id = RegisterWindowMessageW(u"QenTestRegisteredMessage");
  // Registered ids fall in the range 0xC000 to 0xFFFF. A name that differs only in case gets the
  // same id, and an empty or null name gets 0.
  EXPECT_GE(id, 0xC000u);
  EXPECT_LE(id, 0xFFFFu);
  EXPECT_EQ(RegisterWindowMessageW(u"qentestregisteredmessage"), id);
  EXPECT_NE(RegisterWindowMessageW(u"QenTestOtherMessage"), id);
  EXPECT_EQ(RegisterWindowMessageW(u""), 0u);
  EXPECT_EQ(RegisterWindowMessageW(nullptr), 0u);
}

// --- Timers ---------------------------------------------------------------------------------

TEST_F(WindowTest, TimersFireOnTheClockInOrderOfDueTime) {
  // Due times count from the virtual clock's reading when each timer is set, which here is start.
  const uint64_t start = winstub::clockMilliseconds();
  ASSERT_EQ(SetTimer(window, 2, 30, &recordingTimerProc), 2u);
  ASSERT_EQ(SetTimer(window, 1, 10, &recordingTimerProc), 1u);
  ASSERT_EQ(SetTimer(window, 3, 10, nullptr), 3u);
  winstub::advanceClock(9);
  EXPECT_TRUE(gTimerCalls.empty());
  // At start + 10, timer 1 calls its procedure with that time. Timer 3, which has no procedure,
  // has already had WM_TIMER delivered by advanceClock without any pump call.
  winstub::advanceClock(1);
  ASSERT_EQ(gTimerCalls.size(), 1u);
  EXPECT_EQ(gTimerCalls[0], std::make_tuple(window, UINT_PTR{1}, static_cast<DWORD>(start + 10)));
  // Without a procedure the window gets WM_TIMER with the id.
  ASSERT_EQ(messagesOf(window), std::vector<UINT>{WM_TIMER});
  EXPECT_EQ(gDeliveries.back().wParam, 3u);

  // Periodic until killed: timer 1 fires at 10, 20 and 30; at 30 timer 2, armed earlier, goes first.
  winstub::advanceClock(20);
  std::vector<UINT_PTR> ids;
  for (const auto& call : gTimerCalls) ids.push_back(std::get<1>(call));
  EXPECT_EQ(ids, (std::vector<UINT_PTR>{1, 1, 2, 1}));
  EXPECT_TRUE(KillTimer(window, 1));
  EXPECT_TRUE(KillTimer(window, 2));
  EXPECT_TRUE(KillTimer(window, 3));
  // A timer already killed cannot be killed again, and after 100 more ms no call is added.
  EXPECT_FALSE(KillTimer(window, 3));
  winstub::advanceClock(100);
  EXPECT_EQ(gTimerCalls.size(), 4u);
}

TEST_F(WindowTest, SettingATimerAgainReplacesIt) {
  ASSERT_NE(SetTimer(window, 5, 10, &recordingTimerProc), 0u);
  winstub::advanceClock(5);
  // Setting id 5 again at 5 ms restarts it, so it is due at 15 rather than 10. Nothing fires at 14
  // and one call comes at 15.
  ASSERT_NE(SetTimer(window, 5, 10, &recordingTimerProc), 0u);
  EXPECT_EQ(winstub::timerCount(window), 1u);
  winstub::advanceClock(9);
  EXPECT_TRUE(gTimerCalls.empty());
  winstub::advanceClock(1);
  EXPECT_EQ(gTimerCalls.size(), 1u);
  KillTimer(window, 5);
}

TEST_F(WindowTest, PeriodsAreCutToTheLongestTimerAndZeroIsOneMillisecond) {
  // 0xFFFFFFFF is cut to USER_TIMER_MAXIMUM and 0 becomes 1 ms, so timer 2 fires at 1. Timer 1 has
  // not fired at USER_TIMER_MAXIMUM - 1 and fires at USER_TIMER_MAXIMUM.
  ASSERT_NE(SetTimer(window, 1, 0xFFFFFFFFu, &recordingTimerProc), 0u);
  ASSERT_NE(SetTimer(window, 2, 0, &recordingTimerProc), 0u);
  winstub::advanceClock(1);
  ASSERT_EQ(gTimerCalls.size(), 1u);
  EXPECT_EQ(std::get<1>(gTimerCalls[0]), 2u);
  KillTimer(window, 2);
  winstub::advanceClock(USER_TIMER_MAXIMUM - 2);
  EXPECT_EQ(gTimerCalls.size(), 1u);
  winstub::advanceClock(1);
  ASSERT_EQ(gTimerCalls.size(), 2u);
  EXPECT_EQ(std::get<1>(gTimerCalls[1]), 1u);
  KillTimer(window, 1);
}

// A timer whose procedure runs a loop of its own that lets time pass, as a modal dialog does.
void CALLBACK waitingTimerProc(HWND window, UINT, UINT_PTR id, DWORD) {
  // Killing itself first keeps the nested advance from calling it again.
  KillTimer(window, id);
  winstub::advanceClock(1000);
}

TEST_F(WindowTest, TimeANestedLoopLetPassIsNeverTakenBack) {
  const uint64_t start = winstub::clockMilliseconds();
  ASSERT_NE(SetTimer(window, 7, 5, &waitingTimerProc), 0u);
  // Timer 7 fires at 5 and its procedure moves the clock 1000 ms, to start + 1005. The outer
  // advance was aimed at start + 10, and it leaves the clock at start + 1005 rather than going
  // back.
  winstub::advanceClock(10);
  EXPECT_EQ(winstub::clockMilliseconds(), start + 1005);
}

TEST_F(WindowTest, OnlyTheWindowsThreadSetsOrKillsItsTimers) {
  ASSERT_NE(SetTimer(window, 4, 10, &recordingTimerProc), 0u);
  UINT_PTR setElsewhere = 1;
  BOOL killedElsewhere = TRUE;
  std::thread([&] {
    // From another thread, setting or killing the window's timers fails, and timer 4 stays the
    // window's only timer.
    setElsewhere = SetTimer(window, 9, 10, &recordingTimerProc);
    killedElsewhere = KillTimer(window, 4);
    // A thread timer of the worker fires only in the worker's own loop.
    const UINT_PTR own = SetTimer(nullptr, 0, 1, &recordingTimerProc);
    EXPECT_NE(own, 0u);
    winstub::advanceClock(1);
    // Only the worker's own 1 ms thread timer has fired, inside the worker's advanceClock.
    EXPECT_EQ(gTimerCalls.size(), 1u);
    EXPECT_TRUE(KillTimer(nullptr, own));
  }).join();
  EXPECT_EQ(setElsewhere, 0u);
  EXPECT_FALSE(killedElsewhere);
  EXPECT_EQ(winstub::timerCount(window), 1u);
  KillTimer(window, 4);
}

TEST_F(WindowTest, ThreadIdsAreStablePerThreadAndDistinct) {
  const DWORD here = GetCurrentThreadId();
  EXPECT_EQ(GetCurrentThreadId(), here);
  DWORD there = 0;
  std::thread([&] { there = GetCurrentThreadId(); }).join();
  EXPECT_NE(there, 0u);
  EXPECT_NE(there, here);
}

}  // namespace
