/*
 * Runs a seeded random stress test against one plug-in in a fresh Host: it loads or attaches the
 * plug-in, optionally opens a document, starts it, then performs the requested number of weighted
 * random actions (menus, notifiers, clock steps, document and art changes, nested messages, whole
 * restart cycles). After each action it fails on any recorded failure or newly swallowed
 * exception, and at the end it shuts the plug-in down, checks that every suite was released and
 * unloads. A failure prints the seed, the action number and the last actions so the run can be
 * replayed. The same text is kept preformatted in a global buffer after every action, so that a
 * fatal signal or sanitizer death can print it without allocating.
 */
#include "hostsim/Stress.h"

#include <dirent.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstring>
#include <deque>
#include <random>
#include <sstream>
#include <vector>

#include "hostsim/DocumentFile.h"
#include "hostsim/Host.h"
#include "hostsim/suites/DocumentSuites.h"
#include "hostsim/suites/MenuSuite.h"
#include "hostsim/suites/PluginGroupSuite.h"
#include "platform/win/WinDebug.h"

// Lets the sanitizers report the replay information before they end the process.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace hostsim {

namespace {

// Expands each entry of the action list to "+1", so this is the number of kinds.
constexpr size_t kKinds = 0
#define HOSTSIM_STRESS_COUNT(kind, label) +1
    HOSTSIM_STRESS_ACTIONS(HOSTSIM_STRESS_COUNT)
#undef HOSTSIM_STRESS_COUNT
    ;

// In the action list's order, so kLabels[kind] names counts_[kind] in printCounts.
const char* const kLabels[kKinds] = {
#define HOSTSIM_STRESS_LABEL(kind, label) label,
    HOSTSIM_STRESS_ACTIONS(HOSTSIM_STRESS_LABEL)
#undef HOSTSIM_STRESS_LABEL
};

// Relative weights of the kinds; a whole cycle reloads the library, so it is rare.
constexpr std::array<unsigned, kKinds> kWeights{{120, 240, 160, 60, 60, 50, 100, 80, 120, 2}};
// Documents open at once; beyond it an opening closes one instead.
constexpr size_t kMostOpenDocuments = 6;
// Actions kept for the report of a failure.
constexpr size_t kRecentActions = 12;
// A long run reports its progress after every so many actions.
constexpr uint64_t kProgressEvery = 100000;

// Only names longer than ".json" that end in it; sorted so the same seed picks the same files
// whatever order the directory lists them in.
std::vector<std::string> sampleDocuments(const std::string& folder) {
  std::vector<std::string> files;
  if (DIR* dir = opendir(folder.c_str())) {
    while (const dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0) files.push_back(folder + "/" + name);
    }
    closedir(dir);
  }
  std::sort(files.begin(), files.end());
  return files;
}

// What a crash reports, kept formatted so a signal handler only writes it.
char gCrashReport[4096];

// Uses only write and strnlen on a ready buffer, so it can run inside a signal handler.
void writeCrashReport() {
  const ssize_t written = ::write(STDERR_FILENO, gCrashReport, strnlen(gCrashReport, sizeof gCrashReport));
  (void)written;
}

// Restores the default action and raises the signal again, so the process still ends by that
// signal after the report.
extern "C" void onFatalSignal(int signal) {
  writeCrashReport();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

class StressRun {
 public:
  StressRun(const StressSettings& settings, std::ostream& out, std::ostream& err)
      : settings_(settings),
        out_(out),
        err_(err),
        random_(settings.seed),
        types_(Host::notifierNames()),
        samples_(sampleDocuments(settings.samplesDir)) {}

  // The plug-in's suite calls are hooked before any message is sent, and the crash report is armed
  // before start-up, so a crash in start-up is reported too.
  bool run() {
    out_ << "stress: seed " << settings_.seed << ", " << settings_.actions << " actions\n";
    std::string error;
    if (settings_.entry)
      host_.attach(settings_.entry, "stress client");
    else if (!host_.load(settings_.pluginPath, &error))
      return fail("cannot load the plug-in: " + error);
    host_.onSuiteCall = [this](const char*, int) { nestWhileInsideThePlugin(); };
    if (!settings_.documentPath.empty() &&
        !openDocumentFile(host_, settings_.documentPath, &error, settings_.openOptions))
      return fail("cannot open " + settings_.documentPath + ": " + error);
    armCrashReport();
    winstub::clearDebugOutput();
    start();
    for (step_ = 0; step_ < settings_.actions; ++step_) {
      const StressAction kind = pick();
      ++counts_[static_cast<size_t>(kind)];
      perform(kind);
      // The loop stops at the first failure; failure_ is set by perform or by check.
      if (!failure_.empty() || !check()) return fail(failure_);
      if ((step_ + 1) % kProgressEvery == 0)
        out_ << "stress: " << step_ + 1 << " actions, peak memory " << peakMemoryMegabytes() << " MB" << std::endl;
    }
    // Makes the final shut-down's report name the last action's number.
    step_ = settings_.actions - 1;
    note("final shut-down");
    if (!stop()) return fail(failure_);
    host_.unload();
    disarmCrashReport();
    out_ << "stress: done, " << settings_.actions << " actions clean\n";
    printCounts();
    return true;
  }

 private:
  // Walks the weights subtracting each: a draw of 130 passes the first kind (130 - 120 = 10) and
  // lands in the second, since 10 < 240.
  StressAction pick() {
    unsigned total = 0;
    for (unsigned weight : kWeights) total += weight;
    unsigned draw = below(total);
    for (size_t kind = 0; kind < kKinds; ++kind) {
      if (draw < kWeights[kind]) return static_cast<StressAction>(kind);
      draw -= kWeights[kind];
    }
    return StressAction::Clock;
  }

  // A zero bound gives 0 instead of building a distribution over 0 to -1.
  unsigned below(size_t bound) {
    return bound == 0 ? 0 : static_cast<unsigned>(std::uniform_int_distribution<size_t>(0, bound - 1)(random_));
  }

  // Keeps the last 12 actions and refreshes the crash report each time, so a crash names the
  // action that was running.
  void note(const std::string& action) {
    recent_.push_back("#" + std::to_string(step_ + 1) + " " + action);
    if (recent_.size() > kRecentActions) recent_.pop_front();
    updateCrashReport();
  }

  void notify(const std::string& type) {
    note("notify \"" + type + "\"");
    host_.broadcastNotifier(type);
  }

  // Every branch first records a note, so a failure or crash inside it is reported with that
  // action.
  void perform(StressAction kind) {
    DocumentListState& documents = host_.state<DocumentListState>();
    switch (kind) {
      case StressAction::Menu: {
        const std::vector<HostMenuItemHandle> items = host_.state<MenuState>().liveItems();
        // With no live items, or one time in four, a menu update request is sent instead of
        // choosing an item.
        if (items.empty() || below(4) == 0) {
          note("menu update request");
          requestMenuUpdate(host_);
          break;
        }
        const HostMenuItemHandle item = items[below(items.size())];
        note("menu \"" + host_.state<MenuState>().item(item)->text + "\"");
        chooseMenuItem(host_, item);
        break;
      }
      case StressAction::Notify: notify(types_[below(types_.size())]); break;
      case StressAction::Clock: {
        // One step in four jumps up to 59999 ms, the others under 200 ms, so both long and short
        // timers fire.
        const uint64_t milliseconds = below(4) == 0 ? below(60000) : below(200);
        note("clock +" + std::to_string(milliseconds) + " ms");
        host_.advanceClock(milliseconds);
        break;
      }
      case StressAction::Open: {
        // At six open documents, or with no samples, an opening becomes a closing.
        if (samples_.empty() || documents.documents.size() >= kMostOpenDocuments) {
          closeOne(documents);
          break;
        }
        const std::string& path = samples_[below(samples_.size())];
        note("open " + path);
        std::string error;
        if (!openDocumentFile(host_, path, &error, settings_.openOptions)) {
          failure_ = "the sample " + path + " did not open: " + error;
          break;
        }
        host_.broadcastNotifier("AI Document Opened Notifier");
        host_.broadcastNotifier("AI Document Changed Notifier");
        break;
      }
      case StressAction::Switch: {
        if (documents.documents.empty()) {
          note("switch (no document)");
          break;
        }
        const size_t index = below(documents.documents.size());
        note("switch to document " + std::to_string(index));
        // Sets the current document directly, then tells subscribers it changed.
        documents.current = documents.documents[index].get();
        host_.broadcastNotifier("AI Document Changed Notifier");
        break;
      }
      case StressAction::Close: closeOne(documents); break;
      case StressAction::Select:
      case StressAction::Lock: changeArt(documents, kind == StressAction::Lock); break;
      case StressAction::Nested:
        // The next suite call the plug-in makes while handling this sends another message.
        nestedArmed_ = true;
        notify(types_[below(types_.size())]);
        // Cleared again whether or not the plug-in made a suite call during the notifier.
        nestedArmed_ = false;
        break;
      case StressAction::Cycle:
        note("shut down, unload, reload, start up");
        // If shut-down fails, failure_ is already set and the run stops at its check.
        if (!stop()) break;
        // Old registrations are retired before restart, so the new session's handles cannot reuse
        // their addresses.
        startNewSession();
        if (settings_.entry) {
          // An attached entry point cannot be reloaded; the optional callback stands in for the
          // unload.
          if (settings_.unloaded) settings_.unloaded();
        } else {
          std::string error;
          if (!host_.reload(&error)) {
            failure_ = error;
            break;
          }
        }
        start();
        break;
    }
  }

  void closeOne(DocumentListState& documents) {
    if (documents.documents.empty()) {
      note("close (no document)");
      return;
    }
    const size_t index = below(documents.documents.size());
    note("close document " + std::to_string(index));
    // This reference is valid only until documents.close, hence the "about to close" notifier goes
    // before it and the others after.
    HostDocument& document = *documents.documents[index];
    host_.broadcastNotifier("AI Document About To Close Notifier");
    documents.close(document);
    host_.broadcastNotifier("AI Document Closed Notifier");
    host_.broadcastNotifier("AI Document Changed Notifier");
  }

  void changeArt(DocumentListState& documents, bool lock) {
    if (!documents.current) {
      note(lock ? "lock (no document)" : "select (no document)");
      return;
    }
    HostArtwork& artwork = documents.current->artwork;
    const std::vector<HostArt*> art = artwork.allArt();
    const std::vector<HostLayer*> layers = artwork.preorderLayers();
    // When locking, one time in three toggles a layer's editable flag instead of an art's lock.
    if (lock && !layers.empty() && below(3) == 0) {
      HostLayer& layer = *layers[below(layers.size())];
      note("lock layer \"" + layer.title + "\"");
      layer.editable = !layer.editable;
      host_.broadcastNotifier("AI Layer Options Notifier");
      return;
    }
    if (art.empty()) {
      note(lock ? "lock (no art)" : "select (no art)");
      return;
    }
    HostArt& chosen = *art[below(art.size())];
    note(std::string(lock ? "lock" : "select") + " art \"" + chosen.name + "\"");
    // XOR toggles the bit, so choosing the same art twice restores it.
    chosen.attributes ^= lock ? kHostArtLocked : kHostArtSelection;
    host_.broadcastNotifier(lock ? "AI Art Properties Changed Notifier" : "AI Art Selection Changed Notifier");
  }

  void nestWhileInsideThePlugin() {
    // Fires only while the plug-in is running and only once per arming, since the flag is cleared
    // before the broadcast's own suite calls arrive.
    if (!nestedArmed_ || !running_) return;
    nestedArmed_ = false;
    ++nestedSent_;
    host_.broadcastNotifier(types_[below(types_.size())]);
  }

  // The host quits and starts again: what the plug-in registered in its last life is gone, its handles
  // unused from now on.
  void startNewSession() {
    host_.retireFrom(host_.notifierSubscriptions());
    host_.state<MenuState>().endSession(host_);
    host_.retireFrom(host_.state<PluginGroupState>().groups);
  }

  void start() {
    host_.startup();
    host_.postStartup();
    // Set only after both start-up messages, so no nested message is sent during start-up.
    running_ = true;
  }

  bool stop() {
    // Cleared first, so nothing is nested into the shut-down messages.
    running_ = false;
    host_.preShutdown();
    host_.shutdown();
    // Counts acquisitions not yet released across all suites; any left after shut-down fails the
    // run.
    const int outstanding = host_.outstandingAcquisitions();
    if (outstanding != 0) {
      failure_ = std::to_string(outstanding) + " suites still acquired after shut-down";
      return false;
    }
    return check();
  }

  // Whether the plug-in ran clean so far: every catch-all reports what it swallowed to the
  // debugger output's stand-in, which counts it.
  bool check() {
    const size_t swallowed = winstub::swallowedExceptionCount();
    if (swallowed == swallowed_) return true;
    // The baseline moves forward, so each new batch of swallowed exceptions fails only one check.
    swallowed_ = swallowed;
    failure_ = "the plug-in swallowed an exception: " + winstub::lastSwallowedException();
    return false;
  }

  // Uses step_ + 1 as the 1-based number of the current action, both in the headline and in the
  // replay command.
  std::string replayText(const std::string& why) const {
    std::ostringstream text;
    text << "stress: FAILED at action " << step_ + 1 << " of " << settings_.actions << ": " << why << "\n"
         << "stress: seed " << settings_.seed << "; replay with: hostsim --stress " << step_ + 1 << " --seed "
         << settings_.seed << "\nstress: last actions:\n";
    for (const std::string& action : recent_) text << "  " << action << "\n";
    return text.str();
  }

  bool fail(const std::string& why) {
    // Disarmed first, so a crash during the shut-down below does not print the report a second
    // time.
    disarmCrashReport();
    err_ << replayText(why);
    printCounts();
    // The plug-in's life still ends, so that nothing of it outlives the run.
    if (running_) {
      running_ = false;
      host_.preShutdown();
      host_.shutdown();
    }
    return false;
  }

  void printCounts() {
    for (size_t kind = 0; kind < kKinds; ++kind) out_ << "stress: " << kLabels[kind] << ": " << counts_[kind] << "\n";
    out_ << "stress: messages sent from inside plug-in calls: " << nestedSent_ << "\n";
  }

  void updateCrashReport() {
    const std::string text = replayText("the host crashed");
    // Truncated to 4095 bytes, so the buffer always ends in a NUL.
    const size_t length = std::min(text.size(), sizeof gCrashReport - 1);
    std::memcpy(gCrashReport, text.data(), length);
    gCrashReport[length] = '\0';
  }

  static void armCrashReport() {
    for (int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) std::signal(signal, onFatalSignal);
    // The weak declaration leaves the function's address null when no sanitizer runtime is linked,
    // and then it is not called.
    if (&__sanitizer_set_death_callback) __sanitizer_set_death_callback(writeCrashReport);
  }

  static void disarmCrashReport() {
    for (int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) std::signal(signal, SIG_DFL);
    if (&__sanitizer_set_death_callback) __sanitizer_set_death_callback(nullptr);
    // An empty buffer makes a late writeCrashReport print nothing.
    gCrashReport[0] = '\0';
  }

  // A reference: the settings must outlive the run.
  const StressSettings& settings_;
  std::ostream& out_;
  std::ostream& err_;
  std::mt19937_64 random_;
  const std::vector<std::string> types_;
  const std::vector<std::string> samples_;
  // Each run owns a new Host, so no model state carries over from an earlier run.
  Host host_;
  uint64_t step_ = 0;
  std::array<uint64_t, kKinds> counts_{};
  std::deque<std::string> recent_;
  std::string failure_;
  // Swallowed exceptions counted when the run started or last checked.
  size_t swallowed_ = winstub::swallowedExceptionCount();
  bool running_ = false;
  bool nestedArmed_ = false;
  uint64_t nestedSent_ = 0;
};

}  // namespace

bool runStress(const StressSettings& settings, std::ostream& out, std::ostream& err) {
  StressRun run(settings, out, err);
  return run.run();
}

uint64_t peakMemoryMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // ru_maxrss in kilobytes, rounded up to megabytes: 1025 KB gives 2 MB.
  return (static_cast<uint64_t>(usage.ru_maxrss) + 1023) / 1024;  // kilobytes on Linux
}

uint64_t stressSeedFromClock() {
  // Mixing in the process id gives runs started at the same moment different seeds.
  return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
         static_cast<uint64_t>(::getpid());
}

}  // namespace hostsim
