#include "PathCounter.h"

#include <string>

#include "CountPaths.h"
#include "Settings.h"
#include "core/host/Alerts.h"
#include "core/host/Illustrator.h"
#include "core/plugin/Callback.h"
#include "core/plugin/Dispatcher.h"
#include "core/plugin/EnumConverters.h"
#include "core/plugin/MenuItem.h"
#include "core/plugin/Notifier.h"
#include "core/plugin/NotifierTypeTable.h"
#include "core/plugin/Plugin.h"
#include "qen_plat/Sources/qenplatDebugStream.h"

namespace pathcounter {

namespace {
using Bound = qen::core::__Callback<PathCounter>;
PathCounter* gPathCounter = nullptr;
}  // namespace

// doc: menus
PathCounter::PathCounter(qen::core::Plugin* plugin)
    : plugin_(plugin),
      settings_(std::make_unique<Settings>()),
      countItem_(std::make_unique<qen::core::MenuItem>()),
      documentOpened_(std::make_unique<qen::core::Notifier>()) {}

PathCounter::~PathCounter() = default;

void PathCounter::onStartup() {
  settings_->load();
  *countItem_ = qen::core::MenuItem(qen::core::ObjectUtilitiesMenuGroup, "Count Selected Paths",
                                    Bound(this, &PathCounter::onCountMenu));
  plugin_->setMenuUpdateHook(Bound(this, &PathCounter::updateMenus));
  // doc: end
  // doc: notifiers
  *documentOpened_ =
      qen::core::Notifier(qen::core::DocumentOpenedNotifierType, Bound(this, &PathCounter::onDocumentOpened));
  if (qen::core::Dispatcher* dispatcher = plugin_->dispatcher()) dispatcher->addNotifier(documentOpened_.get());
}

void PathCounter::onDocumentOpened() {
  qen::utils::debugStream << "Path Counter: the document has " << countPaths(false, false) << " paths" << std::endl;
}
// doc: end

void PathCounter::onPostStartup() { settings_->buildDialog(); }

void PathCounter::onPreShutdown() { settings_->release(); }

void PathCounter::onShutdown() {
  if (qen::core::Dispatcher* dispatcher = plugin_->dispatcher()) dispatcher->removeNotifier(documentOpened_.get());
  documentOpened_.reset();
  countItem_.reset();
  settings_->removeMenuItem();
}

// doc: count
void PathCounter::updateMenus() { countItem_->setEnabled(qen::core::Illustrator::instance()->documentCount() != 0); }

void PathCounter::onCountMenu() {
  const int count = countPaths(settings_->countCompoundPaths(), true);
  qen::core::alerts::showMessage(std::to_string(count) + (count == 1 ? " selected path" : " selected paths"));
}
// doc: end

}  // namespace pathcounter

// doc: lifecycle
namespace qen {
namespace core {

// The framework's PluginMain calls this when the host loads the plug-in: the plug-in object is made
// and its start-up and shut-down steps are handed to the framework.
bool pluginSetup(Plugin* plugin) {
  using Bound = __Callback<pathcounter::PathCounter>;
  plugin->setName("Path Counter");
  pathcounter::gPathCounter = new pathcounter::PathCounter(plugin);
  plugin->setStartupCallback(Bound(pathcounter::gPathCounter, &pathcounter::PathCounter::onStartup));
  plugin->setPostStartupCallback(Bound(pathcounter::gPathCounter, &pathcounter::PathCounter::onPostStartup));
  plugin->setPreShutdownCallback(Bound(pathcounter::gPathCounter, &pathcounter::PathCounter::onPreShutdown));
  plugin->setShutdownCallback(Bound(pathcounter::gPathCounter, &pathcounter::PathCounter::onShutdown));
  return true;
}

// And this when the host unloads it.
void pluginDestroy(Plugin*) {
  delete pathcounter::gPathCounter;  // the plug-in object pluginSetup made, its one owner
  pathcounter::gPathCounter = nullptr;
}

}  // namespace core
}  // namespace qen
// doc: end
