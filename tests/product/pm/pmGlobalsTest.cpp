// The maker's globals at the product's start: the host-version warning and the help colour.
#include <gtest/gtest.h>

#include "tests/product/pm/MakerHost.h"

namespace pmtest {
namespace {

using Key = hostsim::PreferenceState::Key;
// Marks a launch under host major version 28. The version is part of the section name.
const Key kLaunched{"PmSorvella-28", "launchedThisVersion"};

class MakerGlobals : public MakerHost {};

// Major 29 differs from 28, so the warning appears and kLaunched becomes 1. The second start sees
// that mark and does not warn again.
TEST_F(MakerGlobals, AnotherHostVersionIsWarnedAboutOnceAndTheBuiltForVersionNever) {
  host->state<hostsim::RuntimeState>().major = 29;
  start();
  EXPECT_EQ(count("you are running version 29"), 1u) << userLog;
  EXPECT_EQ(host->state<hostsim::PreferenceState>().integers[kLaunched], 1);
  stop();
  start();
  EXPECT_EQ(count("you are running version 29"), 1u);
  stop();

  host->state<hostsim::PreferenceState>().asked.clear();
  host->state<hostsim::RuntimeState>().major = 28;
  host->state<hostsim::PreferenceState>().integers.erase(kLaunched);
  start();
  // The log still holds the single warning from version 29, so version 28 adds none and never asks
  // for a "PmSorvella-28" preference.
  EXPECT_EQ(count("you are running version"), 1u);
  for (const std::string& asked : host->state<hostsim::PreferenceState>().asked)
    EXPECT_EQ(asked.find("PmSorvella-28"), std::string::npos) << asked;
}

// With opacity 1, blue 1 and HelpColorDim set, the colour is r 0, b 1 and alpha 0.5.
TEST_F(MakerGlobals, TheHelpColourIsRedUnlessAnOpaqueColourIsStored) {
  start();
  const qen::core::Color& color = pm::globals().helpColor;
  EXPECT_EQ(color, qen::core::Color::red());
  stop();
  auto& reals = host->state<hostsim::PreferenceState>().reals;
  reals[{"Pm", "HelpColorO"}] = 1;
  reals[{"Pm", "HelpColorB"}] = 1;
  host->state<hostsim::PreferenceState>().booleans[{"Pm", "HelpColorDim"}] = true;
  start();
  EXPECT_EQ(pm::globals().helpColor.r, 0);
  EXPECT_EQ(pm::globals().helpColor.b, 1);
  EXPECT_EQ(pm::globals().helpColor.a, 0.5);
  stop();
  // Without an opacity nothing else is read: the stored blue is not used.
  reals.erase({"Pm", "HelpColorO"});
  start();
  EXPECT_EQ(pm::globals().helpColor, qen::core::Color::red());
}

}  // namespace
}  // namespace pmtest
