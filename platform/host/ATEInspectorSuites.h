// "ATE CharInspector Suite" 102 and "ATE ParaInspector Suite" 102: the values of each attribute
// across the characters or paragraphs of some text, as engine arrays.
#pragma once

#include "platform/host/ATEObjectSuites.h"

// Each getter row takes no parameters, so QEN_ATE_SUITE_MEMBER makes it (inspector, array
// out-pointer) -> HostErr; entry 5, for example, becomes HostErr (*)(ATE::_CharInspector*,
// ATE::_ArrayReal**). The number in each member name is four times its entry number: entry 4 is
// At16 and entry 83 is At332. QEN_ATE_CREATE_ENTRY supplies entry 3 as a make row,
// (ATE::_CharInspector**) -> HostErr. Members are declared in row order after the three common
// entries, so the R ranges 32, 35–54 and 69–79 hold the places of entries nothing calls and keep
// every later member at its own entry number.
#define QEN_ATE_CHAR_INSPECTOR_ENTRIES(E, R, ctx) \
  QEN_ATE_CREATE_ENTRY(E, R, ctx) \
  E(ctx, self, 4, GetFontArrayAt16, getFontArrayAt16, ATE::_ArrayFontRef*) \
  E(ctx, self, 5, GetRealArrayAt20, getRealArrayAt20, ATE::_ArrayReal*) \
  E(ctx, self, 6, GetRealArrayAt24, getRealArrayAt24, ATE::_ArrayReal*) \
  E(ctx, self, 7, GetRealArrayAt28, getRealArrayAt28, ATE::_ArrayReal*) \
  E(ctx, self, 8, GetBoolArrayAt32, getBoolArrayAt32, ATE::_ArrayBool*) \
  E(ctx, self, 9, GetBoolArrayAt36, getBoolArrayAt36, ATE::_ArrayBool*) \
  E(ctx, self, 10, GetBoolArrayAt40, getBoolArrayAt40, ATE::_ArrayBool*) \
  E(ctx, self, 11, GetRealArrayAt44, getRealArrayAt44, ATE::_ArrayReal*) \
  E(ctx, self, 12, GetIntegerArrayAt48, getIntegerArrayAt48, ATE::_ArrayInteger*) \
  E(ctx, self, 13, GetRealArrayAt52, getRealArrayAt52, ATE::_ArrayReal*) \
  E(ctx, self, 14, GetRealArrayAt56, getRealArrayAt56, ATE::_ArrayReal*) \
  E(ctx, self, 15, GetFontCapsOptionArrayAt60, getFontCapsOptionArrayAt60, ATE::_ArrayFontCapsOption*) \
  E(ctx, self, 16, GetFontBaselineOptionArrayAt64, getFontBaselineOptionArrayAt64, ATE::_ArrayFontBaselineOption*) \
  E(ctx, self, 17, GetFontOpenTypePositionOptionArrayAt68, getFontOpenTypePositionOptionArrayAt68, \
    ATE::_ArrayFontOpenTypePositionOption*) \
  E(ctx, self, 18, GetStrikethroughPositionArrayAt72, getStrikethroughPositionArrayAt72, \
    ATE::_ArrayStrikethroughPosition*) \
  E(ctx, self, 19, GetUnderlinePositionArrayAt76, getUnderlinePositionArrayAt76, ATE::_ArrayUnderlinePosition*) \
  E(ctx, self, 20, GetRealArrayAt80, getRealArrayAt80, ATE::_ArrayReal*) \
  E(ctx, self, 21, GetBoolArrayAt84, getBoolArrayAt84, ATE::_ArrayBool*) \
  E(ctx, self, 22, GetBoolArrayAt88, getBoolArrayAt88, ATE::_ArrayBool*) \
  E(ctx, self, 23, GetBoolArrayAt92, getBoolArrayAt92, ATE::_ArrayBool*) \
  E(ctx, self, 24, GetBoolArrayAt96, getBoolArrayAt96, ATE::_ArrayBool*) \
  E(ctx, self, 25, GetBoolArrayAt100, getBoolArrayAt100, ATE::_ArrayBool*) \
  E(ctx, self, 26, GetBoolArrayAt104, getBoolArrayAt104, ATE::_ArrayBool*) \
  E(ctx, self, 27, GetBoolArrayAt108, getBoolArrayAt108, ATE::_ArrayBool*) \
  E(ctx, self, 28, GetBoolArrayAt112, getBoolArrayAt112, ATE::_ArrayBool*) \
  E(ctx, self, 29, GetBoolArrayAt116, getBoolArrayAt116, ATE::_ArrayBool*) \
  E(ctx, self, 30, GetBoolArrayAt120, getBoolArrayAt120, ATE::_ArrayBool*) \
  E(ctx, self, 31, GetBoolArrayAt124, getBoolArrayAt124, ATE::_ArrayBool*) \
  R(ctx, 32, 32) \
  E(ctx, self, 33, GetBoolArrayAt132, getBoolArrayAt132, ATE::_ArrayBool*) \
  E(ctx, self, 34, GetFigureStyleArrayAt136, getFigureStyleArrayAt136, ATE::_ArrayFigureStyle*) \
  R(ctx, 35, 54) \
  E(ctx, self, 55, GetBoolArrayAt220, getBoolArrayAt220, ATE::_ArrayBool*) \
  E(ctx, self, 56, GetPaintArrayAt224, getPaintArrayAt224, ATE::_ArrayApplicationPaintRef*) \
  E(ctx, self, 57, GetPaintArrayAt228, getPaintArrayAt228, ATE::_ArrayApplicationPaintRef*) \
  E(ctx, self, 58, GetBoolArrayAt232, getBoolArrayAt232, ATE::_ArrayBool*) \
  E(ctx, self, 59, GetBoolArrayAt236, getBoolArrayAt236, ATE::_ArrayBool*) \
  E(ctx, self, 60, GetBoolArrayAt240, getBoolArrayAt240, ATE::_ArrayBool*) \
  E(ctx, self, 61, GetBoolArrayAt244, getBoolArrayAt244, ATE::_ArrayBool*) \
  E(ctx, self, 62, GetBoolArrayAt248, getBoolArrayAt248, ATE::_ArrayBool*) \
  E(ctx, self, 63, GetLineCapTypeArrayAt252, getLineCapTypeArrayAt252, ATE::_ArrayLineCapType*) \
  E(ctx, self, 64, GetLineJoinTypeArrayAt256, getLineJoinTypeArrayAt256, ATE::_ArrayLineJoinType*) \
  E(ctx, self, 65, GetRealArrayAt260, getRealArrayAt260, ATE::_ArrayReal*) \
  E(ctx, self, 66, GetRealArrayAt264, getRealArrayAt264, ATE::_ArrayReal*) \
  E(ctx, self, 67, GetRealArrayAt268, getRealArrayAt268, ATE::_ArrayReal*) \
  E(ctx, self, 68, GetArrayRealArrayAt272, getArrayRealArrayAt272, ATE::_ArrayArrayReal*) \
  R(ctx, 69, 79) \
  E(ctx, self, 80, GetBoolArrayAt320, getBoolArrayAt320, ATE::_ArrayBool*) \
  E(ctx, self, 81, GetBoolArrayAt324, getBoolArrayAt324, ATE::_ArrayBool*) \
  E(ctx, self, 82, GetPaintArrayAt328, getPaintArrayAt328, ATE::_ArrayApplicationPaintRef*) \
  E(ctx, self, 83, GetBoolArrayAt332, getBoolArrayAt332, ATE::_ArrayBool*)
// Each result is an engine array whose own suite is chosen in QEN_ATE_ARRAY_TYPES. The enum-valued
// arrays (caps, baseline, OpenType position, strikethrough and underline position, figure style,
// line cap and join) share QEN_ATE_ARRAY_OF_Int_ENTRIES with _ArrayInteger. Fonts, paints, reals,
// bools and arrays of reals each have a table of their own. The expansion declares AddRef, Release
// and IsNull at entries 0 to 2 and then one member per E row. It then passes every E row's member
// and number to QEN_SUITE_ENTRY; R rows add nothing in that second pass.
QEN_ATE_SUITE(ATECharInspectorSuite, ATE::_CharInspector*, QEN_ATE_CHAR_INSPECTOR_ENTRIES)

#define QEN_ATE_PARA_INSPECTOR_ENTRIES(E, R, ctx) \
  QEN_ATE_CREATE_ENTRY(E, R, ctx) \
  E(ctx, self, 4, GetParagraphJustificationArrayAt16, getParagraphJustificationArrayAt16, \
    ATE::_ArrayParagraphJustification*) \
  E(ctx, self, 5, GetRealArrayAt20, getRealArrayAt20, ATE::_ArrayReal*) \
  E(ctx, self, 6, GetRealArrayAt24, getRealArrayAt24, ATE::_ArrayReal*) \
  E(ctx, self, 7, GetRealArrayAt28, getRealArrayAt28, ATE::_ArrayReal*) \
  E(ctx, self, 8, GetRealArrayAt32, getRealArrayAt32, ATE::_ArrayReal*) \
  E(ctx, self, 9, GetRealArrayAt36, getRealArrayAt36, ATE::_ArrayReal*) \
  E(ctx, self, 10, GetBoolArrayAt40, getBoolArrayAt40, ATE::_ArrayBool*) \
  E(ctx, self, 11, GetIntegerArrayAt44, getIntegerArrayAt44, ATE::_ArrayInteger*) \
  E(ctx, self, 12, GetIntegerArrayAt48, getIntegerArrayAt48, ATE::_ArrayInteger*) \
  E(ctx, self, 13, GetIntegerArrayAt52, getIntegerArrayAt52, ATE::_ArrayInteger*) \
  E(ctx, self, 14, GetIntegerArrayAt56, getIntegerArrayAt56, ATE::_ArrayInteger*) \
  E(ctx, self, 15, GetRealArrayAt60, getRealArrayAt60, ATE::_ArrayReal*) \
  E(ctx, self, 16, GetBoolArrayAt64, getBoolArrayAt64, ATE::_ArrayBool*) \
  E(ctx, self, 17, GetRealArrayAt68, getRealArrayAt68, ATE::_ArrayReal*) \
  E(ctx, self, 18, GetRealArrayAt72, getRealArrayAt72, ATE::_ArrayReal*) \
  E(ctx, self, 19, GetRealArrayAt76, getRealArrayAt76, ATE::_ArrayReal*) \
  E(ctx, self, 20, GetRealArrayAt80, getRealArrayAt80, ATE::_ArrayReal*) \
  E(ctx, self, 21, GetRealArrayAt84, getRealArrayAt84, ATE::_ArrayReal*) \
  E(ctx, self, 22, GetRealArrayAt88, getRealArrayAt88, ATE::_ArrayReal*) \
  E(ctx, self, 23, GetRealArrayAt92, getRealArrayAt92, ATE::_ArrayReal*) \
  E(ctx, self, 24, GetRealArrayAt96, getRealArrayAt96, ATE::_ArrayReal*) \
  E(ctx, self, 25, GetRealArrayAt100, getRealArrayAt100, ATE::_ArrayReal*) \
  E(ctx, self, 26, GetRealArrayAt104, getRealArrayAt104, ATE::_ArrayReal*) \
  E(ctx, self, 27, GetParagraphJustificationArrayAt108, getParagraphJustificationArrayAt108, \
    ATE::_ArrayParagraphJustification*) \
  E(ctx, self, 28, GetRealArrayAt112, getRealArrayAt112, ATE::_ArrayReal*) \
  E(ctx, self, 29, GetLeadingTypeArrayAt116, getLeadingTypeArrayAt116, ATE::_ArrayLeadingType*) \
  R(ctx, 30, 30) \
  E(ctx, self, 31, GetRealArrayAt124, getRealArrayAt124, ATE::_ArrayReal*) \
  R(ctx, 32, 41) \
  E(ctx, self, 42, GetBoolArrayAt168, getBoolArrayAt168, ATE::_ArrayBool*) \
  R(ctx, 43, 45) \
  E(ctx, self, 46, GetComposerEngineArrayAt184, getComposerEngineArrayAt184, ATE::_ArrayComposerEngine*)
QEN_ATE_SUITE(ATEParaInspectorSuite, ATE::_ParaInspector*, QEN_ATE_PARA_INSPECTOR_ENTRIES)
