/*
 * Runs a script of user steps, parsed from command-line options, against the simulated host. run
 * takes steps between message loops, and the idle handler it installs takes them from inside modal
 * loops. kSteps, expanded from HOSTSIM_USER_STEPS, gives each StepKind its option, whether it
 * takes a value and whether it is a host step; host steps are refused inside a loop. State holds
 * the shared progress: the steps and the index of the next, held modifier keys, the clock target
 * of an --advance taken in a loop, and windows already answered by default. Both paths look at the
 * screen before acting and wait, bounded in real time, for HTTP requests in flight. Once no step
 * is left inside a loop, onIdle cancels the colour picker or presses Enter for the user's window.
 */
#include "hostsim/user/UserScript.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <tuple>
#include <utility>

#include "hostsim/DocumentFile.h"
#include "hostsim/DocumentOverprint.h"
#include "hostsim/Host.h"
#include "hostsim/Utf16.h"
#include "hostsim/pdf/PdfSave.h"
#include "hostsim/suites/ArtModel.h"
#include "hostsim/suites/DocumentSuites.h"
#include "hostsim/suites/MenuSuite.h"
#include "hostsim/ui/ColorPicker.h"
#include "platform/inet/WinInet.h"
#include "platform/win/WinFocus.h"
#include "platform/win/WinInput.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinPaint.h"
#include "platform/win/WinSystem.h"
#include "platform/win/WinTimer.h"

namespace hostsim {

namespace {

struct StepInfo {
  const char* option;
  bool takesValue;
  bool hostStep;
};

// infoOf and parse index this table by StepKind's value, so entry i must describe the kind whose
// value is i.
const StepInfo kSteps[] = {
#define HOSTSIM_STEP_INFO(Kind, option, value, host) {option, value, host},
    HOSTSIM_USER_STEPS(HOSTSIM_STEP_INFO)
#undef HOSTSIM_STEP_INFO
};

const StepInfo& infoOf(UserScript::StepKind kind) { return kSteps[static_cast<size_t>(kind)]; }

// Keys by the names a script gives them.
const std::pair<const char*, int> kKeyNames[] = {
    {"Enter", VK_RETURN},  {"Escape", VK_ESCAPE}, {"Tab", VK_TAB},      {"Space", VK_SPACE},   {"Backspace", VK_BACK},
    {"Delete", VK_DELETE}, {"Left", VK_LEFT},     {"Right", VK_RIGHT},  {"Up", VK_UP},         {"Down", VK_DOWN},
    {"Home", VK_HOME},     {"End", VK_END},       {"PageUp", VK_PRIOR}, {"PageDown", VK_NEXT}, {"F10", VK_F10},
};
const std::pair<const char*, int> kModifierNames[] = {{"Shift", VK_SHIFT}, {"Ctrl", VK_CONTROL}, {"Alt", VK_MENU}};

// A return of 0 means no entry has that name; callers treat 0 as "no key".
template <size_t N>
int keyNamed(const std::pair<const char*, int> (&table)[N], const std::string& name) {
  for (const auto& entry : table)
    if (name == entry.first) return entry.second;
  return 0;
}

// "Ctrl+Shift+A": the modifiers held, then the key; false for a name no key has.
bool parseKey(const std::string& text, std::vector<int>& modifiers, int& key) {
  modifiers.clear();
  size_t start = 0;
  // Each '+' with text after it ends a modifier name. "Ctrl+Shift+A" gives Ctrl, then Shift, then
  // the key "A". For "Ctrl++" the second '+' is last, so "+" is taken as the key name and fails,
  // as does a lone "+".
  for (size_t plus = text.find('+'); plus != std::string::npos && plus + 1 < text.size();
       plus = text.find('+', start)) {
    const int modifier = keyNamed(kModifierNames, text.substr(start, plus - start));
    if (!modifier) return false;
    modifiers.push_back(modifier);
    start = plus + 1;
  }
  const std::string name = text.substr(start);
  key = keyNamed(kKeyNames, name);
  // A single capital letter or digit is its own virtual-key code.
  if (!key && name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9')))
    key = name[0];
  // A lowercase letter maps to its capital, so "a" and "A" press the same key.
  if (!key && name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') key = name[0] - 'a' + 'A';
  return key != 0;
}

// "X,Y" in units, each a whole number the coordinate range holds.
bool parsePoint(const std::string& text, long& x, long& y) {
  const size_t comma = text.find(',');
  if (comma == std::string::npos) return false;
  const std::string parts[] = {text.substr(0, comma), text.substr(comma + 1)};
  long* coordinates[] = {&x, &y};
  for (size_t i = 0; i < 2; ++i) {
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(parts[i].c_str(), &end, 10);
    // strtoll skips leading spaces but not trailing text, so "1, 2" parses and "1,2 " or "1,2,3"
    // fail. Each part must fit in 32 bits.
    if (parts[i].empty() || *end || errno == ERANGE || value < INT32_MIN || value > INT32_MAX) return false;
    *coordinates[i] = static_cast<long>(value);
  }
  return true;
}

// Seconds from 0 to a day, as milliseconds.
bool parseSeconds(const std::string& text, uint64_t& milliseconds) {
  char* end = nullptr;
  const double seconds = std::strtod(text.c_str(), &end);
  // The negated range test also rejects NaN. Rounding is to the nearest millisecond: 0.0004 s
  // gives 0.4 + 0.5, which truncates to 0 ms.
  if (text.empty() || *end || !(seconds >= 0 && seconds <= 86400)) return false;
  milliseconds = static_cast<uint64_t>(seconds * 1000 + 0.5);
  return true;
}

// "OK#2": the text and which of the controls showing it (1 when not given).
std::pair<std::string, size_t> targetOf(const std::string& text) {
  // Only the last '#' counts, followed by 1 to 9 digits, which keeps strtoul from overflowing.
  // "OK#2" gives ("OK", 2) and "A#B#3" gives ("A#B", 3). "OK#0" and "C#" stay whole texts with
  // ordinal 1.
  const size_t hash = text.rfind('#');
  if (hash != std::string::npos && hash + 1 < text.size() && text.size() - hash - 1 <= 9 &&
      text.find_first_not_of("0123456789", hash + 1) == std::string::npos) {
    const size_t ordinal = std::strtoul(text.c_str() + hash + 1, nullptr, 10);
    if (ordinal > 0) return {text.substr(0, hash), ordinal};
  }
  return {text, 1};
}

int64_t pixelsOf(int64_t units, HWND window) {
  const int dpi = winstub::windowDpi(window) > 0 ? winstub::windowDpi(window) : winstub::screenDpi();
  // This inverts the units-to-pixels rule of the screen reader: 200 units at 144 dpi give 200 ×
  // 144 / 96 = 300 px.
  return dpi > 0 ? units * dpi / 96 : units;
}

void pressKey(int key) {
  winstub::input::keyDown(key);
  winstub::input::keyUp(key);
}

void clickAt(POINT screen, int clicks) {
  // The pointer moves once, then each click is a down/up pair at the same point.
  winstub::input::pointerMove(screen);
  for (int i = 0; i < clicks; ++i) {
    winstub::input::pointerDown(screen);
    winstub::input::pointerUp(screen);
  }
}

const char kDocumentOpened[] = "AI Document Opened Notifier";

using SteadyClock = std::chrono::steady_clock;
// The longest real time a step waits for HTTP requests in flight.
constexpr std::chrono::seconds kRequestWait{10};
// A worker's result reaches the main thread as a posted message that sets a timer due 1 ms later.
constexpr unsigned kPostWaitMs = 10;

// Between loops: waits for the requests in flight until `deadline`, delivering their results as
// they arrive; the clock moves a millisecond per wait, not past `until`. A result may open a window
// whose loop moves the clock on: the wait goes on from there, never back to where it was.
void awaitRequests(SteadyClock::time_point deadline, uint64_t until = UINT64_MAX) {
  // The loop ends at whichever comes first: no requests left, the real-time deadline, or the
  // simulated clock reaching `until`. Each 1 ms step of the clock makes due the timer a delivered
  // result sets.
  while (winstub::inet::activeRequests() > 0 && SteadyClock::now() < deadline && winstub::clockMilliseconds() < until) {
    winstub::waitForPost(kPostWaitMs);
    winstub::advanceClock(1);
  }
}

// A fresh ten-second real-time allowance, with no limit on the simulated clock.
void awaitRequests() { awaitRequests(SteadyClock::now() + kRequestWait); }

// Between loops: the clock moves `milliseconds`, stopping at each due timer to deliver it and to
// wait for the requests in flight (within the step's real-time wait), whose answers are timers too.
void waitBetweenLoops(uint64_t milliseconds) {
  const SteadyClock::time_point deadline = SteadyClock::now() + kRequestWait;
  const uint64_t until = winstub::clockMilliseconds() + milliseconds;
  // Messages already due are delivered before the clock moves. Example: advancing 5 s at clock
  // 1000 sets until = 6000. Each round waits out requests, jumps to the next due timer (or to
  // 6000) and pumps, until the clock reaches 6000.
  winstub::pumpMessages();
  for (;;) {
    awaitRequests(deadline, until);
    const uint64_t now = winstub::clockMilliseconds();
    if (now >= until) break;
    winstub::skipClockToNextTimer(until - now);
    winstub::pumpMessages();
  }
}

}  // namespace

struct UserScript::State {
  // An empty sink drops its lines.
  State(Sink logSink, Sink errorSink)
      : log(logSink ? std::move(logSink) : [](const std::string&) {}),
        error(errorSink ? std::move(errorSink) : [](const std::string&) {}),
        reader(log) {}

  Sink log;
  Sink error;
  // reader takes the member log, which is already initialised because it is declared first.
  // Declaring reader above log would hand it an unconstructed sink.
  ScreenReader reader;
  std::vector<Step> steps;
  // Index of the next step to take; steps before it have been taken.
  size_t next = 0;
  Host* host = nullptr;
  bool strict = false;
  DocumentOpenOptions openOptions;
  bool installed = false;
  // The idle handler that was set before install, put back by uninstall.
  winstub::IdleHandler previous;
  // Once set, no further step is taken by either path.
  bool failed = false;
  size_t defaultAnswers = 0;
  // Modifiers held for the next step.
  std::vector<int> held;
  // The clock an --advance taken in a loop moves to.
  uint64_t waitUntil = 0;
  // The selection last logged, so only changes are reported.
  std::vector<std::string> shownSelection;
  // Windows answered with Enter by default while shown: a window that stays after it is left to
  // the loop's stall policy, which is bounded.
  std::vector<HWND> answered;
  // Since when an idle loop waits for HTTP requests in flight, while it does.
  std::optional<SteadyClock::time_point> awaitingRequests;
};

UserScript::UserScript(Sink log, Sink error) : state_(std::make_unique<State>(std::move(log), std::move(error))) {}

// Restores the earlier idle handler, so the installed one, which captures this, cannot be called
// after destruction.
UserScript::~UserScript() { uninstall(); }

bool UserScript::isStep(const std::string& option) {
  for (const StepInfo& info : kSteps)
    if (option == info.option) return true;
  return false;
}

bool UserScript::takesValue(const std::string& option) {
  for (const StepInfo& info : kSteps)
    if (option == info.option) return info.takesValue;
  // An unknown option counts as taking a value, so addAll passes it to add, whose parse answers
  // "unknown step".
  return true;
}

std::string UserScript::parse(const std::string& option, const std::string& value, Step& step) {
  size_t index = 0;
  while (index < sizeof kSteps / sizeof kSteps[0] && option != kSteps[index].option) ++index;
  if (index == sizeof kSteps / sizeof kSteps[0]) return "unknown step " + option;
  // Resetting the step keeps fields of an earlier parse from leaking into this one.
  step = Step();
  step.kind = static_cast<StepKind>(index);
  step.value = value;
  switch (step.kind) {
    case StepKind::Press:
      if (!parseKey(value, step.modifiers, step.key)) return "--press: no key \"" + value + "\"";
      break;
    case StepKind::With:
      step.key = keyNamed(kModifierNames, value);
      if (!step.key) return "--with is Alt, Shift or Ctrl, not \"" + value + "\"";
      break;
    case StepKind::ClickAt:
    case StepKind::DoubleClickAt:
      if (!parsePoint(value, step.x, step.y)) return option + " needs X,Y, not \"" + value + "\"";
      break;
    case StepKind::Advance:
      if (!parseSeconds(value, step.milliseconds))
        return "--advance needs seconds from 0 to 86400, not \"" + value + "\"";
      break;
    case StepKind::Notify:
      if (!Host::knowsNotifierType(value)) return "unknown notifier \"" + value + "\"";
      break;
    case StepKind::OverprintFill:
    case StepKind::OverprintStroke:
      if (value != "off" && value != "on") return option + " is off or on, not \"" + value + "\"";
      break;
    case StepKind::PickColor: {
      HostArtColor color{};
      // The colour is only checked here; answerPicker parses the value again when the step is
      // taken.
      if (!parseColorSpec(value, color))
        return "--pick-color needs RGB(r,g,b), CMYK(c%,m%,y%,k%), Gray(g%) or None, not \"" + value + "\"";
      break;
    }
    case StepKind::Type: step.text = utf16Of(value); break;
    case StepKind::Click:
    case StepKind::DoubleClick: std::tie(step.target, step.ordinal) = targetOf(value); break;
    default: break;
  }
  return "";
}

std::string UserScript::add(const std::string& option, const std::string& value) {
  Step step;
  const std::string wrong = parse(option, value, step);
  // Only a step that parses is appended; the error text is returned, and "" means success.
  if (wrong.empty()) add(std::move(step));
  return wrong;
}

void UserScript::add(Step step) { state_->steps.push_back(std::move(step)); }

std::string UserScript::addAll(const std::vector<std::string>& args) {
  for (size_t i = 0; i < args.size(); ++i) {
    if (!takesValue(args[i])) {
      add(args[i], "");
      continue;
    }
    // Parsing stops at the first error. Steps added before it stay in the script.
    if (i + 1 >= args.size()) return isStep(args[i]) ? args[i] + " needs a value" : "unknown step " + args[i];
    const std::string wrong = add(args[i], args[i + 1]);
    if (!wrong.empty()) return wrong;
    ++i;
  }
  return "";
}

void UserScript::setHost(Host* host) {
  state_->host = host;
  // The host's main window is never reported and never answered by default.
  if (host) state_->reader.ignore(hostMainWindow(*host));
}

void UserScript::setStrict(bool strict) { state_->strict = strict; }

void UserScript::setOpenOptions(const DocumentOpenOptions& options) { state_->openOptions = options; }

void UserScript::setScreenshotFolder(const std::string& folder) { state_->reader.setScreenshotFolder(folder); }

void UserScript::install() {
  if (state_->installed) return;
  // Calling install twice is harmless; the handler it replaces is kept for uninstall.
  state_->previous = winstub::setIdleHandler([this] { return onIdle(); });
  state_->installed = true;
}

void UserScript::uninstall() {
  if (!state_->installed) return;
  winstub::setIdleHandler(std::move(state_->previous));
  state_->previous = nullptr;
  state_->installed = false;
}

size_t UserScript::stepsLeft() const { return state_->steps.size() - state_->next; }

bool UserScript::failed() const { return state_->failed; }

size_t UserScript::defaultAnswers() const { return state_->defaultAnswers; }

bool UserScript::strict() const { return state_->strict; }

ScreenReader& UserScript::reader() { return state_->reader; }

namespace {

// The names of the current document's selected art, in paint order.
std::vector<std::string> selectionOf(Host& host) {
  std::vector<std::string> names;
  // With no current document the selection is empty.
  const HostDocument* document = host.state<DocumentListState>().current;
  if (!document) return names;
  for (const HostArt* art : document->artwork.allArt())
    if (art->attributes & kHostArtSelected) names.push_back(art->name);
  return names;
}

// The window the user acts on: the active one, else the last window shown.
HWND userWindow(const ScreenReader& reader) {
  // With no active window, the most recently first-seen window stands in.
  if (HWND active = GetActiveWindow()) return active;
  return reader.shown().empty() ? nullptr : reader.shown().back();
}

// Takes one step; false when it failed (the error said why).
class StepTaker {
 public:
  StepTaker(UserScript::State& state, bool inLoop) : s_(state), inLoop_(inLoop) {}

  bool take(const UserScript::Step& step) {
    // Host steps are refused while a loop runs (a modal window is open) and when no host is set.
    // Every failure goes through fail, which marks the whole script failed.
    if (infoOf(step.kind).hostStep) {
      if (inLoop_) {
        HWND window = userWindow(s_.reader);
        return fail(std::string(infoOf(step.kind).option) + " \"" + step.value + "\" refused: the modal window \"" +
                    (window ? ScreenReader::title(window) : std::string()) + "\" is open");
      }
      if (!s_.host) return fail(std::string(infoOf(step.kind).option) + " needs a host");
    }
    switch (step.kind) {
      case UserScript::StepKind::Menu: return menu(step.value);
      case UserScript::StepKind::Open: return open(step.value);
      case UserScript::StepKind::Notify:
        s_.log("notify \"" + step.value + "\"");
        s_.host->broadcastNotifier(step.value);
        return true;
      case UserScript::StepKind::OverprintFill:
      case UserScript::StepKind::OverprintStroke: return overprint(step);
      case UserScript::StepKind::Save: return save(step.value);
      case UserScript::StepKind::Press: return press(step);
      case UserScript::StepKind::Type:
        s_.log("user types \"" + step.value + "\"");
        // Text goes as UTF-16 units one at a time, so a surrogate pair is sent as two characters.
        for (const char16_t unit : step.text) winstub::input::character(unit);
        return true;
      case UserScript::StepKind::Click: return click(step, 1);
      case UserScript::StepKind::DoubleClick: return click(step, 2);
      case UserScript::StepKind::ClickAt: return clickAtPoint(step, 1);
      case UserScript::StepKind::DoubleClickAt: return clickAtPoint(step, 2);
      case UserScript::StepKind::Close: return closeWindow(step);
      case UserScript::StepKind::With:
        s_.log("user holds " + step.value);
        // The key stays down; takeNextStep releases it after the following step.
        winstub::input::keyDown(step.key);
        s_.held.push_back(step.key);
        return true;
      case UserScript::StepKind::Advance: return advance(step);
      case UserScript::StepKind::Expect:
        if (s_.reader.showsText(step.value)) return true;
        return fail("expected \"" + step.value + "\" on the screen; it shows" + screenTexts());
      case UserScript::StepKind::PickColor:
      case UserScript::StepKind::CancelPicker: return answerPicker(step);
      case UserScript::StepKind::Screenshot: {
        HWND window = userWindow(s_.reader);
        if (!window) return fail("--screenshot " + step.value + ": no window is shown");
        std::string why;
        if (!s_.reader.screenshot(window, step.value, &why))
          return fail("--screenshot " + step.value + " failed: " + why);
        s_.log("screenshot " + step.value);
        return true;
      }
    }
    // A kind the switch does not name counts as done.
    return true;
  }

 private:
  bool fail(const std::string& why) {
    s_.error(why);
    s_.failed = true;
    return false;
  }

  // What the user's window shows, for a failed step's message.
  std::string screenTexts() const {
    HWND window = userWindow(s_.reader);
    if (!window) return " no window";
    std::string all = " \"" + ScreenReader::title(window) + "\":";
    for (const std::string& text : ScreenReader::texts(window)) all += " \"" + text + "\"";
    return all;
  }

  bool menu(const std::string& address) {
    // Menus are updated first, so item lookup and the enabled check see the current state.
    requestMenuUpdate(*s_.host);
    const MenuState& menus = s_.host->state<MenuState>();
    std::string problem;
    const HostMenuItemHandle item = menus.itemAt(address, &problem);
    if (!item) return fail(problem + " (the plug-in added " + std::to_string(menus.liveItems().size()) + " items)");
    if (!chooseMenuItem(*s_.host, item))
      return fail("the menu item \"" + address + "\" cannot be chosen (disabled or a separator)");
    return true;
  }

  HostDocument* currentDocument() const { return s_.host->state<DocumentListState>().current; }

  bool overprint(const UserScript::Step& step) {
    HostDocument* document = currentDocument();
    if (!document) return fail(std::string(infoOf(step.kind).option) + " needs an open document");
    for (const std::string& line : setSelectedOverprint(
             *s_.host, *document, step.kind == UserScript::StepKind::OverprintStroke, step.value == "on"))
      s_.log(line);
    return true;
  }

  bool save(const std::string& path) {
    const HostDocument* document = currentDocument();
    if (!document) return fail("--save needs an open document");
    std::string error;
    PdfSaveResult saved;
    if (!savePdfDocument(*s_.host, *document, path, &error, &saved))
      return fail("cannot save \"" + document->name + "\" as " + path + ": " + error);
    s_.log("saved \"" + document->name + "\" as " + path + ": the overprint of " + std::to_string(saved.changedArt) +
           " art changed in " + std::to_string(saved.changedStreams) + " content streams");
    if (!saved.signatures.empty()) s_.log("warning: " + pdfSignatureWarning(saved.signatures));
    return true;
  }

  bool open(const std::string& path) {
    std::string error;
    const HostDocument* document = openDocumentFile(*s_.host, path, &error, s_.openOptions);
    if (!document) return fail(error);
    s_.log("opened document \"" + document->name + "\"");
    s_.host->broadcastNotifier(kDocumentOpened);
    return true;
  }

  bool press(const UserScript::Step& step) {
    s_.log("user presses " + step.value);
    // Modifiers go down in order and up in reverse: Ctrl+Shift+A gives Ctrl down, Shift down, A
    // down, A up, Shift up, Ctrl up.
    for (const int modifier : step.modifiers) winstub::input::keyDown(modifier);
    pressKey(step.key);
    for (auto modifier = step.modifiers.rbegin(); modifier != step.modifiers.rend(); ++modifier)
      winstub::input::keyUp(*modifier);
    return true;
  }

  bool click(const UserScript::Step& step, int clicks) {
    HWND window = userWindow(s_.reader);
    HWND control = window ? ScreenReader::findControl(window, step.target, step.ordinal) : nullptr;
    // The message quotes step.value, so a "#n" ordinal shows as written.
    if (!control) return fail("no control \"" + step.value + "\" to click; the window" + screenTexts());
    RECT rect{};
    GetWindowRect(control, &rect);
    s_.log(std::string(clicks == 2 ? "user double-clicks \"" : "user clicks \"") + step.value + "\"");
    // The click lands at the centre of the control's screen rectangle.
    clickAt(POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}, clicks);
    return true;
  }

  bool clickAtPoint(const UserScript::Step& step, int clicks) {
    const std::string option = infoOf(step.kind).option;
    HWND window = userWindow(s_.reader);
    if (!window) return fail(option + " " + step.value + ": no window is shown");
    POINT origin{};
    ClientToScreen(window, &origin);
    // Offsets are units from the client area's origin, scaled to pixels. At 144 dpi, "10,20" adds
    // 15,30 px. The bounds are checked in 64 bits before narrowing to LONG.
    const int64_t x = origin.x + pixelsOf(step.x, window), y = origin.y + pixelsOf(step.y, window);
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    if (x < 0 || y < 0 || x >= width || y >= height)
      return fail(option + " " + step.value + ": the point is outside the screen (" + std::to_string(width) + " x " +
                  std::to_string(height) + " pixels) in \"" + ScreenReader::title(window) + "\"");
    const POINT point{static_cast<LONG>(x), static_cast<LONG>(y)};
    s_.log(std::string(clicks == 2 ? "user double-clicks at " : "user clicks at ") + step.value + " in \"" +
           ScreenReader::title(window) + "\"");
    clickAt(point, clicks);
    return true;
  }

  // A click on the close box of the shown window with the title.
  bool closeWindow(const UserScript::Step& step) {
    // The first shown window, in first-seen order, whose exact title matches and that has a close
    // box gets the click.
    for (HWND window : s_.reader.shown()) {
      RECT box{};
      if (!IsWindowVisible(window) || ScreenReader::title(window) != step.value || !winstub::closeBox(window, &box))
        continue;
      s_.log("user closes \"" + step.value + "\"");
      clickAt(POINT{(box.left + box.right) / 2, (box.top + box.bottom) / 2}, 1);
      return true;
    }
    return fail("--close: no shown window \"" + step.value + "\" has a close box");
  }

  bool answerPicker(const UserScript::Step& step) {
    if (!colorPickerOpen())
      return fail(std::string(infoOf(step.kind).option) + ": no colour picker is open; the window" + screenTexts());
    HostArtColor color{};
    // --cancel-picker, or a value that does not parse as a colour, answers with null, which the
    // log reports as a cancel.
    const bool pick = step.kind == UserScript::StepKind::PickColor && parseColorSpec(step.value, color);
    s_.log(pick ? "user picks " + step.value : std::string("user cancels the colour picker"));
    answerColorPicker(pick ? &color : nullptr);
    return true;
  }

  // Outside a loop, the whole wait happens here. In a loop, only the target is set, and onIdle
  // moves the clock.
  bool advance(const UserScript::Step& step) {
    s_.log("user waits " + step.value + " s");
    // In a loop the clock moves at each idle to the next due timer, so that loop delivers each one.
    if (inLoop_)
      s_.waitUntil = winstub::clockMilliseconds() + step.milliseconds;
    else
      waitBetweenLoops(step.milliseconds);
    return true;
  }

  UserScript::State& s_;
  bool inLoop_;
};

// Takes the next step; the modifiers held for it are released after it, or at once when no step
// is left to hold them for.
void takeNextStep(UserScript::State& s, bool inLoop) {
  // The step is copied out of the list before it is taken.
  const UserScript::Step step = s.steps[s.next++];
  StepTaker(s, inLoop).take(step);
  // A --with followed by another step keeps its keys down: "--with Ctrl --click OK" releases Ctrl
  // only after the click. A last --with, or one after a failure, releases at once.
  if (step.kind == UserScript::StepKind::With && s.next < s.steps.size() && !s.failed) return;
  for (auto modifier = s.held.rbegin(); modifier != s.held.rend(); ++modifier) winstub::input::keyUp(*modifier);
  // The release is logged only when it undoes a --with at once; after another step it passes
  // silently.
  if (!s.held.empty() && step.kind == UserScript::StepKind::With) s.log("user lets go of the held keys");
  s.held.clear();
}

// A shown window that could not be written into the screenshot folder ends the run.
void failOnScreenshotFolder(UserScript::State& s) {
  // A failed script reports nothing more, so the folder failure is told once.
  if (s.failed || s.reader.folderFailure().empty()) return;
  s.error(s.reader.folderFailure());
  s.failed = true;
}

void lookAtTheScreen(UserScript::State& s) {
  s.reader.look();
  failOnScreenshotFolder(s);
}

}  // namespace

bool UserScript::run() {
  // Installing first lets modal loops opened by steps take the remaining steps through onIdle.
  install();
  State& s = *state_;
  // The starting selection is recorded unlogged, so only later changes are logged.
  if (s.host) s.shownSelection = selectionOf(*s.host);
  failOnScreenshotFolder(s);
  while (!s.failed && s.next < s.steps.size()) {
    awaitRequests();
    winstub::pumpMessages();
    lookAtTheScreen(s);
    // An answer delivered meanwhile may have opened a window whose loop took the remaining steps.
    if (s.failed || s.next >= s.steps.size()) break;
    takeNextStep(s, false);
    winstub::pumpMessages();
    lookAtTheScreen(s);
    // A changed selection is logged as each selected name in paint order, or as "selected nothing"
    // when it became empty.
    if (s.host) {
      std::vector<std::string> now = selectionOf(*s.host);
      if (now != s.shownSelection) {
        if (now.empty()) s.log("selected nothing");
        for (const std::string& name : now) s.log("selected \"" + name + "\"");
        s.shownSelection = std::move(now);
      }
    }
  }
  // After a failure, no further real time is spent waiting for requests.
  if (!s.failed) awaitRequests();
  // A window the last step or a default answer closed is reported too.
  lookAtTheScreen(s);
  return !s.failed;
}

bool UserScript::onIdle() {
  State& s = *state_;
  lookAtTheScreen(s);
  const std::vector<HWND>& shown = s.reader.shown();
  // Windows that are no longer shown are forgotten, so a window shown again can be answered again.
  s.answered.erase(
      std::remove_if(s.answered.begin(), s.answered.end(),
                     [&shown](HWND window) { return std::find(shown.begin(), shown.end(), window) == shown.end(); }),
      s.answered.end());
  // A step waits for the answers of requests in flight (bounded), which may open a window.
  if (winstub::inet::activeRequests() == 0) {
    s.awaitingRequests.reset();
  } else {
    // The real-time wait starts at the first idle that finds requests in flight. After ten seconds
    // it falls through to the steps and answers.
    if (!s.awaitingRequests) s.awaitingRequests = SteadyClock::now();
    if (SteadyClock::now() - *s.awaitingRequests < kRequestWait) {
      winstub::waitForPost(kPostWaitMs);
      winstub::skipClock(1);
      return true;
    }
  }
  const uint64_t now = winstub::clockMilliseconds();
  // While an --advance taken in this loop is unfinished, each idle jumps to the next due timer so
  // the loop can deliver it.
  if (now < s.waitUntil) {
    winstub::skipClockToNextTimer(s.waitUntil - now);
    return true;
  }
  if (!s.failed && s.next < s.steps.size()) {
    takeNextStep(s, true);
    return true;
  }
  // Nobody is left to answer: the colour picker is cancelled, another window shown gets Enter once
  // while it stays shown. These answers count toward the loop's stall limit.
  if (colorPickerOpen()) {
    ++s.defaultAnswers;
    s.log("nobody answered the colour picker; cancelling it");
    answerColorPicker(nullptr);
    winstub::answeredByDefault();
    return true;
  }
  HWND window = userWindow(s.reader);
  // Nothing is done, and false returned, for a window that is not among the shown ones (such as
  // the ignored main window or none) or that was already answered.
  if (std::find(shown.begin(), shown.end(), window) == shown.end() ||
      std::find(s.answered.begin(), s.answered.end(), window) != s.answered.end())
    return false;
  s.answered.push_back(window);
  ++s.defaultAnswers;
  // Strict runs name the window left unanswered; otherwise the log reads as a user's keypress.
  s.log(s.strict ? "nobody answered \"" + ScreenReader::title(window) + "\"; pressing Enter"
                 : std::string("user presses Enter"));
  pressKey(VK_RETURN);
  winstub::answeredByDefault();
  return true;
}

}  // namespace hostsim
