// "AI Cursor Snap Suite" 16: snapping the tool cursor to art, guides and the grid.
#pragma once

#include "platform/host/HostGeometry.h"
#include "platform/host/HostMessages.h"
#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

struct AICursorSnapSuite {
  // Non-zero when smart guides are on for the view.
  int32_t (*UseSmartGuides)(HostDocumentViewHandle view);
  QEN_SUITE_RESERVED_RANGE(1, 3);
  // Snaps `cursor` by the letters of `control`; the snapped point goes to `snapped`.
  HostErr (*Track)(HostDocumentViewHandle view, const HostRealPoint* cursor, const HostToolEvent* event,
                   const char* control, HostRealPoint* snapped);
};
QEN_SUITE_ENTRY(AICursorSnapSuite, UseSmartGuides, 0);
QEN_SUITE_ENTRY(AICursorSnapSuite, Track, 4);
