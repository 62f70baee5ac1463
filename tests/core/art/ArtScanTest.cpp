// The road a scan of the document takes: all art, deselect, colour model, then type, lock and
// hide of each art, and the hits unlocked, shown and selected.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/art/Art.h"
#include "core/art/CurrentDocument.h"
#include "core/host/Illustrator.h"
#include "hostsim/DocumentFile.h"
#include "hostsim/suites/DocumentSuites.h"
#include "tests/support/HostFixture.h"

namespace {

using qen::core::Art;

class ArtScanTest : public testsupport::HostFixture {
 protected:
  // Finds the sample by cutting this source file's path at tests/core/art/ and appending
  // samples/overprint.json, so it relies on the source tree's layout.
  static std::string sample() {
    const std::string self = __FILE__;
    return self.substr(0, self.rfind("tests/core/art/")) + "samples/overprint.json";
  }
};

TEST_F(ArtScanTest, TheSampleDocumentGoesThroughTheScansSteps) {
  ASSERT_TRUE(startPlugin());
  std::string error;
  hostsim::HostDocument* document = hostsim::openDocumentFile(*host, sample(), &error);
  ASSERT_NE(document, nullptr) << error;
  // Only "Cyan background" starts selected, so deselectAll has something to clear.
  document->artwork.findArt("Cyan background")->attributes = kHostArtSelection;

  qen::core::CurrentDocument* current = qen::core::Illustrator::instance()->currentDocumentState();
  ASSERT_NE(current, nullptr);
  // This spec finds five art in the sample.
  const std::vector<std::shared_ptr<Art>> all = current->matchingArt({qen::core::MatchArtSpec(-1, 0, 10)});
  ASSERT_EQ(all.size(), 5u);
  current->deselectAll();
  EXPECT_EQ(current->colorModel(), qen::core::CMYKColorModel);

  std::vector<int32_t> types;
  for (const auto& art : all) {
    types.push_back(art->artType());
    EXPECT_FALSE(art->isSelected());
    if (art->isLocked()) art->setLocked(false);
    if (art->isHidden()) art->setHidden(false);
  }
  EXPECT_EQ(types, (std::vector<int32_t>{110, 110, 110, 110, 330}));
  // The third and fourth hits are the ones the loop just unlocked and showed; selecting them gives
  // "Locked rule" and "Hidden note" exactly the selection bits.
  all[2]->select();
  all[3]->select();
  for (const char* name : {"Locked rule", "Hidden note"})
    EXPECT_EQ(document->artwork.findArt(name)->attributes, kHostArtSelection) << name;
  EXPECT_EQ(document->artwork.findArt("Cyan background")->attributes, 0);
}

}  // namespace
