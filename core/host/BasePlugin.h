// The host layer: the bottom of the one plug-in object. Holds the plug-in's identity and lock in
// the host, its named logs and its lifecycle phase flags, and sets up the plug-in-wide services.
#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>

#include "platform/host/HostTypes.h"

namespace qen {
namespace aip {

class BasePlugin {
 public:
  BasePlugin(HostPluginRef pluginRef, const std::string& name);
  virtual ~BasePlugin();

  // The first host base plug-in constructed in the process, or null.
  static BasePlugin* instance();

  virtual HostPluginRef pluginRef() const;
  virtual std::string name() const;
  virtual void setName(const std::string& name);
  virtual int32_t hostOptions() const;
  virtual void setHostOptions(int32_t options);

  virtual int32_t startup();
  virtual int32_t postStartup();
  virtual int32_t preShutdown();
  virtual int32_t shutdown();

  virtual bool isStartupRunning() const;
  virtual bool startupDone() const;
  virtual bool isPostStartupRunning() const;
  virtual bool postStartupDone() const;
  virtual bool isPreShutdownRunning() const;
  virtual bool preShutdownDone() const;
  virtual bool isShutdownRunning() const;
  virtual bool shutdownDone() const;

  virtual bool lock();
  virtual bool unlock();

  // One resource of the plug-in's library, by name or by id (see PluginResources.h); false for
  // a zero type, an empty name or a zero id, without asking the host.
  virtual bool readResource(uint32_t type, const std::string& name, char** data, uint32_t* size) const;
  virtual bool readResource(uint32_t type, int16_t id, char** data, uint32_t* size) const;

  // Named logs: looked up by name, null when none is registered. Streams are not owned; the first
  // stream registered under a name keeps it.
  virtual std::ostream* logStream(const std::string& name) const;
  virtual void registerLog(const std::string& name, std::ostream* stream);

  // Writes one line to the log "StartupLog" when it is registered, and flushes it.
  void startupLog(const std::string& line) const;

  uint8_t snapOptionAF = 1;
  uint8_t snapOptionL = 1;
  uint8_t snapOptionPM = 1;
  uint8_t snapOptionG = 1;

 protected:
  std::map<std::string, std::ostream*>* namedLogs = nullptr;
  HostPluginRef pluginRef_ = nullptr;
  std::string name_;
  uint8_t startupRunning_ = 0;
  uint8_t startupDone_ = 0;
  uint8_t postStartupRunning_ = 0;
  uint8_t postStartupDone_ = 0;
  uint8_t preShutdownRunning_ = 0;
  uint8_t preShutdownDone_ = 0;
  uint8_t shutdownRunning_ = 0;
  uint8_t shutdownDone_ = 0;
  int32_t lockCount = 0;
  HostAccessRef accessRef = nullptr;
  int64_t dragCount = 0;
};

}  // namespace aip
}  // namespace qen
