// "AI Symbol Suite" 8: the document's symbols (pattern handles whose art is placed as instances)
// and the symbol art that shows them.
#pragma once

#include "platform/host/HostArtColor.h"
#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

struct AISymbolSuite {
  QEN_SUITE_RESERVED_RANGE(0, 8);
  HostErr (*DeleteSymbolPattern)(HostPatternHandle symbol);
  uint8_t (*ValidateSymbolPattern)(HostPatternHandle symbol);
  // The group of art the symbol places.
  HostErr (*GetSymbolPatternArt)(HostPatternHandle symbol, HostArtHandle* art);
  QEN_SUITE_RESERVED_RANGE(12, 13);
  // `flags` is 0.
  HostErr (*SetSymbolPatternArt)(HostPatternHandle symbol, HostArtHandle art, int32_t flags);
  QEN_SUITE_RESERVED_RANGE(15, 20);
  // A new instance centred on (h, v), host coordinates, placed by a paint order against `prep`.
  HostErr (*PlaceSymbolInstance)(HostPatternHandle symbol, double h, double v, int16_t paintOrder, HostArtHandle prep,
                                 HostArtHandle* instance);
  QEN_SUITE_RESERVED(22);
  HostErr (*GetSymbolPatternOfSymbolArt)(HostArtHandle art, HostPatternHandle* symbol);
  HostErr (*SetSymbolPatternOfSymbolArt)(HostArtHandle art, HostPatternHandle symbol);
  QEN_SUITE_RESERVED_RANGE(25, 47);
  // 0 when an instance of the symbol lies inside `art` (anywhere in the document for null).
  HostErr (*FindSymbolInstance)(HostPatternHandle symbol, HostArtHandle art);
  QEN_SUITE_RESERVED_RANGE(49, 51);
  // Non-zero while the document holds an instance of the symbol.
  uint8_t (*IsSymbolPatternUsed)(HostPatternHandle symbol);
};
QEN_SUITE_ENTRY(AISymbolSuite, DeleteSymbolPattern, 9);
QEN_SUITE_ENTRY(AISymbolSuite, ValidateSymbolPattern, 10);
QEN_SUITE_ENTRY(AISymbolSuite, GetSymbolPatternArt, 11);
QEN_SUITE_ENTRY(AISymbolSuite, SetSymbolPatternArt, 14);
QEN_SUITE_ENTRY(AISymbolSuite, PlaceSymbolInstance, 21);
QEN_SUITE_ENTRY(AISymbolSuite, GetSymbolPatternOfSymbolArt, 23);
QEN_SUITE_ENTRY(AISymbolSuite, SetSymbolPatternOfSymbolArt, 24);
QEN_SUITE_ENTRY(AISymbolSuite, FindSymbolInstance, 48);
QEN_SUITE_ENTRY(AISymbolSuite, IsSymbolPatternUsed, 52);
