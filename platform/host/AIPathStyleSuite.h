// "AI Path Style Suite" 14: how a path art is filled and stroked.
#pragma once

#include "platform/host/HostArtColor.h"
#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

// Up to six dash and gap lengths, of which `count` are in use.
struct HostDashStyle {
  int16_t count;
  int16_t reserved;
  float offset;
  float lengths[6];
};

// Caps: 0 butt, 1 round, 2 projecting. Joins: 0 miter, 1 round, 2 bevel.
struct HostPathStyle {
  int32_t fillPaint;
  int32_t strokePaint;
  HostArtColor fillColor;
  int32_t fillOverprint;
  int32_t reserved1;
  HostArtColor strokeColor;
  int32_t strokeOverprint;
  int32_t reserved2;
  double width;
  HostDashStyle dash;
  int32_t cap;
  int32_t join;
  double miterLimit;
  int32_t unused352;
  int32_t unused356;
  int32_t evenOdd;
  int32_t reserved3;
  double resolution;
};
static_assert(sizeof(HostPathStyle) == 376 && offsetof(HostPathStyle, strokeColor) == 152 &&
                  offsetof(HostPathStyle, dash) == 304 && offsetof(HostPathStyle, evenOdd) == 360,
              "path style layout");

struct AIPathStyleSuite {
  // The art's path style into *style; *extra is a flag of the host's own.
  HostErr (*GetPathStyle)(HostArtHandle art, HostPathStyle* style, int32_t* extra);
};
QEN_SUITE_ENTRY(AIPathStyleSuite, GetPathStyle, 0);
