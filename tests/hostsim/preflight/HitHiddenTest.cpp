// A hit in content that does not print or show says so: the first of its layers that is off for
// print or off, else its own hidden state or that of a group holding it.
#include <gtest/gtest.h>

#include <string>

#include "hostsim/Host.h"
#include "hostsim/preflight/HitDescription.h"
#include "hostsim/suites/ArtModel.h"
#include "platform/host/HostArt.h"

namespace {

using hostsim::HostArt;
using hostsim::HostArtwork;
using hostsim::HostLayer;

// A page's layer with a sub-layer "Notes" holding a group holding the art.
struct Scene {
  hostsim::Host host;
  HostArtwork artwork;
  HostLayer& page = artwork.addLayer("Page 1");
  HostLayer& notes = artwork.addLayer("Notes", &page);
  HostArt& group = artwork.addArt(kHostGroupArt, *notes.group, "group");
  HostArt& art = artwork.addArt(kHostPathArt, group, "p1 path 1");

  std::string hidden() { return hostsim::preflight::describeArt(host, art).hidden; }
};

TEST(HitHidden, AHitSaysWhichLayerOrStateHidesIt) {
  struct Case {
    bool pagePrinted, notesPrinted, notesVisible, groupHidden, artHidden;
    const char* hidden;
  };
  const Case cases[] = {
      {true, true, true, false, false, ""},
      {true, false, true, false, false, "layer \"Notes\" off for print"},
      {true, true, false, false, false, "layer \"Notes\" off"},
      {true, false, false, false, false, "layer \"Notes\" off for print"},
      {false, true, true, false, false, "layer \"Page 1\" off for print"},
      {true, true, true, false, true, "art hidden"},
      {true, true, true, true, false, "art hidden"},
      {true, false, true, false, true, "layer \"Notes\" off for print"},
  };
  for (const Case& c : cases) {
    Scene scene;
    scene.page.printed = c.pagePrinted;
    scene.notes.printed = c.notesPrinted;
    scene.notes.visible = c.notesVisible;
    if (c.groupHidden) scene.group.attributes |= kHostArtHidden;
    if (c.artHidden) scene.art.attributes |= kHostArtHidden;
    EXPECT_EQ(scene.hidden(), c.hidden) << c.hidden;
  }
}

// Art the import hid says why as the import decided, whatever its layers say; art it left printing
// is not hidden by a layer that the import made for its optional content.
TEST(HitHidden, ArtTheImportHidSaysTheImportsCause) {
  enum class Cause { None, OnArt, OnGroup };
  struct Case {
    Cause cause;
    bool artHidden, groupHidden, notesVisible;
    const char* hidden;
  };
  const Case cases[] = {
      {Cause::OnArt, true, false, true, "layer \"Notes\" off for print"},
      {Cause::OnArt, true, false, false, "layer \"Notes\" off for print"},
      {Cause::OnGroup, false, true, true, "layer \"Notes\" off for print"},
      // The plug-in may show what it selects: the import's decision stays.
      {Cause::OnArt, false, false, true, "layer \"Notes\" off for print"},
      {Cause::None, true, false, true, "art hidden"},
      {Cause::None, false, false, true, ""},
  };
  for (const Case& c : cases) {
    Scene scene;
    scene.notes.visible = c.notesVisible;
    const hostsim::HostHiddenCause& cause = scene.artwork.addHiddenCause("Notes", "off for print");
    if (c.groupHidden) scene.group.attributes |= kHostArtHidden;
    if (c.artHidden) scene.art.attributes |= kHostArtHidden;
    if (c.cause == Cause::OnArt) scene.art.hiddenCause = &cause;
    if (c.cause == Cause::OnGroup) scene.group.hiddenCause = &cause;
    EXPECT_EQ(scene.hidden(), c.hidden) << static_cast<int>(c.cause) << c.artHidden << c.groupHidden << c.notesVisible;
  }
}

}  // namespace
