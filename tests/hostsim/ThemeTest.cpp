// The host's light and dark themes as the command line sets them.
#include <gtest/gtest.h>

#include "hostsim/Host.h"
#include "hostsim/suites/ApplicationSuites.h"

namespace {

TEST(Theme, BothThemesColourEveryComponentTheFrameworkAsksFor) {
  hostsim::Host host;
  hostsim::ThemeState& theme = host.state<hostsim::ThemeState>();
  std::map<int32_t, HostThemeColor> light;
  hostsim::applyTheme(theme, false);
  EXPECT_FALSE(theme.dark);
  light = theme.components;
  hostsim::applyTheme(theme, true);
  EXPECT_TRUE(theme.dark);
  for (int32_t component : {0, 1, 2, 3, 4, 255, -1}) {
    ASSERT_TRUE(light.count(component)) << component;
    ASSERT_TRUE(theme.components.count(component)) << component;
    EXPECT_EQ(theme.components[component].alpha, 1.0);
  }
  // The background is light in the light theme and dark in the dark one; text the other way round.
  EXPECT_GT(light[0].red, 0.5);
  EXPECT_LT(theme.components[0].red, 0.5);
  EXPECT_LT(light[2].red, 0.5);
  EXPECT_GT(theme.components[2].red, 0.5);
  EXPECT_EQ(theme.components[-1].red, theme.components[255].red);
}

}  // namespace
