// "AI Custom Color Suite" 8: the document's custom (spot) colours, by handle.
#pragma once

#include "platform/host/AIUnicodeStringSuite.h"
#include "platform/host/HostArtColor.h"
#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

struct AICustomColorSuite {
  // A new custom colour of that definition and name into *color.
  HostErr (*NewCustomColor)(const HostCustomColor* definition, HostUnicodeString name, HostCustomColorHandle* color);
  QEN_SUITE_RESERVED(1);
  HostErr (*GetCustomColor)(HostCustomColorHandle color, HostCustomColor* definition);
  QEN_SUITE_RESERVED(3);
  // Writes the name into an existing host string.
  HostErr (*GetCustomColorName)(HostCustomColorHandle color, HostUnicodeString name);
};
QEN_SUITE_ENTRY(AICustomColorSuite, NewCustomColor, 0);
QEN_SUITE_ENTRY(AICustomColorSuite, GetCustomColor, 2);
QEN_SUITE_ENTRY(AICustomColorSuite, GetCustomColorName, 4);
