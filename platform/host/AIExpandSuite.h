// "AI Expand Suite" 4: turns art into the plain art it draws (outlines of strokes and text, the
// art of effects).
#pragma once

#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

struct AIExpandSuite {
  // Expands the art in `steps` steps with the host's expansion flags; the expanded art takes the
  // art's place and its unique id.
  HostErr (*Expand)(HostArtHandle art, int32_t flags, int32_t steps);
};
QEN_SUITE_ENTRY(AIExpandSuite, Expand, 0);
