// "AIATE Paint Suite" 3: conversions between the host's colours and the text engine's paints.
#pragma once

#include "platform/host/ATESuite.h"
#include "platform/host/HostArtColor.h"
#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

// The real-list record the suite turns into an engine real array: a count of at most six values.
struct HostRealList {
  int16_t count;
  uint8_t unused[2];
  int32_t zero;
  float values[6];
};
static_assert(sizeof(HostRealList) == 32, "real-list record layout");

struct AIATEPaintSuite {
  // The host colour of a paint.
  HostErr (*GetAIColor)(ATE::_ApplicationPaint* paint, HostArtColor* color);
  QEN_SUITE_RESERVED_RANGE(1, 3);
  // A new paint, with one count for the caller, of a host colour.
  HostErr (*GetPaintFromAIColor)(const HostArtColor* color, ATE::_ApplicationPaint** paint);
  QEN_SUITE_RESERVED_RANGE(5, 6);
  // A new engine real array, with one count for the caller, of a real-list record.
  HostErr (*GetRealArrayFromRealList)(const HostRealList* list, ATE::_ArrayReal** array);
};
QEN_SUITE_ENTRY(AIATEPaintSuite, GetAIColor, 0);
QEN_SUITE_ENTRY(AIATEPaintSuite, GetPaintFromAIColor, 4);
QEN_SUITE_ENTRY(AIATEPaintSuite, GetRealArrayFromRealList, 7);
