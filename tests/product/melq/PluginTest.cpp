/*
 * Starts the MELQ plug-in in the in-memory host and checks how it registers: its name, its
 * "Sorvella..." item in Object Utilities and the default settings. It also checks that the item is
 * enabled only while a document is open, and that opening a document runs one silent scan. The
 * host's suite log shows the suites taken at start-up and given back at stop in the same order.
 * Another test covers a teardown called twice. menuEnabled asks the host for a menu update before
 * reading the item, because the enabled flag is read from the menu state.
 */
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/product/melq/ProductHost.h"

namespace melqtest {
namespace {

// Alerts are compared as whole strings, so this text must match the product's alert character for
// character.
const char kFound[] = "This document may contain white paths or text that are set to overprint!";

// Order matters: logHoldsRun looks for exactly this run for both acquire and release, so releases
// are expected in acquisition order, not reversed.
const std::vector<std::string> kSuites = {"AI Real Math Suite 5",    "AI Art Suite 21",       "AI Path Style Suite 14",
                                          "AI Custom Color Suite 8", "AI Text Frame Suite 4", "AIATE Paint Suite 3",
                                          "AI User Suite 21",        "AI Preference Suite 7"};

class ProductPlugin : public ProductHost {
 protected:
  // Throws rather than returning false, so a missing item is never taken for a disabled one.
  bool menuEnabled() {
    hostsim::requestMenuUpdate(*host);
    const hostsim::MenuState& menus = host->state<hostsim::MenuState>();
    const hostsim::MenuItemModel* item = menus.item(scanItem());
    if (!item) throw std::runtime_error("no Sorvella... item");
    return item->enabled;
  }

  // Whether the host's suite log holds, for one kind ("acquire" or "release"), these suites one
  // right after the other.
  bool logHoldsRun(const std::string& kind, const std::vector<std::string>& suites) const {
    // Keeps the lines that begin with the kind and a space, stripped of that prefix: "acquire AI
    // Art Suite 21" becomes "AI Art Suite 21". std::search then needs the suites as one unbroken
    // run, so any other suite between them fails the check.
    std::vector<std::string> lines;
    for (const std::string& line : host->suiteLog())
      if (line.rfind(kind + " ", 0) == 0) lines.push_back(line.substr(kind.size() + 1));
    return std::search(lines.begin(), lines.end(), suites.begin(), suites.end()) != lines.end();
  }
};

TEST_F(ProductPlugin, StartsUnderItsNameWithItsItemInObjectUtilities) {
  start();
  EXPECT_EQ(host->plugin().name, "MELQ Plugin");
  const hostsim::MenuState& menus = host->state<hostsim::MenuState>();
  const hostsim::MenuItemModel* item = menus.item(scanItem());
  ASSERT_NE(item, nullptr);
  const hostsim::MenuGroupModel* group = menus.group(item->group);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->name, "Object Utilities");
  // Right after start, one hit is reported at a time and locked or hidden art is examined.
  EXPECT_TRUE(pm::globals().serialReport);
  EXPECT_FALSE(pm::globals().skipLockedHidden);
}

TEST_F(ProductPlugin, MenuItemIsEnabledExactlyWhileADocumentIsOpen) {
  start();
  EXPECT_FALSE(menuEnabled());
  open(document(path("Box", "{\"gray\": 0.5}")));
  EXPECT_TRUE(menuEnabled());
  hostsim::DocumentListState& documents = host->state<hostsim::DocumentListState>();
  // Closing the current document disables the item again.
  documents.close(*documents.current);
  EXPECT_FALSE(menuEnabled());
}

TEST_F(ProductPlugin, EachDocumentOpenedRunsOneSilentScan) {
  start();
  openAndNotify(document(path("White", "{\"cmyk\": [0, 0, 0, 0], \"overprint\": true}")));
  EXPECT_EQ(alerts(), std::vector<std::string>{kFound});
  EXPECT_TRUE(selected("White"));
  // progressLines accumulates over the whole test, so it reads 1 after the first scan and 2 after
  // the second.
  EXPECT_EQ(progressLines().size(), 1u);

  // A clean document: a silent scan runs and tells nothing.
  openAndNotify(document(path("Cyan", "{\"cmyk\": [1, 0, 0, 0], \"overprint\": true}")));
  EXPECT_TRUE(alerts().empty());
  EXPECT_EQ(progressLines().size(), 2u);
}

TEST_F(ProductPlugin, HoldsItsSuitesFromStartUpAndReleasesThemInTheSameOrder) {
  start();
  EXPECT_TRUE(logHoldsRun("acquire", kSuites));
  EXPECT_GE(host->useCount("AI Path Style Suite", 14), 1);
  EXPECT_GE(host->useCount("AI Custom Color Suite", 8), 1);
  stop();
  EXPECT_TRUE(logHoldsRun("release", kSuites));
  EXPECT_EQ(host->outstandingAcquisitions(), 0);
}

TEST_F(ProductPlugin, ASuiteTheHostDoesNotSupplyIsNotReleased) {
  // Refused before start, so the plug-in never holds it.
  host->refuseSuite("AI Preference Suite", 7);
  start();
  stop();
  // The product's releases end with the user suite; the preference suite is not among them.
  EXPECT_TRUE(logHoldsRun("release", std::vector<std::string>(kSuites.begin(), kSuites.end() - 1)));
  EXPECT_FALSE(logHoldsRun("release", kSuites));
  EXPECT_EQ(host->outstandingAcquisitions(), 0);
}

TEST_F(ProductPlugin, TeardownFreesTheObjectAndASecondCallDoesNothing) {
  start();
  stop();
  EXPECT_EQ(melq::productPlugin(), nullptr);
  // A second teardown, after stop has already freed the object, leaves the product's plug-in null.
  qen::core::pluginDestroy(nullptr);
  EXPECT_EQ(melq::productPlugin(), nullptr);
}

}  // namespace
}  // namespace melqtest
