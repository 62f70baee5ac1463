// The product's plug-in object: its anchor in the framework.
#pragma once

#include <memory>

namespace qen {
namespace core {
class MenuItem;
class Notifier;
class Plugin;
}  // namespace core
}  // namespace qen

namespace pm {
class About;
class pmPrefs;
}  // namespace pm

namespace melq {

class Plugin {
 public:
  explicit Plugin(qen::core::Plugin* corePlugin);
  virtual ~Plugin();
  Plugin(const Plugin&) = delete;
  Plugin& operator=(const Plugin&) = delete;

  void onStartup();
  void onPostStartup();
  void onPreShutdown();
  void onShutdown();

  // Enabled exactly while a document is open.
  void updateMenu();
  void onMenuItem();
  void onDocumentOpened();

  // Drops the notifier and menu item handles.
  void dropHandles();

  qen::core::Plugin* corePlugin() const { return corePlugin_; }
  qen::core::MenuItem* menuItem() const { return menuItem_.get(); }
  // The preferences object between construction and shut-down.
  pm::pmPrefs* prefs() const { return prefs_.get(); }
  pm::About* about() const { return about_.get(); }

 private:
  qen::core::Plugin* corePlugin_;
  std::unique_ptr<qen::core::Notifier> documentOpened_;
  std::unique_ptr<qen::core::MenuItem> menuItem_;
  std::unique_ptr<pm::pmPrefs> prefs_;
  std::unique_ptr<pm::About> about_;
};

// The product object between set-up and teardown, else null.
Plugin* productPlugin();

}  // namespace melq
