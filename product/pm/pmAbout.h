// The maker's shared About box: the item "Sorvella..." in the group "About Pelmora Plugins" that all
// of the maker's plug-ins share, and the dialog with the banner, the version, the rights line and
// buttons for a manual update check and the maker's pages.
#pragma once

#include <memory>
#include <string>

#include "core/plugin/MenuGroup.h"
#include "core/plugin/MenuItem.h"

namespace qen {
namespace core {
class Button;
class Label;
class ModalDialog;
}  // namespace core
}  // namespace qen

namespace pm {

class pmBasePrefs;

// The acknowledgements alert's text, its line feeds already replaced.
std::string acknowledgementsText();

class About {
 public:
  About();
  virtual ~About();
  About(const About&) = delete;
  About& operator=(const About&) = delete;

  // The preferences that run "Check for updates"; not owned.
  void setPreferences(pmBasePrefs* prefs) { prefs_ = prefs; }
  // Finds or makes the shared group and adds the item.
  void addMenuItem();
  void buildDialog();
  // Shows the dialog modally (the menu item).
  void show();
  // Removes the item and the group from the host.
  void removeMenuItem();
  // Deletes the dialog's platform window (pre-shut-down).
  void releaseDialog();

  void close();
  void onWebSite();
  void onAcknowledgements();
  void onDocumentation();
  void onSupport();
  void onCheckForUpdates();

  qen::core::ModalDialog* dialog() const { return dialog_.get(); }

 private:
  // Dismisses the dialog, then opens the page at that path of the maker's site.
  void openPage(const std::string& path);

  pmBasePrefs* prefs_ = nullptr;
  std::string versionText_;
  std::string rightsText_;
  qen::core::MenuGroup menuGroup_;
  qen::core::MenuItem menuItem_;
  std::unique_ptr<qen::core::Label> versionLabel_;
  std::unique_ptr<qen::core::Label> rightsLabel_;
  std::unique_ptr<qen::core::Button> acknowledgementsButton_;
  std::unique_ptr<qen::core::Button> documentationButton_;
  std::unique_ptr<qen::core::Button> supportButton_;
  std::unique_ptr<qen::core::ModalDialog> dialog_;
};

}  // namespace pm
