// A window class that records the messages its windows receive, for the window-system tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/win/WinUser.h"

namespace winstub::testing {

struct Received {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// Every window of the class records into `log()`; a handler set for (window, message) runs instead of
// DefWindowProcW and gives the answer.
class WindowRecorder {
 public:
  using Handler = std::function<LRESULT(HWND, WPARAM, LPARAM)>;

  explicit WindowRecorder(UINT classStyle = 0) {
    static int serial = 0;
    name_ = u"RecorderClass";
    for (char digit : std::to_string(serial++)) name_ += static_cast<char16_t>(digit);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = classStyle;
    windowClass.lpfnWndProc = &proc;
    windowClass.lpszClassName = name_.c_str();
    EXPECT_NE(RegisterClassExW(&windowClass), 0);
    current() = this;
  }
  ~WindowRecorder() {
    for (auto it = made_.rbegin(); it != made_.rend(); ++it)
      if (IsWindow(*it)) DestroyWindow(*it);
    pumpMessages();
    UnregisterClassW(name_.c_str(), nullptr);
    input::reset();
    SetActiveWindow(nullptr);
    ReleaseCapture();
    resetStallCount();
    current() = nullptr;
  }
  WindowRecorder(const WindowRecorder&) = delete;
  WindowRecorder& operator=(const WindowRecorder&) = delete;

  // A window at (x, y, width, height): screen coordinates for a top-level window, the parent's client
  // coordinates for a child (WS_CHILD added when a parent is given).
  HWND make(RECT rect, DWORD style = WS_VISIBLE, HWND parent = nullptr, int id = 0, DWORD exStyle = 0) {
    if (parent) style |= WS_CHILD;
    const HWND window = CreateWindowExW(exStyle, name_.c_str(), u"", style, rect.left, rect.top, rect.right - rect.left,
                                        rect.bottom - rect.top, parent,
                                        reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), nullptr, nullptr);
    if (window) made_.push_back(window);
    return window;
  }

  void on(HWND window, UINT message, Handler handler) { handlers_[{window, message}] = std::move(handler); }
  std::vector<Received>& log() { return log_; }
  // The messages of one window (all windows with null), leaving out those in `ignored`.
  std::vector<UINT> messages(HWND window = nullptr, const std::vector<UINT>& ignored = {}) const {
    std::vector<UINT> result;
    for (const Received& entry : log_)
      if ((!window || entry.window == window) &&
          std::find(ignored.begin(), ignored.end(), entry.message) == ignored.end())
        result.push_back(entry.message);
    return result;
  }
  const std::u16string& className() const { return name_; }

 private:
  static WindowRecorder*& current() {
    static WindowRecorder* recorder = nullptr;
    return recorder;
  }
  static LRESULT CALLBACK proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowRecorder* self = current();
    if (!self) return DefWindowProcW(window, message, wParam, lParam);
    self->log_.push_back({window, message, wParam, lParam});
    auto found = self->handlers_.find({window, message});
    if (found != self->handlers_.end()) return found->second(window, wParam, lParam);
    return DefWindowProcW(window, message, wParam, lParam);
  }

  std::u16string name_;
  std::vector<HWND> made_;
  std::vector<Received> log_;
  std::map<std::pair<HWND, UINT>, Handler> handlers_;
};

}  // namespace winstub::testing
