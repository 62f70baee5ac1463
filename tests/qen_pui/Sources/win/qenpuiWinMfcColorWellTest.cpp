// The colour well: its drag text both ways, the host's picker as a user answers it, its look and its
// drags.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/host/IllustratorApp.h"
#include "hostsim/HostWindows.h"
#include "hostsim/ui/ColorPicker.h"
#include "platform/win/WinClipboard.h"
#include "platform/win/WinTimer.h"
#include "platform/win/ole/DragDrop.h"
#include "qen_pui/Sources/qenpuiBasePlugin.h"
#include "qen_pui/Sources/qenpuiColorText.h"
#include "qen_pui/Sources/qenpuiColorWell.h"
#include "qen_pui/Sources/qenpuiModalDialog.h"
#include "tests/qen_pui/Sources/win/qenpuiModalDialogFixture.h"
#include "tests/support/FunctionCallback.h"
#include "tests/support/SimulatedUser.h"

namespace {

using qen::aip::ArtColor;
using qen::pui::ColorWell;
using testsupport::CoreFunctionCallback;

// Wraps a raw pointer from an ArtColor factory so the test owns and deletes it.
std::unique_ptr<ArtColor> own(ArtColor* color) { return std::unique_ptr<ArtColor>(color); }

// Turns a failed colorDragText into the fixed string "(no text)", so a colour with no drag text
// can be compared like any other expected text.
std::string textOf(const ArtColor& color) {
  std::string text;
  return qen::pui::colorDragText(color, text) ? text : "(no text)";
}

class ColorWellTest : public testsupport::ModalDialogFixture {};

TEST_F(ColorWellTest, DragTextRoundTripsEveryKindOfColour) {
  struct Case {
    std::unique_ptr<ArtColor> color;
    std::string text;
  };
  // The expected texts fix the scales: gray and CMYK in percent, RGB in 0–255, Lab with L times
  // 100 and a, b times 128 (50 to 5000, -10 to -1280), and the HSB hue given as pi writes as 180.
  Case cases[] = {
      {own(ArtColor::makeGray(0.5)), "Gray(50%)"},
      {own(ArtColor::makeRGB(1, 0, 0)), "RGB(255,0,0)"},
      {own(ArtColor::makeCMYK(0, 0.5, 1, 0)), "CMYK(0%,50%,100%,0%)"},
      {own(ArtColor::makeLab(50, -10, 5)), "Lab(5000,-1280,640)"},
      {own(ArtColor::makeHSB(3.14159265358979323846, 1, 1)), "HSB(180\xC2\xB0,100%,100%)"},
      {own(ArtColor::makeNone()), "None"},
  };
  // Each case writes the text, reads it back, checks the colour kind survived and that the read
  // colour writes the same text again.
  for (const Case& c : cases) {
    EXPECT_EQ(textOf(*c.color), c.text);
    const std::unique_ptr<ArtColor> read = qen::pui::colorFromDragText(c.text);
    ASSERT_TRUE(read) << c.text;
    EXPECT_EQ(read->typeCode(), c.color->typeCode()) << c.text;
    EXPECT_EQ(textOf(*read), c.text);
  }
  // Patterns and gradients have no text: they cannot be dragged.
  for (const int32_t kind : {kHostPatternColor, kHostGradientColor}) {
    // The record is zeroed so that only its kind differs from an empty colour.
    HostArtColor record{};
    record.kind = kind;
    EXPECT_EQ(textOf(ArtColor(record)), "(no text)") << kind;
  }
  // A custom colour travels as its process channels.
  std::unique_ptr<ArtColor> spot = own(ArtColor::makeCMYK(0, 0.5, 1, 0));
  // makeCustomColor turns the process colour into a custom one, whose drag text still shows the
  // CMYK channels it was made from.
  spot->makeCustomColor("Orange", 1.0, 0);
  ASSERT_EQ(spot->typeCode(), ArtColor::CustomCMYKType);
  EXPECT_EQ(textOf(*spot), "CMYK(0%,50%,100%,0%)");
}

TEST_F(ColorWellTest, TheReaderRefusesWhatIsNoColourAndClampsWhatIs) {
  // Each refused text breaks the syntax: wrong case, a missing parenthesis, no channels, a missing
  // percent or degree mark, too few channels, a wrong separator, or an unknown name.
  for (const char* refused : {"rgb(255,0,0)", "RGB(255,0,0", "RGB 255,0,0)", "Gray", "Gray(50)", "CMYK(1%,2%,3%)",
                              "HSB(180,50%,100%)", "Lab(1;2;3)", "", "Blue"})
    EXPECT_FALSE(qen::pui::colorFromDragText(refused)) << refused;
  struct Case {
    const char* text;
    const char* readAs;
  };
  // Accepted texts are clamped, not refused: empty channels read as 0, values past the range (even
  // ones too long for any integer) as the maximum, negatives as 0. Text after a complete colour is
  // ignored, as is anything after "None".
  const Case cases[] = {
      {"RGB(,,)", "RGB(0,0,0)"},
      {"RGB(300,0,0)", "RGB(255,0,0)"},
      {"RGB(99999999999999999999999,0,0)", "RGB(255,0,0)"},
      {"RGB(-5,0,0)", "RGB(0,0,0)"},
      {"CMYK(0%,0%,0%,100%) and more", "CMYK(0%,0%,0%,100%)"},
      {"Gray(150%)", "Gray(100%)"},
      {"HSB(720\xC2\xB0,50%,100%)", "HSB(360\xC2\xB0,50%,100%)"},
      {"Lab(5000,-1280,0)", "Lab(5000,-1280,0)"},
      {"None of these", "None"},
  };
  for (const Case& c : cases) {
    const std::unique_ptr<ArtColor> read = qen::pui::colorFromDragText(c.text);
    ASSERT_TRUE(read) << c.text;
    EXPECT_EQ(textOf(*read), c.readAs) << c.text;
  }
  EXPECT_EQ(textOf(*own(ArtColor::makeGray(0.5))), "Gray(50%)");
}

TEST_F(ColorWellTest, ThePickersAnswerIsSnappedToGrayAndMadeProcess) {
  // Builds the host colour record that the picker would hand back for three RGB channels.
  const auto answer = [](double r, double g, double b) { return own(ArtColor::makeRGB(r, g, b))->hostColor(); };
  // Equal channels snap to gray, while a difference of 0.001 in blue is enough to keep the answer
  // RGB.
  const std::unique_ptr<ArtColor> gray = qen::pui::pickedColor(answer(0.5, 0.5, 0.5));
  ASSERT_TRUE(gray);
  EXPECT_EQ(gray->typeCode(), ArtColor::GrayType);
  const std::unique_ptr<ArtColor> rgb = qen::pui::pickedColor(answer(0.5, 0.5, 0.501));
  ASSERT_TRUE(rgb);
  EXPECT_EQ(rgb->typeCode(), ArtColor::RGBType);
  HostArtColor none{};
  none.kind = kHostNoneColor;
  // A None answer gives no colour at all.
  EXPECT_FALSE(qen::pui::pickedColor(none));
  // A spot colour comes back as its process equivalent.
  std::unique_ptr<ArtColor> spot = own(ArtColor::makeRGB(0.2, 0.4, 0.6));
  spot->makeCustomColor("Sea", 1.0, 0);
  ASSERT_EQ(spot->typeCode(), ArtColor::CustomRGBType);
  // The spot colour's RGB channels 0.2, 0.4 and 0.6 times 255 give 51, 102 and 153 in the process
  // answer.
  const std::unique_ptr<ArtColor> process = qen::pui::pickedColor(spot->hostColor());
  ASSERT_TRUE(process);
  EXPECT_EQ(process->typeCode(), ArtColor::RGBType);
  EXPECT_EQ(textOf(*process), "RGB(51,102,153)");
  // Gray, Lab and HSB open the picker as RGB.
  for (ArtColor* start : {ArtColor::makeGray(0.25), ArtColor::makeLab(50, 20, 20), ArtColor::makeHSB(1, 0.5, 0.5)}) {
    EXPECT_EQ(qen::pui::pickerStartColor(*own(start)).kind, kHostThreeColor);
  }
  EXPECT_EQ(qen::pui::pickerStartColor(*own(ArtColor::makeCMYK(0, 0, 0, 1))).kind, kHostFourColor);
}

TEST_F(ColorWellTest, AUserPicksWhiteForAWellInADialog) {
  qen::pui::ModalDialog dialog("Colour", qen::aip::Size(160, 80));
  // The points clicked below, (40,32) and (100,32), are the middles of these two wells'
  // rectangles.
  ColorWell well(qen::aip::Rect(20, 20, 40, 24), *own(ArtColor::makeRGB(1, 0, 0)));
  ColorWell none(qen::aip::Rect(80, 20, 40, 24), *own(ArtColor::makeNone()));
  std::vector<std::string> seen;
  // Runs on every value-changed event. White snaps to gray and writes as Gray(0%), and the None
  // answer fires again, which is why the list holds two entries.
  well.setValueChangedCallback(new CoreFunctionCallback([&] { seen.push_back(textOf(well.color())); }));
  dialog.addWidget(&well);
  dialog.addWidget(&none);
  std::filesystem::create_directories(testsupport::testOutputDirectory());
  const std::string picture = testsupport::testOutputDirectory() + "/colorwell.png";
  // White, then None (a kind the well does not take: unchanged, but it fires), then a cancelled
  // picker on the other well.
  testsupport::SimulatedUser user({"--click-at", "40,32", "--pick-color", "RGB(255,255,255)", "--screenshot", picture,
                                   "--advance", "1", "--click-at", "40,32", "--pick-color", "None", "--click-at",
                                   "100,32", "--cancel-picker", "--press", "Escape"});
  dialog.show();
  EXPECT_EQ(seen, (std::vector<std::string>{"Gray(0%)", "Gray(0%)"}));
  // Although it reads as gray, the colour still packs to full white.
  EXPECT_EQ(well.color().packedRGB(), 0xFFFFFFu);
  EXPECT_EQ(none.color().hostColor().kind, kHostNoneColor);
  const auto& modal = host->state<hostsim::ModalParentState>();
  // Each of the three clicks opens the picker once, so the modal parent is set and cleared three
  // times and is not left set.
  EXPECT_EQ(modal.sets, 3) << user.log();
  EXPECT_EQ(modal.clears, 3);
  EXPECT_NE(user.log().find("window \"Color Picker\" shown, 260 units wide, owner \"Colour\" disabled"),
            std::string::npos)
      << user.log();
  EXPECT_FALSE(modal.set);
  EXPECT_NE(user.log().find("user picks RGB(255,255,255)"), std::string::npos) << user.log();
  // No picker is counted as running once the dialog has closed.
  EXPECT_EQ(qen::pui::uiPluginData()->colorPickerRunning, 0);

  testsupport::Picture shot(picture);
  ASSERT_TRUE(shot.valid());
  // The wells are declared after the dialog and so are destroyed before it; removing them first
  // keeps the dialog from holding destroyed widgets.
  dialog.removeWidget(&well);
  dialog.removeWidget(&none);
}

TEST_F(ColorWellTest, APickerNobodyAnswersIsCancelledAndChangesNothing) {
  qen::pui::ModalDialog dialog("Colour", qen::aip::Size(160, 80));
  ColorWell well(qen::aip::Rect(20, 20, 40, 24), *own(ArtColor::makeRGB(1, 0, 0)));
  int changes = 0;
  well.setValueChangedCallback(new CoreFunctionCallback([&] { ++changes; }));
  dialog.addWidget(&well);
  testsupport::SimulatedUser user({"--click-at", "40,32"});
  // With only a click scripted, the picker gets no answer, and the default cancels it, so the
  // colour and the change count stay as they were.
  user.allowDefaultAnswers();
  dialog.show();
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(textOf(well.color()), "RGB(255,0,0)");
  EXPECT_NE(user.log().find("nobody answered the colour picker"), std::string::npos) << user.log();
  dialog.removeWidget(&well);
}

TEST_F(ColorWellTest, DroppedTextSetsTheColourAndFiresOnce) {
  ColorWell well(qen::aip::Rect(0, 0, 40, 24), *own(ArtColor::makeNone()));
  int changes = 0, drops = 0;
  well.setValueChangedCallback(new CoreFunctionCallback([&] { ++changes; }));
  well.setDropCallback(new CoreFunctionCallback([&] { ++drops; }));
  // Only the first drop changes the colour. The lowercase text is refused and the disabled well
  // ignores the gray. None of these direct drops calls the drop callback.
  well.drop("RGB(255,0,0)", qen::aip::Point());
  EXPECT_EQ(textOf(well.color()), "RGB(255,0,0)");
  well.drop("rgb(0,0,255)", qen::aip::Point());
  well.setEnabled(false);
  well.drop("Gray(10%)", qen::aip::Point());
  EXPECT_EQ(textOf(well.color()), "RGB(255,0,0)");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(drops, 0);
}

// Gives the wells a real window and pixel captures, so their painting and mouse handling can be
// checked.
class ColorWellControlTest : public testsupport::OwnerDrawnFixture {};

TEST_F(ColorWellControlTest, PaintsItsRingAndColourOrTheNoneSlash) {
  ColorWell red(qen::aip::Rect(10, 10, 40, 24), *own(ArtColor::makeRGB(1, 0, 0)));
  ColorWell none(qen::aip::Rect(60, 10, 40, 24), *own(ArtColor::makeNone()));
  ColorWell disabled(qen::aip::Rect(110, 10, 40, 24), *own(ArtColor::makeRGB(0.4, 0, 0)));
  ColorWell disabledNone(qen::aip::Rect(160, 10, 40, 24), *own(ArtColor::makeNone()));
  for (ColorWell* well : {&red, &none, &disabled, &disabledNone}) window->addWidget(well);
  disabled.setEnabled(false);
  disabledNone.setEnabled(false);
  const auto shot = capture("colorwell-looks");
  using testsupport::Rgb;
  // The first two rows check the enabled red well; the third is inside the None well's white face.
  EXPECT_EQ(shot->at(10, 10), (Rgb{0, 0, 0}));    // ring
  EXPECT_EQ(shot->at(30, 22), (Rgb{255, 0, 0}));  // colour
  EXPECT_EQ(shot->at(61, 12), (Rgb{255, 255, 255}));
  EXPECT_EQ(shot->at(80, 22).r, 255);  // the slash crosses the middle
  EXPECT_LT(shot->at(80, 22).g, 100);
  // A disabled well draws its ring gray instead of black.
  EXPECT_EQ(shot->at(110, 10), (Rgb{128, 128, 128}));
  EXPECT_EQ(shot->at(130, 22), (Rgb{127, 0, 0}));  // 0.4 lightened by a quarter, truncated
  EXPECT_EQ(shot->at(180, 22), (Rgb{255, 127, 142}));
  red.focus();
  const auto focused = capture("colorwell-focused");
  // Focus paints the ring in a theme colour instead of black.
  EXPECT_EQ(focused->at(10, 10), testsupport::rgbOf(qen::aip::IllustratorApp::instance()->themeColor(10, 70)));
  for (ColorWell* well : {&red, &none, &disabled, &disabledNone}) window->removeWidget(well);
}

TEST_F(ColorWellControlTest, AColourDroppedFromAnotherProgramIsTaken) {
  ColorWell well(qen::aip::Rect(10, 10, 40, 24), *own(ArtColor::makeNone()));
  window->addWidget(&well);
  // A text drop from outside the program is read with the same parser as a drag text and answered
  // with a copy effect.
  EXPECT_EQ(winstub::ole::externalDrop(u"RGB(0,0,255)", {CF_UNICODETEXT}, {screenPoint(well, 5, 5)}),
            static_cast<DWORD>(DROPEFFECT_COPY));
  EXPECT_EQ(textOf(well.color()), "RGB(0,0,255)");
  window->removeWidget(&well);
}

// A move of 5 pixels along one axis does not start a drag, while 3 pixels along both does; the two
// moves that do not drag are clicks, which the two scripted cancels answer.
TEST_F(ColorWellControlTest, ADragStartsOnlyWhenBothAxesReachTheDistance) {
  winstub::ole::ExternalDropWindow other(RECT{600, 100, 800, 300});
  ColorWell well(qen::aip::Rect(10, 10, 60, 40), *own(ArtColor::makeCMYK(0, 0.5, 1, 0)));
  window->addWidget(&well);
  well.setDragEnabled(true);
  // The host's window exists first, under the others; the picker gives the activation back to the
  // test window.
  hostsim::hostMainWindow(*host);
  // Raises the drop target and then the test window, so the target is reachable on screen while
  // the test window stays active.
  SetWindowPos(other.window(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetWindowPos(parent.GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetActiveWindow(parent.GetSafeHwnd());
  // A press that does not drag is a click: it opens the picker, which the user cancels.
  testsupport::SimulatedUser user({"--cancel-picker", "--cancel-picker"});
  struct Case {
    int dx, dy;
    int drops;
  };
  for (const Case& c : {Case{5, 0, 0}, Case{0, 5, 0}, Case{3, 3, 1}}) {
    const POINT start = screenPoint(well, 10, 10);
    const POINT moved{start.x + c.dx, start.y + c.dy};
    moveTo(start);
    winstub::input::pointerDown(start);
    winstub::input::pointerMove(moved);
    // A drag carries on to the other program; a press that did not drag ends where it moved.
    if (c.drops) winstub::input::pointerMove(POINT{650, 150});
    // Only the dragging case reaches the other window's rectangle before release.
    winstub::input::pointerUp(c.drops ? POINT{650, 150} : moved);
    pump();
    winstub::advanceClock(1000);
    EXPECT_EQ(other.drops(), c.drops) << c.dx << "," << c.dy;
  }
  // The one drop delivered the well's CMYK drag text.
  EXPECT_EQ(other.dropped(), u"CMYK(0%,50%,100%,0%)");
  // The well does not stay in a pressed state after any of the three presses.
  EXPECT_FALSE(well.mouseIsDown());
  window->removeWidget(&well);
}

}  // namespace
