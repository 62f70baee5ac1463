// A custom widget as the anchor of a pop-up: opened from its mouse-down callback below the pressed
// point at any scale, closed by a second press, kept closed by the press that closed it, deleted
// with another content panel or with the widget.
#include <gtest/gtest.h>

#include <memory>

#include "qen_pui/Sources/qenpuiCustomWidget.h"
#include "tests/qen_pui/Sources/win/qenpuiBorderlessPanelFixture.h"
#include "tests/support/FunctionCallback.h"

namespace {

using namespace qen::pui;
using qen::aip::Point;
using qen::aip::Rect;
using qen::aip::Size;

// Seconds between clicks that keep the second from being a double click.
constexpr double kNoDoubleClick = 0.6;

class CustomWidgetPopupTest : public testsupport::BorderlessPanelFixture {
 public:
  void TearDown() override {
    if (widget) window->removeWidget(widget.get());
    widget.reset();
    BorderlessPanelFixture::TearDown();
  }
  // A custom widget at (10, 20) whose mouse-down callback opens the pop-up at the pressed point.
  CustomWidget& anchorWidget(Panel* content) {
    widget = std::make_unique<CustomWidget>(Rect(10, 20, 100, 40));
    widget->setPopupContent(content);
    CustomWidget* raw = widget.get();
    widget->setMouseDownCallback(new testsupport::CoreFunctionCallback([raw] {
      Point down, current;
      Rect frame;
      raw->mouseEventInfo(down, current, frame);
      raw->showPopup(down);
    }));
    window->addWidget(raw);
    return *raw;
  }
  static RECT windowRect(const CustomWidget& anchor) {
    RECT rect{};
    GetWindowRect(anchor.nativeControl()->GetSafeHwnd(), &rect);
    return rect;
  }

  std::unique_ptr<CustomWidget> widget;
};

TEST_F(CustomWidgetPopupTest, APressOpensThePopupEightUnitsBelowThePointAtEveryScale) {
  for (const int dpi : {96, 192}) {
    SCOPED_TRACE(dpi);
    winstub::setScreenDpi(dpi);
    const double s = dpi / 96.0;
    testsupport::TestContentPanel content(*host, Size(120, 60));
    CustomWidget& anchor = anchorWidget(&content);
    click(screenPoint(anchor, static_cast<int>(12 * s), static_cast<int>(5 * s)));
    BorderlessPanel* popup = anchor.popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->size().width, content.contentFrame().size.width + 6);
    const RECT rect = windowRect(anchor);
    EXPECT_EQ(popup->origin().x, rect.left + 12 * s);
    EXPECT_EQ(popup->origin().y, rect.top + (5 + 8) * s);
    BorderlessPanel::hideAll();
    window->removeWidget(widget.get());
    widget.reset();
    wait(kNoDoubleClick);
  }
}

TEST_F(CustomWidgetPopupTest, ASecondPressClosesThePopupAndThePressThatClosedItDoesNotReopenIt) {
  testsupport::TestContentPanel content(*host, Size(120, 60));
  CustomWidget& anchor = anchorWidget(&content);
  const POINT point = screenPoint(anchor, 4, 4);
  click(point);
  BorderlessPanel* popup = anchor.popup();
  ASSERT_TRUE(popup && popup->isVisible());
  // The press activates the anchor's window and runs mouse-down before the close 0.05 s later.
  wait(kNoDoubleClick);
  click(point);
  EXPECT_FALSE(popup->isVisible());
  wait(0.06);
  EXPECT_FALSE(popup->isVisible());
  // Closed by the activation moving away: a press within 0.2 s leaves it closed.
  wait(kNoDoubleClick);
  click(point);
  ASSERT_TRUE(popup->isVisible());
  wait(kNoDoubleClick);
  SetActiveWindow(parent.GetSafeHwnd());
  wait(0.06);
  ASSERT_FALSE(popup->isVisible());
  click(point);
  EXPECT_FALSE(popup->isVisible()) << "within the guard";
  wait(kNoDoubleClick);
  click(point);
  EXPECT_TRUE(popup->isVisible());
  EXPECT_EQ(anchor.popup(), popup) << "reused";
}

TEST_F(CustomWidgetPopupTest, AnotherPanelDeletesThePopupTheSamePanelKeepsItAndTheWidgetTakesItAlong) {
  testsupport::TestContentPanel content(*host, Size(120, 60)), other(*host, Size(80, 40));
  CustomWidget& anchor = anchorWidget(&content);
  const size_t listed = BorderlessPanel::list()->size();
  click(screenPoint(anchor, 4, 4));
  ASSERT_NE(anchor.popup(), nullptr);
  EXPECT_EQ(BorderlessPanel::list()->size(), listed + 1);
  anchor.setPopupContent(&content);
  EXPECT_NE(anchor.popup(), nullptr);
  anchor.setPopupContent(&other);
  EXPECT_EQ(anchor.popup(), nullptr);
  EXPECT_EQ(anchor.popupContent(), &other);
  EXPECT_EQ(BorderlessPanel::list()->size(), listed);

  wait(kNoDoubleClick);
  click(screenPoint(anchor, 4, 4));
  ASSERT_TRUE(anchor.popup() && anchor.popup()->isVisible());
  EXPECT_EQ(anchor.popup()->content(), &other);
  window->removeWidget(widget.get());
  widget.reset();
  EXPECT_EQ(BorderlessPanel::list()->size(), listed) << "the widget deleted its open pop-up";
}

TEST_F(CustomWidgetPopupTest, WithoutContentOrOutsideAWindowNothingOpens) {
  CustomWidget loose(Rect(0, 0, 20, 20));
  testsupport::TestContentPanel content(*host, Size(120, 60));
  const size_t listed = BorderlessPanel::list()->size();
  loose.showPopup(Point(1, 1));
  loose.setPopupContent(&content);
  loose.showPopup(Point(1, 1));
  EXPECT_EQ(loose.popup(), nullptr) << "no native control, no window";
  EXPECT_EQ(BorderlessPanel::list()->size(), listed);
}

}  // namespace
