// The labels' native controls: position, one line or wrapped text with its alignment, the pop-up
// underline, badges, text colours and the hover box; and the drags and drops of label text with
// other labels and other programs.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/win/gdi/GdiLog.h"
#include "platform/win/ole/DragDrop.h"
#include "qen_pui/Sources/qenpuiLabel.h"
#include "qen_pui/Sources/win/qenpuiWinMfcLabels.h"
#include "tests/qen_pui/Sources/win/qenpuiOwnerDrawnFixture.h"

namespace {

using namespace qen::pui;
using qen::aip::Color;
using qen::aip::Point;
using testsupport::rgbOf;
using testsupport::RunCallback;

// The fixture helper reads the native control's window handle, which the Win32 calls below need.
class NativeLabelTest : public testsupport::OwnerDrawnFixture {
 public:
  HWND handle(Label& label) { return label.nativeControl()->GetSafeHwnd(); }
  // The DrawTextW calls of one repaint of the label: the measure, then the drawing.
  std::vector<winstub::DrawLog::Call> repaintTexts(Label& label) {
    // The log exists before the redraw so it records that repaint. RDW_UPDATENOW paints at once,
    // so the calls are already there when callsOf reads them.
    winstub::DrawLog log;
    RedrawWindow(handle(label), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return log.callsOf("DrawTextW");
  }
};

// A label at x 10 lands at kLeft + 11, one unit right of its frame. It keeps the 100-unit width it
// was given and is 14 high.
TEST_F(NativeLabelTest, TheControlStartsOneUnitRight) {
  Label label(Point(10, 20), 100, "Name");
  window->addWidget(&label);
  RECT rect{};
  GetWindowRect(handle(label), &rect);
  EXPECT_EQ(rect.left, kLeft + 11);
  EXPECT_EQ(rect.right - rect.left, 100);
  EXPECT_EQ(rect.bottom - rect.top, 14);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(handle(label), GWL_STYLE)), 0x5000400Bu);
  EXPECT_TRUE(label.mouseEventsEnabled()) << "a text label tracks presses to start drags";
  window->removeWidget(&label);
}

// Text that fits the width is drawn as one vertically centred line with its alignment flag.
// Alignment 7 is not a known alignment and falls back to the left-aligned flags. Text wider than
// 60 is word-wrapped without DT_VCENTER, so it starts at the top.
TEST_F(NativeLabelTest, ShortTextIsOneCentredLineLongTextWrapsFromTheTop) {
  struct Case {
    const char* text;
    double width;
    uint32_t alignment;
    UINT layout;
  };
  const Case cases[] = {
      {"Short", 120, kAlignLeft, DT_VCENTER | DT_SINGLELINE},
      {"Short", 120, kAlignRight, DT_VCENTER | DT_SINGLELINE | DT_RIGHT},
      {"Short", 120, kAlignCenter, DT_VCENTER | DT_SINGLELINE | DT_CENTER},
      {"Short", 120, 7, DT_VCENTER | DT_SINGLELINE},
      {"A much longer text than the label is wide", 60, kAlignLeft, DT_WORDBREAK},
      {"A much longer text than the label is wide", 60, kAlignRight, DT_WORDBREAK | DT_RIGHT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + ", alignment " + std::to_string(c.alignment));
    Label label(Point(10, 20), c.width, c.text);
    label.setAlignment(c.alignment);
    window->addWidget(&label);
    // Each repaint must produce exactly two DrawTextW calls: a DT_CALCRECT measure first, then the
    // drawing call, whose flags also carry DT_NOPREFIX.
    const auto texts = repaintTexts(label);
    ASSERT_EQ(texts.size(), 2u);
    // arguments[0] holds the format flags recorded by the log.
    EXPECT_TRUE(texts[0].arguments[0] & DT_CALCRECT);
    EXPECT_EQ(texts[1].arguments[0], static_cast<long long>(c.layout | DT_NOPREFIX));
    window->removeWidget(&label);
  }
}

TEST_F(NativeLabelTest, PopupContentUnderlinesTheMeasuredText) {
  int panel = 0;
  Label label(Point(10, 20), 150, "Options");
  window->addWidget(&label);
  // Popup content is what turns the underline on, and setting it to null below turns it off again.
  label.setPopupContent(reinterpret_cast<Panel*>(&panel));
  winstub::DrawLog log;
  RedrawWindow(handle(label), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const auto lines = log.callsOf("LineTo");
  const auto ends = log.callsOf("SetPixel");
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_EQ(ends.size(), 1u);
  // LineTo's first argument is the end x. It lies between 20 and 150, so the underline spans the
  // measured text and not the label's full 150.
  const long long measuredRight = lines[0].arguments[0];
  EXPECT_GT(measuredRight, 20) << "across the text's width";
  EXPECT_LT(measuredRight, 150) << "not the label's";
  // GDI's LineTo leaves out its end point, so one SetPixel at the same x and y fills it.
  EXPECT_EQ(ends[0].arguments[0], measuredRight) << "the end pixel the line leaves out";
  EXPECT_EQ(ends[0].arguments[1], lines[0].arguments[1]);
  label.setPopupContent(nullptr);
  log.clear();
  RedrawWindow(handle(label), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_TRUE(log.callsOf("LineTo").empty()) << "no content, no underline";
  window->removeWidget(&label);
}

// For a height of 13, a capsule takes half the height (6.5) and a rounded badge a quarter (3.25).
// Filled and unknown styles such as 40 get no rounding.
TEST(LabelBadge, CornerRadiusFollowsTheStyle) {
  EXPECT_DOUBLE_EQ(badgeRadius(kCapsuleLabelBackground, 13), 6.5);
  EXPECT_DOUBLE_EQ(badgeRadius(kRoundedLabelBackground, 13), 3.25);
  EXPECT_DOUBLE_EQ(badgeRadius(kFilledLabelBackground, 13), 0.0);
  EXPECT_DOUBLE_EQ(badgeRadius(40, 13), 0.0);
}

// The labels sit 30 units apart vertically at y 10, 40, 70 and 100. Pixels are sampled at x 11 +
// 30 because each control starts one unit right of its frame.
TEST_F(NativeLabelTest, BadgesHoverBoxesAndTextColours) {
  const Color badge(0.8, 0.1, 0.1, 1);
  Label filled(Point(10, 10), 60, "");
  // The filled label is given two colours, but the sampled pixel must match the first one.
  filled.setBackgroundStyle(kFilledLabelBackground);
  filled.setBackgroundColors(badge, Color(0.1, 0.1, 0.8, 1));
  Label capsule(Point(10, 40), 60, "");
  capsule.setBackgroundStyle(kCapsuleLabelBackground);
  capsule.setBackgroundColors(badge, badge);
  Label hovered(Point(10, 70), 60, "");
  hovered.setImageIds([] {
    PngImageIds ids;
    ids.ids[kRolloverFlagIndex] = 1;
    return ids;
  }());
  Label plain(Point(10, 100), 60, "");
  for (Label* label : {&filled, &capsule, &hovered, &plain}) window->addWidget(label);
  const ControlColors colors = controlColors(plain);
  // Both labels have the pointer inside, but only the one with the rollover flag draws the hover
  // box.
  for (Label* label : {&hovered, &plain}) label->setMouseInside(true);
  auto picture = capture("label-badges");
  EXPECT_EQ(picture->at(11 + 30, 10 + 7), rgbOf(badge)) << "filled badge";
  // GDI+ rounds the channels where GDI truncates them.
  EXPECT_EQ(picture->at(11 + 30, 40 + 6), (testsupport::Rgb{204, 26, 26})) << "capsule middle";
  // The pixel at x 11, y 40 lies outside the capsule's 6.5 radius, so it shows the control
  // background.
  EXPECT_EQ(picture->at(11, 40), rgbOf(colors.background)) << "capsule corner stays background";
  EXPECT_EQ(picture->at(11, 70), rgbOf(themeColorOf(kPanelThemeContext, kDisabledBorderColorKind)))
      << "hover box with a rollover flag";
  Color lighter = colors.background;
  // Inside the hover box, the control background is lightened by 0.2.
  lighter.lighten(0.2);
  EXPECT_EQ(picture->at(11 + 30, 70 + 7), rgbOf(lighter)) << "lightened inside the hover box";
  EXPECT_EQ(picture->at(11, 100), rgbOf(colors.background)) << "no hover look without the flag";
  for (Label* label : {&filled, &capsule, &hovered, &plain}) window->removeWidget(label);
}

// The two text colours are blue and red. With the dark theme and the label disabled, the red one
// must appear. This is checked as the largest red-minus-blue difference over the label's 14-pixel
// height.
TEST_F(NativeLabelTest, DarkTextColourAlsoWhenDisabled) {
  setDark(true);
  Label label(Point(10, 10), 200, "WWWWWWWW");
  label.setTextColors(Color(0, 0, 1, 1), Color(1, 0, 0, 1));
  label.setEnabled(false);
  window->addWidget(&label);
  auto picture = capture("label-dark-text-colour");
  int reddest = 0;
  for (int y = 10; y < 24; ++y)
    for (int x = 11; x < 200; ++x) {
      const auto pixel = picture->at(x, y);
      reddest = std::max(reddest, pixel.r - pixel.b);
    }
  EXPECT_GT(reddest, 100) << "the dark theme's text colour, disabled or not";
  window->removeWidget(&label);
}

// Drags and drops: labels drag their text; drops arrive as UTF-8 with the pointer in control pixels.
class LabelDragTest : public NativeLabelTest {
 public:
  // The count of live global memory blocks is taken before the test. TearDown requires the same
  // count again, so every block a drag or drop allocates must be freed.
  void SetUp() override {
    NativeLabelTest::SetUp();
    blocks = winstub::liveGlobalBlocks();
  }
  void TearDown() override {
    EXPECT_EQ(winstub::liveGlobalBlocks(), blocks) << "the drag's blocks are freed";
    NativeLabelTest::TearDown();
  }
  // Press on the label, move a little, then go to `target` and release there.
  void dragFrom(Label& label, POINT target) {
    // The press point (20, 7) lies inside the label's 14-unit height. The 5-pixel sideways move
    // comes before the jump to the target.
    const POINT start = screenPoint(label, 20, 7);
    moveTo(start);
    winstub::input::pointerDown(start);
    winstub::input::pointerMove(POINT{start.x + 5, start.y});
    winstub::input::pointerMove(target);
    winstub::input::pointerUp(target);
    // Pumping handles the queued input before the caller checks the drop.
    pump();
  }
  size_t blocks = 0;
};

TEST_F(LabelDragTest, ALabelDragsItsOwnTextOrItsDragText) {
  // The external window covers screen x 600–800 and y 100–300, so the drop points used below land
  // in it.
  winstub::ole::ExternalDropWindow other(RECT{600, 100, 800, 300});
  // With an empty drag text the visible text is dropped; otherwise the drag text is dropped.
  for (const std::string dragText : {"", "Custom"}) {
    Label label(Point(10, 20), 100, "Visible text");
    label.setDragEnabled(true);
    label.setDragText(dragText);
    window->addWidget(&label);
    dragFrom(label, POINT{650, 150});
    EXPECT_EQ(other.dropped(), dragText.empty() ? u"Visible text" : u"Custom");
    EXPECT_FALSE(label.mouseIsDown()) << "the press ended with the drag";
    window->removeWidget(&label);
  }
  EXPECT_EQ(other.drops(), 2);

  // An image label drags on the press itself, its drag text: it has no text of its own.
  PngImageIds picture;
  picture.ids[0] = 300;
  Label image(qen::aip::Rect(10, 20, 20, 20), picture);
  image.setDragEnabled(true);
  image.setDragText("Picture");
  window->addWidget(&image);
  // Unlike dragFrom, there is no small move first: the pointer goes straight from the press to the
  // drop point.
  const POINT start = screenPoint(image, 10, 10);
  moveTo(start);
  winstub::input::pointerDown(start);
  winstub::input::pointerMove(POINT{650, 160});
  winstub::input::pointerUp(POINT{650, 160});
  pump();
  EXPECT_EQ(other.dropped(), u"Picture");
  EXPECT_EQ(other.drops(), 3);
  window->removeWidget(&image);

  Label still(Point(10, 20), 100, "Not draggable");
  window->addWidget(&still);
  dragFrom(still, POINT{650, 150});
  // The count stays at 3 because this label never called setDragEnabled.
  EXPECT_EQ(other.drops(), 3) << "dragging is off by default";
  window->removeWidget(&still);
}

// The first point is the drag enter and is not reported. The next two are drag-overs, each
// reported in control pixels, which gives (8, 6) and (9, 7). The drop then reports the last point.
TEST_F(LabelDragTest, DropsArriveAsUtf8WithEveryHoverReported) {
  Label target(Point(10, 60), 100, "Target");
  target.setAcceptsDrops(true);
  std::vector<Point> hovers;
  target.setPotentialDropCallback(new RunCallback([&] { hovers.push_back(target.potentialDropPoint()); }));
  int drops = 0;
  std::string dropped;
  Point droppedAt;
  target.setDropCallback(new RunCallback([&] {
    ++drops;
    dropped = target.droppedText();
    droppedAt = target.dropPoint();
  }));
  window->addWidget(&target);

  const DWORD effect =
      winstub::ole::externalDrop(u"Grüße ✓ 𝄞", {CF_UNICODETEXT},
                                 {screenPoint(target, 5, 5), screenPoint(target, 8, 6), screenPoint(target, 9, 7)});
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
  EXPECT_EQ(drops, 1);
  // The UTF-16 text, including the character outside the basic plane, arrives converted to UTF-8.
  EXPECT_EQ(dropped, "Grüße ✓ 𝄞");
  EXPECT_EQ(droppedAt.x, 9);
  EXPECT_EQ(droppedAt.y, 7);
  ASSERT_EQ(hovers.size(), 2u) << "each drag-over after the enter";
  EXPECT_EQ(hovers[0].x, 8);
  EXPECT_EQ(hovers[1].y, 7);

  // Offered only as ANSI text: refused, nothing reported.
  hovers.clear();
  // Offered only as CF_TEXT, the drop is refused with DROPEFFECT_NONE. No hover callback runs.
  EXPECT_EQ(winstub::ole::externalDrop(u"ansi", {CF_TEXT}, {screenPoint(target, 5, 5), screenPoint(target, 6, 6)}),
            static_cast<DWORD>(DROPEFFECT_NONE));
  EXPECT_TRUE(hovers.empty());
  EXPECT_EQ(drops, 1);

  // Drops switched off: refused though the label stays a drop target.
  target.setAcceptsDrops(false);
  EXPECT_EQ(winstub::ole::externalDrop(u"off", {CF_UNICODETEXT}, {screenPoint(target, 5, 5)}),
            static_cast<DWORD>(DROPEFFECT_NONE));
  EXPECT_EQ(drops, 1);
  window->removeWidget(&target);
}

// Another program's text block without its terminating zero.
class UnterminatedText : public winstub::ole::ComObject<IDataObject> {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    return answer(riid, IID_IDataObject, object);
  }
  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override {
    if (QueryGetData(format) != S_OK) return DV_E_FORMATETC;
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 3 * sizeof(char16_t));
    std::memcpy(GlobalLock(block), u"abc", 3 * sizeof(char16_t));
    GlobalUnlock(block);
    *medium = STGMEDIUM{TYMED_HGLOBAL, block, nullptr};
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override {
    return format->cfFormat == CF_UNICODETEXT ? S_OK : DV_E_FORMATETC;
  }
};

TEST_F(LabelDragTest, TextWithoutItsTerminatingZeroEndsAtTheBlock) {
  Label target(Point(10, 60), 100, "Target");
  target.setAcceptsDrops(true);
  std::string dropped;
  target.setDropCallback(new RunCallback([&] { dropped = target.droppedText(); }));
  window->addWidget(&target);
  // The label's registered IDropTarget is called directly, without a real OLE drag loop.
  IDropTarget* registered = winstub::ole::dropTargetAt(handle(target));
  ASSERT_NE(registered, nullptr);
  auto* data = new UnterminatedText;
  const POINT at = screenPoint(target, 5, 5);
  DWORD effect = DROPEFFECT_COPY;
  registered->DragEnter(data, MK_LBUTTON, POINTL{at.x, at.y}, &effect);
  ASSERT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
  // DragEnter may have written to effect, so it is reset before Drop.
  effect = DROPEFFECT_COPY;
  registered->Drop(data, 0, POINTL{at.x, at.y}, &effect);
  data->Release();
  EXPECT_EQ(dropped, "abc");
  window->removeWidget(&target);
}

// Both labels sit in the same window, so the drag goes from one control's drag source to the
// other's drop target.
TEST_F(LabelDragTest, OneLabelDropsOnAnother) {
  Label source(Point(10, 20), 100, "Moving text");
  source.setDragEnabled(true);
  Label target(Point(10, 60), 100, "Target");
  target.setAcceptsDrops(true);
  std::string dropped;
  target.setDropCallback(new RunCallback([&] { dropped = target.droppedText(); }));
  window->addWidget(&source);
  window->addWidget(&target);
  dragFrom(source, screenPoint(target, 10, 5));
  EXPECT_EQ(dropped, "Moving text");
  window->removeWidget(&source);
  window->removeWidget(&target);
}

}  // namespace
