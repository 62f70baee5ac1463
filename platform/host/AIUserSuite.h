// "AI User Suite" 21: the host's progress display. Only the progress entries are used.
#pragma once

#include "platform/host/AIUnicodeStringSuite.h"
#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

struct AIUserSuite {
  QEN_SUITE_RESERVED(0);
  // Shows the progress at current of max.
  void (*UpdateProgress)(int32_t current, int32_t max);
  QEN_SUITE_RESERVED(2);
  // The text above the progress bar; opens the progress display.
  void (*SetProgressText)(HostUnicodeString text);
  void (*CloseProgress)();
};
QEN_SUITE_ENTRY(AIUserSuite, UpdateProgress, 1);
QEN_SUITE_ENTRY(AIUserSuite, SetProgressText, 3);
QEN_SUITE_ENTRY(AIUserSuite, CloseProgress, 4);
