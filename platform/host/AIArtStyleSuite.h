// "AI Art Style Suite" 8: the art styles of the document (an art's whole appearance: fills,
// strokes, effects and blending) and the style of each art.
#pragma once

#include "platform/host/AIUnicodeStringSuite.h"
#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

struct _t_AIArtStyle;
using HostArtStyleHandle = _t_AIArtStyle*;

// Style flag bits (GetArtStyleFlags).
enum HostArtStyleFlag : int32_t {
  kHostStyleHasFill = 0x1,
  kHostStyleHasStroke = 0x2,
  kHostStyleHasEffects = 0x4,
  kHostStyleHasBlending = 0x8,
  kHostStyleNamed = 0x10,
  kHostStyleSimple = 0x20,
  kHostStyleHasPreEffects = 0x40,
  kHostStyleHasPostEffects = 0x80,
  kHostStyleHasGradient = 0x100,
  kHostStyleHasPattern = 0x200,
  kHostStyleHasSeveralFills = 0x10000,
  kHostStyleHasSeveralStrokes = 0x20000,
};

struct AIArtStyleSuite {
  // The art the style of `art` comes from (the art itself when it has its own).
  HostErr (*GetStyleSourceArt)(HostArtHandle art, HostArtHandle* source);
  HostErr (*GetArtStyle)(HostArtHandle art, HostArtStyleHandle* style);
  QEN_SUITE_RESERVED_RANGE(2, 5);
  HostErr (*SetArtStyle)(HostArtHandle art, HostArtStyleHandle style);
  QEN_SUITE_RESERVED(7);
  // Non-zero for a style of at most one fill and one stroke and no effects.
  uint8_t (*IsSimpleArtStyle)(HostArtStyleHandle style);
  // `isDefault` becomes non-zero (and the name stays empty) for an unnamed style.
  HostErr (*GetArtStyleName)(HostArtStyleHandle style, HostUnicodeString name, uint8_t* isDefault);
  HostErr (*SetArtStyleName)(HostArtStyleHandle style, HostUnicodeString name);
  QEN_SUITE_RESERVED_RANGE(11, 24);
  uint8_t (*ValidateArtStyle)(HostArtStyleHandle style);
  QEN_SUITE_RESERVED(26);
  // 1 a style of the document's list, 2 a style of one art only.
  HostErr (*GetArtStyleType)(HostArtStyleHandle style, int16_t* type);
  QEN_SUITE_RESERVED_RANGE(28, 32);
  // The style's HostArtStyleFlag bits within `mask`.
  int32_t (*GetArtStyleFlags)(HostArtStyleHandle style, int32_t mask);
  QEN_SUITE_RESERVED(34);
  // The art whose style `art` shows through a parent (the art itself when none).
  HostErr (*GetStyleTargetArt)(HostArtHandle art, HostArtHandle* target);
};
QEN_SUITE_ENTRY(AIArtStyleSuite, GetStyleSourceArt, 0);
QEN_SUITE_ENTRY(AIArtStyleSuite, GetArtStyle, 1);
QEN_SUITE_ENTRY(AIArtStyleSuite, SetArtStyle, 6);
QEN_SUITE_ENTRY(AIArtStyleSuite, IsSimpleArtStyle, 8);
QEN_SUITE_ENTRY(AIArtStyleSuite, GetArtStyleName, 9);
QEN_SUITE_ENTRY(AIArtStyleSuite, SetArtStyleName, 10);
QEN_SUITE_ENTRY(AIArtStyleSuite, ValidateArtStyle, 25);
QEN_SUITE_ENTRY(AIArtStyleSuite, GetArtStyleType, 27);
QEN_SUITE_ENTRY(AIArtStyleSuite, GetArtStyleFlags, 33);
QEN_SUITE_ENTRY(AIArtStyleSuite, GetStyleTargetArt, 35);
