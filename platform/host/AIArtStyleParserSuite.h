// "AI Art Style Parser Suite" 9: a parser breaks one art style down into its effects (before and
// after the paint), its paint fields (fills and strokes) and its blend field.
#pragma once

#include "platform/host/AIArtStyleSuite.h"
#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

struct _t_AIStyleParser;
struct _t_AIStyleParserItem;
using HostStyleParser = _t_AIStyleParser*;
// An effect, a paint field or the blend field of the parsed style.
using HostStyleParserItem = _t_AIStyleParserItem*;

struct AIArtStyleParserSuite {
  HostErr (*NewParser)(HostStyleParser* parser);
  HostErr (*DisposeParser)(HostStyleParser parser);
  HostErr (*ParseStyle)(HostStyleParser parser, HostArtStyleHandle style);
  QEN_SUITE_RESERVED(3);
  uint8_t (*IsStyleParseable)(HostStyleParser parser);
  int32_t (*CountPreEffects)(HostStyleParser parser);
  int32_t (*CountPostEffects)(HostStyleParser parser);
  int32_t (*CountPaintFields)(HostStyleParser parser);
  QEN_SUITE_RESERVED(8);
  HostErr (*GetNthPreEffect)(HostStyleParser parser, int32_t index, HostStyleParserItem* effect);
  HostErr (*GetNthPostEffect)(HostStyleParser parser, int32_t index, HostStyleParserItem* effect);
  HostErr (*GetNthPaintField)(HostStyleParser parser, int32_t index, HostStyleParserItem* field);
  QEN_SUITE_RESERVED(12);
  HostErr (*GetStyleBlendField)(HostStyleParser parser, HostStyleParserItem* field);
  QEN_SUITE_RESERVED_RANGE(14, 23);
  // The first fill and the first stroke among the paint fields.
  HostErr (*GetFirstFill)(HostStyleParser parser, HostStyleParserItem* field);
  HostErr (*GetFirstStroke)(HostStyleParser parser, HostStyleParserItem* field);
  QEN_SUITE_RESERVED_RANGE(26, 30);
  uint8_t (*HasFill)(HostStyleParser parser);
  uint8_t (*HasStroke)(HostStyleParser parser);
  uint8_t (*HasEffects)(HostStyleParser parser);
  // Non-zero when the blend field is not normal blending at full opacity.
  uint8_t (*HasTransparency)(HostStyleParser parser);
};
QEN_SUITE_ENTRY(AIArtStyleParserSuite, NewParser, 0);
QEN_SUITE_ENTRY(AIArtStyleParserSuite, DisposeParser, 1);
QEN_SUITE_ENTRY(AIArtStyleParserSuite, ParseStyle, 2);
QEN_SUITE_ENTRY(AIArtStyleParserSuite, IsStyleParseable, 4);
QEN_SUITE_ENTRY(AIArtStyleParserSuite, CountPreEffects, 5);
QEN_SUITE_ENTRY(AIArtStyleParserSuite, CountPostEffects, 6);
QEN_SUITE_ENTRY(AIArtStyleParserSuite, CountPaintFields, 7);
QEN_SUITE_ENTRY(AIArtStyleParserSuite, GetNthPreEffect, 9);
QEN_SUITE_ENTRY(AIArtStyleParserSuite, GetNthPostEffect, 10);
QEN_SUITE_ENTRY(AIArtStyleParserSuite, GetNthPaintField, 11);
QEN_SUITE_ENTRY(AIArtStyleParserSuite, GetStyleBlendField, 13);
QEN_SUITE_ENTRY(AIArtStyleParserSuite, GetFirstFill, 24);
QEN_SUITE_ENTRY(AIArtStyleParserSuite, GetFirstStroke, 25);
QEN_SUITE_ENTRY(AIArtStyleParserSuite, HasFill, 31);
QEN_SUITE_ENTRY(AIArtStyleParserSuite, HasStroke, 32);
QEN_SUITE_ENTRY(AIArtStyleParserSuite, HasEffects, 33);
QEN_SUITE_ENTRY(AIArtStyleParserSuite, HasTransparency, 34);
