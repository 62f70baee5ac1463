// The plug-in object of Path Counter: its menu items, its notifier and its preferences, from the
// plug-in's start-up to its shut-down.
#pragma once

#include <memory>

namespace qen {
namespace core {
class MenuItem;
class Notifier;
class Plugin;
}  // namespace core
}  // namespace qen

namespace pathcounter {

class Settings;

class PathCounter {
 public:
  explicit PathCounter(qen::core::Plugin* plugin);
  ~PathCounter();
  PathCounter(const PathCounter&) = delete;
  PathCounter& operator=(const PathCounter&) = delete;

  // The host's start-up messages, in the order it sends them.
  void onStartup();
  void onPostStartup();
  void onPreShutdown();
  void onShutdown();

  // Object > Count Selected Paths: an alert with the count.
  void onCountMenu();
  // Enabled while a document is open.
  void updateMenus();
  // A document was opened: its path count goes to the debugger output.
  void onDocumentOpened();

 private:
  qen::core::Plugin* plugin_;
  std::unique_ptr<Settings> settings_;
  std::unique_ptr<qen::core::MenuItem> countItem_;
  std::unique_ptr<qen::core::Notifier> documentOpened_;
};

}  // namespace pathcounter
