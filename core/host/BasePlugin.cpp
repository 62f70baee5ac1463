#include "core/host/BasePlugin.h"

#include "core/host/FrameworkGlobals.h"
#include "core/host/PluginResources.h"
#include "core/host/Suite.h"
#include "core/host/SuitePointers.h"
#include "platform/host/AIPluginSuite.h"
#include "platform/host/SPAccessSuite.h"
#include "platform/host/SPPluginsSuite.h"

namespace qen {
namespace aip {

namespace {
BasePlugin* gInstance = nullptr;
const char kStartupLog[] = "StartupLog";
}  // namespace

BasePlugin::BasePlugin(HostPluginRef pluginRef, const std::string& name) {
  if (!gInstance) gInstance = this;
  frameworkGlobals();
#define QEN_ACQUIRE_SUITE(Type, Name, Version) hostSuite<Type>();
  QEN_HOST_STARTUP_SUITES(QEN_ACQUIRE_SUITE)
#undef QEN_ACQUIRE_SUITE
  pluginRef_ = pluginRef;
  name_ = name;
}

BasePlugin::~BasePlugin() {
  startupLog("Cleaning up globals");
  deleteFrameworkGlobals();
  startupLog("Setting base plugin instance to NULL");
  if (gInstance == this) gInstance = nullptr;
  delete namedLogs;
}

BasePlugin* BasePlugin::instance() { return gInstance; }

HostPluginRef BasePlugin::pluginRef() const { return pluginRef_; }

std::string BasePlugin::name() const { return name_; }

void BasePlugin::setName(const std::string& name) {
  if (&name != &name_) name_ = name;
  if (const SPPluginsSuite* plugins = hostSuite<SPPluginsSuite>()) plugins->SetPluginName(pluginRef_, name_.c_str());
}

int32_t BasePlugin::hostOptions() const {
  int32_t options = 0;
  if (const AIPluginSuite* suite = hostSuite<AIPluginSuite>()) suite->GetPluginOptions(pluginRef_, &options);
  return options;
}

void BasePlugin::setHostOptions(int32_t options) {
  if (const AIPluginSuite* suite = hostSuite<AIPluginSuite>()) suite->SetPluginOptions(pluginRef_, options);
}

int32_t BasePlugin::startup() {
  startupDone_ = 1;
  return 0;
}

int32_t BasePlugin::postStartup() {
  postStartupDone_ = 1;
  return 0;
}

int32_t BasePlugin::preShutdown() {
  preShutdownDone_ = 1;
  return 0;
}

int32_t BasePlugin::shutdown() {
  releaseAllSuites();
  shutdownDone_ = 1;
  return 0;
}

bool BasePlugin::isStartupRunning() const { return startupRunning_; }
bool BasePlugin::startupDone() const { return startupDone_; }
bool BasePlugin::isPostStartupRunning() const { return postStartupRunning_; }
bool BasePlugin::postStartupDone() const { return postStartupDone_; }
bool BasePlugin::isPreShutdownRunning() const { return preShutdownRunning_; }
bool BasePlugin::preShutdownDone() const { return preShutdownDone_; }
bool BasePlugin::isShutdownRunning() const { return shutdownRunning_; }
bool BasePlugin::shutdownDone() const { return shutdownDone_; }

bool BasePlugin::lock() {
  if (++lockCount != 1) return true;
  const SPAccessSuite* access = hostSuite<SPAccessSuite>();
  return access && access->AcquirePlugin(pluginRef_, &accessRef) == kHostNoErr;
}

bool BasePlugin::unlock() {
  if (--lockCount != 0) return true;
  const SPAccessSuite* access = hostSuite<SPAccessSuite>();
  const bool released = access && access->ReleasePlugin(accessRef) == kHostNoErr;
  accessRef = nullptr;
  return released;
}

std::ostream* BasePlugin::logStream(const std::string& name) const {
  if (!namedLogs) return nullptr;
  auto found = namedLogs->find(name);
  return found == namedLogs->end() ? nullptr : found->second;
}

void BasePlugin::registerLog(const std::string& name, std::ostream* stream) {
  if (!namedLogs) namedLogs = new std::map<std::string, std::ostream*>();
  namedLogs->emplace(name, stream);
}

bool BasePlugin::readResource(uint32_t type, const std::string& name, char** data, uint32_t* size) const {
  if (type == 0 || name.empty()) return false;
  return readPluginResource(*this, type, 0, name, data, size);
}

bool BasePlugin::readResource(uint32_t type, int16_t id, char** data, uint32_t* size) const {
  if (type == 0 || id == 0) return false;
  return readPluginResource(*this, type, id, std::string(), data, size);
}

void BasePlugin::startupLog(const std::string& line) const {
  if (std::ostream* log = logStream(kStartupLog)) {
    *log << line << "\n";
    log->flush();
  }
}

}  // namespace aip
}  // namespace qen
