// Panel and flyout handles: panels made for a host panel and found again, handles of platform panels
// nobody keeps, flyouts attached and detached, and every order of letting the handles go.
#include "core/ui/Panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ui/Flyout.h"
#include "core/ui/Label.h"
#include "core/ui/ListEntry.h"
#include "core/ui/ModalDialog.h"
#include "hostsim/suites/ApplicationSuites.h"
#include "hostsim/ui/HostPanel.h"
#include "qen_pui/Sources/qenpuiLabel.h"
#include "qen_pui/Sources/qenpuiPanel.h"
#include "tests/support/FunctionCallback.h"
#include "tests/support/HostFixture.h"

namespace qen::core {
namespace {

// Each test starts the plugin in the simulated host, applies a theme and makes a host panel named
// Swatches; its last two numbers, 220 by 160, come back as the panel's frame size.
class PanelHandleTest : public testsupport::HostFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(startPlugin());
    hostsim::applyTheme(host->state<hostsim::ThemeState>(), false);
    hostPanel = hostsim::createHostPanel(*host, "Swatches", 400, 100, 220, 160);
  }
  // menu reads the host's flyout menu for this panel as text lines; entries makes popup entries
  // whose id is also their text.
  std::vector<std::string> menu() { return hostsim::flyoutMenuLines(*host, hostPanel); }
  static std::vector<PopupEntry> entries(std::initializer_list<const char*> ids) {
    std::vector<PopupEntry> made;
    for (const char* id : ids) made.emplace_back(id, id, nullptr, true);
    return made;
  }

  HostPanelRef hostPanel = nullptr;
};

TEST_F(PanelHandleTest, APanelMadeForAHostPanelIsFoundAgainByItsPlatformPanel) {
  Panel panel(hostPanel);
  EXPECT_EQ(panel.type(), kPanelWindowKind);
  EXPECT_EQ(panel.platformWindow(), static_cast<void*>(hostPanel));
  ASSERT_NE(panel.platformPanel(), nullptr);
  // makePanel returns a new handle that the caller owns, equal to panel and sharing its
  // visibility.
  std::unique_ptr<Panel> found(makePanel(panel.platformPanel()));
  EXPECT_TRUE(*found == panel);
  EXPECT_FALSE(panel.isVisible());
  panel.show();
  EXPECT_TRUE(found->isVisible());
  EXPECT_EQ(panel.frame().size.width, 220);
  EXPECT_EQ(panel.frame().size.height, 160);
  panel.hide();
  EXPECT_FALSE(panel.isVisible());
  // Without limits from the host the limits are the content size.
  EXPECT_EQ(panel.firstSizeLimit().width, 220);
  // Setting the first limit leaves the second at the 220 content width.
  panel.setFirstSizeLimit(Size(100, 80));
  EXPECT_EQ(panel.firstSizeLimit().height, 80);
  EXPECT_EQ(panel.secondSizeLimit().width, 220);
}

TEST_F(PanelHandleTest, APlatformPanelNobodyKeepsGivesAnInertHandleAndStaysTheCallers) {
  // A platform panel made on the stack, outside any handle.
  pui::Panel loose(hostPanel);
  std::unique_ptr<Panel> handle(makePanel(&loose));
  EXPECT_EQ(handle->type(), kPanelWindowKind);
  EXPECT_FALSE(handle->isVisible());
  // The handle made for it reports nothing: not visible, zero width, no flyout.
  EXPECT_EQ(handle->frame().size.width, 0);
  EXPECT_EQ(handle->flyout(), nullptr);
  handle.reset();
  // Still the caller's: the sanitizer sees any deletion by the handle.
  EXPECT_EQ(loose.hostPanel(), hostPanel);

  // A destroyed panel is not found again, and its handles stay inert.
  Panel panel(hostPanel);
  pui::Panel* platform = panel.platformPanel();
  Panel copy(panel);
  // Destroying through the copy clears the original's platform panel too. makePanel on the old
  // pointer then gives a handle with none, and show does nothing.
  copy.destroy();
  EXPECT_EQ(panel.platformPanel(), nullptr);
  EXPECT_EQ(std::unique_ptr<Panel>(makePanel(platform))->platformPanel(), nullptr);
  panel.show();
  EXPECT_FALSE(panel.isVisible());
}

TEST_F(PanelHandleTest, ADetachedFlyoutKeepsCheckedStatesAndAttachingHandsThemToTheHostMenu) {
  Flyout flyout(entries({"a", "b", "-", "c"}));
  // Checks work by id or by index. Index 3 is c in a, b, -, c, while -1, 9 and unknown ids fail.
  EXPECT_TRUE(flyout.setEntryChecked(std::string("b"), true));
  EXPECT_TRUE(flyout.setEntryChecked(std::string("b"), false));
  EXPECT_FALSE(flyout.entryChecked(std::string("b")));
  EXPECT_FALSE(flyout.entryChecked(std::string("never")));
  EXPECT_FALSE(flyout.entryChecked(-1));
  EXPECT_FALSE(flyout.setEntryChecked(9, true));
  EXPECT_TRUE(flyout.setEntryChecked(3, true));
  EXPECT_TRUE(flyout.entryChecked(std::string("c")));
  // A detached flyout does not keep a panel callback.
  flyout.setPanelCallback(testsupport::CoreFunctionCallback([] {}));
  EXPECT_EQ(flyout.panelCallback(), nullptr);
  {
    // A copy made while the flyout is detached sees the same checked states.
    Flyout copy(flyout);
    EXPECT_TRUE(copy.entryChecked(3));
  }
  EXPECT_EQ(flyout.entries()->size(), 4u);

  Panel panel(hostPanel);
  panel.setFlyout(flyout);
  ASSERT_NE(flyout.panel(), nullptr);
  EXPECT_TRUE(*flyout.panel() == panel);
  // The host menu draws the separator as dashes and checked entries with a check mark, including
  // the check that c got before attaching.
  EXPECT_EQ(menu(), (std::vector<std::string>{"a", "b", "-----", "\u2713 c"}));
  EXPECT_TRUE(flyout.entryChecked(std::string("c")));
  EXPECT_TRUE(flyout.setEntryChecked(0, true));
  EXPECT_EQ(menu().front(), "\u2713 a");

  // Entries added after attaching show at the next update, the checked states kept by entry.
  ASSERT_TRUE(flyout.insertEntry("a", PopupEntry("z", "Zoom", nullptr, false)));
  EXPECT_EQ(menu().size(), 4u);
  flyout.updatePanelMenu();
  EXPECT_EQ(menu(), (std::vector<std::string>{"\u2713 a", "(Zoom)", "b", "-----", "\u2713 c"}));

  // The user's choice runs the value callback, then the panel callback.
  std::string ran;
  flyout.setValueChangedCallback(testsupport::CoreFunctionCallback([&] { ran += "value:" + flyout.selectedID(); }));
  flyout.setPanelCallback(testsupport::CoreFunctionCallback([&] { ran += " panel"; }));
  EXPECT_NE(flyout.panelCallback(), nullptr);
  EXPECT_TRUE(hostsim::chooseFlyoutItem(*host, hostPanel, 3));  // "b"
  EXPECT_EQ(ran, "value:b panel");
}

TEST_F(PanelHandleTest, AReplacedFlyoutIsDetached) {
  Panel panel(hostPanel);
  Flyout first(entries({"a"})), second(entries({"x", "y"}));
  // Attaching the second flyout detaches the first, whose checks work again on its own entries.
  panel.setFlyout(first);
  panel.setFlyout(second);
  EXPECT_EQ(first.panel(), nullptr);
  EXPECT_TRUE(first.setEntryChecked(std::string("a"), true)) << "kept by the flyout again";
  EXPECT_EQ(menu(), (std::vector<std::string>{"x", "y"}));
  ASSERT_NE(panel.flyout(), nullptr);
  EXPECT_EQ(panel.flyout()->entries()->size(), 2u);
}

// Every order of letting go of a panel, its copy, an attached flyout and its copy, with and
// without `destroy` first: nothing is freed twice or kept (the sanitizers watch).
TEST_F(PanelHandleTest, HandlesGoInEveryOrder) {
  // Both with and without destroy, next_permutation from the sorted order visits all 24 release
  // orders, 48 rounds in all.
  for (bool destroyFirst : {false, true}) {
    std::array<int, 4> order{0, 1, 2, 3};
    do {
      auto panel = std::make_unique<Panel>(hostPanel);
      auto panelCopy = std::make_unique<Panel>(*panel);
      auto flyout = std::make_unique<Flyout>(entries({"a", "b"}));
      auto flyoutCopy = std::make_unique<Flyout>(*flyout);
      panel->setFlyout(*flyout);
      flyout->setEntryChecked(std::string("b"), true);
      // destroy goes through the copy before any handle is released.
      if (destroyFirst) panelCopy->destroy();
      const std::function<void()> release[] = {[&] { panel.reset(); }, [&] { panelCopy.reset(); },
                                               [&] { flyout.reset(); }, [&] { flyoutCopy.reset(); }};
      // Each step releases one handle, and then every handle still held is used once.
      for (int step : order) {
        release[step]();
        // What is left still answers.
        if (flyoutCopy) flyoutCopy->entryChecked(std::string("b"));
        if (flyout) flyout->updatePanelMenu();
        if (panelCopy) panelCopy->update();
        if (panel && panel->flyout()) panel->flyout()->entries();
      }
      EXPECT_TRUE(menu().empty()) << "the host menu goes with the flyout or the panel";
    } while (std::next_permutation(order.begin(), order.end()));
  }
}

// attachPanel accepts only a panel: a modal dialog leaves no attached panel, a panel becomes the
// label's popup content, and detachPanel clears it.
TEST_F(PanelHandleTest, ALabelAttachesOnlyAPanelWindow) {
  Panel panel(hostPanel);
  Label label(Point(10, 10), "Options", 80);
  ModalDialog dialog("Dialog", Size(100, 100));
  label.attachPanel(dialog);
  EXPECT_EQ(std::unique_ptr<Panel>(label.attachedPanel()), nullptr);
  label.attachPanel(panel);
  std::unique_ptr<Panel> attached(label.attachedPanel());
  ASSERT_NE(attached, nullptr);
  EXPECT_TRUE(*attached == panel);
  EXPECT_EQ(label.platformAs<pui::Label>()->popupContent(), panel.platformPanel());
  label.detachPanel();
  EXPECT_EQ(std::unique_ptr<Panel>(label.attachedPanel()), nullptr);
}

}  // namespace
}  // namespace qen::core
