// The host's colour picker: the colours a user gives it, and its modal run answered or cancelled.
#include "hostsim/ui/ColorPicker.h"

#include <gtest/gtest.h>

#include <string>

#include "hostsim/Host.h"
#include "hostsim/HostWindows.h"
#include "hostsim/user/UserScript.h"
#include "platform/win/WinWindow.h"

namespace {

TEST(ColorPicker, ReadsTheColoursAUserGivesItAndWritesThemBack) {
  // Each spec must parse to its kind and print back to the same text, so parsing and writing stay
  // inverse.
  const std::pair<const char*, int32_t> kinds[] = {{"RGB(255,255,255)", kHostThreeColor},
                                                   {"CMYK(0%,50%,100%,0%)", kHostFourColor},
                                                   {"Gray(40%)", kHostGrayColor},
                                                   {"None", kHostNoneColor}};
  for (const auto& c : kinds) {
    HostArtColor color{};
    ASSERT_TRUE(hostsim::parseColorSpec(c.first, color)) << c.first;
    EXPECT_EQ(color.kind, c.second);
    EXPECT_EQ(hostsim::colorSpec(color), c.first);
  }
  HostArtColor color{};
  // Each of these is rejected: a lower-case name, too few channels, CMYK or Gray numbers without
  // "%", an empty string, and a red of 1000.
  for (const char* wrong : {"rgb(1,2,3)", "RGB(1,2)", "CMYK(1,2,3,4)", "Gray(5)", "RGB(1000,0,0)", ""})
    EXPECT_FALSE(hostsim::parseColorSpec(wrong, color)) << wrong;
  // A red of 300 is accepted although 1000 was not, so being above 255 alone does not make a spec
  // fail.
  ASSERT_TRUE(hostsim::parseColorSpec("RGB(300,0,0)", color));
  EXPECT_EQ(color.c.three.red, 1.0) << "channels are clamped";
}

TEST(ColorPicker, RunsModallyOverItsParentUntilTheUserAnswers) {
  hostsim::Host host;
  const HWND mainWindow = hostsim::hostMainWindow(host);
  std::string log;
  hostsim::UserScript script([&log](const std::string& line) { log += line + "\n"; }, nullptr);
  // The queued answers are used one per picker run: the first picks Gray(40%), the second cancels;
  // an empty result means every step was understood.
  ASSERT_EQ(script.addAll({"--pick-color", "Gray(40%)", "--cancel-picker"}), "");
  script.install();
  HostArtColor color{};
  hostsim::parseColorSpec("RGB(255,0,0)", color);
  // The first run takes the Gray(40%) answer and overwrites the starting red.
  EXPECT_TRUE(hostsim::runColorPicker(host, &color));
  EXPECT_EQ(hostsim::colorSpec(color), "Gray(40%)");
  EXPECT_FALSE(hostsim::runColorPicker(host, &color));
  EXPECT_EQ(hostsim::colorSpec(color), "Gray(40%)") << "a cancelled picker leaves the colour";
  // While shown, the picker disables its owner (see the log check below); once the modal run ends,
  // the main window must be enabled again.
  EXPECT_TRUE(IsWindowEnabled(mainWindow));
  EXPECT_FALSE(hostsim::colorPickerOpen());
  EXPECT_FALSE(hostsim::answerColorPicker(nullptr)) << "no picker is open";
  EXPECT_NE(log.find("window \"Color Picker\" shown, 260 units wide, owner \"hostsim\" disabled"), std::string::npos)
      << log;
  script.uninstall();
}

}  // namespace
