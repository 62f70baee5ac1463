// "AI Gradient Suite" 9: the document's gradients and their stops.
#pragma once

#include "platform/host/AIUnicodeStringSuite.h"
#include "platform/host/HostArtColor.h"
#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

// One stop of a gradient's ramp; mid and ramp points in percent.
struct HostGradientStop {
  double midPoint;
  double rampPoint;
  HostArtColor color;
  double opacity;
};
static_assert(sizeof(HostGradientStop) == 160, "gradient stop layout");

struct AIGradientSuite {
  QEN_SUITE_RESERVED(0);
  HostErr (*DeleteGradient)(HostGradientHandle gradient);
  QEN_SUITE_RESERVED_RANGE(2, 4);
  HostErr (*GetGradientName)(HostGradientHandle gradient, HostUnicodeString name);
  HostErr (*SetGradientName)(HostGradientHandle gradient, HostUnicodeString name);
  // 0 linear, 1 radial.
  HostErr (*GetGradientType)(HostGradientHandle gradient, int16_t* type);
  HostErr (*SetGradientType)(HostGradientHandle gradient, int16_t type);
  HostErr (*GetGradientStopCount)(HostGradientHandle gradient, int16_t* count);
  HostErr (*GetNthGradientStop)(HostGradientHandle gradient, int16_t index, HostGradientStop* stop);
  HostErr (*SetNthGradientStop)(HostGradientHandle gradient, int16_t index, const HostGradientStop* stop);
  // The new stop, made between its neighbours, comes back through `stop`.
  HostErr (*InsertGradientStop)(HostGradientHandle gradient, int16_t index, HostGradientStop* stop);
  // The removed stop comes back through `stop`.
  HostErr (*DeleteGradientStop)(HostGradientHandle gradient, int16_t index, HostGradientStop* stop);
  QEN_SUITE_RESERVED_RANGE(14, 16);
  uint8_t (*ValidateGradient)(HostGradientHandle gradient);
  // The ramp's colour at `percent` (0 to 100).
  HostErr (*GetGradientColorAt)(HostGradientHandle gradient, double percent, HostArtColor* color);
};
QEN_SUITE_ENTRY(AIGradientSuite, DeleteGradient, 1);
QEN_SUITE_ENTRY(AIGradientSuite, GetGradientName, 5);
QEN_SUITE_ENTRY(AIGradientSuite, SetGradientName, 6);
QEN_SUITE_ENTRY(AIGradientSuite, GetGradientType, 7);
QEN_SUITE_ENTRY(AIGradientSuite, SetGradientType, 8);
QEN_SUITE_ENTRY(AIGradientSuite, GetGradientStopCount, 9);
QEN_SUITE_ENTRY(AIGradientSuite, GetNthGradientStop, 10);
QEN_SUITE_ENTRY(AIGradientSuite, SetNthGradientStop, 11);
QEN_SUITE_ENTRY(AIGradientSuite, InsertGradientStop, 12);
QEN_SUITE_ENTRY(AIGradientSuite, DeleteGradientStop, 13);
QEN_SUITE_ENTRY(AIGradientSuite, ValidateGradient, 17);
QEN_SUITE_ENTRY(AIGradientSuite, GetGradientColorAt, 18);
