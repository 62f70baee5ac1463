/*
 * Runs the host's modal colour picker as a real window with its own message loop, and converts
 * between colour records and their text specs. runColorPicker points the global gOpen at a Picker
 * on its stack, disables the owner and pumps messages until answerColorPicker, called by the
 * simulated user while the loop runs, marks it answered and posts WM_NULL to wake GetMessageW.
 * Afterwards gOpen is cleared, the owner re-enabled if it was enabled, activation restored and the
 * window destroyed before the answer is written back. parseColorSpec and colorSpec map the RGB,
 * CMYK, Gray and None forms to the record's 0-to-1 channels and back.
 */
#include "hostsim/ui/ColorPicker.h"

#include <cmath>
#include <cstdlib>
#include <regex>

#include "hostsim/Host.h"
#include "hostsim/HostWindows.h"
#include "platform/win/WinFocus.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinWindow.h"

namespace hostsim {

namespace {

const char16_t kPickerClass[] = u"HostsimColorPicker";
const char16_t kPickerTitle[] = u"Color Picker";

struct Picker {
  HWND window = nullptr;
  bool answered = false;
  bool accepted = false;
  HostArtColor chosen{};
};

// The one open picker (the picker is modal: a second cannot open while it runs).
Picker* gOpen = nullptr;

void registerPickerClass() {
  // Registered once per process; if registration fails, CreateWindowExW fails and runColorPicker
  // returns false.
  static const bool registered = [] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &DefWindowProcW;
    windowClass.lpszClassName = kPickerClass;
    return RegisterClassExW(&windowClass) != 0;
  }();
  (void)registered;
}

int percent(double channel) { return static_cast<int>(std::lround(channel * 100.0)); }
// Rounds half away from zero, e.g. 0.5 * 255 = 127.5 gives 128.
int byte(double channel) { return static_cast<int>(std::lround(channel * 255.0)); }

double clampedRatio(const std::string& digits, double scale) {
  // Three-digit fields can exceed the range, so values are clamped, e.g. "300" / 255 ≈ 1.18 gives
  // 1.
  const double value = std::strtod(digits.c_str(), nullptr) / scale;
  return value < 0 ? 0 : value > 1 ? 1 : value;
}

}  // namespace

bool parseColorSpec(const std::string& spec, HostArtColor& color) {
  // Compiled once; the patterns allow no spaces, so "RGB(1, 2, 3)" is refused.
  static const std::regex rgb(R"(RGB\((\d{1,3}),(\d{1,3}),(\d{1,3})\))");
  static const std::regex cmyk(R"(CMYK\((\d{1,3})%,(\d{1,3})%,(\d{1,3})%,(\d{1,3})%\))");
  static const std::regex gray(R"(Gray\((\d{1,3})%\))");
  std::smatch match;
  // Reset first so a failed parse leaves a default record.
  color = HostArtColor{};
  if (std::regex_match(spec, match, rgb)) {
    color.kind = kHostThreeColor;
    color.c.three =
        HostThreeChannels{clampedRatio(match[1], 255), clampedRatio(match[2], 255), clampedRatio(match[3], 255)};
    return true;
  }
  if (std::regex_match(spec, match, cmyk)) {
    color.kind = kHostFourColor;
    color.c.four = HostFourChannels{clampedRatio(match[1], 100), clampedRatio(match[2], 100),
                                    clampedRatio(match[3], 100), clampedRatio(match[4], 100)};
    return true;
  }
  if (std::regex_match(spec, match, gray)) {
    color.kind = kHostGrayColor;
    color.c.gray = HostGrayChannels{clampedRatio(match[1], 100)};
    return true;
  }
  if (spec == "None") {
    color.kind = kHostNoneColor;
    return true;
  }
  return false;
}

std::string colorSpec(const HostArtColor& color) {
  switch (color.kind) {
    case kHostThreeColor:
      return "RGB(" + std::to_string(byte(color.c.three.red)) + "," + std::to_string(byte(color.c.three.green)) + "," +
             std::to_string(byte(color.c.three.blue)) + ")";
    case kHostFourColor:
      return "CMYK(" + std::to_string(percent(color.c.four.cyan)) + "%," +
             std::to_string(percent(color.c.four.magenta)) + "%," + std::to_string(percent(color.c.four.yellow)) +
             "%," + std::to_string(percent(color.c.four.black)) + "%)";
    case kHostGrayColor: return "Gray(" + std::to_string(percent(color.c.gray.gray)) + "%)";
    case kHostNoneColor: return "None";
    default: return "";
  }
}

bool colorPickerOpen() { return gOpen != nullptr; }

HWND__* colorPickerWindow() { return gOpen ? gOpen->window : nullptr; }

bool answerColorPicker(const HostArtColor* chosen) {
  // A second answer, or one with no picker open, is refused.
  if (!gOpen || gOpen->answered) return false;
  gOpen->answered = true;
  gOpen->accepted = chosen != nullptr;
  if (chosen) gOpen->chosen = *chosen;
  // WM_NULL wakes the loop's GetMessageW so it sees answered and stops.
  PostMessageW(gOpen->window, WM_NULL, 0, 0);
  return true;
}

bool runColorPicker(Host& host, HostArtColor* color) {
  // Only one picker at a time, and a null colour is refused.
  if (!color || gOpen) return false;
  const ModalParentState& modal = host.state<ModalParentState>();
  // The modal parent is the owner only when set and non-null; otherwise the host's main window is.
  HWND owner = modal.set && modal.parent ? modal.parent : hostMainWindow(host);
  registerPickerClass();
  Picker picker;
  picker.window = CreateWindowExW(0, kPickerClass, kPickerTitle, WS_POPUP | WS_CAPTION, 200, 200, 260, 180, owner,
                                  nullptr, nullptr, nullptr);
  if (!picker.window) return false;
  const std::string start = colorSpec(*color);
  host.log("colour picker opened on " + (start.empty() ? std::string("a colour without a spec") : start));
  gOpen = &picker;
  const HWND active = GetActiveWindow();
  // Remembered so an owner that was already disabled stays disabled afterwards.
  const bool ownerEnabled = IsWindowEnabled(owner) != FALSE;
  EnableWindow(owner, FALSE);
  ShowWindow(picker.window, SW_SHOW);
  SetActiveWindow(picker.window);
  MSG message{};
  // The loop also ends when GetMessageW returns 0 or -1; answered is then false, accepted stays
  // false and the picker counts as cancelled.
  while (!picker.answered && GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  // The Picker lives on this stack frame, so gOpen must be cleared before returning.
  gOpen = nullptr;
  if (ownerEnabled) EnableWindow(owner, TRUE);
  // Reactivates the window that was active before, or the owner if none was.
  SetActiveWindow(active ? active : owner);
  DestroyWindow(picker.window);
  if (!picker.accepted) {
    host.log("colour picker cancelled");
    return false;
  }
  *color = picker.chosen;
  host.log("colour picker chose " + colorSpec(picker.chosen));
  return true;
}

}  // namespace hostsim
