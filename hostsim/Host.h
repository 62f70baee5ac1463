// The in-memory host: provides suites through its basic suite, loads or attaches a plug-in, and
// drives it through its entry point exactly as the real host would, nested calls included.
//
// Each area of the host model keeps its own state in `state<S>()`, made on first use and dropped
// with the host. Suite implementations register an installer with HOSTSIM_SUITES so that every Host
// provides them from construction.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "hostsim/AppData.h"
#include "hostsim/Resources.h"
#include "platform/host/HostMessages.h"
#include "platform/host/SPBasicSuite.h"

namespace hostsim {

// The plug-in as the host knows it.
struct PluginRecord {
  std::string name;      // from the property list, renamed by the plug-in
  std::string filePath;  // the library file
  int32_t options = 0;
};

class Host {
 public:
  Host();
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // The host the suites' functions work on: the most recently constructed one still alive.
  static Host& current() { return sCurrent ? *sCurrent : noHost(); }
  static bool exists();

  // --- Suites -----------------------------------------------------------------------------
  template <class T>
  void provide(const T& table) {
    auto copy = std::make_shared<T>(table);
    provideTable(HostSuiteTraits<T>::name, HostSuiteTraits<T>::version, copy.get(), copy);
  }
  void provideTable(const std::string& name, int32_t version, const void* table, std::shared_ptr<const void> owner);
  void refuseSuite(const std::string& name, int32_t version, bool refused = true);
  // The table the host hands out for (name, version), or null.
  const void* table(const std::string& name, int32_t version) const;
  template <class T>
  T* table() {
    return const_cast<T*>(static_cast<const T*>(table(HostSuiteTraits<T>::name, HostSuiteTraits<T>::version)));
  }
  // Acquisitions not yet released.
  int useCount(const std::string& name, int32_t version) const;
  // "acquire <name> <version>" and "release <name> <version>", in order; the most recent lines only.
  const std::vector<std::string>& suiteLog() const { return suiteLog_; }
  // Names of suites released, in order.
  std::vector<std::string> releaseOrder() const;
  int outstandingAcquisitions() const;

  // --- Fault injection --------------------------------------------------------------------
  // Entry `entry` of suite `suite` answers `code` until cleared.
  void failEntry(const std::string& suite, int entry, HostErr code);
  void clearFailures();
  // The code injected for (suite, entry), or 0. Suite implementations ask this first.
  HostErr injected(const char* suite, int entry) const {
    return onSuiteCall || !failures_.empty() ? hookedOrInjected(suite, entry) : kHostNoErr;
  }
  // Called on each suite acquisition (entry -1) and suite call the plug-in makes (not again from
  // inside itself): lets the host send nested messages while a plug-in callback runs.
  std::function<void(const char* suite, int entry)> onSuiteCall;

  // --- The plug-in ------------------------------------------------------------------------
  // Loads a plug-in library: reads its property list resource for the entry point and name.
  bool load(const std::string& libraryPath, std::string* error = nullptr);
  // Unloads the library (the plug-in should have been shut down first); reload opens it again.
  void unload();
  bool reload(std::string* error = nullptr);
  // Whether `type` is one of the host's notifier types.
  static bool knowsNotifierType(const std::string& type);
  // The host's notifier types: the general ones, then each command's before and after notifier.
  static std::vector<std::string> notifierNames();
  // Uses an entry point linked into this program.
  void attach(HostPluginMainProc entry, const std::string& name, const std::string& filePath = "");
  bool hasPlugin() const { return entry_ != nullptr; }
  // The plug-in's resources: those of the loaded library; tests may add their own.
  std::vector<Resource>& resources() { return resources_; }
  PluginRecord& plugin() { return plugin_; }
  HostPluginRef pluginRef();

  // A message header for the plug-in, as every record begins.
  HostMessageHeader header();
  // Calls the plug-in's entry point; the record's header is filled first.
  HostErr send(const char* caller, const char* selector, void* record);
  // Calls the entry point with exactly these arguments (no header filling).
  HostErr sendRaw(const char* caller, const char* selector, void* record);

  // Sends the start-up message. A plug-in reports a failure there only on the debugger output
  // ("General plugin error: <code>"); startupError() then says why, else it is empty.
  HostErr startup();
  const std::string& startupError() const { return startupError_; }
  HostErr postStartup();
  HostErr preShutdown();
  HostErr shutdown();
  // Sends ("AI Notifier", "AI Notify") for a notifier type to every active subscription of that
  // type, in subscription order; with no subscription nothing is sent.
  void broadcastNotifier(const std::string& type, void* data = nullptr);

  // --- The message loop of the main thread ------------------------------------------------
  // Moves the clock forward, delivering the calling thread's due timers and posted messages on
  // the way, as the host's idle loop would.
  void advanceClock(uint64_t milliseconds);
  // Delivers the calling thread's posted messages and due timers; returns how many.
  size_t pumpMessages();

  // --- Model state of each area -----------------------------------------------------------
  template <class S>
  S& state() {
    static const size_t index = nextStateIndex();
    if (index < kCachedStates && stateCache_[index]) return *static_cast<S*>(stateCache_[index]);
    auto& slot = states_[std::type_index(typeid(S))];
    if (!slot) slot = std::shared_ptr<void>(new S(), [](void* p) { delete static_cast<S*>(p); });
    if (index < kCachedStates) stateCache_[index] = slot.get();
    return *static_cast<S*>(slot.get());
  }

  // Notifier subscriptions, kept here because broadcasting drives the plug-in's life.
  struct NotifierSubscription {
    HostPluginRef plugin;
    std::string name;
    std::string type;
    bool active = true;
  };
  // Subscriptions in registration order; the handle is the address of the element.
  std::vector<std::unique_ptr<NotifierSubscription>>& notifierSubscriptions() { return notifiers_; }

  // Keeps a registration the host no longer lists for the host's whole life, so that its handle (its
  // address) is never given to a newer one.
  template <class T>
  void retire(std::unique_ptr<T> registration) {
    retired_.push_back(std::shared_ptr<void>(std::move(registration)));
  }
  template <class T>
  void retireFrom(std::vector<std::unique_ptr<T>>& list, size_t first = 0) {
    for (size_t i = first; i < list.size(); ++i) retire(std::move(list[i]));
    list.resize(std::min(first, list.size()));
  }

  // The user's application-data folder while this host exists.
  AppDataFolder& appData() { return appData_; }

  // What happened, for the command-line runner (its most recent lines).
  void log(const std::string& line);
  const std::vector<std::string>& events() const { return events_; }
  std::function<void(const std::string&)> onLog;

 private:
  struct SuiteEntry {
    const void* table = nullptr;
    std::shared_ptr<const void> owner;
    bool refused = false;
  };
  static HostErr acquireSuite(const char* name, int32_t version, const void** suite);
  static HostErr releaseSuite(const char* name, int32_t version);
  void suiteCalled(const char* suite, int entry) const;
  HostErr hookedOrInjected(const char* suite, int entry) const;
  [[noreturn]] static Host& noHost();

  static Host* sCurrent;

  SPBasicSuite basic_{};
  std::map<std::pair<std::string, int32_t>, SuiteEntry> suites_;
  std::map<std::pair<std::string, int32_t>, int> uses_;
  std::vector<std::string> suiteLog_;
  std::map<std::pair<std::string, int>, HostErr> failures_;
  HostPluginMainProc entry_ = nullptr;
  void* library_ = nullptr;
  std::string entryPoint_;
  std::string startupError_;
  mutable bool inSuiteCallHook_ = false;
  PluginRecord plugin_;
  std::vector<Resource> resources_;
  std::map<std::type_index, std::shared_ptr<void>> states_;
  // The states by a number each state type draws once, so a suite entry finds its state directly.
  // Held in the host object itself, one load closer to a suite entry than a vector's elements.
  static constexpr size_t kCachedStates = 128;
  void* stateCache_[kCachedStates] = {};
  static size_t nextStateIndex();
  std::vector<std::unique_ptr<NotifierSubscription>> notifiers_;
  std::vector<std::shared_ptr<void>> retired_;
  std::vector<std::string> events_;
  AppDataFolder appData_;
};

// Registers a function that installs suites into every new Host.
struct SuiteInstaller {
  explicit SuiteInstaller(void (*install)(Host&));
};
// Registers a source file's installer: once per file, its own (internal) gSuiteInstaller.
#define HOSTSIM_SUITES(installFunction) static const ::hostsim::SuiteInstaller gSuiteInstaller(installFunction)

}  // namespace hostsim
