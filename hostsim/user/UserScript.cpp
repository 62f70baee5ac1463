#include "hostsim/user/UserScript.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <utility>

#include "hostsim/DocumentFile.h"
#include "hostsim/Host.h"
#include "hostsim/suites/ArtModel.h"
#include "hostsim/suites/DocumentSuites.h"
#include "hostsim/suites/MenuSuite.h"
#include "platform/inet/WinInet.h"
#include "platform/win/WinFocus.h"
#include "platform/win/WinInput.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinSystem.h"
#include "platform/win/WinTimer.h"

namespace hostsim {

namespace {

struct StepInfo {
  const char* option;
  bool hostStep;
};

const StepInfo kSteps[] = {
#define HOSTSIM_STEP_INFO(Kind, option, value, host) {option, host},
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
  for (size_t plus = text.find('+'); plus != std::string::npos && plus + 1 < text.size();
       plus = text.find('+', start)) {
    const int modifier = keyNamed(kModifierNames, text.substr(start, plus - start));
    if (!modifier) return false;
    modifiers.push_back(modifier);
    start = plus + 1;
  }
  const std::string name = text.substr(start);
  key = keyNamed(kKeyNames, name);
  if (!key && name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9')))
    key = name[0];
  if (!key && name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') key = name[0] - 'a' + 'A';
  return key != 0;
}

// "X,Y" in units.
bool parsePoint(const std::string& text, POINT& point) {
  const size_t comma = text.find(',');
  if (comma == std::string::npos) return false;
  char* end = nullptr;
  const std::string x = text.substr(0, comma), y = text.substr(comma + 1);
  point.x = std::strtol(x.c_str(), &end, 10);
  if (x.empty() || *end) return false;
  point.y = std::strtol(y.c_str(), &end, 10);
  return !y.empty() && !*end;
}

bool parseSeconds(const std::string& text, double& seconds) {
  char* end = nullptr;
  seconds = std::strtod(text.c_str(), &end);
  return !text.empty() && !*end && seconds >= 0 && seconds <= 86400;
}

// "OK#2": the text and which of the controls showing it (1 when not given).
std::pair<std::string, size_t> targetOf(const std::string& text) {
  const size_t hash = text.rfind('#');
  if (hash != std::string::npos && hash + 1 < text.size() &&
      text.find_first_not_of("0123456789", hash + 1) == std::string::npos) {
    const size_t ordinal = std::strtoul(text.c_str() + hash + 1, nullptr, 10);
    if (ordinal > 0) return {text.substr(0, hash), ordinal};
  }
  return {text, 1};
}

int pixelsOf(long units, HWND window) {
  const int dpi = winstub::windowDpi(window) > 0 ? winstub::windowDpi(window) : winstub::screenDpi();
  return static_cast<int>(dpi > 0 ? units * dpi / 96 : units);
}

void pressKey(int key) {
  winstub::input::keyDown(key);
  winstub::input::keyUp(key);
}

void clickAt(POINT screen, int clicks) {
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

// Between loops: waits for the requests in flight, delivering their results as they arrive.
void awaitRequests() {
  const SteadyClock::time_point deadline = SteadyClock::now() + kRequestWait;
  while (winstub::inet::activeRequests() > 0 && SteadyClock::now() < deadline) {
    winstub::waitForPost(kPostWaitMs);
    winstub::advanceClock(1);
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
  ScreenReader reader;
  std::vector<Step> steps;
  size_t next = 0;
  Host* host = nullptr;
  bool strict = false;
  bool installed = false;
  winstub::IdleHandler previous;
  bool failed = false;
  size_t defaultAnswers = 0;
  // Modifiers held for the next step.
  std::vector<int> held;
  // Clock milliseconds an --advance taken in a loop still has to move.
  uint64_t waiting = 0;
  std::vector<std::string> shownSelection;
  // Windows answered with Enter by default while shown: a window that stays after it is left to
  // the loop's stall policy, which is bounded.
  std::vector<HWND> answered;
  // Since when an idle loop waits for HTTP requests in flight, while it does.
  std::optional<SteadyClock::time_point> awaitingRequests;
};

UserScript::UserScript(Sink log, Sink error) : state_(std::make_unique<State>(std::move(log), std::move(error))) {}

UserScript::~UserScript() { uninstall(); }

bool UserScript::isStep(const std::string& option) {
  for (const StepInfo& info : kSteps)
    if (option == info.option) return true;
  return false;
}

std::string UserScript::add(const std::string& option, const std::string& value) {
  for (size_t i = 0; i < sizeof kSteps / sizeof kSteps[0]; ++i) {
    if (option != kSteps[i].option) continue;
    const StepKind kind = static_cast<StepKind>(i);
    std::vector<int> modifiers;
    int key = 0;
    POINT point{};
    double seconds = 0;
    if (kind == StepKind::Press && !parseKey(value, modifiers, key)) return "--press: no key \"" + value + "\"";
    if (kind == StepKind::With && !keyNamed(kModifierNames, value))
      return "--with is Alt, Shift or Ctrl, not \"" + value + "\"";
    if (kind == StepKind::ClickAt && !parsePoint(value, point)) return "--click-at needs X,Y, not \"" + value + "\"";
    if (kind == StepKind::Advance && !parseSeconds(value, seconds))
      return "--advance needs seconds from 0 to 86400, not \"" + value + "\"";
    if (kind == StepKind::Notify && !Host::knowsNotifierType(value)) return "unknown notifier \"" + value + "\"";
    state_->steps.push_back(Step{kind, value});
    return "";
  }
  return "unknown step " + option;
}

std::string UserScript::addAll(const std::vector<std::string>& args) {
  for (size_t i = 0; i < args.size(); i += 2) {
    if (i + 1 >= args.size()) return isStep(args[i]) ? args[i] + " needs a value" : "unknown step " + args[i];
    const std::string wrong = add(args[i], args[i + 1]);
    if (!wrong.empty()) return wrong;
  }
  return "";
}

void UserScript::setHost(Host* host) {
  state_->host = host;
  if (host) state_->reader.ignore(hostMainWindow(*host));
}

void UserScript::setStrict(bool strict) { state_->strict = strict; }

void UserScript::setScreenshotFolder(const std::string& folder) { state_->reader.setScreenshotFolder(folder); }

void UserScript::install() {
  if (state_->installed) return;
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
  const HostDocument* document = host.state<DocumentListState>().current;
  if (!document) return names;
  for (const HostArt* art : document->artwork.allArt())
    if (art->attributes & kArtSelected) names.push_back(art->name);
  return names;
}

// The window the user acts on: the active one, else the last window shown.
HWND userWindow(const ScreenReader& reader) {
  if (HWND active = GetActiveWindow()) return active;
  return reader.shown().empty() ? nullptr : reader.shown().back();
}

// Takes one step; false when it failed (the error said why).
class StepTaker {
 public:
  StepTaker(UserScript::State& state, bool inLoop) : s_(state), inLoop_(inLoop) {}

  bool take(const UserScript::Step& step) {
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
      case UserScript::StepKind::Press: return press(step.value);
      case UserScript::StepKind::Type:
        s_.log("user types \"" + step.value + "\"");
        for (const char16_t unit : utf16(step.value)) winstub::input::character(unit);
        return true;
      case UserScript::StepKind::Click: return click(step.value, 1);
      case UserScript::StepKind::DoubleClick: return click(step.value, 2);
      case UserScript::StepKind::ClickAt: return clickAtPoint(step.value);
      case UserScript::StepKind::With: {
        const int modifier = keyNamed(kModifierNames, step.value);
        s_.log("user holds " + step.value);
        winstub::input::keyDown(modifier);
        s_.held.push_back(modifier);
        return true;
      }
      case UserScript::StepKind::Advance: return advance(step.value);
      case UserScript::StepKind::Expect:
        if (s_.reader.showsText(step.value)) return true;
        return fail("expected \"" + step.value + "\" on the screen; it shows" + screenTexts());
      case UserScript::StepKind::Screenshot: {
        HWND window = userWindow(s_.reader);
        if (!window) return fail("--screenshot " + step.value + ": no window is shown");
        if (!s_.reader.screenshot(window, step.value)) return fail("--screenshot " + step.value + " failed");
        s_.log("screenshot " + step.value);
        return true;
      }
    }
    return true;
  }

 private:
  bool fail(const std::string& why) {
    s_.error(why);
    s_.failed = true;
    return false;
  }

  static std::u16string utf16(const std::string& text) {
    std::u16string units;
    for (size_t i = 0; i < text.size();) {
      const unsigned char lead = static_cast<unsigned char>(text[i]);
      const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      char32_t point = length == 1 ? lead : lead & (0x3F >> (length - 1));
      for (size_t k = 1; k < length && i + k < text.size(); ++k)
        point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
      i += length;
      if (point >= 0x10000) {
        units.push_back(static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10)));
        units.push_back(static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF)));
      } else {
        units.push_back(static_cast<char16_t>(point));
      }
    }
    return units;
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
    requestMenuUpdate(*s_.host);
    const MenuState& menus = s_.host->state<MenuState>();
    std::string problem;
    const HostMenuItemHandle item = menus.itemAt(address, &problem);
    if (!item) return fail(problem + " (the plug-in added " + std::to_string(menus.liveItems().size()) + " items)");
    if (!chooseMenuItem(*s_.host, item))
      return fail("the menu item \"" + address + "\" cannot be chosen (disabled or a separator)");
    return true;
  }

  bool open(const std::string& path) {
    std::string error;
    const HostDocument* document = openDocumentFile(*s_.host, path, &error);
    if (!document) return fail(error);
    s_.log("opened document \"" + document->name + "\"");
    s_.host->broadcastNotifier(kDocumentOpened);
    return true;
  }

  bool press(const std::string& name) {
    std::vector<int> modifiers;
    int key = 0;
    parseKey(name, modifiers, key);
    s_.log("user presses " + name);
    for (const int modifier : modifiers) winstub::input::keyDown(modifier);
    pressKey(key);
    for (auto modifier = modifiers.rbegin(); modifier != modifiers.rend(); ++modifier) winstub::input::keyUp(*modifier);
    return true;
  }

  bool click(const std::string& text, int clicks) {
    HWND window = userWindow(s_.reader);
    const std::pair<std::string, size_t> target = targetOf(text);
    HWND control = window ? ScreenReader::findControl(window, target.first, target.second) : nullptr;
    if (!control) return fail("no control \"" + text + "\" to click; the window" + screenTexts());
    RECT rect{};
    GetWindowRect(control, &rect);
    s_.log(std::string(clicks == 2 ? "user double-clicks \"" : "user clicks \"") + text + "\"");
    clickAt(POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}, clicks);
    return true;
  }

  bool clickAtPoint(const std::string& text) {
    HWND window = userWindow(s_.reader);
    if (!window) return fail("--click-at " + text + ": no window is shown");
    POINT point{};
    parsePoint(text, point);
    point.x = pixelsOf(point.x, window);
    point.y = pixelsOf(point.y, window);
    ClientToScreen(window, &point);
    s_.log("user clicks at " + text + " in \"" + ScreenReader::title(window) + "\"");
    clickAt(point, 1);
    return true;
  }

  bool advance(const std::string& text) {
    double seconds = 0;
    parseSeconds(text, seconds);
    const uint64_t milliseconds = static_cast<uint64_t>(seconds * 1000 + 0.5);
    s_.log("user waits " + text + " s");
    // In a loop the clock moves a little at each idle, so that loop delivers each due timer.
    if (inLoop_)
      s_.waiting += milliseconds;
    else
      winstub::advanceClock(milliseconds);
    return true;
  }

  UserScript::State& s_;
  bool inLoop_;
};

// Takes the next step; the modifiers held for it are released after it.
void takeNextStep(UserScript::State& s, bool inLoop) {
  const UserScript::Step step = s.steps[s.next++];
  StepTaker(s, inLoop).take(step);
  if (step.kind == UserScript::StepKind::With) return;
  for (const int modifier : s.held) winstub::input::keyUp(modifier);
  s.held.clear();
}

}  // namespace

bool UserScript::run() {
  install();
  State& s = *state_;
  if (s.host) s.shownSelection = selectionOf(*s.host);
  while (!s.failed && s.next < s.steps.size()) {
    awaitRequests();
    winstub::pumpMessages();
    s.reader.look();
    // An answer delivered meanwhile may have opened a window whose loop took the remaining steps.
    if (s.failed || s.next >= s.steps.size()) break;
    takeNextStep(s, false);
    winstub::pumpMessages();
    s.reader.look();
    if (s.host) {
      std::vector<std::string> now = selectionOf(*s.host);
      if (now != s.shownSelection) {
        if (now.empty()) s.log("selected nothing");
        for (const std::string& name : now) s.log("selected \"" + name + "\"");
        s.shownSelection = std::move(now);
      }
    }
  }
  if (!s.failed) awaitRequests();
  return !s.failed;
}

bool UserScript::onIdle() {
  State& s = *state_;
  s.reader.look();
  const std::vector<HWND>& shown = s.reader.shown();
  s.answered.erase(
      std::remove_if(s.answered.begin(), s.answered.end(),
                     [&shown](HWND window) { return std::find(shown.begin(), shown.end(), window) == shown.end(); }),
      s.answered.end());
  // A step waits for the answers of requests in flight (bounded), which may open a window.
  if (winstub::inet::activeRequests() == 0) {
    s.awaitingRequests.reset();
  } else {
    if (!s.awaitingRequests) s.awaitingRequests = SteadyClock::now();
    if (SteadyClock::now() - *s.awaitingRequests < kRequestWait) {
      winstub::waitForPost(kPostWaitMs);
      winstub::skipClock(1);
      return true;
    }
  }
  if (s.waiting > 0) {
    winstub::skipClock(1);
    --s.waiting;
    return true;
  }
  if (!s.failed && s.next < s.steps.size()) {
    takeNextStep(s, true);
    return true;
  }
  // Nobody is left to answer: the window shown gets Enter.
  HWND window = userWindow(s.reader);
  if (!window || shown.empty() || std::find(s.answered.begin(), s.answered.end(), window) != s.answered.end())
    return false;
  s.answered.push_back(window);
  ++s.defaultAnswers;
  s.log(s.strict ? "nobody answered \"" + ScreenReader::title(window) + "\"; pressing Enter"
                 : std::string("user presses Enter"));
  pressKey(VK_RETURN);
  return true;
}

}  // namespace hostsim
