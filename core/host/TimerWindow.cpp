#include "core/host/TimerWindow.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "core/geometry/NumericUtils.h"
#include "core/host/ErrorReport.h"
#include "core/host/IllustratorApp.h"
#include "core/host/SuitePointers.h"
#include "platform/host/AIURLSuite.h"
#include "platform/win/WinKeyboard.h"
#include "platform/win/WinModule.h"
#include "platform/win/WinThread.h"
#include "platform/win/WinVersion.h"
#include "qen_plat/Sources/qenplatCrypt.h"
#include "qen_plat/Sources/qenplatString.h"

namespace qen {
namespace aip {

namespace {

// Posted by other threads: set the timer of id wParam with period lParam; discard the cancelled id wParam.
constexpr UINT kScheduleMessage = WM_APP + 1;
constexpr UINT kCancelMessage = WM_APP + 2;

using OwnedCallback = std::unique_ptr<utils::Callback>;

// The table's values are copied, so an entry keeps its callback by pointer: it enters through
// release() and leaves through take().
struct TimerEntry {
  utils::Callback* callback = nullptr;  // owned; null once taken (cancelled, or running)
  bool running = false;                 // the timer procedure holds the callback
  bool cancelled = false;

  OwnedCallback take() { return OwnedCallback(std::exchange(callback, nullptr)); }
};

// Module-wide: one window, id counter and table per load of the library. The lock guards them all;
// callbacks are taken out under it, and run and deleted outside it.
struct TimerWindowState {
  std::mutex mutex;
  HWND window = nullptr;
  std::u16string className;
  uint32_t counter = 0;
  utils::Map<uint32_t, TimerEntry> table;

  ~TimerWindowState();
  // Removes the entry and hands back its callback, for the caller to delete outside the lock.
  OwnedCallback takeAndRemove(uint32_t id);
};

TimerWindowState gTimerWindow;
std::atomic<uint32_t> gMainThreadId{0};

TimerWindowState::~TimerWindowState() {
  // The window must not outlive its procedure's code: at unload it goes with its timers.
  if (window) DestroyWindow(window);
  if (!className.empty()) UnregisterClassW(className.c_str(), nullptr);
  // What never ran goes now; a running callback is its timer procedure's.
  for (auto& entry : table.items()) entry.second.take();
}

OwnedCallback TimerWindowState::takeAndRemove(uint32_t id) {
  utils::Map<uint32_t, TimerEntry>::iterator found;
  if (!table.find(id, found)) return nullptr;
  OwnedCallback callback = found->second.take();
  table.remove(id);
  return callback;
}

// Seconds to a timer period: about 0 is 1 ms, the sign is dropped, and what does not fit 32 bits
// (not-a-number included) is the longest period.
UINT timerPeriod(double delay) {
  delay = utils::isNearlyEqual(delay, 0.0, 1e-6) ? 0.001 : std::fabs(delay);
  const double milliseconds = delay * 1000.0;
  if (!(milliseconds < 4294967296.0)) return UINT32_MAX;
  return static_cast<UINT>(milliseconds);
}

bool onThreadOf(HWND window) { return GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId(); }

HINSTANCE moduleInstance() {
  MEMORY_BASIC_INFORMATION info{};
  if (!VirtualQuery(&gTimerWindow, &info, sizeof info)) return nullptr;
  return static_cast<HINSTANCE>(info.AllocationBase);
}

// Sets the timer of a callback handed over by another thread, on the window's thread.
void armPosted(HWND window, uint32_t id, UINT period) {
  {
    std::lock_guard<std::mutex> lock(gTimerWindow.mutex);
    if (!gTimerWindow.table.contains(id)) return;
  }
  if (SetTimer(window, id, period, &TimerWindow::timerProc)) return;
  OwnedCallback refused;  // deleted on return, outside the lock
  {
    std::lock_guard<std::mutex> lock(gTimerWindow.mutex);
    refused = gTimerWindow.takeAndRemove(id);
  }
}

// Deletes a callback cancelled by another thread; its entry stays until its timer fires.
void discardCancelled(uint32_t id) {
  OwnedCallback cancelled;  // deleted on return, outside the lock
  {
    std::lock_guard<std::mutex> lock(gTimerWindow.mutex);
    utils::Map<uint32_t, TimerEntry>::iterator found;
    if (!gTimerWindow.table.find(id, found) || !found->second.cancelled || found->second.running) return;
    cancelled = found->second.take();
  }
}

// The window is gone and its timers with it: what waits in the table can never run.
void forgetWindow(HWND window) {
  std::vector<OwnedCallback> orphans;
  {
    std::lock_guard<std::mutex> lock(gTimerWindow.mutex);
    if (window != gTimerWindow.window) return;
    gTimerWindow.window = nullptr;
    auto& entries = gTimerWindow.table.items();
    for (auto it = entries.begin(); it != entries.end();) {
      if (it->second.running) {
        ++it;
        continue;
      }
      orphans.push_back(it->second.take());
      it = entries.erase(it);
    }
  }
}

// Owns its holder, so that a callback deleted unrun (cancelled, refused, left at unload) releases
// the client's callback too.
class ScheduledCallbackWrapper : public utils::__Callback<ScheduledCallbackHelper> {
 public:
  explicit ScheduledCallbackWrapper(std::unique_ptr<ScheduledCallbackHelper> holder)
      : utils::__Callback<ScheduledCallbackHelper>(holder.get(), &ScheduledCallbackHelper::run),
        holder_(std::move(holder)) {}

 private:
  std::unique_ptr<ScheduledCallbackHelper> holder_;
};

// Pops the context pushed around a client callback, also when the callback throws.
class AppContextScope {
 public:
  explicit AppContextScope(IllustratorApp* app) : app_(app) { app_->pushAppContext(); }
  ~AppContextScope() { app_->popAppContext(); }
  AppContextScope(const AppContextScope&) = delete;
  AppContextScope& operator=(const AppContextScope&) = delete;

 private:
  IllustratorApp* app_;
};

}  // namespace

// --- The window ---------------------------------------------------------------------------------

void TimerWindow::create() {
  if (handle()) return;
  const std::u16string name = utils::utf8ToUtf16(plat::sha1Hex(utils::doubleToString(utils::randomFraction())));
  const HINSTANCE instance = moduleInstance();
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = &TimerWindow::windowProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = name.c_str();
  if (!RegisterClassExW(&windowClass)) return;
  const HWND window =
      CreateWindowExW(0, name.c_str(), name.c_str(), 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr);
  std::lock_guard<std::mutex> lock(gTimerWindow.mutex);
  if (!gTimerWindow.className.empty()) UnregisterClassW(gTimerWindow.className.c_str(), nullptr);
  gTimerWindow.className = name;
  gTimerWindow.window = window;
}

HWND TimerWindow::handle() {
  std::lock_guard<std::mutex> lock(gTimerWindow.mutex);
  return gTimerWindow.window;
}

LRESULT CALLBACK TimerWindow::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!window) return 0;
  switch (message) {
    case kScheduleMessage: armPosted(window, static_cast<uint32_t>(wParam), static_cast<UINT>(lParam)); return 0;
    case kCancelMessage: discardCancelled(static_cast<uint32_t>(wParam)); return 0;
    case WM_NCDESTROY: forgetWindow(window); break;
    default: break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// --- Scheduling ---------------------------------------------------------------------------------

uint32_t TimerWindow::schedule(utils::Callback* callback, double delay) {
  OwnedCallback owned(callback);
  if (!owned) return 0;
  const UINT period = timerPeriod(delay);
  HWND window = nullptr;
  uint32_t id = 0;
  {
    std::lock_guard<std::mutex> lock(gTimerWindow.mutex);
    window = gTimerWindow.window;
    if (!window) return 0;
    id = ++gTimerWindow.counter;
    if (!id) id = ++gTimerWindow.counter;
    TimerEntry entry;
    entry.callback = owned.release();
    gTimerWindow.table.insert(id, entry);
  }
  // Timers belong to the window's thread; any other thread hands the timer over through the queue.
  const bool armed = onThreadOf(window) ? SetTimer(window, id, period, &TimerWindow::timerProc) != 0
                                        : PostMessageW(window, kScheduleMessage, id, period) != 0;
  if (armed) return id;
  {
    std::lock_guard<std::mutex> lock(gTimerWindow.mutex);
    owned = gTimerWindow.takeAndRemove(id);
  }
  return 0;
}

bool TimerWindow::cancel(uint32_t id) {
  if (!id) return false;
  OwnedCallback callback;
  HWND window = nullptr;
  bool local = true;
  {
    std::lock_guard<std::mutex> lock(gTimerWindow.mutex);
    utils::Map<uint32_t, TimerEntry>::iterator found;
    if (!gTimerWindow.table.find(id, found)) return false;
    TimerEntry& entry = found->second;
    entry.cancelled = true;
    // A running callback belongs to the timer procedure, which deletes it when it returns.
    if (entry.running) return true;
    window = gTimerWindow.window;
    local = !window || onThreadOf(window);
    if (local) callback = entry.take();
  }
  // Another thread leaves the deletion to the main thread; should the message be lost, the timer
  // procedure deletes the callback when the timer fires.
  if (!local) PostMessageW(window, kCancelMessage, id, 0);
  return true;
}

void CALLBACK TimerWindow::timerProc(HWND window, UINT, UINT_PTR id, DWORD) {
  if (!window || window != handle()) return;
  // Every scheduled callback runs at most once.
  KillTimer(window, id);
  const uint32_t key = static_cast<uint32_t>(id);
  OwnedCallback callback;
  bool run = false;
  {
    std::lock_guard<std::mutex> lock(gTimerWindow.mutex);
    utils::Map<uint32_t, TimerEntry>::iterator found;
    if (!gTimerWindow.table.find(key, found) || found->second.running) return;
    TimerEntry& entry = found->second;
    run = !entry.cancelled && entry.callback;
    // A running entry stays in the table, empty, until the callback returns.
    if (run) {
      entry.running = true;
      callback = entry.take();
    } else {
      callback = gTimerWindow.takeAndRemove(key);
    }
  }
  if (!run) return;
  // The host's message loop is no place for an exception.
  try {
    callback->execute();
  } catch (...) {
    reportCaughtException("scheduled callback");
  }
  std::lock_guard<std::mutex> lock(gTimerWindow.mutex);
  gTimerWindow.table.remove(key);
}

uint32_t scheduleCallback(utils::Callback* callback, double delay) {
  if (!callback) return 0;
  auto wrapper = std::make_unique<ScheduledCallbackWrapper>(std::make_unique<ScheduledCallbackHelper>(callback));
  return TimerWindow::schedule(wrapper.release(), delay);
}

ScheduledCallbackHelper::ScheduledCallbackHelper(utils::Callback* callback) : callback_(callback) {}

ScheduledCallbackHelper::~ScheduledCallbackHelper() = default;

void ScheduledCallbackHelper::run() {
  IllustratorApp* app = IllustratorApp::instance();
  if (!callback_ || !app) return;
  AppContextScope context(app);
  callback_->execute();
}

// --- The main thread and the system -------------------------------------------------------------

void recordMainThread() { gMainThreadId.store(GetCurrentThreadId()); }

bool findMainThreadID(uint32_t& id) {
  const uint32_t recorded = gMainThreadId.load();
  if (!recorded) return false;
  id = recorded;
  return true;
}

bool isWindowsVersionOrGreater(uint16_t major, uint16_t minor, uint16_t servicePackMajor) {
  OSVERSIONINFOEXW info{};
  info.dwOSVersionInfoSize = sizeof info;
  info.dwMajorVersion = major;
  info.dwMinorVersion = minor;
  info.wServicePackMajor = servicePackMajor;
  const DWORD fields = VER_MAJORVERSION | VER_MINORVERSION | VER_SERVICEPACKMAJOR;
  DWORDLONG condition = 0;
  condition = VerSetConditionMask(condition, VER_MAJORVERSION, VER_GREATER_EQUAL);
  condition = VerSetConditionMask(condition, VER_MINORVERSION, VER_GREATER_EQUAL);
  condition = VerSetConditionMask(condition, VER_SERVICEPACKMAJOR, VER_GREATER_EQUAL);
  return VerifyVersionInfoW(&info, fields, condition) != FALSE;
}

int32_t osVersionCode() {
  struct Rung {
    uint16_t major, minor, servicePack;
    int32_t code;
  };
  static const Rung kLadder[] = {{10, 0, 0, 100000}, {6, 3, 0, 60300}, {6, 2, 0, 60200}, {6, 1, 1, 60101},
                                 {6, 1, 0, 60100},   {6, 0, 2, 60002}, {6, 0, 1, 60001}};
  for (const Rung& rung : kLadder)
    if (isWindowsVersionOrGreater(rung.major, rung.minor, rung.servicePack)) return rung.code;
  return 60000;
}

int32_t modifierKeys() {
  int32_t keys = 0;
  if (GetAsyncKeyState(VK_CONTROL)) keys |= 4;
  if (GetAsyncKeyState(VK_SHIFT)) keys |= 1;
  if (GetAsyncKeyState(VK_MENU)) keys |= 2;
  return keys;
}

bool isBrowserAvailable() {
  const AIURLSuite* url = hostSuite<AIURLSuite>();
  return url && url->IsBrowserAvailable() != 0;
}

}  // namespace aip
}  // namespace qen
