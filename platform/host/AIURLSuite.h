// "AI URL Suite" 3: the user's web browser.
#pragma once

#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

struct AIURLSuite {
  uint8_t (*IsBrowserAvailable)();
  // Non-zero when the browser was asked to show the address.
  uint8_t (*OpenURL)(const char* url);
};
QEN_SUITE_ENTRY(AIURLSuite, IsBrowserAvailable, 0);
QEN_SUITE_ENTRY(AIURLSuite, OpenURL, 1);
