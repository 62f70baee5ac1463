// A started plug-in with one document open in the host:
//   "Layer 1": group "group" { path "inner", compound path "compound" { path "c1", path "c2" } },
//              path "path", text frame "text"
//   "Layer 2": sub-layer "Sub" { path "deep" }
#pragma once

#include <memory>
#include <string>

#include "core/art/Art.h"
#include "core/art/aipArt.h"
#include "core/plugin/IntCoreGlobals.h"
#include "hostsim/suites/ArtSuites.h"
#include "hostsim/suites/DocumentSuites.h"
#include "tests/support/HostFixture.h"

namespace testsupport {

class ArtworkFixture : public HostFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(startPlugin());
    openArtwork();
  }

  // Opens a new document with the art above and makes it current.
  virtual void openArtwork() {
    document = &host->state<hostsim::DocumentListState>().open("artwork");
    hostsim::HostArtwork& art = artwork();
    hostsim::HostLayer& first = art.addLayer("Layer 1");
    hostsim::HostArt& group = art.addArt(kHostGroupArt, *first.group, "group");
    art.addArt(kHostPathArt, group, "inner");
    hostsim::HostArt& compound = art.addArt(kHostCompoundPathArt, group, "compound");
    art.addArt(kHostPathArt, compound, "c1");
    art.addArt(kHostPathArt, compound, "c2");
    art.addArt(kHostPathArt, *first.group, "path");
    art.addArt(kHostTextFrameArt, *first.group, "text");
    hostsim::HostLayer& second = art.addLayer("Layer 2");
    hostsim::HostLayer& sub = art.addLayer("Sub", &second);
    art.addArt(kHostPathArt, *sub.group, "deep");
  }

  hostsim::HostArtwork& artwork() { return document->artwork; }
  hostsim::HostArt& model(const std::string& name) { return *artwork().findArt(name); }
  HostArtHandle handle(const std::string& name) { return hostsim::HostArtwork::handleOf(&model(name)); }
  // A public handle of the named art, made as matching makes it.
  qen::core::Art art(const std::string& name) {
    auto* impl = new qen::aip::Art(handle(name));
    return qen::core::makeArt(impl);
  }
  auto& artRegistry() { return qen::core::coreGlobals()->artRegistry; }
  hostsim::ArtLog& artLog() { return host->state<hostsim::ArtLog>(); }

  hostsim::HostDocument* document = nullptr;
};

}  // namespace testsupport
