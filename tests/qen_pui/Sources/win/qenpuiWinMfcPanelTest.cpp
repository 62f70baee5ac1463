// The platform panel docked in a host panel: its frame, the size it follows while the host resizes
// the panel later, and its flyout mirrored into the host panel's flyout menu.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/host/IllustratorApp.h"
#include "hostsim/ui/HostPanel.h"
#include "qen_pui/Sources/qenpuiButton.h"
#include "qen_pui/Sources/qenpuiPanel.h"
#include "qen_pui/Sources/qenpuiPopupMenu.h"
#include "qen_pui/Sources/qenpuiWindow.h"
#include "tests/qen_pui/Sources/win/qenpuiOwnerDrawnFixture.h"
#include "tests/support/FunctionCallback.h"

namespace {

using qen::aip::Size;
using qen::pui::Panel;

class PanelTest : public testsupport::OwnerDrawnFixture {
 protected:
  void SetUp() override {
    OwnerDrawnFixture::SetUp();
    hostPanel = hostsim::createHostPanel(*host, "Layers", 300, 200, 200, 120);
    panel = std::make_unique<Panel>(hostPanel);
  }
  void TearDown() override {
    panel.reset();
    OwnerDrawnFixture::TearDown();
  }
  hostsim::PanelState& state() { return host->state<hostsim::PanelState>(); }
  // Size-follow checks so far: each reads the host panel's platform window once.
  int checks() { return state().count(2); }
  RECT viewRect() {
    RECT rect{};
    GetWindowRect(panel->contentView()->GetSafeHwnd(), &rect);
    return rect;
  }
  void advance(int milliseconds) { host->advanceClock(static_cast<uint64_t>(milliseconds)); }

  HostPanelRef hostPanel = nullptr;
  std::unique_ptr<Panel> panel;
};

TEST_F(PanelTest, DocksItsContentAndReportsTheFrameWithoutTheHostsTitleBar) {
  const HWND dock = hostsim::hostPanelDock(*host, hostPanel);
  ASSERT_NE(panel->contentView(), nullptr);
  EXPECT_EQ(GetParent(panel->contentView()->GetSafeHwnd()), dock);
  EXPECT_EQ(panel->size().width, 200);
  EXPECT_EQ(panel->size().height, 120);
  EXPECT_FALSE(panel->isVisible());
  panel->setSize(Size(150, 100));
  EXPECT_EQ(panel->frame().size.width, 150) << "hidden: the stored size";
  panel->show();
  EXPECT_TRUE(panel->isVisible());
  RECT frame{};
  GetWindowRect(hostsim::hostPanelFrame(*host, hostPanel), &frame);
  EXPECT_EQ(panel->frame().origin.x, frame.left);
  EXPECT_EQ(panel->frame().size.width, frame.right - frame.left - 2);
  EXPECT_EQ(panel->frame().size.height, frame.bottom - frame.top - 30);
  EXPECT_EQ(panel->contentFrame().size.width, panel->frame().size.width);
}

TEST_F(PanelTest, FollowsTheHostsResizingUntilTheFirstChangeOrFiftyChecks) {
  panel->show();
  advance(50);
  // An already-equal size starts no check.
  int before = checks();
  panel->setSize(Size(200, 120));
  advance(200);
  EXPECT_EQ(checks() - before, 1) << "only the request's own reading";

  // While the host holds the request back, the check repeats every 0.02 s.
  hostsim::holdPanelResizes(*host, true);
  before = checks();
  panel->setSize(Size(260, 150));
  advance(100);
  EXPECT_GE(checks() - before, 5);
  EXPECT_EQ(viewRect().right - viewRect().left, 200) << "the view waits for the host";
  // The first difference moves the view and ends the checks.
  hostsim::holdPanelResizes(*host, false);
  advance(40);
  EXPECT_EQ(viewRect().right - viewRect().left, 260);
  EXPECT_EQ(viewRect().bottom - viewRect().top, 150);
  EXPECT_EQ(panel->currentSize().width, 260);
  before = checks();
  advance(500);
  EXPECT_EQ(checks(), before);

  // A host that never follows is checked 50 times (1 s), then no more.
  hostsim::holdPanelResizes(*host, true);
  before = checks();
  panel->setSize(Size(300, 150));
  advance(3000);
  EXPECT_EQ(checks() - before, 1 + qen::pui::kSizeFollowTries);
}

TEST_F(PanelTest, APanelThatGoesWithACheckPendingCancelsIt) {
  panel->show();
  hostsim::holdPanelResizes(*host, true);
  panel->setSize(Size(260, 150));
  advance(30);
  panel.reset();
  hostsim::holdPanelResizes(*host, false);
  advance(500);
  EXPECT_EQ(state().panels.size(), 1u);
}

qen::pui::BaseEntryData* entry(const std::string& text, bool enabled = true) {
  return new qen::pui::EntryData<void*>(text, text, false, enabled);
}

TEST_F(PanelTest, MirrorsTheFlyoutIntoTheHostMenuAndKeepsCheckedStatesByEntry) {
  qen::pui::PopupMenu flyout(qen::aip::Rect(0, 0, 0, 0));
  for (qen::pui::BaseEntryData* row : {entry("Grid"), entry("-"), entry("Guides", false), entry("Rulers")})
    ASSERT_TRUE(flyout.pushEntry(row));
  panel->setFlyout(&flyout);
  EXPECT_EQ(hostsim::flyoutMenuLines(*host, hostPanel),
            (std::vector<std::string>{"Grid", "-----", "(Guides)", "Rulers"}));

  EXPECT_TRUE(panel->setFlyoutItemChecked(std::string("Rulers"), true));
  EXPECT_TRUE(panel->flyoutItemChecked(3));
  EXPECT_FALSE(panel->setFlyoutItemChecked(std::string("Missing"), true));
  // Reordered entries keep their states.
  ASSERT_TRUE(flyout.moveEntry("Grid", "Rulers"));
  panel->rebuildFlyoutMenu();
  EXPECT_EQ(hostsim::flyoutMenuLines(*host, hostPanel),
            (std::vector<std::string>{"-----", "(Guides)", "\u2713 Rulers", "Grid"}));

  // The user's choice selects the entry and runs the flyout callback, then the panel callback.
  std::string ran;
  panel->setFlyoutCallback(
      new testsupport::CoreFunctionCallback([&] { ran += "flyout:" + std::to_string(flyout.selectedIndex()) + " "; }));
  panel->setPanelCallback(new testsupport::CoreFunctionCallback([&] { ran += "panel"; }));
  EXPECT_TRUE(hostsim::chooseFlyoutItem(*host, hostPanel, 4));
  EXPECT_EQ(ran, "flyout:3 panel") << "Grid, now last";

  // The user opens the menu from the title bar's button and clicks "Rulers".
  panel->show();
  RECT frame{};
  GetWindowRect(hostsim::hostPanelFrame(*host, hostPanel), &frame);
  click(POINT{frame.right - 14, frame.top + 14});
  const HWND menu = hostsim::flyoutMenuWindow();
  ASSERT_NE(menu, nullptr);
  std::filesystem::create_directories(testsupport::testOutputDirectory());
  EXPECT_TRUE(winstub::captureWindow(menu, testsupport::testOutputDirectory() + "/panel-flyout-menu.png"));
  RECT items{};
  GetWindowRect(menu, &items);
  ran.clear();
  click(POINT{items.left + 40, items.top + 1 + 7 + 20 + 10});  // separator 7, "Guides" 20, then "Rulers"
  EXPECT_EQ(hostsim::flyoutMenuWindow(), nullptr);
  EXPECT_EQ(ran, "flyout:2 panel");
  EXPECT_FALSE(hostsim::chooseFlyoutItem(*host, hostPanel, 1)) << "a separator";
  EXPECT_FALSE(hostsim::chooseFlyoutItem(*host, hostPanel, 2)) << "a disabled item";

  panel->setFlyout(nullptr);
  EXPECT_TRUE(hostsim::flyoutMenuLines(*host, hostPanel).empty());
  EXPECT_EQ(panel->flyoutCallback(), nullptr);
  EXPECT_EQ(state().menus.size(), 0u) << "the host menu is given back";
}

// A button in a panel is painted in the panels' theme colours in both themes: its face is the
// panel's background, not the dialogs' second colour.
TEST_F(PanelTest, AButtonInAPanelTakesThePanelsThemeColours) {
  qen::aip::IllustratorApp* app = qen::aip::IllustratorApp::instance();
  ASSERT_NE(app, nullptr);
  qen::pui::Button button(qen::aip::Point(10, 20), 80, "Apply", nullptr);
  panel->addWidget(&button);
  panel->show();
  const HWND frame = hostsim::hostPanelFrame(*host, hostPanel);
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    setDark(dark);
    panel->refreshAppearance();
    const std::string path =
        testsupport::testOutputDirectory() + (dark ? "/panel-button-dark.png" : "/panel-button-light.png");
    std::filesystem::create_directories(testsupport::testOutputDirectory());
    ASSERT_TRUE(winstub::captureWindow(frame, path));
    const testsupport::Picture picture(path);
    ASSERT_TRUE(picture.valid());
    // Content (x, y) is frame (x + 1, y + 29).
    const testsupport::Rgb background = testsupport::rgbOf(app->themeColor(10, 10));
    EXPECT_EQ(picture.at(1 + 5, 29 + 5), background) << "the content view";
    EXPECT_EQ(picture.at(1 + 16, 29 + 30), background) << "the button's face";
    const HostThemeColor& dialogSecond = host->state<hostsim::ThemeState>().components[1];
    EXPECT_NE(picture.at(1 + 16, 29 + 30), testsupport::rgbOf(qen::aip::Color(dialogSecond)));
  }
  panel->removeWidget(&button);
}

// The panel owns the callbacks it is given: one for an event it has not is dropped at once (the
// leak check sees a lost one), one set again over another replaces it, and setting the held one
// again keeps it.
TEST_F(PanelTest, OwnsTheEventCallbacksItIsGiven) {
  int runs = 0;
  auto made = [&runs] { return new testsupport::CoreFunctionCallback([&runs] { ++runs; }); };
  for (const int outside : {-1, 3}) {
    panel->setEventCallback(outside, made());
    EXPECT_EQ(panel->eventCallback(outside), nullptr);
  }
  panel->setEventCallback(0, made());
  qen::core::Callback* second = made();
  panel->setEventCallback(0, second);
  EXPECT_EQ(panel->eventCallback(0), second);
  panel->setEventCallback(0, second);
  ASSERT_EQ(panel->eventCallback(0), second);
  panel->eventCallback(0)->execute();
  EXPECT_EQ(runs, 1);
}

}  // namespace
