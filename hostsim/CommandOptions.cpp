/*
 * Turns the hostsim command line into CommandSettings and prints its usage, both driven by one
 * table of options. Each entry gives a name, an optional value placeholder, a help line and a
 * function that applies the value to the settings and answers a message when it is wrong, or an
 * empty string when it is not. parseCommandLine walks the arguments left to right, looks each name
 * up in the table, hands it the next argument when the entry has a placeholder, and stops at the
 * first complaint. The host and user steps share one function that lets UserScript parse them, so
 * their order on the line is kept in the settings.
 */
#include "hostsim/CommandOptions.h"

#include <algorithm>
#include <cstdlib>

namespace hostsim {

namespace {

using Settings = CommandSettings;

bool parseCount(const std::string& text, uint64_t& value) {
  // Only plain decimal digits, at most 19 of them, so strtoull cannot overflow: nineteen nines is
  // about 1e19, below 2^64 (about 1.8e19); signs, spaces and empty text are refused, and value is
  // then left untouched.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 19) return false;
  value = std::strtoull(text.c_str(), nullptr, 10);
  return true;
}

// "YYYY-MM-DD" of a day from 1970 to 9999.
bool parseDay(const std::string& text, int& year, int& month, int& day) {
  // Days per month with February at 29; the return below takes one off in a year that is not leap.
  static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  // Every position but the two dashes must be a digit, so atoi reads only digits and the year is
  // at most 9999.
  for (const size_t at : {0, 1, 2, 3, 5, 6, 8, 9})
    if (text[at] < '0' || text[at] > '9') return false;
  year = std::atoi(text.substr(0, 4).c_str());
  month = std::atoi(text.substr(5, 2).c_str());
  day = std::atoi(text.substr(8, 2).c_str());
  // Gregorian rule: 2000 is leap (divisible by 400), 1900 is not (divisible by 100 but not 400);
  // so 2023-02-29 allows 29 - 1 = 28 days and is refused, while 2024-02-29 is accepted.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return year >= 1970 && month >= 1 && month <= 12 && day >= 1 &&
         day <= kDays[month - 1] - (month == 2 && !leap ? 1 : 0);
}

// A host or user step, checked and parsed here so that a bad step is a bad command line.
std::string step(const std::string& option, const std::string& value, Settings& settings) {
  UserScript::Step parsed;
  // UserScript::parse checks the option and its value; only a step with no complaint is kept,
  // appended in command-line order, and the complaint becomes parseCommandLine's error.
  const std::string wrong = UserScript::parse(option, value, parsed);
  if (wrong.empty()) settings.steps.push_back(std::move(parsed));
  return wrong;
}

// clang-format off
const std::vector<CommandOption> kOptions = {
    {"--plugin", "FILE", "the plug-in library to load (default: the built MELQ)",
     [](const std::string&, const std::string& value, Settings& s) { s.pluginPath = value; return std::string(); }},
    {"--document", "FILE", "open the document a JSON or PDF file describes before the plug-in starts (the last one given)",
     [](const std::string&, const std::string& value, Settings& s) {
       // A later --document replaces the path, so the last one given wins; hasDocument is set even
       // for an empty path.
       s.documentPath = value;
       s.hasDocument = true;
       return std::string();
     }},
    {"--pages", "LIST", "open only these pages of a PDF (e.g. 1-3,7); without it every page, up to 1000",
     [](const std::string&, const std::string& value, Settings& s) { return parsePageList(value, s.openOptions.pages); }},
    {"--color-model", "CMYK|RGB", "the colour mode a PDF opens in (default: CMYK when it uses CMYK, spot or DeviceN "
                                  "colours or has a CMYK output intent, else RGB)",
     [](const std::string&, const std::string& value, Settings& s) {
       if (value != "CMYK" && value != "RGB") return "--color-model is CMYK or RGB, not \"" + value + "\"";
       // The choice is stored as 2 for CMYK and 1 for RGB.
       s.openOptions.colorModel = value == "CMYK" ? 2 : 1;
       return std::string();
     }},
    {"--suites", nullptr, "print every suite the plug-in acquired and released",
     [](const std::string&, const std::string&, Settings& s) { s.showSuites = true; return std::string(); }},
    {"--log", "StartupLog", "have the plug-in write its lifecycle log to the debugger output",
     [](const std::string&, const std::string& value, Settings& s) {
       // Only this one log name is known; it sets startupLog, which runCommand turns into an
       // environment variable for the run.
       if (value != "StartupLog") return "--log knows only StartupLog, not \"" + value + "\"";
       s.startupLog = true;
       return std::string();
     }},
    {"--menu", "TEXT", "choose the menu item at TEXT (\"Group>Item\", or an item's text when only one item shows it) "
                       "once the plug-in has started; the menus are updated first", &step},
    {"--notify", "NAME", "send the host notification NAME once the plug-in has started", &step},
    {"--open", "FILE", "open the document a JSON or PDF file describes, make it current and notify the plug-in", &step},
    {"--overprint-fill", "off|on", "the user sets Overprint Fill of the selected art (a text frame's selected runs)", &step},
    {"--overprint-stroke", "off|on", "the user sets Overprint Stroke of the selected art (a text frame's selected runs)", &step},
    {"--save", "FILE", "save the current document, opened from a PDF, as the PDF FILE with the overprints changed", &step},
    {"--press", "KEY", "the user presses KEY (Enter, Escape, Tab, Space, Backspace, Delete, arrows, Home, End, "
                       "PageUp, PageDown, F10, a letter or digit, with Shift+, Ctrl+ or Alt+)", &step},
    {"--type", "TEXT", "the user types TEXT into the focused field", &step},
    {"--click", "TEXT", "the user clicks the first visible, enabled control showing TEXT (a button, check box or radio button by its title; TEXT#2: the second)", &step},
    {"--double-click", "TEXT", "the user double-clicks the control showing TEXT", &step},
    {"--click-at", "X,Y", "the user clicks the point X,Y (units) in the active window", &step},
    {"--double-click-at", "X,Y", "the user double-clicks the point X,Y (units) in the active window", &step},
    {"--close", "TITLE", "the user clicks the close box of the shown window titled TITLE", &step},
    {"--with", "Alt|Shift|Ctrl", "the user holds the modifier during the next step", &step},
    {"--advance", "SECONDS", "the user waits while the clock moves and the loop delivers each due timer", &step},
    {"--expect", "TEXT", "fail unless a shown window shows TEXT (in its title, a control or a field's text)", &step},
    {"--screenshot", "FILE", "write the active window as PNG", &step},
    {"--pick-color", "SPEC", "the user accepts the host's colour picker with RGB(r,g,b), CMYK(c%,m%,y%,k%), Gray(g%) "
                             "or None", &step},
    {"--cancel-picker", nullptr, "the user cancels the host's colour picker (one nobody answers is cancelled)", &step},
    {"--screenshots", "DIR", "write each window shown as DIR/NNN-title.png",
     [](const std::string&, const std::string& value, Settings& s) { s.screenshots = value; return std::string(); }},
    {"--strict", nullptr, "exit 3 when a window waited with no step left to answer it (it gets Enter)",
     [](const std::string&, const std::string&, Settings& s) { s.strict = true; return std::string(); }},
    {"--dpi", "N", "the screen's DPI (default 96)",
     [](const std::string&, const std::string& value, Settings& s) {
       uint64_t dpi = 0;
       // Zero and anything above 960 are refused, and parseCount has already refused signs and
       // non-digits, so the cast to int loses nothing.
       if (!parseCount(value, dpi) || dpi == 0 || dpi > 960) return "--dpi needs a DPI from 1 to 960, not \"" + value + "\"";
       s.dpi = static_cast<int>(dpi);
       return std::string();
     }},
    {"--ui-scale", "S", "the host's UI scale preference UIPreferences/appScaleFactor (default: unset)",
     [](const std::string&, const std::string& value, Settings& s) {
       char* end = nullptr;
       s.uiScale = std::strtod(value.c_str(), &end);
       // A nonzero *end means text was left after the number, as in "1.5x"; the negated range test
       // also refuses NaN, since every comparison with NaN is false.
       if (value.empty() || *end || !(s.uiScale > 0 && s.uiScale <= 8))
         return "--ui-scale needs a scale above 0 and at most 8, not \"" + value + "\"";
       return std::string();
     }},
    {"--theme", "light|dark", "the host's UI theme (default light)",
     [](const std::string&, const std::string& value, Settings& s) {
       if (value != "light" && value != "dark") return "--theme is light or dark, not \"" + value + "\"";
       // Anything but dark, which here can only be light, leaves dark false.
       s.dark = value == "dark";
       return std::string();
     }},
    {"--today", "YYYY-MM-DD", "the wall clock starts at 09:00 UTC of that day and moves with the host's clock",
     [](const std::string&, const std::string& value, Settings& s) {
       // runCommand pins the clock only when todayYear is nonzero, which parseDay guarantees for
       // an accepted day since the earliest year is 1970.
       if (!parseDay(value, s.todayYear, s.todayMonth, s.todayDay))
         return "--today needs a day as YYYY-MM-DD, not \"" + value + "\"";
       return std::string();
     }},
    {"--web", "DIR", "serve DIR on 127.0.0.1 as the maker's site http://www.pelmora.example",
     [](const std::string&, const std::string& value, Settings& s) { s.webFolder = value; return std::string(); }},
    {"--appdata", "DIR", "the user's application-data folder (default: a fresh temporary folder)",
     [](const std::string&, const std::string& value, Settings& s) { s.appData = value; return std::string(); }},
    {"--host-version", "N", "the host's major version (default 28)",
     [](const std::string&, const std::string& value, Settings& s) {
       uint64_t version = 0;
       // runCommand changes the host's version only when hostVersion is nonzero, so 0 is refused
       // here rather than silently ignored.
       if (!parseCount(value, version) || version == 0 || version > 999)
         return "--host-version needs a version from 1 to 999, not \"" + value + "\"";
       s.hostVersion = static_cast<int>(version);
       return std::string();
     }},
    {"--stress", "N", "run N random host actions and check the plug-in after each",
     [](const std::string&, const std::string& value, Settings& s) {
       // A stress run needs at least one action, so 0 is refused; a text that is not a number
       // leaves stressCount unchanged.
       if (!parseCount(value, s.stressCount) || s.stressCount == 0)
         return "--stress needs a positive number of actions, not \"" + value + "\"";
       s.stress = true;
       return std::string();
     }},
    {"--seed", "S", "the stress run's seed (default: taken from the clock and printed)",
     [](const std::string&, const std::string& value, Settings& s) {
       // Any 64-bit number, 0 included, is a seed; hasSeed tells a given 0 from none, and
       // parseCommandLine refuses it without --stress.
       if (!parseCount(value, s.seed)) return "--seed needs a number, not \"" + value + "\"";
       s.hasSeed = true;
       return std::string();
     }},
    {"--help", nullptr, "print this text",
     [](const std::string&, const std::string&, Settings& s) { s.help = true; return std::string(); }},
};
// clang-format on

const CommandOption* optionNamed(const std::string& name) {
  // Exact match on the whole argument, so an abbreviation or --name=value is unknown; the first
  // entry with the name wins.
  for (const CommandOption& option : kOptions)
    if (name == option.name) return &option;
  return nullptr;
}

}  // namespace

const std::vector<CommandOption>& commandOptions() { return kOptions; }

std::string commandUsage() {
  // The fixed lines come first, then one line per table entry in table order.
  std::string usage =
      "usage: hostsim [options] [steps]\n"
      "       hostsim --preflight [options] FILE|FOLDER... (hostsim --preflight --help lists its options)\n"
      "  --menu, --notify, --open and the user's steps may be repeated; they run in the order given, each\n"
      "  taken by the next message loop that waits (a modal window's, else the host's)\n";
  for (const CommandOption& option : kOptions) {
    std::string head = std::string("  ") + option.name + (option.value ? std::string(" ") + option.value : "");
    // The name and placeholder are padded to 26 characters so the help texts line up, but always
    // by at least two spaces: "  --plugin FILE" (15 characters) grows to 26, while a 30-character
    // head grows to 32.
    head.resize(std::max<size_t>(head.size() + 2, 26), ' ');
    usage += head + option.help + "\n";
  }
  return usage;
}

std::string parseCommandLine(const std::vector<std::string>& args, CommandSettings& settings) {
  // A valued option takes the next argument whatever it looks like, so "--type --help" types the
  // text --help rather than asking for help.
  for (size_t i = 0; i < args.size(); ++i) {
    const CommandOption* option = optionNamed(args[i]);
    if (!option) return "unknown argument " + args[i];
    std::string value;
    if (option->value) {
      // A valued option that is last on the line is an error rather than getting an empty value.
      if (i + 1 >= args.size()) return args[i] + " needs a value";
      value = args[++i];
    }
    // The first complaint ends parsing with the settings holding whatever earlier options set;
    // runCommand still honours a --help seen before that point.
    const std::string wrong = option->apply(option->name, value, settings);
    if (!wrong.empty()) return wrong;
  }
  // These checks need the whole line, since the options may come in any order.
  if (settings.hasSeed && !settings.stress) return "--seed goes with --stress";
  // A stress run picks its own actions, so any --menu, --notify, --open or user step is refused
  // with it.
  if (settings.stress && !settings.steps.empty()) return "--stress chooses its own menus and notifications";
  return "";
}

}  // namespace hostsim
