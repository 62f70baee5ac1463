// "AI User Interface Theme Suite" 2: the colours of the host's current UI theme.
#pragma once

#include "platform/host/HostGeometry.h"
#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

struct AIUserInterfaceThemeSuite {
  // The colour `code` of the panels' theme (panel non-zero) or the dialogs' (zero). Callers name
  // the pair either (panel flag, colour code) or (component: 1 outside dialogs, 0 inside; variant).
  HostErr (*GetUIComponentColor)(uint8_t panel, int32_t code, HostThemeColor* color);
  uint8_t (*IsDarkTheme)();
};
QEN_SUITE_ENTRY(AIUserInterfaceThemeSuite, GetUIComponentColor, 0);
QEN_SUITE_ENTRY(AIUserInterfaceThemeSuite, IsDarkTheme, 1);
