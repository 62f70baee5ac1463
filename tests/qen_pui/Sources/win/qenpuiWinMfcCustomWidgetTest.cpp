// The custom widget's native window: mouse events as a user's pointer makes them, focus, the
// background fill, the draw callback and every drawing operation probed by pixel.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/art/aipFont.h"
#include "core/host/IllustratorApp.h"
#include "core/host/PluginResources.h"
#include "hostsim/HostWindows.h"
#include "hostsim/suites/FontSuites.h"
#include "platform/win/gdi/GdiLog.h"
#include "platform/win/ole/DragDrop.h"
#include "qen_pui/Sources/qenpuiBasePlugin.h"
#include "qen_pui/Sources/qenpuiCustomWidget.h"
#include "qen_pui/Sources/qenpuiTooltip.h"
#include "tests/qen_pui/Sources/win/qenpuiOwnerDrawnFixture.h"
#include "tests/qen_pui/Sources/win/qenpuiTestPng.h"
#include "tests/support/FunctionCallback.h"

namespace {

using qen::aip::Color;
using qen::aip::Point;
using qen::aip::Rect;
using qen::pui::CustomWidget;
using testsupport::CoreFunctionCallback;
using testsupport::Rgb;

// Resource id under which the tests register a PNG with the host.
constexpr uint16_t kPicture = 700;
const Rgb kBlack{0, 0, 0};

class CustomWidgetTest : public testsupport::OwnerDrawnFixture {
 public:
  // Widgets are removed from the window before owned_ destroys them, so the window never keeps
  // pointers to freed widgets; the base teardown runs last.
  void TearDown() override {
    for (CustomWidget* widget : added_) window->removeWidget(widget);
    owned_.clear();
    OwnerDrawnFixture::TearDown();
  }

  // A widget that lives until the test ends.
  CustomWidget& make(const Rect& frame) {
    // Each widget lives on the heap, so the returned reference stays valid when owned_ grows.
    owned_.push_back(std::make_unique<CustomWidget>(frame));
    return *owned_.back();
  }

  // Adds the widget to the window, with the events it fires written to `events`.
  void add(CustomWidget& widget) {
    // Builds one recording callback per event name; "up" also records mousePhase, so a click
    // (phase 1) can be told apart from a drag (phase 2).
    const auto record = [this, &widget](const char* name) {
      return new CoreFunctionCallback([this, &widget, name] {
        std::string event = name;
        if (event == "up") event += " phase " + std::to_string(widget.mousePhase());
        events.push_back(event);
      });
    };
    widget.setMouseEnterCallback(record("enter"));
    widget.setMouseMoveCallback(record("move"));
    widget.setMouseLeaveCallback(record("leave"));
    widget.setMouseDownCallback(record("down"));
    widget.setMouseDragCallback(record("drag"));
    widget.setMouseUpCallback(record("up"));
    window->addWidget(&widget);
    // Only widgets in added_ are removed in TearDown; addDrawn records its widgets here too.
    added_.push_back(&widget);
  }
  // Adds the widget drawing with `draw`.
  void addDrawn(CustomWidget& widget, std::function<void()> draw) {
    widget.setDrawCallback(new CoreFunctionCallback(std::move(draw)));
    window->addWidget(&widget);
    added_.push_back(&widget);
  }
  HWND hwnd(CustomWidget& widget) { return widget.nativeControl()->GetSafeHwnd(); }
  static Rgb background() { return testsupport::rgbOf(qen::aip::IllustratorApp::instance()->themeColor(10, 10)); }

  std::vector<std::string> events;

 private:
  std::vector<CustomWidget*> added_;
  std::vector<std::unique_ptr<CustomWidget>> owned_;
};

TEST_F(CustomWidgetTest, ThePointerEntersMovesAndLeaves) {
  CustomWidget& widget = make(Rect(10, 10, 100, 50));
  widget.setTooltip("Custom");
  add(widget);
  moveTo(screenPoint(widget, 5, 5));
  // The first move over the widget fires only enter; the second move, at x 9, is needed to get a
  // move.
  EXPECT_EQ(events, std::vector<std::string>{"enter"}) << "entering fires no move";
  EXPECT_TRUE(widget.mouseInside());
  moveTo(screenPoint(widget, 9, 5));
  EXPECT_EQ(events, (std::vector<std::string>{"enter", "move"}));
  EXPECT_EQ(widget.lastMousePoint().x, 9.0);
  // The clock is advanced and messages are pumped so the tooltip's delay can expire while the
  // pointer rests.
  host->advanceClock(1000);
  pump();
  ASSERT_TRUE(qen::pui::tooltipWindowVisible()) << "the pointer rested";
  // This point lies outside the widget, so the pointer leaves it.
  moveTo(POINT{kLeft + 300, kTop + 150});
  EXPECT_EQ(events, (std::vector<std::string>{"enter", "move", "leave"}));
  EXPECT_FALSE(widget.mouseInside());
  EXPECT_FALSE(qen::pui::tooltipWindowVisible()) << "leaving hides the tooltip";
  moveTo(screenPoint(widget, 20, 5));
  EXPECT_EQ(events.back(), "enter") << "coming back enters again";
  // The source of the last enter event is recorded as this widget.
  EXPECT_EQ(qen::pui::uiPluginData()->customEventSources[qen::pui::kMouseEnterEvent], &widget);
}

TEST_F(CustomWidgetTest, PressesDragsAndReleasesReportTheirPhase) {
  CustomWidget& widget = make(Rect(10, 10, 100, 50));
  add(widget);
  const POINT at = screenPoint(widget, 10, 10);
  moveTo(at);
  click(at);
  EXPECT_EQ(events, (std::vector<std::string>{"enter", "down", "up phase 1"}));
  events.clear();
  // Without this gap the next press would follow the click closely enough to count as a double
  // click.
  winstub::advanceClock(1000);  // not a double click
  press(at);
  moveTo(screenPoint(widget, 14, 12));
  moveTo(screenPoint(widget, 18, 12));
  release(screenPoint(widget, 18, 12));
  EXPECT_EQ(events, (std::vector<std::string>{"down", "drag", "drag", "up phase 2"}));
  qen::aip::Point down, current;
  qen::aip::Rect frame;
  // Both points are in widget units: the press at x 10 and the last drag position at x 18.
  widget.mouseEventInfo(down, current, frame);
  EXPECT_EQ(down.x, 10.0);
  EXPECT_EQ(current.x, 18.0);
}

TEST_F(CustomWidgetTest, AtScaleTwoARepeatedMoveIsSilentAndPointsAreInUnits) {
  // 192 dpi is scale 2, so pixel 41 is 20.5 units.
  winstub::setScreenDpi(192);
  CustomWidget& widget = make(Rect(10, 10, 100, 50));
  add(widget);
  // Posts raw WM_MOUSEMOVE messages in client pixels, so the same pixel can be sent twice, which a
  // real pointer move would not produce.
  const auto move = [&](int x, int y, WPARAM keys = 0) {
    SendMessageW(hwnd(widget), WM_MOUSEMOVE, keys, MAKELPARAM(x, y));
  };
  move(40, 20);
  move(41, 20);
  // The first message enters, and moving one pixel, half a unit at this scale, already counts as a
  // move.
  EXPECT_EQ(events, (std::vector<std::string>{"enter", "move"})) << "half a unit is a move";
  EXPECT_EQ(widget.lastMousePoint().x, 20.5);
  move(41, 20);
  EXPECT_EQ(events.size(), 2u) << "the same pixel again fires nothing";
  move(41, 20, MK_SHIFT);
  EXPECT_EQ(events.size(), 3u) << "other modifiers at the same pixel are a move";
  // Shift alone reads back as modifier mask 1.
  EXPECT_EQ(widget.modifierKeys(), 1u);
}

TEST_F(CustomWidgetTest, ALeftPressFocusesUnlessToldNotToAndARightPressNever) {
  CustomWidget& widget = make(Rect(10, 10, 100, 50));
  CustomWidget& other = make(Rect(10, 70, 100, 50));
  add(widget);
  add(other);
  int focuses = 0, blurs = 0;
  widget.setFocusCallback(new CoreFunctionCallback([&] { ++focuses; }));
  widget.setBlurCallback(new CoreFunctionCallback([&] { ++blurs; }));
  // Focus starts on the other widget, so any focus that widget gains must come from a click.
  other.focus();
  struct Case {
    winstub::input::Button button;
    bool focusOnClick;
    bool focuses;
  };
  // A right press never focuses; a left press focuses only when focusOnClick is on, so focus is
  // gained only in the third case.
  const Case cases[] = {{winstub::input::Button::right, true, false},
                        {winstub::input::Button::left, false, false},
                        {winstub::input::Button::left, true, true}};
  for (const Case& c : cases) {
    events.clear();
    widget.setFocusOnClick(c.focusOnClick);
    // Separates the clicks so that none of them is taken as a double click.
    winstub::advanceClock(1000);
    click(screenPoint(widget, 10, 10), c.button);
    EXPECT_EQ(widget.hasFocus(), c.focuses) << c.focusOnClick;
    // The last event of a click is "up", so "down" has to be the one before it.
    EXPECT_EQ(events.size() >= 2 ? events[events.size() - 2] : "", "down") << "every press fires down";
  }
  // Focus is gained once, in the last case; focusing the other widget then gives exactly one blur.
  EXPECT_EQ(focuses, 1);
  other.focus();
  EXPECT_EQ(blurs, 1);
}

TEST_F(CustomWidgetTest, TheEraseFillsTheThemeBackgroundOnlyWhenAsked) {
  struct Case {
    bool dark;
    int32_t windowKind;
    int32_t themeContext;
  };
  // Plain windows are filled from theme context 10 and both dialog kinds from context 20, each in
  // light and dark.
  const Case cases[] = {{false, qen::pui::kPlainWindow, 10},
                        {true, qen::pui::kPlainWindow, 10},
                        {false, qen::pui::kModalDialogWindow, 20},
                        {true, qen::pui::kFloatingDialogWindow, 20}};
  for (const Case& c : cases) {
    setDark(c.dark);
    window->setKind(c.windowKind);
    CustomWidget filled(Rect(10, 10, 40, 40));
    CustomWidget bare(Rect(60, 10, 40, 40));
    bare.setFillsBackground(false);
    window->addWidget(&filled);
    window->addWidget(&bare);
    const auto shot = capture("customwidget-erase-" + std::to_string(c.windowKind) + (c.dark ? "-dark" : ""));
    EXPECT_EQ(shot->at(30, 30),
              testsupport::rgbOf(qen::aip::IllustratorApp::instance()->themeColor(c.themeContext, 10)))
        << c.windowKind << c.dark;
    // The widget that does not fill its background shows the same pixel as bare window area
    // outside both widgets.
    EXPECT_EQ(shot->at(80, 30), shot->at(200, 150)) << "the window shows through";
    window->removeWidget(&filled);
    window->removeWidget(&bare);
  }
  // Sets the window kind back to plain, since the last case left it as a floating dialog.
  window->setKind(qen::pui::kPlainWindow);
}

TEST_F(CustomWidgetTest, TheDrawCallbackStartsBlackAndIgnoresNestedPaints) {
  CustomWidget& widget = make(Rect(10, 10, 100, 50));
  int draws = 0;
  std::vector<bool> contexts;
  std::vector<uint32_t> colours;
  addDrawn(widget, [&] {
    ++draws;
    contexts.push_back(widget.drawContext() != nullptr);
    colours.push_back(widget.drawColor().toPackedRGB());
    widget.setDrawColor(Color(1, 0, 0, 1));
    // An erase sent while drawing reports itself handled by returning 1.
    EXPECT_EQ(SendMessageW(hwnd(widget), WM_ERASEBKGND, 0, 0), 1);
    const int before = draws;
    widget.redraw();
    UpdateWindow(hwnd(widget));
    // The redraw requested inside the callback adds no nested draw while this one runs.
    EXPECT_EQ(draws, before) << "a paint requested while drawing does not nest";
  });
  // Capturing paints the widget once; the redraw below paints it again, so at least two draws are
  // expected.
  capture("customwidget-nested");
  widget.redraw();
  UpdateWindow(hwnd(widget));
  ASSERT_GE(draws, 2);
  EXPECT_EQ(contexts, std::vector<bool>(static_cast<size_t>(draws), true));
  EXPECT_EQ(colours, std::vector<uint32_t>(static_cast<size_t>(draws), 0u)) << "each draw starts in black";
  // The draw context exists only while the callback runs.
  EXPECT_EQ(widget.drawContext(), nullptr);
  EXPECT_EQ(qen::pui::uiPluginData()->customEventSources[qen::pui::kDrawEvent], &widget);
}

TEST_F(CustomWidgetTest, DrawingOperationsOutsideADrawDoNothing) {
  CustomWidget& widget = make(Rect(10, 10, 100, 50));
  window->addWidget(&widget);
  // This widget is never added to any window.
  CustomWidget unplaced(Rect(0, 0, 10, 10));
  host->resources().push_back(
      hostsim::Resource{qen::aip::kPNGImageResourceType, kPicture, "", testsupport::solidPng(8)});
  winstub::DrawLog log;
  // Neither the added widget outside its draw callback nor the unplaced one may reach GDI, so the
  // log has to stay empty.
  for (CustomWidget* each : {&widget, &unplaced}) {
    const Point points[] = {Point(0, 0), Point(5, 5), Point(0, 5)};
    each->drawLine(Point(0, 0), Point(5, 5));
    each->drawRect(Rect(0, 0, 5, 5), true);
    each->drawRoundedRect(Rect(0, 0, 5, 5), 2, true);
    each->drawEllipse(Rect(0, 0, 5, 5), true);
    each->drawPolygon(points, 3, true);
    each->drawPolygon(points, 3, false);
    each->drawImage(Point(0, 0), kPicture);
    each->drawText(Point(0, 0), "Text", nullptr, 12);
  }
  EXPECT_TRUE(log.calls().empty()) << log.calls().front().name;
  window->removeWidget(&widget);
}

TEST_F(CustomWidgetTest, ItDragsItsDragTextOrItsTextAndTakesDroppedText) {
  // The external target covers 600 to 800 across and 100 to 300 down on the screen, so the release
  // at (650, 150) lands inside it.
  winstub::ole::ExternalDropWindow other(RECT{600, 100, 800, 300});
  CustomWidget& widget = make(Rect(10, 10, 100, 50));
  widget.setText("Own text");
  add(widget);
  hostsim::hostMainWindow(*host);
  SetWindowPos(other.window(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetWindowPos(parent.GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  // Raises and activates the dialog's parent above the external window while the release point
  // stays on the target.
  SetActiveWindow(parent.GetSafeHwnd());
  const auto dragAway = [&] {
    const POINT start = screenPoint(widget, 10, 10);
    moveTo(start);
    winstub::input::pointerDown(start);
    winstub::input::pointerMove(POINT{start.x + 4, start.y + 4});
    winstub::input::pointerMove(POINT{650, 150});
    winstub::input::pointerUp(POINT{650, 150});
    pump();
    // Keeps the next drag's press from being taken as a double click.
    winstub::advanceClock(1000);
  };
  dragAway();
  EXPECT_EQ(other.drops(), 0) << "dragging is off by default";
  widget.setDragEnabled(true);
  dragAway();
  // With no drag text set, the widget's own text is what gets dragged.
  EXPECT_EQ(other.dropped(), u"Own text");
  // The drag took the release, yet the press is ended and reported as phase 2.
  EXPECT_FALSE(widget.mouseIsDown()) << "the drag took the release: the press is over";
  EXPECT_EQ(events.back(), "up phase 2");
  widget.setDragText("Dragged text");
  dragAway();
  EXPECT_EQ(other.drops(), 2);
  EXPECT_EQ(other.dropped(), u"Dragged text");

  std::vector<std::string> dropped;
  widget.setDropCallback(new CoreFunctionCallback([&] { dropped.push_back(widget.droppedText()); }));
  const std::vector<POINT> path = {screenPoint(widget, 5, 5), screenPoint(widget, 20, 20)};
  // Drops are refused until setAcceptsDrops(true), so this one returns DROPEFFECT_NONE.
  EXPECT_EQ(winstub::ole::externalDrop(u"refused", {CF_UNICODETEXT}, path), DROPEFFECT_NONE);
  widget.setAcceptsDrops(true);
  EXPECT_EQ(winstub::ole::externalDrop(u"taken", {CF_UNICODETEXT}, path), DROPEFFECT_COPY);
  EXPECT_EQ(dropped, std::vector<std::string>{"taken"});
  EXPECT_EQ(widget.droppedText(), "") << "only while the callback runs";
}

// One widget at (10, 10) units, 100 × 60, drawn at UI scale 2: its control starts at pixel (20, 20).
class CustomDrawingTest : public CustomWidgetTest {
 public:
  void SetUp() override {
    CustomWidgetTest::SetUp();
    // Scale 2: a unit covers two pixels in each direction.
    winstub::setScreenDpi(192);
    // A red PNG, 32 pixels square, under kPicture, for the image test.
    host->resources().push_back(
        hostsim::Resource{qen::aip::kPNGImageResourceType, kPicture, "", testsupport::solidPng(32, 1.0, 0.0, 0.0)});
  }
  // The picture of the widget drawn by `draw`, in the window's pixels.
  std::unique_ptr<testsupport::Picture> drawn(const std::string& name, std::function<void()> draw) {
    addDrawn(widget, std::move(draw));
    return capture(name);
  }
  // A pixel of the control.
  static Rgb at(const testsupport::Picture& picture, int x, int y) { return picture.at(20 + x, 20 + y); }

  CustomWidget widget{Rect(10, 10, 100, 60)};
};

TEST_F(CustomDrawingTest, ALineIncludesBothEndsScaled) {
  // Units (1, 1) to (10, 1) become pixels (2, 2) to (20, 2), and both ends are drawn.
  const auto shot = drawn("customwidget-line", [&] { widget.drawLine(Point(1, 1), Point(10, 1)); });
  EXPECT_EQ(at(*shot, 2, 2), kBlack);
  EXPECT_EQ(at(*shot, 20, 2), kBlack) << "the end pixel";
  EXPECT_EQ(at(*shot, 1, 2), background());
  EXPECT_EQ(at(*shot, 21, 2), background());
  EXPECT_EQ(at(*shot, 10, 3), background()) << "one pixel wide";
}

TEST_F(CustomDrawingTest, RectanglesFillOrFrameInside) {
  const auto shot = drawn("customwidget-rects", [&] {
    widget.setDrawColor(Color(0, 0, 1, 0.2));  // alpha is not used
    widget.drawRect(Rect(1, 1, 10, 10), true);
    widget.drawRect(Rect(20, 1, 10, 10), false);
  });
  const Rgb blue{0, 0, 255};
  // The fill covers units 1 to 11, that is pixels 2 to 21, so pixel 22 is outside it.
  EXPECT_EQ(at(*shot, 2, 2), blue);
  EXPECT_EQ(at(*shot, 21, 21), blue);
  EXPECT_EQ(at(*shot, 22, 22), background());
  // The frame covers units 20 to 30, that is pixels 40 to 59, with no pixel drawn past 59.
  EXPECT_EQ(at(*shot, 40, 2), blue);
  EXPECT_EQ(at(*shot, 59, 21), blue) << "the frame lies inside the rectangle";
  EXPECT_EQ(at(*shot, 60, 22), background());
  EXPECT_EQ(at(*shot, 50, 10), background()) << "a frame is not filled";
}

TEST_F(CustomDrawingTest, TheCornerRadiusIsClampedToHalfTheHeight) {
  // 40 × 20 units with radius 100: a pill of radius 10 units, 20 pixels.
  const auto shot = drawn("customwidget-rounded", [&] { widget.drawRoundedRect(Rect(5, 5, 40, 20), 100, true); });
  // The rectangle covers pixels 10 to 90 across and 10 to 50 down; (12, 12) lies outside the left
  // cap's arc.
  EXPECT_EQ(at(*shot, 10 + 2, 10 + 2), background()) << "outside the corner arc";
  EXPECT_EQ(at(*shot, 10 + 6, 10 + 20), kBlack) << "inside the half circle";
  EXPECT_EQ(at(*shot, 10 + 40, 10 + 2), kBlack) << "the straight top";
  // Pixel 88 lies inside the right cap's corner, so it is background, while 50 on the straight top
  // was drawn.
  EXPECT_EQ(at(*shot, 10 + 78, 10 + 2), background());
}

TEST_F(CustomDrawingTest, AnOpenPolygonLeavesOutTheClosingEdge) {
  const Point open[] = {Point(5, 20), Point(15, 5), Point(25, 20)};
  const Point filled[] = {Point(35, 20), Point(45, 5), Point(55, 20)};
  winstub::DrawLog log;
  const auto shot = drawn("customwidget-polygons", [&] {
    widget.drawPolygon(open, 3, false);
    widget.drawPolygon(filled, 3, true);
    widget.drawPolygon(filled, 1, false);
    widget.drawPolygon(filled, 0, true);
  });
  // Two points and no closing edge make two LineTo calls; the filled triangle makes one Polygon;
  // the calls with one point and with no points draw nothing.
  EXPECT_EQ(log.callsOf("LineTo").size(), 2u);
  EXPECT_EQ(log.callsOf("Polygon").size(), 1u);
  // The open polygon's ends are pixels (10, 40) and (50, 40); their midpoint (30, 40) would be on
  // a closing edge.
  EXPECT_EQ(at(*shot, 30, 40), background()) << "no edge from the last point back to the first";
  EXPECT_EQ(at(*shot, 10, 40), kBlack) << "the first point";
  // The filled triangle spans pixels (70, 40), (90, 10) and (110, 40); (90, 40) lies on its base.
  EXPECT_EQ(at(*shot, 90, 30), kBlack) << "inside the filled triangle";
  EXPECT_EQ(at(*shot, 90, 40), kBlack) << "the filled triangle's closing edge";
}

TEST_F(CustomDrawingTest, AnEllipseOutlinedOrFilled) {
  const auto shot = drawn("customwidget-ellipses", [&] {
    widget.drawEllipse(Rect(5, 5, 20, 20), false);
    widget.drawEllipse(Rect(30, 5, 20, 20), true);
  });
  // The outline covers pixels 10 to 50 each way, so its centre (30, 30) is untouched while its
  // top, (30, 10), is drawn.
  EXPECT_EQ(at(*shot, 30, 30), background()) << "the outline's inside is untouched";
  EXPECT_EQ(at(*shot, 30, 10), kBlack) << "the top of the outline";
  EXPECT_EQ(at(*shot, 80, 30), kBlack);
  // The filled ellipse spans pixels 60 to 100, so (61, 11) falls in its corner outside the curve.
  EXPECT_EQ(at(*shot, 61, 11), background()) << "outside the filled ellipse's corner";
}

TEST_F(CustomDrawingTest, AnImageKeepsItsPixelSizeAtTwiceTheOrigin) {
  const auto shot = drawn("customwidget-image", [&] {
    widget.drawImage(Point(5, 5), kPicture);
    widget.drawImage(Point(30, 5), 0x10000u);  // id 0 in the low 16 bits
    widget.drawImage(Point(30, 5), kPicture + 1);
  });
  const Rgb red{255, 0, 0};
  // The image's origin (5, 5) is scaled to pixel (10, 10), but its 32 pixels are not scaled, so it
  // ends at 41.
  EXPECT_EQ(at(*shot, 10, 10), red);
  EXPECT_EQ(at(*shot, 41, 41), red);
  EXPECT_EQ(at(*shot, 42, 42), background()) << "32 pixels, not 64";
  EXPECT_EQ(at(*shot, 9, 9), background());
  // Pixel (61, 11) is where the other two images would start, at 30 units; neither draws.
  EXPECT_EQ(at(*shot, 61, 11), background()) << "no image for id 0 or a missing one";
}

TEST_F(CustomDrawingTest, TextRunsToTheRightEdgeInTheHostsFaceAndShowsAmpersands) {
  auto& fonts = host->state<hostsim::FontState>();
  fonts.add("Sans Regular").faceName = "DejaVu Sans";
  // The font is released at the end of the test.
  qen::aip::Font* font = qen::aip::Font::getShared(fonts.keyOf(0));
  winstub::DrawLog log;
  std::vector<std::u16string> faces;
  const auto shot = drawn("customwidget-text", [&] {
    widget.setDrawColor(Color(0, 0.5, 0, 1));
    widget.drawText(Point(60, 20), "Fish & Chips, clipped", font, 12);
    widget.drawText(Point(0, 0), "", font, 12);
  });
  const auto texts = log.callsOf("DrawTextW");
  // The empty string at (0, 0) makes no DrawTextW call.
  ASSERT_EQ(texts.size(), 1u) << "an empty text draws nothing";
  EXPECT_EQ(texts[0].text, u"Fish & Chips, clipped");
  // DT_NOPREFIX keeps "&" literal; the box runs from the origin (60, 20) units, that is pixels
  // (120, 40), to the widget's right edge and bottom, 100 × 60 units, that is 200 × 120 pixels.
  EXPECT_EQ(texts[0].arguments, (std::vector<long long>{DT_SINGLELINE | DT_NOPREFIX, 120, 40, 200, 120}))
      << "from the origin to the widget's right edge and bottom";
  EXPECT_EQ(fonts.count(51), 1) << "the face name came from the host";
  bool green = false;
  // Looks for a strongly green pixel near the start of the text, where glyph pixels take the
  // colour set above.
  for (int x = 120; x < 200 && !green; ++x)
    for (int y = 40; y < 70 && !green; ++y) green = at(*shot, x, y).g > 60 && at(*shot, x, y).r < 60;
  EXPECT_TRUE(green) << "the text shows in the drawing colour";
  // Pixel column 220 is the first one right of the control, and every row of it equals a bare
  // window pixel, so no text reaches past the edge.
  for (int y = 20; y < 90; ++y)
    EXPECT_EQ(shot->at(20 + 200, y), shot->at(390, 190)) << "clipped at the edge, row " << y;

  // A host that has no face name leaves GDI its default face; the text is drawn all the same.
  host->failEntry(kHostSuiteName<AIFontSuite>, 51, hostFourCC("FAIL"));
  log.clear();
  widget.redraw();
  UpdateWindow(hwnd(widget));
  EXPECT_EQ(log.callsOf("DrawTextW").size(), 1u);
  host->clearFailures();
  // Releases the shared font obtained above.
  font->release();
}

TEST_F(CustomDrawingTest, EveryPrimitiveInOnePicture) {
  const Point star[] = {Point(70, 5),  Point(74, 16), Point(85, 16), Point(76, 22), Point(80, 33),
                        Point(70, 26), Point(60, 33), Point(64, 22), Point(55, 16), Point(66, 16)};
  const Point zigzag[] = {Point(5, 50), Point(12, 40), Point(19, 50), Point(26, 40), Point(33, 50)};
  // Draws every primitive once, for the reference picture "customwidget"; only the rounded
  // rectangle's fill is checked by pixel.
  const auto shot = drawn("customwidget", [&] {
    widget.setDrawColor(Color(0.1, 0.3, 0.8, 1));
    widget.drawRect(Rect(0, 0, 100, 60), false);
    widget.drawLine(Point(5, 5), Point(45, 5));
    widget.setDrawColor(Color(0.9, 0.5, 0.1, 1));
    widget.drawRoundedRect(Rect(5, 10, 40, 20), 6, true);
    widget.setDrawColor(Color(0.2, 0.6, 0.2, 1));
    widget.drawEllipse(Rect(48, 5, 10, 10), true);
    widget.drawEllipse(Rect(48, 18, 10, 10), false);
    widget.setDrawColor(Color(0.8, 0.1, 0.3, 1));
    widget.drawPolygon(star, 10, true);
    widget.drawPolygon(zigzag, 5, false);
    widget.drawImage(Point(40, 36), kPicture);
    widget.setDrawColor(Color(0, 0, 0, 1));
    widget.drawText(Point(60, 40), "Drawn & clipped text", nullptr, 9);
  });
  // Units (15, 20) lie inside the rounded rectangle at 5 to 45 across and 10 to 30 down, which
  // puts its fill colour at control pixel (30, 40).
  EXPECT_NE(at(*shot, 30, 40), background()) << "the rounded rectangle is filled";
}

}  // namespace
