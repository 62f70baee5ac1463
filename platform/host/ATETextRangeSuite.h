// "ATE TextRange Suite" 2: a stretch of characters of one story.
#pragma once

#include "platform/host/ATESuite.h"

// Rows: E(ctx, kind, entry, Member, method, Result, Params...); the method names carry byte offsets.
#define QEN_ATE_TEXT_RANGE_ENTRIES(E, R, ctx) \
  E(ctx, self, 3, GetIntAt12, getIntAt12, int32_t) \
  E(ctx, self, 4, SetIntAt16, setIntAt16, void, int32_t) \
  E(ctx, self, 5, GetIntAt20, getIntAt20, int32_t) \
  E(ctx, self, 6, SetIntAt24, setIntAt24, void, int32_t) \
  E(ctx, self, 7, GetSize, size, int32_t) \
  E(ctx, self, 8, GetStory, story, ATE::_Story*) \
  E(ctx, self, 9, GetTextRanges, textRanges, ATE::_TextRanges*) \
  E(ctx, self, 10, GetTextFramesIterator, textFramesIterator, ATE::_TextFramesIterator*) \
  E(ctx, self, 11, GetParagraphsIterator, paragraphsIterator, ATE::_ParagraphsIterator*) \
  E(ctx, self, 12, GetWordsIterator, wordsIterator, ATE::_WordsIterator*) \
  E(ctx, self, 13, GetTextRunsIterator, textRunsIterator, ATE::_TextRunsIterator*) \
  E(ctx, self, 14, GetCharInspector, charInspector, ATE::_CharInspector*) \
  E(ctx, self, 15, GetParaInspector, paraInspector, ATE::_ParaInspector*) \
  E(ctx, self, 16, GetCharStyles, charStyles, ATE::_CharStyles*) \
  E(ctx, self, 17, GetParaStyles, paraStyles, ATE::_ParaStyles*) \
  E(ctx, self, 18, GetBoolAt72, getBoolAt72, bool, const char16_t*) \
  E(ctx, self, 19, GetBoolAt76, getBoolAt76, bool, const char16_t*) \
  E(ctx, self, 20, CallAt80, callAt80, void) \
  E(ctx, self, 21, CallAt84, callAt84, void) \
  E(ctx, self, 22, GetCharFeaturesAt88, getCharFeaturesAt88, ATE::_CharFeatures*) \
  E(ctx, self, 23, GetParaFeaturesAt92, getParaFeaturesAt92, ATE::_ParaFeatures*) \
  E(ctx, self, 24, GetBoolAt96, getBoolAt96, bool) \
  E(ctx, self, 25, GetBoolAt100, getBoolAt100, bool) \
  E(ctx, self, 26, GetCharFeaturesAt104, getCharFeaturesAt104, ATE::_CharFeatures*) \
  E(ctx, self, 27, GetParaFeaturesAt108, getParaFeaturesAt108, ATE::_ParaFeatures*) \
  E(ctx, self, 28, SetCharFeaturesAt112, setCharFeaturesAt112, void, ATE::_CharFeatures*) \
  E(ctx, self, 29, SetCharFeaturesAt116, setCharFeaturesAt116, void, ATE::_CharFeatures*) \
  E(ctx, self, 30, CallAt120, callAt120, void) \
  E(ctx, self, 31, SetParaFeaturesAt124, setParaFeaturesAt124, void, ATE::_ParaFeatures*) \
  E(ctx, self, 32, SetParaFeaturesAt128, setParaFeaturesAt128, void, ATE::_ParaFeatures*) \
  E(ctx, self, 33, CallAt132, callAt132, void) \
  E(ctx, self, 34, SetStoryAt136, setStoryAt136, void, ATE::_Story*) \
  E(ctx, self, 35, CallAt140, callAt140, void, int32_t, int32_t) \
  E(ctx, self, 36, ApplyTwoWayOperation, applyTwoWayOperation, void, int32_t) \
  E(ctx, self, 37, GetIntAt148, getIntAt148, int32_t, int32_t) \
  E(ctx, self, 38, Clone, clone, ATE::_TextRange*) \
  E(ctx, self, 39, CallAt156, callAt156, void, const char16_t*, int32_t) \
  E(ctx, self, 40, CallAt160, callAt160, void, const char16_t*, int32_t) \
  E(ctx, self, 41, CallAt164, callAt164, void, ATE::_TextRange*) \
  E(ctx, self, 42, CallAt168, callAt168, void, ATE::_TextRange*) \
  E(ctx, self, 43, GetTextAt172, getTextAt172, int32_t, char16_t*, int32_t) \
  R(ctx, 44, 45) \
  E(ctx, self, 46, CallAt184, callAt184, void, int32_t) \
  R(ctx, 47, 47) \
  E(ctx, self, 48, ApplyKindOperation, applyKindOperation, void, int32_t) \
  R(ctx, 49, 49) \
  E(ctx, self, 50, CallAt200, callAt200, void) \
  E(ctx, self, 51, CallAt204, callAt204, void)

// Text ranges have no Create row; they come from stories, paragraphs, text frames, iterators and
// sets of ranges, or from Clone at entry 38. Rows with a bool result get an ATEBool8 out-pointer,
// so GetBoolAt72 becomes (range, const char16_t*, ATEBool8*) -> HostErr. GetTextAt172 takes a
// char16_t buffer and an int32_t and then writes an int32_t result: (range, char16_t*, int32_t,
// int32_t*) -> HostErr. The R rows at 44–45, 47 and 49 keep ApplyKindOperation at 48 and the calls
// at 50 and 51 in their slots.
QEN_ATE_SUITE(ATETextRangeSuite, ATE::_TextRange*, QEN_ATE_TEXT_RANGE_ENTRIES)
