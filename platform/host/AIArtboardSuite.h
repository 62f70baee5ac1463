// "AI Artboard Suite" 6: the artboards of the current document. A list is fetched for one operation
// and released again; an artboard's properties are read through a properties object that is
// initialised, filled from the list and disposed of.
#pragma once

#include "platform/host/AIUnicodeStringSuite.h"
#include "platform/host/HostGeometry.h"
#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

struct _t_AIArtboardListOpaque;
struct _t_AIArtboardPropertiesOpaque;
using HostArtboardList = _t_AIArtboardListOpaque*;
using HostArtboardProperties = _t_AIArtboardPropertiesOpaque*;

struct AIArtboardSuite {
  // An empty properties object.
  HostErr (*InitArtboardProperties)(HostArtboardProperties* properties);
  QEN_SUITE_RESERVED(1);
  HostErr (*DisposeArtboardProperties)(HostArtboardProperties properties);
  // In artwork coordinates (top > bottom), unscaled.
  HostErr (*GetPosition)(HostArtboardProperties properties, HostRealRect* position);
  HostErr (*SetPosition)(HostArtboardProperties properties, HostRealRect position);
  QEN_SUITE_RESERVED_RANGE(5, 6);
  // Writes the name into an existing host string.
  HostErr (*GetName)(HostArtboardProperties properties, HostUnicodeString name);
  HostErr (*SetName)(HostArtboardProperties properties, HostUnicodeString name);
  QEN_SUITE_RESERVED_RANGE(9, 10);
  HostErr (*GetArtboardList)(HostArtboardList* list);
  HostErr (*ReleaseArtboardList)(HostArtboardList list);
  QEN_SUITE_RESERVED(13);
  HostErr (*DeleteArtboard)(HostArtboardList list, int32_t index);
  HostErr (*CountArtboards)(HostArtboardList list, int32_t* count);
  HostErr (*GetActiveArtboardIndex)(HostArtboardList list, int32_t* index);
  QEN_SUITE_RESERVED_RANGE(17, 18);
  // Fills an initialised properties object with those of the artboard at `index`.
  HostErr (*GetArtboardProperties)(HostArtboardList list, int32_t index, HostArtboardProperties properties);
  HostErr (*GetRulerOrigin)(HostArtboardProperties properties, HostRealPoint* origin);
  HostErr (*SetRulerOrigin)(HostArtboardProperties properties, HostRealPoint origin);
};
QEN_SUITE_ENTRY(AIArtboardSuite, InitArtboardProperties, 0);
QEN_SUITE_ENTRY(AIArtboardSuite, DisposeArtboardProperties, 2);
QEN_SUITE_ENTRY(AIArtboardSuite, GetPosition, 3);
QEN_SUITE_ENTRY(AIArtboardSuite, SetPosition, 4);
QEN_SUITE_ENTRY(AIArtboardSuite, GetName, 7);
QEN_SUITE_ENTRY(AIArtboardSuite, SetName, 8);
QEN_SUITE_ENTRY(AIArtboardSuite, DeleteArtboard, 14);
QEN_SUITE_ENTRY(AIArtboardSuite, GetArtboardList, 11);
QEN_SUITE_ENTRY(AIArtboardSuite, ReleaseArtboardList, 12);
QEN_SUITE_ENTRY(AIArtboardSuite, CountArtboards, 15);
QEN_SUITE_ENTRY(AIArtboardSuite, GetActiveArtboardIndex, 16);
QEN_SUITE_ENTRY(AIArtboardSuite, GetArtboardProperties, 19);
QEN_SUITE_ENTRY(AIArtboardSuite, GetRulerOrigin, 20);
QEN_SUITE_ENTRY(AIArtboardSuite, SetRulerOrigin, 21);
