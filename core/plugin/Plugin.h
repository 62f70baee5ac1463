// The public handle of the plug-in object, and the client's set-up and teardown hooks.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/plugin/Callback.h"
#include "core/plugin/PluginCallbacks.h"
#include "platform/host/HostTypes.h"

namespace qen {
namespace core {

class Dispatcher;
class MenuItem;
class ModalDialog;
class Tool;
class __IntPluginSubclass;

struct __IntPluginData {
  __IntPluginData() = default;
  virtual ~__IntPluginData();

  __IntPluginSubclass* intermediate = nullptr;
  Dispatcher* dispatcher = nullptr;
};

class Plugin {
 public:
  // Made by the entry point only. Without a plug-in reference the object has no layers and every
  // operation answers its neutral value.
  Plugin(HostPluginRef pluginRef, const std::string& name);
  virtual ~Plugin();
  Plugin(const Plugin&) = delete;
  Plugin& operator=(const Plugin&) = delete;

  // The plug-in object, or null before the first start-up and after shut-down.
  static Plugin* instance();

  virtual HostPluginRef pluginRef() const;
  virtual std::string filePath() const;
  virtual std::string fileName() const;
  virtual std::string name() const;
  virtual void setName(const std::string& name);
  virtual int32_t options() const;
  virtual void setOptions(int32_t options);
  virtual Dispatcher* dispatcher() const;
  // The framework tool the host selected last; empty when it is none.
  virtual Tool* currentTool() const;
  virtual void undoChanges();
  // Codes 10, 20 and 30; false for any other code or when the host refuses.
  virtual bool setUndoContext(int32_t code);
  virtual void setUndoText(const std::string& undoText, const std::string& redoText);
  // On success the resource's bytes replace `out`; false (and `out` untouched) when there is none.
  virtual bool readResource(uint32_t type, const std::string& name, std::vector<uint8_t>& out) const;
  virtual bool readResource(uint32_t type, int16_t id, std::vector<uint8_t>& out) const;

  virtual bool snapOptionAF() const;
  virtual void setSnapOptionAF(bool on);
  virtual bool snapOptionL() const;
  virtual void setSnapOptionL(bool on);
  virtual bool snapOptionPM() const;
  virtual void setSnapOptionPM(bool on);
  virtual bool snapOptionG() const;
  virtual void setSnapOptionG(bool on);

  virtual bool isStartupRunning() const;
  virtual bool isStartupDone() const;
  virtual bool isPostStartupRunning() const;
  virtual bool isPostStartupDone() const;
  virtual bool isPreShutdownRunning() const;
  virtual bool isPreShutdownDone() const;
  virtual bool isShutdownRunning() const;
  virtual bool isShutdownDone() const;

  virtual std::ostream* logStream(const std::string& name) const;
  virtual void registerLog(const std::string& name, std::ostream* stream);

  // Getters return the stored callback itself, or null; setters store a clone of the argument.
#define QEN_DECLARE_PLUGIN_CALLBACK(getter, setter) \
  virtual Callback* getter() const; \
  virtual void setter(const Callback& callback);
  QEN_PLUGIN_CALLBACKS(QEN_DECLARE_PLUGIN_CALLBACK)
#undef QEN_DECLARE_PLUGIN_CALLBACK

  // The About and preferences dialogs: the plug-in keeps its own handle sharing the dialog and
  // destroys the dialog at pre-shut-down.
  virtual ModalDialog* aboutDialog() const;
  virtual void setAboutDialog(const ModalDialog& dialog);
  virtual ModalDialog* prefsDialog() const;
  virtual void setPrefsDialog(const ModalDialog& dialog);
  // The About and preferences menu items: the plug-in keeps its own handle sharing the item.
  virtual MenuItem* aboutMenuItem() const;
  virtual void setAboutMenuItem(const MenuItem& item);
  virtual MenuItem* prefsMenuItem() const;
  virtual void setPrefsMenuItem(const MenuItem& item);

  // The lifecycle steps, run by the entry point.
  int32_t startup();
  int32_t postStartup();
  int32_t preShutdown();
  int32_t shutdown();

  std::unique_ptr<__IntPluginData> data;

 private:
  __IntPluginSubclass* layers() const;
};

namespace detail {
extern Plugin* gPlugin;
}
inline Plugin* Plugin::instance() { return detail::gPlugin; }
inline __IntPluginSubclass* Plugin::layers() const { return data ? data->intermediate : nullptr; }
inline Dispatcher* Plugin::dispatcher() const { return layers() ? data->dispatcher : nullptr; }

// The core start-up's result for a lower layers' start-up result: 1000 to 1009 become 1000 to 1090
// in steps of 10, anything else 0.
int32_t mapStartupResult(int32_t result);

// The client's one-time set-up, run right after the plug-in object exists; false reports failure.
bool pluginSetup(Plugin* plugin);
// The client's teardown, run after the shut-down step and before the plug-in object is deleted.
void pluginDestroy(Plugin* plugin);

}  // namespace core
}  // namespace qen
