/*
 * Binds the product object to the framework's plug-in lifecycle. pluginSetup creates the single
 * Plugin and registers its four lifecycle methods as callbacks. The constructor readies the
 * globals, preferences and About box. onStartup loads preferences, adds menus, hooks the
 * document-opened notifier and acquires host suites, and the shut-down pair undoes these.
 * pluginDestroy drops the handles, deletes the object and clears the global that productPlugin
 * returns. Choosing the menu item and opening a document both call scanDocument, differing only in
 * how much they report.
 */
#include "product/melq/Plugin.h"

#include <cstdlib>

#include "core/host/Illustrator.h"
#include "core/plugin/Callback.h"
#include "core/plugin/Dispatcher.h"
#include "core/plugin/EnumConverters.h"
#include "core/plugin/MenuItem.h"
#include "core/plugin/Notifier.h"
#include "core/plugin/NotifierTypeTable.h"
#include "core/plugin/Plugin.h"
#include "product/melq/ProductSuites.h"
#include "product/melq/Scan.h"
#include "product/pm/pmAbout.h"
#include "product/pm/pmGlobals.h"
#include "product/pm/pmMaker.h"
#include "product/pm/pmPrefs.h"
#include "qen_plat/Sources/qenplatDebugStream.h"

namespace melq {

namespace {
Plugin* gProduct = nullptr;
using Bound = qen::core::__Callback<Plugin>;
}  // namespace

Plugin::Plugin(qen::core::Plugin* corePlugin)
    : corePlugin_(corePlugin),
      documentOpened_(std::make_unique<qen::core::Notifier>()),
      menuItem_(std::make_unique<qen::core::MenuItem>()) {
  corePlugin_->setName("MELQ Plugin");
  pm::globals().reset();
  pm::globals().init(pm::kDisplayName);
  prefs_ = std::make_unique<pm::pmPrefs>();
  about_ = std::make_unique<pm::About>();
  // About's check-for-updates button calls into these preferences.
  about_->setPreferences(prefs_.get());
}

Plugin::~Plugin() = default;

void Plugin::onStartup() {
  prefs_->load();
  about_->addMenuItem();
  // The host calls this hook to refresh the menu, and it enables the scan item only while
  // documentCount is non-zero.
  corePlugin_->setMenuUpdateHook(Bound(this, &Plugin::updateMenu));
  *menuItem_ =
      qen::core::MenuItem(qen::core::ObjectUtilitiesMenuGroup, "Sorvella...", Bound(this, &Plugin::onMenuItem));
  // Replaces the empty notifier made in the constructor. Without a dispatcher it is never
  // registered, so no scan runs when a document opens.
  documentOpened_ = std::make_unique<qen::core::Notifier>(qen::core::DocumentOpenedNotifierType,
                                                          Bound(this, &Plugin::onDocumentOpened));
  if (qen::core::Dispatcher* dispatcher = corePlugin_->dispatcher()) dispatcher->addNotifier(documentOpened_.get());
  // Suites are acquired last, after preferences are loaded, and are released in onPreShutdown.
  acquireSuites();
}

void Plugin::onPostStartup() {
  about_->buildDialog();
  prefs_->postStartup();
}

void Plugin::onPreShutdown() {
  about_->releaseDialog();
  prefs_->preShutdown();
  // Suites are released here, before onShutdown removes the menus and destroys the preferences and
  // About objects.
  releaseSuites();
}

void Plugin::onShutdown() {
  about_->removeMenuItem();
  prefs_->shutdown();
  about_.reset();
  prefs_.reset();
  // The notifier is unregistered while it is still alive; it is destroyed later, by dropHandles in
  // pluginDestroy.
  if (qen::core::Dispatcher* dispatcher = corePlugin_->dispatcher()) dispatcher->removeNotifier(documentOpened_.get());
}

void Plugin::updateMenu() { menuItem_->setEnabled(qen::core::Illustrator::instance()->documentCount() != 0); }

// A manual scan reports every outcome.
void Plugin::onMenuItem() { scanDocument(true); }

// A silent scan reports only a finding.
void Plugin::onDocumentOpened() { scanDocument(false); }

void Plugin::dropHandles() {
  documentOpened_.reset();
  menuItem_.reset();
}

Plugin* productPlugin() { return gProduct; }

}  // namespace melq

namespace qen {
namespace core {

bool pluginSetup(Plugin* plugin) {
  using Bound = __Callback<melq::Plugin>;
  // Diagnostics: with QEN_STARTUP_LOG set, the lifecycle log goes to the debugger output.
  if (std::getenv("QEN_STARTUP_LOG")) plugin->registerLog("StartupLog", &utils::debugStream);
  // This is the one place the product object is created; it lives until pluginDestroy.
  melq::gProduct = new melq::Plugin(plugin);
  plugin->setStartupCallback(Bound(melq::gProduct, &melq::Plugin::onStartup));
  plugin->setPostStartupCallback(Bound(melq::gProduct, &melq::Plugin::onPostStartup));
  plugin->setPreShutdownCallback(Bound(melq::gProduct, &melq::Plugin::onPreShutdown));
  plugin->setShutdownCallback(Bound(melq::gProduct, &melq::Plugin::onShutdown));
  return true;
}

void pluginDestroy(Plugin*) {
  if (!melq::gProduct) return;
  // The notifier and menu item go first, then the object itself.
  melq::gProduct->dropHandles();
  delete melq::gProduct;  // the product object the plug-in made, its one owner
  melq::gProduct = nullptr;
}

}  // namespace core
}  // namespace qen
