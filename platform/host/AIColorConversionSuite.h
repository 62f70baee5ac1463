// "AI Color Conversion Suite" 10: colour samples converted between colour spaces by the host's
// colour management.
#pragma once

#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

// Colour spaces of a sample, and their components.
enum HostColorSpace : int32_t {
  kHostGraySpace = 1,  // one component, the gray level (1 is white)
  kHostRGBSpace = 2,   // red, green, blue
  kHostCMYKSpace = 4,  // cyan, magenta, yellow, black
  kHostLabSpace = 7,   // L (0 to 100), a, b (about -128 to 127)
};

// Options of a conversion.
constexpr int32_t kHostConvertForDisplay = 1;

struct AIColorConversionSuite {
  QEN_SUITE_RESERVED_RANGE(0, 1);
  // *inGamut tells whether the sample lay within the destination space.
  HostErr (*ConvertSampleColor)(int32_t sourceSpace, const float* source, int32_t destinationSpace, float* destination,
                                const int32_t* options, bool* inGamut);
};
QEN_SUITE_ENTRY(AIColorConversionSuite, ConvertSampleColor, 2);
