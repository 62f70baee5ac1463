// The maker's web site for the in-memory host: a folder served on 127.0.0.1 under the site's
// placeholder name, which the WinINet stand-in maps there.
#pragma once

#include <memory>
#include <string>

#include "hostsim/web/LocalHttpServer.h"

namespace hostsim {

constexpr char kMakerSiteHost[] = "www.pelmora.example";
constexpr char kMakerSiteAddress[] = "http://www.pelmora.example";

class MakerSite {
 public:
  // Serves the folder from now on; an empty folder serves nothing.
  explicit MakerSite(const std::string& folder);
  // Stops serving and removes the name's mapping.
  ~MakerSite();
  MakerSite(const MakerSite&) = delete;
  MakerSite& operator=(const MakerSite&) = delete;

  bool served() const { return server_ != nullptr; }
  LocalHttpServer* server() const { return server_.get(); }

 private:
  std::unique_ptr<LocalHttpServer> server_;
};

}  // namespace hostsim
