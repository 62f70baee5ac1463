// "ATE TextRanges Suite" 2: a set of text ranges.
#pragma once

#include "platform/host/ATESuite.h"

// The make row is written out here rather than taken from QEN_ATE_CREATE_ENTRY, but it expands the
// same way: (ATE::_TextRanges**) -> HostErr, with the new set as the only output. Add takes one
// ATE::_TextRange* and has no result. Item takes an int32_t index before its ATE::_TextRange*
// out-pointer. A set can be passed to the words iterator's Create, which takes the set and an
// int32_t option.
#define QEN_ATE_TEXT_RANGES_ENTRIES(E, R, ctx) \
  E(ctx, make, 3, Create, -, void) \
  E(ctx, self, 4, GetSize, size, int32_t) \
  R(ctx, 5, 6) \
  E(ctx, self, 7, GetTextRangesAt28, getTextRangesAt28, ATE::_TextRanges*) \
  E(ctx, self, 8, GetParagraphsIterator, paragraphsIterator, ATE::_ParagraphsIterator*) \
  E(ctx, self, 9, GetWordsIterator, wordsIterator, ATE::_WordsIterator*) \
  E(ctx, self, 10, GetTextRunsIterator, textRunsIterator, ATE::_TextRunsIterator*) \
  E(ctx, self, 11, GetCharInspector, charInspector, ATE::_CharInspector*) \
  E(ctx, self, 12, GetParaInspector, paraInspector, ATE::_ParaInspector*) \
  E(ctx, self, 13, CallAt52, callAt52, void) \
  E(ctx, self, 14, CallAt56, callAt56, void) \
  E(ctx, self, 15, GetCharFeaturesAt60, getCharFeaturesAt60, ATE::_CharFeatures*) \
  E(ctx, self, 16, GetParaFeaturesAt64, getParaFeaturesAt64, ATE::_ParaFeatures*) \
  E(ctx, self, 17, GetBoolAt68, getBoolAt68, bool) \
  E(ctx, self, 18, GetBoolAt72, getBoolAt72, bool) \
  E(ctx, self, 19, GetCharFeaturesAt76, getCharFeaturesAt76, ATE::_CharFeatures*) \
  E(ctx, self, 20, GetParaFeaturesAt80, getParaFeaturesAt80, ATE::_ParaFeatures*) \
  E(ctx, self, 21, SetCharFeaturesAt84, setCharFeaturesAt84, void, ATE::_CharFeatures*) \
  E(ctx, self, 22, SetCharFeaturesAt88, setCharFeaturesAt88, void, ATE::_CharFeatures*) \
  E(ctx, self, 23, CallAt92, callAt92, void) \
  E(ctx, self, 24, SetParaFeaturesAt96, setParaFeaturesAt96, void, ATE::_ParaFeatures*) \
  E(ctx, self, 25, SetParaFeaturesAt100, setParaFeaturesAt100, void, ATE::_ParaFeatures*) \
  E(ctx, self, 26, CallAt104, callAt104, void) \
  E(ctx, self, 27, CallAt108, callAt108, void, int32_t) \
  E(ctx, self, 28, CallAt112, callAt112, void) \
  E(ctx, self, 29, GetTextAt116, getTextAt116, int32_t, char16_t*, int32_t) \
  R(ctx, 30, 30) \
  E(ctx, self, 31, ApplyKindOperation, applyKindOperation, void, int32_t) \
  R(ctx, 32, 32) \
  E(ctx, self, 33, Add, add, void, ATE::_TextRange*) \
  E(ctx, self, 34, Item, item, ATE::_TextRange*, int32_t) \
  E(ctx, self, 35, CallAt140, callAt140, void) \
  E(ctx, self, 36, CallAt144, callAt144, void, int32_t)

// Many rows repeat those of the text-range table under lower entry numbers (the inspectors are at
// 11 and 12 here but at 14 and 15 there), so a change to one table does not carry over to the
// other. Entries 5, 6, 30 and 32 are reserved.
QEN_ATE_SUITE(ATETextRangesSuite, ATE::_TextRanges*, QEN_ATE_TEXT_RANGES_ENTRIES)
