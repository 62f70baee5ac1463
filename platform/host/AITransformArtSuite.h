// "AI Transform Art Suite" 3: applies a matrix to art.
#pragma once

#include "platform/host/HostGeometry.h"
#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

struct AITransformArtSuite {
  // `lineScale` scales stroke widths when the flags ask for it.
  HostErr (*TransformArt)(HostArtHandle art, const HostRealMatrix* matrix, double lineScale, int32_t flags);
};
QEN_SUITE_ENTRY(AITransformArtSuite, TransformArt, 0);
