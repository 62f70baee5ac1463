// The host's paint record: one colour of a fill, stroke, gradient stop or text run, and the
// definition of a custom (spot) colour. Exchanged with the host unchanged.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/host/HostGeometry.h"
#include "platform/host/HostTypes.h"

struct _t_AICustomColorOpaque;
struct _t_AIPatternOpaque;
struct _t_AIGradientOpaque;
using HostCustomColorHandle = _t_AICustomColorOpaque*;
using HostPatternHandle = _t_AIPatternOpaque*;
using HostGradientHandle = _t_AIGradientOpaque*;

// Kinds of paint.
enum HostColorKind : int32_t {
  kHostGrayColor = 0,
  kHostFourColor = 1,
  kHostPatternColor = 2,
  kHostCustomColor = 3,
  kHostGradientColor = 4,
  kHostThreeColor = 5,
  kHostNoneColor = 6,
};

// Channels run from 0 to 1; gray is the amount of black.
struct HostGrayChannels {
  double gray;
};
struct HostFourChannels {
  double cyan;
  double magenta;
  double yellow;
  double black;
};
struct HostThreeChannels {
  double red;
  double green;
  double blue;
};
struct HostLabChannels {
  double L;
  double a;
  double b;
};

// The tint is kept beside the definition, never applied to its channels.
struct HostCustomPaint {
  HostCustomColorHandle color;
  alignas(8) double tint;
};

// Angles in degrees; scales in percent (100 is unscaled).
struct HostPatternPaint {
  HostPatternHandle pattern;
  alignas(8) double shiftDistance;
  double shiftAngle;
  double scaleH;
  double scaleV;
  double rotate;
  uint8_t reflect;
  alignas(8) double reflectAngle;
  double shearAngle;
  double shearAxis;
  HostRealMatrix transform;
};

struct HostGradientPaint {
  HostGradientHandle gradient;
  alignas(8) HostRealPoint origin;
  double angle;
  double length;
  HostRealMatrix matrix;
  double hiliteAngle;
  double hiliteLength;
};

union HostPaintChannels {
  uint8_t raw[128];
  HostGrayChannels gray;
  HostFourChannels four;
  HostThreeChannels three;
  HostCustomPaint custom;
  HostPatternPaint pattern;
  HostGradientPaint gradient;
};

struct HostArtColor {
  int32_t kind;
  int32_t reserved;
  HostPaintChannels c;
};

// Kinds of custom colour definition.
enum HostCustomColorKind : int32_t {
  kHostCustomFourColor = 0,
  kHostCustomThreeColor = 1,
  kHostCustomLabColor = 2,
};

union HostCustomColorChannels {
  double raw[4];
  HostFourChannels four;
  HostThreeChannels three;
  HostLabChannels lab;
};

struct HostCustomColor {
  int32_t kind;
  int32_t reserved;
  HostCustomColorChannels c;
  uint16_t flags;
  uint8_t reserved2[6];
};

static_assert(sizeof(HostArtColor) == 136 && offsetof(HostArtColor, c) == 8, "colour record layout");
static_assert(offsetof(HostCustomPaint, tint) == 8, "custom paint layout");
static_assert(offsetof(HostPatternPaint, reflect) == 48 && offsetof(HostPatternPaint, transform) == 80,
              "pattern paint layout");
static_assert(offsetof(HostGradientPaint, matrix) == 40 && offsetof(HostGradientPaint, hiliteLength) == 96,
              "gradient paint layout");
static_assert(sizeof(HostCustomColor) == 48 && offsetof(HostCustomColor, flags) == 40, "custom colour layout");
