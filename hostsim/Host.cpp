/*
 * Implements the simulated host that a plug-in runs in. Each Host makes itself current when
 * constructed and runs every registered suite installer. Plug-ins get acquire and release
 * functions that find suites in the current host by name and version, count outstanding uses and
 * log each acquire, release and refusal. The plug-in is loaded from a shared library once its
 * property list resource passes checks, and messages reach it through its entry point with a
 * header pointing at the host's basic suite. Injected failures and a call hook observe or alter
 * suite entries, and notifier broadcasts call the active subscriptions of one type.
 */
#include "hostsim/Host.h"

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "hostsim/CappedLog.h"
#include "hostsim/FileProblem.h"
#include "hostsim/Resources.h"
#include "platform/host/HostMessageNames.h"
#include "platform/host/HostNotifierNames.h"
#include "platform/host/PluginResources.h"
#include "platform/win/WinDebug.h"
#include "platform/win/WinMessages.h"

namespace hostsim {

namespace {

// Live hosts, oldest first; the newest is the current one.
std::vector<Host*>& liveHosts() {
  // A destroyed host is removed from wherever it sits in this list, and the newest remaining host
  // becomes current.
  static std::vector<Host*> hosts;
  return hosts;
}

// The line a plug-in writes to the debugger output for a failure it has no caller to report to, and
// the code it gives when its set-up (pluginSetup) returned false: "SUFE" read as a big-endian number.
constexpr char kGeneralError[] = "General plugin error: ";
// Compared as text after the prefix, so only a line ending exactly in this code counts as a failed
// set-up.
constexpr char kSetupFailed[] = "1398097477";

// Why the plug-in's start-up failed, from what it wrote to the debugger output meanwhile; empty when
// it reported no general error.
std::string startupFailure(const std::string& written) {
  // Only occurrences at the start of a line count, and the first such line decides the result.
  for (size_t at = written.find(kGeneralError); at != std::string::npos; at = written.find(kGeneralError, at + 1)) {
    if (at != 0 && written[at - 1] != '\n') continue;
    const size_t end = written.find('\n', at);
    // When the last line has no newline, the substring runs to the end of the text.
    const std::string line = written.substr(at, end == std::string::npos ? end : end - at);
    if (line.compare(sizeof kGeneralError - 1, std::string::npos, kSetupFailed) == 0)
      return "the plug-in's set-up failed: its pluginSetup returned false (\"" + line + "\" in the debugger output)";
    return "the plug-in reported an error as it started (\"" + line + "\" in the debugger output)";
  }
  return std::string();
}

std::vector<void (*)(Host&)>& installers() {
  // Filled by SuiteInstaller constructors; each Host runs the whole list when made, so an
  // installer registered later reaches only hosts made after it.
  static std::vector<void (*)(Host&)> list;
  return list;
}

std::string suiteLine(const char* verb, const std::string& name, int32_t version) {
  return std::string(verb) + " " + name + " " + std::to_string(version);
}

}  // namespace

SuiteInstaller::SuiteInstaller(void (*install)(Host&)) { installers().push_back(install); }

Host* Host::sCurrent = nullptr;

Host::Host() {
  liveHosts().push_back(this);
  // The new host is current before the installers run, so any installer that asks for the current
  // host gets this one.
  sCurrent = this;
  // The basic suite points at static functions that find the host through current(), since a
  // plug-in's call carries no host.
  basic_.AcquireSuite = &Host::acquireSuite;
  basic_.ReleaseSuite = &Host::releaseSuite;
  for (auto install : installers()) install(*this);
}

namespace {
// "class \"title\"" of a window, non-ASCII units as '?'.
std::string describeWindow(HWND window) {
  // Class names and titles longer than 127 units are cut.
  WCHAR className[128] = {}, title[128] = {};
  GetClassNameW(window, className, 128);
  GetWindowTextW(window, title, 128);
  const auto ascii = [](const WCHAR* text) {
    std::string out;
    for (; *text; ++text) out.push_back(*text < 0x80 ? static_cast<char>(*text) : '?');
    return out;
  };
  return ascii(className) + " \"" + ascii(title) + "\"";
}
}  // namespace

Host::~Host() {
  if (library_) {
    // Windows of the plug-in's procedures still there once it is unloaded would call into unloaded code.
    const std::vector<HWND> windows = winstub::windowsOfModule(reinterpret_cast<const void*>(entry_));
    std::vector<std::string> described;
    for (HWND window : windows) described.push_back(describeWindow(window));
    dlclose(library_);
    // Only the windows still valid after the library is closed are logged, using the descriptions
    // taken before it was closed.
    for (size_t i = 0; i < windows.size(); ++i)
      if (IsWindow(windows[i])) log("a window of the plug-in outlives it: " + described[i]);
  }
  auto& hosts = liveHosts();
  hosts.erase(std::remove(hosts.begin(), hosts.end(), this), hosts.end());
  sCurrent = hosts.empty() ? nullptr : hosts.back();
}

// Throws rather than returning, so callers of current() with no live host get a logic_error.
Host& Host::noHost() { throw std::logic_error("hostsim: no host"); }

bool Host::exists() { return !liveHosts().empty(); }

// --- Suites ---------------------------------------------------------------------------------

void Host::provideTable(const std::string& name, int32_t version, const void* table,
                        std::shared_ptr<const void> owner) {
  // operator[] creates the entry when needed, so providing a table keeps any earlier refusal flag;
  // owner is stored with the table.
  SuiteEntry& entry = suites_[{name, version}];
  entry.table = table;
  entry.owner = std::move(owner);
}

void Host::refuseSuite(const std::string& name, int32_t version, bool refused) {
  // A refusal can be set before any table exists, and it refuses acquisition even when a table is
  // present.
  suites_[{name, version}].refused = refused;
}

const void* Host::table(const std::string& name, int32_t version) const {
  auto found = suites_.find({name, version});
  return found == suites_.end() ? nullptr : found->second.table;
}

int Host::useCount(const std::string& name, int32_t version) const {
  auto found = uses_.find({name, version});
  return found == uses_.end() ? 0 : found->second;
}

int Host::outstandingAcquisitions() const {
  int total = 0;
  for (const auto& use : uses_) total += use.second;
  return total;
}

std::vector<std::string> Host::releaseOrder() const {
  std::vector<std::string> order;
  const std::string prefix = "release ";
  for (const std::string& line : suiteLog_)
    if (line.compare(0, prefix.size(), prefix) == 0) order.push_back(line.substr(prefix.size()));
  return order;
}

HostErr Host::acquireSuite(const char* name, int32_t version, const void** suite) {
  Host& host = current();
  // A null name or a null out pointer is refused without logging or calling the hook.
  if (!name || !suite) return kHostSuiteNotFoundErr;
  // The hook sees an acquisition as entry -1 of the suite.
  host.suiteCalled(name, -1);
  auto found = host.suites_.find({name, version});
  // A missing, refused or null table is refused, logged as "refuse name version", and *suite is
  // not written.
  if (found == host.suites_.end() || found->second.refused || !found->second.table) {
    appendCapped(host.suiteLog_, suiteLine("refuse", name, version));
    return kHostSuiteNotFoundErr;
  }
  *suite = found->second.table;
  // Uses are counted per (name, version) pair, so releases must name the version that was
  // acquired.
  ++host.uses_[{name, version}];
  appendCapped(host.suiteLog_, suiteLine("acquire", name, version));
  return kHostNoErr;
}

HostErr Host::releaseSuite(const char* name, int32_t version) {
  Host& host = current();
  if (!name) return kHostSuiteNotFoundErr;
  auto use = host.uses_.find({name, version});
  // A release without a matching acquisition fails and is not logged, so a count never goes below
  // zero.
  if (use == host.uses_.end() || use->second <= 0) return kHostSuiteNotFoundErr;
  --use->second;
  appendCapped(host.suiteLog_, suiteLine("release", name, version));
  return kHostNoErr;
}

// --- Fault injection ------------------------------------------------------------------------

void Host::failEntry(const std::string& suite, int entry, HostErr code) { failures_[{suite, entry}] = code; }

void Host::clearFailures() { failures_.clear(); }

size_t Host::nextStateIndex() {
  // A process-wide atomic counter, so each call returns a new index, even across hosts and
  // threads.
  static std::atomic<size_t> next{0};
  return next++;
}

void Host::suiteCalled(const char* suite, int entry) const {
  // The flag keeps suite calls made by the hook itself from re-entering it, and it is cleared even
  // when the hook throws.
  if (!onSuiteCall || inSuiteCallHook_) return;
  inSuiteCallHook_ = true;
  try {
    onSuiteCall(suite, entry);
  } catch (...) {
    inSuiteCallHook_ = false;
    throw;
  }
  inSuiteCallHook_ = false;
}

HostErr Host::hookedOrInjected(const char* suite, int entry) const {
  suiteCalled(suite, entry);
  // With no injected failures the lookup is skipped; otherwise the code set for this (suite,
  // entry) is returned, or no error.
  if (failures_.empty()) return kHostNoErr;
  auto found = failures_.find({suite, entry});
  return found == failures_.end() ? kHostNoErr : found->second;
}

// --- The plug-in ----------------------------------------------------------------------------

bool Host::load(const std::string& libraryPath, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  const std::string problem = fileProblem(libraryPath, "plug-in");
  if (!problem.empty()) return fail(problem);
  PluginProperties properties;
  bool found = false;
  std::vector<Resource> resources = readResources(libraryPath);
  // When several resources match, the last one parsed decides found and properties.
  for (const Resource& resource : resources)
    if (resource.type == kPluginPropertyListType && resource.id == kPluginPropertyListId)
      found = parsePluginPropertyList(resource.bytes, properties);
  if (!found) return fail("no plug-in property list in " + libraryPath);
  if (properties.kind != kPiplPluginKind) return fail("the property list does not describe a plug-in");
  if (properties.entryPoint.empty()) return fail("the property list names no entry point");

  // RTLD_NOW makes unresolved symbols fail here rather than at the first call.
  void* library = dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) return fail(std::string("cannot load: ") + dlerror());
  void* symbol = dlsym(library, properties.entryPoint.c_str());
  if (!symbol) {
    // The library is closed again, and library_ and entry_ keep their earlier values.
    dlclose(library);
    return fail("no entry point " + properties.entryPoint);
  }
  library_ = library;
  entry_ = reinterpret_cast<HostPluginMainProc>(symbol);
  entryPoint_ = properties.entryPoint;
  plugin_.name = properties.name;
  plugin_.filePath = libraryPath;
  resources_ = std::move(resources);
  log("loaded plug-in \"" + plugin_.name + "\" from " + libraryPath);
  return true;
}

void Host::unload() {
  entry_ = nullptr;
  if (library_) dlclose(library_);
  library_ = nullptr;
}

bool Host::reload(std::string* error) {
  // Reload reuses the remembered path and entry point name; the property list is not read again.
  if (plugin_.filePath.empty()) {
    if (error) *error = "no plug-in was loaded";
    return false;
  }
  unload();
  void* library = dlopen(plugin_.filePath.c_str(), RTLD_NOW | RTLD_LOCAL);
  void* symbol = library ? dlsym(library, entryPoint_.c_str()) : nullptr;
  if (!symbol) {
    if (error)
      *error = std::string("cannot reload ") + plugin_.filePath + ": " + (library ? "no entry point" : dlerror());
    if (library) dlclose(library);
    return false;
  }
  library_ = library;
  entry_ = reinterpret_cast<HostPluginMainProc>(symbol);
  return true;
}

bool Host::knowsNotifierType(const std::string& type) {
  // The list is built once, on first use, and shared by all hosts.
  static const std::vector<std::string> kTypes = notifierNames();
  return std::find(kTypes.begin(), kTypes.end(), type) != kTypes.end();
}

std::vector<std::string> Host::notifierNames() {
  std::vector<std::string> names = {
#define HOSTSIM_NOTIFIER(name) name,
      QEN_HOST_NOTIFIERS(HOSTSIM_NOTIFIER)
#undef HOSTSIM_NOTIFIER
  };
// Each command contributes two names: the before prefix and the after prefix, each followed by the
// command.
#define HOSTSIM_COMMAND_NOTIFIERS(command) \
  names.push_back(std::string(kHostCommandNotifierBefore) + command); \
  names.push_back(std::string(kHostCommandNotifierAfter) + command);
  QEN_HOST_COMMAND_NOTIFIERS(HOSTSIM_COMMAND_NOTIFIERS)
#undef HOSTSIM_COMMAND_NOTIFIERS
  return names;
}

void Host::attach(HostPluginMainProc entry, const std::string& name, const std::string& filePath) {
  entry_ = entry;
  plugin_.name = name;
  plugin_.filePath = filePath;
}

HostPluginRef Host::pluginRef() { return reinterpret_cast<HostPluginRef>(&plugin_); }

// The header carries the check word, the plug-in reference, a null field and the host's basic
// suite.
HostMessageHeader Host::header() { return HostMessageHeader{kHostCheckWord, pluginRef(), nullptr, &basic_}; }

HostErr Host::send(const char* caller, const char* selector, void* record) {
  // send overwrites the record's start with a header, so every record must begin with a
  // HostMessageHeader; a null record is passed on as is.
  if (record) *static_cast<HostMessageHeader*>(record) = header();
  return sendRaw(caller, selector, record);
}

HostErr Host::sendRaw(const char* caller, const char* selector, void* record) {
  // Sending with no entry point throws, whether nothing was loaded or it was unloaded.
  if (!entry_) throw std::logic_error("hostsim: no plug-in attached");
  return entry_(caller, selector, record);
}

HostErr Host::startup() {
  // Debugger output is captured around startup, so that what the plug-in wrote meanwhile can be
  // scanned for a general error.
  const std::string before = winstub::debugOutput();
  HostMessageHeader record{};
  const HostErr result = send(kHostCallerSPInterface, kHostSelectorStartup, &record);
  const std::string after = winstub::debugOutput();
  // The text written meanwhile: all of it when the output was cleared or cut on the way.
  const bool grew = after.compare(0, before.size(), before) == 0;
  startupError_ = startupFailure(grew ? after.substr(before.size()) : after);
  return result;
}

HostErr Host::shutdown() {
  HostMessageHeader record{};
  return send(kHostCallerSPInterface, kHostSelectorShutdown, &record);
}

HostErr Host::postStartup() {
  // postStartup and preShutdown each broadcast one fixed notifier type and always return no error.
  broadcastNotifier("AI Application Started Notifier");
  return kHostNoErr;
}

HostErr Host::preShutdown() {
  broadcastNotifier("AI Application Shutdown Notifier");
  return kHostNoErr;
}

void Host::broadcastNotifier(const std::string& type, void* data) {
  // Subscriptions made by a callback during the broadcast are not called this time.
  const size_t count = notifiers_.size();
  // Rechecking the size also stops the loop if subscriptions are removed during a callback.
  for (size_t i = 0; i < count && i < notifiers_.size(); ++i) {
    NotifierSubscription* subscription = notifiers_[i].get();
    if (!subscription->active || subscription->type != type) continue;
    HostNotifierMessage record{};
    record.d = header();
    // The handle given to the plug-in is the subscription's address.
    record.notifier = reinterpret_cast<HostNotifierHandle>(subscription);
    record.type = subscription->type.c_str();
    record.notifyData = data;
    // The plug-in's result for each notification is not examined.
    sendRaw(kHostCallerNotifier, kHostSelectorNotify, &record);
  }
}

void Host::log(const std::string& line) {
  // Every line goes into the capped event log and, when set, to onLog.
  appendCapped(events_, line);
  if (onLog) onLog(line);
}

}  // namespace hostsim
