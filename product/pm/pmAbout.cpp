/*
 * Builds the product's About box and its menu entry. addMenuItem puts an item that calls show into
 * a shared About menu group. buildDialog, called at post-start-up, lays out the modal dialog with
 * a banner, version and rights labels, and buttons that open site pages, run the preferences'
 * update check, show acknowledgements or close. show and close do nothing until the dialog exists;
 * releaseDialog and removeMenuItem take the box down at shut-down.
 */
#include "product/pm/pmAbout.h"

#include "core/host/Alerts.h"
#include "core/host/Illustrator.h"
#include "core/plugin/Callback.h"
#include "core/ui/Button.h"
#include "core/ui/ImageIDs.h"
#include "core/ui/Label.h"
#include "core/ui/ModalDialog.h"
#include "product/pm/pmBasePrefs.h"
#include "product/pm/pmMaker.h"
#include "product/pm/pmMenus.h"
#include "product/pm/pmStrings.h"

namespace pm {

namespace {

using Bound = qen::core::__Callback<About>;

constexpr uint16_t kBannerImage = 16500;
// Public button styles.
constexpr int32_t kCancelStyle = 10;
constexpr int32_t kDefaultStyle = 20;
constexpr int32_t kNormalStyle = 30;

std::unique_ptr<qen::core::Button> makeButton(const std::string &title, double x, double y, double width, int32_t style,
                                              const Bound &action) {
  // Position, title and width come first; the style and click action are set afterwards.
  auto button = std::make_unique<qen::core::Button>(qen::core::Point(x, y), title, width);
  button->setStyle(style);
  button->setClickCallback(action);
  return button;
}

}  // namespace

std::string acknowledgementsText() {
  // Each newline becomes "; ", so the message shows on one line.
  return replaceAll(std::string(kDisplayName) +
                        " is built with the qen plug-in "
                        "framework\nhttp://qen.pelmora.example",
                    "\n", "; ");
}

About::About()
    : versionText_(std::string("Version ") + kVersionText),
      rightsText_("\xC2\xA9 2026 Pelmora Plugins. All rights reserved.") {}

About::~About() = default;

void About::addMenuItem() {
  // sharedMenuGroup fills menuGroup_ before the item is created in it.
  sharedMenuGroup(kAboutGroupName, qen::core::AboutMenuGroup, menuGroup_);
  menuItem_ = qen::core::MenuItem(menuGroup_, std::string(kDisplayName) + "...", Bound(this, &About::show));
}

void About::buildDialog() {
  dialog_ = std::make_unique<qen::core::ModalDialog>(std::string("About ") + kDisplayName, qen::core::Size(300, 264));
  // Escape reaches this invisible cancel-style button.
  dialog_->addWidget(*makeButton("", 310, 0, 0, kCancelStyle, Bound(this, &About::close)));
  qen::core::Label banner(qen::core::Rect(0, 0, 300, 104),
                          qen::core::ImageWithRolloverIDs(kBannerImage, kBannerImage, kBannerImage, kBannerImage));
  // Clicking the banner opens the site's root page.
  banner.setClickCallback(Bound(this, &About::onWebSite));
  dialog_->addWidget(banner);
  // The labels and three of the buttons are kept in members; the other buttons exist only for
  // their addWidget call.
  versionLabel_ = std::make_unique<qen::core::Label>(qen::core::Point(20, 116), versionText_, 270);
  dialog_->addWidget(*versionLabel_);
  rightsLabel_ = std::make_unique<qen::core::Label>(qen::core::Point(20, 130), rightsText_, 270);
  dialog_->addWidget(*rightsLabel_);
  dialog_->addWidget(
      *makeButton("Check for updates", 20, 196, 155, kNormalStyle, Bound(this, &About::onCheckForUpdates)));
  documentationButton_ = makeButton("Documentation", 20, 224, 155, kNormalStyle, Bound(this, &About::onDocumentation));
  documentationButton_->setTooltip("Open online documentation in your browser");
  dialog_->addWidget(*documentationButton_);
  supportButton_ = makeButton("Support", 185, 224, 95, kNormalStyle, Bound(this, &About::onSupport));
  supportButton_->setTooltip("Open online support in your browser");
  dialog_->addWidget(*supportButton_);
  acknowledgementsButton_ =
      makeButton("Acknowledgements", 20, 252, 155, kNormalStyle, Bound(this, &About::onAcknowledgements));
  dialog_->addWidget(*acknowledgementsButton_);
  dialog_->addWidget(*makeButton("OK", 185, 252, 95, kDefaultStyle, Bound(this, &About::close)));
  // The dialog is created at 300×264 and enlarged to 300×288 once all the widgets are in place.
  dialog_->setSize(qen::core::Size(300, 288));
}

void About::show() {
  // Calling show before buildDialog does nothing.
  if (dialog_) dialog_->show();
}

void About::removeMenuItem() {
  // Each handle is removed only when non-empty, so calling this before addMenuItem does nothing.
  if (!menuItem_.isEmpty()) menuItem_.removeFromHost();
  if (!menuGroup_.isEmpty()) menuGroup_.removeFromHost();
}

void About::releaseDialog() {
  if (dialog_) dialog_->destroy();
}

void About::close() {
  if (dialog_) dialog_->dismiss();
}

void About::openPage(const std::string &path) {
  // The dialog is dismissed before the browser opens.
  close();
  // The path is appended to kSiteAddress; an empty path opens the root page.
  qen::core::Illustrator::instance()->openURL(kSiteAddress + path);
}

void About::onWebSite() { openPage(""); }

void About::onDocumentation() { openPage(std::string("/documentation/") + "sorvella" + "-documentation/"); }

void About::onSupport() { openPage("/support/"); }

void About::onCheckForUpdates() {
  close();
  // The check runs only when setPreferences has supplied a preferences object.
  if (prefs_) prefs_->checkForUpdate(true);
}

void About::onAcknowledgements() {
  qen::core::alerts::showMessage(acknowledgementsText());
  // The dialog stays open; after the message, focus is taken off the button.
  if (acknowledgementsButton_) acknowledgementsButton_->blur();
}

}  // namespace pm
