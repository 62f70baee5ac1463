/*
 * Runs a LocalHttpServer for a non-empty folder, maps the site's host name to its port, and
 * removes that mapping before stopping.
 */
#include "hostsim/web/MakerSite.h"

#include "platform/inet/WinInet.h"

namespace hostsim {

MakerSite::MakerSite(const std::string& folder) {
  if (folder.empty()) return;
  server_ = std::make_unique<LocalHttpServer>();
  server_->serveFolder(folder);
  winstub::inet::mapExampleHost(kMakerSiteHost, server_->port());
}

MakerSite::~MakerSite() {
  if (!server_) return;
  winstub::inet::mapExampleHost(kMakerSiteHost, 0);
  server_->stop();
}

}  // namespace hostsim
