// The host layer: the bottom of the one plug-in object. Holds the plug-in's identity and lock in
// the host, its named logs, the host-level message state and the selected framework tool, and sets
// up the plug-in-wide services at construction.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <string>

#include "platform/host/HostTypes.h"

namespace qen {
namespace aip {

class PluginData;
class BaseTool;

class BasePlugin {
 public:
  BasePlugin(HostPluginRef pluginRef, const std::string& name);
  virtual ~BasePlugin();
  BasePlugin(const BasePlugin&) = delete;
  BasePlugin& operator=(const BasePlugin&) = delete;

  // The first host base plug-in constructed in the process, or null.
  static BasePlugin* instance();

  virtual void* moduleHandle() const;
  virtual HostPluginRef pluginRef() const;
  virtual std::string filePath() const;
  virtual std::string fileName() const;
  virtual bool pluginFileQuery() const;
  virtual std::string name() const;
  virtual void setName(const std::string& name);
  virtual int32_t hostOptions() const;
  virtual void setHostOptions(int32_t options);
  // Made on first request, deleted by shut-down.
  virtual PluginData* pluginData();

  // 0, 1000 (locking failed) or 1001 (setting the name failed).
  virtual int32_t startup();
  virtual int32_t postStartup();
  virtual int32_t preShutdown();
  // 0, or 4000 when unlocking failed (the suites then stay acquired).
  virtual int32_t shutdown();

  virtual bool isStartupRunning() const;
  virtual bool startupDone() const;
  virtual bool isPostStartupRunning() const;
  virtual bool postStartupDone() const;
  virtual bool isPreShutdownRunning() const;
  virtual bool preShutdownDone() const;
  virtual bool isShutdownRunning() const;
  virtual bool shutdownDone() const;

  // Counted: the host is asked only on the transitions 0 -> 1 and 1 -> 0.
  virtual bool lock();
  virtual bool unlock();

  virtual void menuGo();
  virtual void menuUpdate();
  virtual BaseTool* currentHostTool() const;
  virtual void undoChanges();

  // One resource of the plug-in's library, by name or by id (see PluginResources.h); false for
  // none. On success *data is a new[] array owned by the caller.
  virtual bool readResource(uint32_t type, const std::string& name, char** data, uint32_t* size) const;
  virtual bool readResource(uint32_t type, int16_t id, char** data, uint32_t* size) const;

  // Named logs: looked up by name, null when none is registered. Streams are not owned.
  virtual std::ostream* logStream(const std::string& name) const;
  virtual void registerLog(const std::string& name, std::ostream* stream);

  virtual void toolSelect();
  virtual void toolDeselect();
  virtual void toolReselect();
  virtual void toolMouseUp();
  virtual void toolMouseDown();
  virtual void toolMouseDrag();
  virtual void toolTrackCursor();
  virtual void toolIncreaseDiameter();
  virtual void toolDecreaseDiameter();
  virtual void toolEditOptions();

  // Writes one line to the log "StartupLog" when it is registered, and flushes it.
  void startupLog(const std::string& line) const;
  // The plug-in file's name with every blank replaced by "_": the suffix of the framework's own
  // notifier registrations.
  std::string notifierNameSuffix() const;

  uint8_t snapOptionAF = 1;
  uint8_t snapOptionL = 1;
  uint8_t snapOptionPM = 1;
  uint8_t snapOptionG = 1;

 protected:
  // Snaps the last tool message's cursor and hands the snapped point to the current tool.
  void syncToolCursor();

  std::unique_ptr<std::map<std::string, std::ostream*>> namedLogs;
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
  PluginData* pluginData_ = nullptr;
  BaseTool* currentHostTool_ = nullptr;
  int32_t lockCount = 0;
  HostAccessRef accessRef = nullptr;
  int64_t dragCount = 0;
};

}  // namespace aip
}  // namespace qen
