// "AI Pattern Suite" 10: the document's patterns, each a tile of art. Symbols are pattern handles
// too (see AISymbolSuite.h).
#pragma once

#include "platform/host/AIUnicodeStringSuite.h"
#include "platform/host/HostArtColor.h"
#include "platform/host/HostGeometry.h"
#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

struct AIPatternSuite {
  QEN_SUITE_RESERVED(0);
  HostErr (*DeletePattern)(HostPatternHandle pattern);
  QEN_SUITE_RESERVED_RANGE(2, 5);
  // The group of art the pattern tiles.
  HostErr (*GetPatternArt)(HostPatternHandle pattern, HostArtHandle* art);
  HostErr (*SetPatternArt)(HostPatternHandle pattern, HostArtHandle art);
  HostErr (*GetPatternName)(HostPatternHandle pattern, HostUnicodeString name);
  HostErr (*SetPatternName)(HostPatternHandle pattern, HostUnicodeString name);
  QEN_SUITE_RESERVED_RANGE(10, 12);
  // In host coordinates (y upwards), unscaled.
  HostErr (*GetPatternTileBounds)(HostPatternHandle pattern, HostRealRect* bounds);
  uint8_t (*ValidatePattern)(HostPatternHandle pattern);
  // Marks the pattern as changed, so that art painted with it is drawn again.
  HostErr (*TouchPattern)(HostPatternHandle pattern);
  QEN_SUITE_RESERVED(16);
  // How many paints of the document use the pattern; `options` is 0.
  int32_t (*CountPatternUses)(const HostPatternHandle* pattern, int32_t options);
};
QEN_SUITE_ENTRY(AIPatternSuite, DeletePattern, 1);
QEN_SUITE_ENTRY(AIPatternSuite, GetPatternArt, 6);
QEN_SUITE_ENTRY(AIPatternSuite, SetPatternArt, 7);
QEN_SUITE_ENTRY(AIPatternSuite, GetPatternName, 8);
QEN_SUITE_ENTRY(AIPatternSuite, SetPatternName, 9);
QEN_SUITE_ENTRY(AIPatternSuite, GetPatternTileBounds, 13);
QEN_SUITE_ENTRY(AIPatternSuite, ValidatePattern, 14);
QEN_SUITE_ENTRY(AIPatternSuite, TouchPattern, 15);
QEN_SUITE_ENTRY(AIPatternSuite, CountPatternUses, 17);
