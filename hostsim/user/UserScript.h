// The simulated user: one ordered list of steps, each taken by whichever message loop goes idle
// next, so steps answer nested modal windows in the order they open. The hostsim command and the
// tests share it.
//
// Host steps (--menu, --open, --notify) need a host and are refused while a modal loop runs, as a
// host's menus are unavailable under a modal window. A user step whose target does not exist fails
// the script with the texts the active window shows. When no step is left and a loop goes idle
// with a window shown, the user presses Enter for it (logged); a strict script records that nobody
// answered.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hostsim/DocumentOpenOptions.h"
#include "hostsim/user/ScreenReader.h"

namespace hostsim {

class Host;

// The steps: (kind, option, takes a value, host step).
// clang-format off
#define HOSTSIM_USER_STEPS(X)                   \
  X(Menu,        "--menu",         true,  true)  \
  X(Open,        "--open",         true,  true)  \
  X(Notify,      "--notify",       true,  true)  \
  X(OverprintFill, "--overprint-fill", true, true) \
  X(OverprintStroke, "--overprint-stroke", true, true) \
  X(Save,        "--save",         true,  true)  \
  X(Press,       "--press",        true,  false) \
  X(Type,        "--type",         true,  false) \
  X(Click,       "--click",        true,  false) \
  X(DoubleClick, "--double-click", true,  false) \
  X(ClickAt,     "--click-at",     true,  false) \
  X(DoubleClickAt, "--double-click-at", true, false) \
  X(Close,       "--close",        true,  false) \
  X(With,        "--with",         true,  false) \
  X(Advance,     "--advance",      true,  false) \
  X(Expect,      "--expect",       true,  false) \
  X(Screenshot,  "--screenshot",   true,  false) \
  X(PickColor,   "--pick-color",   true,  false) \
  X(CancelPicker, "--cancel-picker", false, false)
// clang-format on

class UserScript {
 public:
  enum class StepKind {
#define HOSTSIM_STEP_KIND(Kind, option, value, host) Kind,
    HOSTSIM_USER_STEPS(HOSTSIM_STEP_KIND)
#undef HOSTSIM_STEP_KIND
  };
  // A step as parsed from its option and value: `value` as given, for the log, and what the kind
  // needs decoded from it.
  struct Step {
    StepKind kind = StepKind::Press;
    std::string value;
    // Press: the modifiers held and the key; With: the modifier in `key`.
    std::vector<int> modifiers;
    int key = 0;
    // Type: the text.
    std::u16string text;
    // Click, DoubleClick: the text of the control and which of those showing it (from 1).
    std::string target;
    size_t ordinal = 1;
    // ClickAt, DoubleClickAt: the point in units.
    long x = 0;
    long y = 0;
    // Advance: the wait.
    uint64_t milliseconds = 0;
  };
  using Sink = std::function<void(const std::string&)>;

  // `log` gets what the user and the screen reader did, one line each; `error` why the script
  // failed (an empty sink drops them).
  UserScript(Sink log, Sink error);
  // Removes the idle handler when this script installed it.
  ~UserScript();
  UserScript(const UserScript&) = delete;
  UserScript& operator=(const UserScript&) = delete;

  // True for an option that names a step ("--press").
  static bool isStep(const std::string& option);
  // Parses the step of an option and its value into `step`; "" or what is wrong with it (unknown
  // option, bad key, notifier or point).
  static std::string parse(const std::string& option, const std::string& value, Step& step);
  // Adds the step; "" or what is wrong with it, as parse answers.
  std::string add(const std::string& option, const std::string& value);
  void add(Step step);
  // False for a step given without a value ("--cancel-picker").
  static bool takesValue(const std::string& option);
  // Adds the steps of a command line ("--press", "Enter", "--cancel-picker", …); "" or what is wrong.
  std::string addAll(const std::vector<std::string>& args);

  // The host the host steps go to; null: host steps fail.
  void setHost(Host* host);
  // Records that nobody answered a window instead of logging the default answer as the user's.
  void setStrict(bool strict);
  // How --open steps open their documents (--pages, --color-model).
  void setOpenOptions(const DocumentOpenOptions& options);
  // Each shown window is written as DIR/NNN-title.png when a loop first goes idle with it shown.
  void setScreenshotFolder(const std::string& folder);

  // Takes the steps from the loops' idle time from now on (one script at a time).
  void install();
  void uninstall();

  // Takes the steps not yet taken in order, delivering the loop's messages between them, until
  // none is left or one failed. Steps that open modal windows leave the next ones to that window's
  // loop. Installs the script when it is not installed. False when a step failed.
  bool run();
  // The idle time of a loop: looks at the screen, then takes the next step, else answers a shown
  // window with Enter. False when there was nothing to do.
  bool onIdle();

  size_t stepsLeft() const;
  bool failed() const;
  // A window went unanswered (strict) or was answered by default (not strict).
  size_t defaultAnswers() const;
  bool strict() const;

  ScreenReader& reader();

  // What the script holds, for the step taker in the implementation.
  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace hostsim
