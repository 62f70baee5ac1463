#include "core/plugin/Plugin.h"

#include "core/plugin/Dispatcher.h"
#include "core/plugin/IntPluginSubclass.h"

namespace qen {
namespace core {

__IntPluginData::~__IntPluginData() {
  delete intermediate;
  intermediate = nullptr;
}

Plugin::Plugin(HostPluginRef pluginRef, const std::string& name) : data(new __IntPluginData()) {
  if (!pluginRef) return;
  data->intermediate = new __IntPluginSubclass(pluginRef, name);
  data->dispatcher = new Dispatcher();
}

Plugin::~Plugin() {
  delete data;
  data = nullptr;
}

__IntPluginSubclass* Plugin::layers() const { return data ? data->intermediate : nullptr; }

HostPluginRef Plugin::pluginRef() const { return layers() ? layers()->pluginRef() : nullptr; }

std::string Plugin::name() const { return layers() ? layers()->name() : std::string(); }

void Plugin::setName(const std::string& name) {
  if (layers()) layers()->setName(name);
}

int32_t Plugin::options() const { return layers() ? (layers()->hostOptions() >> 1) & 3 : 0; }

void Plugin::setOptions(int32_t options) {
  if (layers()) layers()->setHostOptions((options & 3) * 2);
}

Dispatcher* Plugin::dispatcher() const { return layers() ? data->dispatcher : nullptr; }

#define QEN_SNAP_OPTION(getter, setter, field)        \
  bool Plugin::getter() const {                       \
    return layers() && layers()->field;               \
  }                                                   \
  void Plugin::setter(bool on) {                      \
    if (layers()) layers()->field = on ? 1 : 0;       \
  }
QEN_SNAP_OPTION(snapOptionAF, setSnapOptionAF, snapOptionAF)
QEN_SNAP_OPTION(snapOptionL, setSnapOptionL, snapOptionL)
QEN_SNAP_OPTION(snapOptionPM, setSnapOptionPM, snapOptionPM)
QEN_SNAP_OPTION(snapOptionG, setSnapOptionG, snapOptionG)
#undef QEN_SNAP_OPTION

#define QEN_PHASE_QUERY(query, layerQuery) \
  bool Plugin::query() const {             \
    return layers() && layers()->layerQuery(); \
  }
QEN_PHASE_QUERY(isStartupRunning, isStartupRunning)
QEN_PHASE_QUERY(isStartupDone, startupDone)
QEN_PHASE_QUERY(isPostStartupRunning, isPostStartupRunning)
QEN_PHASE_QUERY(isPostStartupDone, postStartupDone)
QEN_PHASE_QUERY(isPreShutdownRunning, isPreShutdownRunning)
QEN_PHASE_QUERY(isPreShutdownDone, preShutdownDone)
QEN_PHASE_QUERY(isShutdownRunning, isShutdownRunning)
QEN_PHASE_QUERY(isShutdownDone, shutdownDone)
#undef QEN_PHASE_QUERY

std::ostream* Plugin::logStream(const std::string& name) const {
  return layers() ? layers()->logStream(name) : nullptr;
}

void Plugin::registerLog(const std::string& name, std::ostream* stream) {
  if (layers()) layers()->registerLog(name, stream);
}

#define QEN_DEFINE_PLUGIN_CALLBACK(getter, setter)                             \
  Callback* Plugin::getter() const { return layers() ? layers()->getter : nullptr; } \
  void Plugin::setter(const Callback& callback) {                             \
    if (layers()) __IntPluginSubclass::storeCallback(layers()->getter, callback); \
  }
QEN_PLUGIN_CALLBACKS(QEN_DEFINE_PLUGIN_CALLBACK)
#undef QEN_DEFINE_PLUGIN_CALLBACK

int32_t Plugin::startup() { return layers() ? layers()->startup() : 0; }

int32_t Plugin::postStartup() { return layers() ? layers()->postStartup() : 0; }

int32_t Plugin::preShutdown() { return layers() ? layers()->preShutdown() : 0; }

int32_t Plugin::shutdown() { return layers() ? layers()->shutdown() : 0; }

}  // namespace core
}  // namespace qen
