// The widget base without a native control: stored state, frames and their adjustment, the
// control-id table, the font size rule, and what a widget's destruction clears.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "hostsim/suites/ApplicationSuites.h"
#include "qen_pui/Sources/qenpuiBasePlugin.h"
#include "tests/qen_pui/Sources/qenpuiTestWidgets.h"
#include "tests/support/HostFixture.h"

namespace {

using namespace qen::pui;
using qen::aip::Rect;
using testsupport::EventTestWidget;

// The frame adjustment is set in the constructor body, after the base constructor has already
// stored the frame (10, 20, 30, 40), so that stored frame is never adjusted.
class AdjustedWidget : public EventTestWidget {
 public:
  AdjustedWidget() { setFrameAdjustment(Rect(-1, -2, 3, 4)); }
};

// Each field is checked separately and tagged with `what`, so a failure inside a table loop names
// its case.
void expectRect(const Rect& rect, double x, double y, double width, double height, const char* what) {
  EXPECT_DOUBLE_EQ(rect.origin.x, x) << what;
  EXPECT_DOUBLE_EQ(rect.origin.y, y) << what;
  EXPECT_DOUBLE_EQ(rect.size.width, width) << what;
  EXPECT_DOUBLE_EQ(rect.size.height, height) << what;
}

// Everything set here is only stored, because no window or native control exists; uiScale without
// a window falls back to 1.
TEST(WidgetTest, StateSetBeforeAttachmentIsStored) {
  EventTestWidget widget(kLabelKind, "first");
  EXPECT_EQ(widget.type(), kLabelKind);
  EXPECT_TRUE(widget.enabled());
  EXPECT_TRUE(widget.visible());
  EXPECT_EQ(widget.tooltip(), "");
  widget.setText("label");
  widget.setEnabled(false);
  widget.setVisible(false);
  widget.setTooltip("tip");
  EXPECT_EQ(widget.text(), "label");
  EXPECT_FALSE(widget.enabled());
  EXPECT_FALSE(widget.visible());
  EXPECT_EQ(widget.tooltip(), "tip");
  EXPECT_EQ(widget.nativeControl(), nullptr);
  EXPECT_EQ(widget.window(), nullptr);
  EXPECT_FALSE(widget.hasFocus());
  EXPECT_DOUBLE_EQ(widget.uiScale(nullptr), 1.0);
}

TEST(WidgetTest, FrameOperationsKeepTheAdjustment) {
  // Worked example: the public frame is 10 - (-1) = 11, 20 - (-2) = 22, 30 - 3 = 27 and 40 - 4 =
  // 36.
  AdjustedWidget widget;
  // Constructed frames are stored unchanged, so the public frame is the stored one minus the adjustment.
  expectRect(widget.frame(), 11, 22, 27, 36, "constructed");
  widget.setFrame(Rect(0, 0, 100, 50));
  expectRect(widget.frame(), 0, 0, 100, 50, "set");
  // setFrame adds the adjustment when it stores the frame: 0 + (-1), 0 + (-2), 100 + 3 and 50 + 4.
  expectRect(widget.frameInWindow(nullptr), -1, -2, 103, 54, "stored with the adjustment");
  struct Step {
    void (*apply)(Widget&);
    double x, y, width, height;
    const char* what;
  };
  // The steps run in order on one widget, so each expectation builds on the previous one. The
  // offset (-2, 3) moves (7, 8) to (5, 11), and the size steps keep that origin.
  const Step steps[] = {
      {[](Widget& w) { w.setOrigin(qen::aip::Point(5, 6)); }, 5, 6, 100, 50, "origin"},
      {[](Widget& w) { w.setPosition(qen::aip::Point(7, 8)); }, 7, 8, 100, 50, "position"},
      {[](Widget& w) { w.offsetFrame(-2, 3); }, 5, 11, 100, 50, "offset"},
      {[](Widget& w) { w.setSize(qen::aip::Size(20, 30)); }, 5, 11, 20, 30, "size"},
      {[](Widget& w) { w.setWidth(21); }, 5, 11, 21, 30, "width"},
      {[](Widget& w) { w.setHeight(31); }, 5, 11, 21, 31, "height"},
  };
  for (const Step& step : steps) {
    step.apply(widget);
    expectRect(widget.frame(), step.x, step.y, step.width, step.height, step.what);
  }
}

TEST(WidgetTest, ControlIdsRunOutAndComeBack) {
  std::vector<uint16_t> taken;
  // Ids are even numbers from 2 to 32764, which is 16382 of them. The first ASSERT mismatch stops
  // the test, so the table must start empty.
  for (uint16_t expected = 2; expected <= 32764; expected += 2) {
    const uint16_t id = controlIds::allocate();
    ASSERT_EQ(id, expected);
    taken.push_back(id);
  }
  {
    // With the table full, the widget gets 0 both as its control id and as its id.
    EventTestWidget full;
    EXPECT_EQ(full.controlId(), 0) << "the table is full";
    EXPECT_EQ(full.id(), 0);
  }
  // Releasing 2 makes it the next id handed out. The widget below takes it and asks twice to show
  // that a second request reuses the same id.
  controlIds::release(2);
  {
    EventTestWidget widget;
    EXPECT_EQ(widget.controlId(), 2);
    EXPECT_EQ(widget.controlId(), 2) << "a widget keeps its id";
  }
  // The widget gave id 2 back when it died.
  EXPECT_EQ(controlIds::allocate(), 2);
  // Returning every id, including the 2 taken again above, empties the table. The last
  // allocate/release pair checks that the lowest id comes back first and leaves the table empty
  // again.
  for (const uint16_t id : taken) controlIds::release(id);
  EXPECT_EQ(controlIds::allocate(), 2);
  controlIds::release(2);
}

class WidgetHostTest : public testsupport::HostFixture {
 protected:
  // The plug-in must be running, because uiPluginData and the locale state come from the host.
  void SetUp() override { ASSERT_TRUE(startPlugin()); }
};

TEST_F(WidgetHostTest, FontSizeFollowsTheWindowKindAndLanguage) {
  struct Case {
    int32_t windowKind;
    bool hasWindow;
    int32_t language;
    bool overrideSet;
    bool large;
    double points;
  };
  // Reading the table: on dialog kinds, languages 9 and 10 give 10 points and 7 and 11 give 9. A
  // plain window gives 7, a pop-up panel 8, and no window 8. The override picks 9 or 10 on a
  // dialog by largeFont, and turns the plain window's 7 into 8.
  const Case cases[] = {
      {kModalDialogWindow, true, 7, false, false, 9},
      {kModalDialogWindow, true, 9, false, false, 10},
      {kFloatingDialogWindow, true, 10, false, false, 10},
      {kFloatingDialogWindow, true, 11, false, false, 9},
      {kPlainWindow, true, 7, false, false, 7},
      {kPopupPanelWindow, true, 8, false, false, 8},
      {0, false, 9, false, false, 8},
      {kModalDialogWindow, true, 9, true, false, 9},
      {kModalDialogWindow, true, 7, true, true, 10},
      {kPlainWindow, true, 7, true, true, 8},
  };
  for (const Case& c : cases) {
    // Each case overwrites the language and both plug-in flags before building its window and
    // widget, so nothing carries over from the previous case.
    auto& locale = host->state<hostsim::LocaleState>();
    locale.codes[locale.languageText] = c.language;
    UIPluginData* data = uiPluginData();
    data->fontSizeOverride = c.overrideSet;
    data->largeFont = c.large;
    Window window(nullptr);
    window.setKind(c.windowKind);
    EventTestWidget widget;
    if (c.hasWindow) widget.attach(&window);
    EXPECT_DOUBLE_EQ(widget.fontSize(), c.points) << "kind " << c.windowKind << ", language " << c.language;
    // This is also called for the case that was never attached.
    window.removeWidget(&widget);
  }
}

// While the plug-in runs, the override reports true and copies largeFont into `large`. After
// stopPlugin it returns false and `large` stays false.
TEST_F(WidgetHostTest, DialogFontOverrideNeedsTheUIData) {
  UIPluginData* data = uiPluginData();
  data->fontSizeOverride = 1;
  data->largeFont = 1;
  bool large = false;
  EXPECT_TRUE(dialogFontOverride(large));
  EXPECT_TRUE(large);
  stopPlugin();
  large = false;
  EXPECT_FALSE(dialogFontOverride(large));
  EXPECT_FALSE(large);
}

// Destroying the widget removes it from the tab order and from the generation lookup, while the
// other widget stays listed.
TEST(WidgetTest, ADestroyedWidgetLeavesItsTabOrderAndItsWeakLink) {
  TabOrder order;
  auto widget = std::make_unique<EventTestWidget>();
  EventTestWidget other;
  order.append(widget.get());
  order.append(&other);
  const uint64_t generation = widget->generation();
  EXPECT_EQ(Widget::fromGeneration(generation), widget.get());
  widget.reset();
  EXPECT_EQ(Widget::fromGeneration(generation), nullptr);
  ASSERT_EQ(order.widgets().size(), 1u);
  EXPECT_EQ(order.widgets().first(), &other);
}

}  // namespace
