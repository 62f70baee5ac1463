// "AI Undo Suite" 12: undo texts, undoing the current changes, and the undo context.
#pragma once

#include "platform/host/AIUnicodeStringSuite.h"
#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

struct AIUndoSuite {
  HostErr (*SetUndoTextUS)(HostUnicodeString undoText, HostUnicodeString redoText);
  QEN_SUITE_RESERVED_RANGE(1, 3);
  HostErr (*UndoChanges)();
  QEN_SUITE_RESERVED_RANGE(5, 9);
  // 0 standard, 1 silent, 2 transparent.
  HostErr (*SetUndoContext)(int32_t kind);
};
QEN_SUITE_ENTRY(AIUndoSuite, SetUndoTextUS, 0);
QEN_SUITE_ENTRY(AIUndoSuite, UndoChanges, 4);
QEN_SUITE_ENTRY(AIUndoSuite, SetUndoContext, 10);
