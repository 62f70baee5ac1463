// "AI User Interface Theme Suite" 2: the colours of the host's current UI theme.
#pragma once

#include "platform/host/HostGeometry.h"
#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

struct AIUserInterfaceThemeSuite {
  // panel is non-zero for the panel variant of the colour, zero for the dialog variant.
  HostErr (*GetUIComponentColor)(uint8_t panel, int32_t component, HostThemeColor* color);
  uint8_t (*IsDarkTheme)();
};
QEN_SUITE_ENTRY(AIUserInterfaceThemeSuite, GetUIComponentColor, 0);
QEN_SUITE_ENTRY(AIUserInterfaceThemeSuite, IsDarkTheme, 1);
