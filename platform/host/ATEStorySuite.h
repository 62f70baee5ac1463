// "ATE Story Suite" 1 and "ATE TextFrame Suite" 101: a story and the frames that show it.
#pragma once

#include "platform/host/ATESuite.h"

// Where a row has both parameters and a result, the generated out-pointer comes last. GetKindAt64
// becomes (story, int32_t, int32_t*, int32_t*) -> HostErr: the first int32_t* is a parameter and
// the second receives the result. GetKindAt60 has a void result, so it gets no out-pointer beyond
// its two int32_t* parameters.
#define QEN_ATE_STORY_ENTRIES(E, R, ctx) \
  E(ctx, self, 3, GetIntAt12, getIntAt12, int32_t) \
  E(ctx, self, 4, GetSize, size, int32_t) \
  E(ctx, self, 5, GetStories, stories, ATE::_Stories*) \
  E(ctx, self, 6, GetTextRange, textRange, ATE::_TextRange*) \
  E(ctx, self, 7, GetTextRanges, textRanges, ATE::_TextRanges*) \
  E(ctx, self, 8, GetParagraphsIterator, paragraphsIterator, ATE::_ParagraphsIterator*) \
  E(ctx, self, 9, GetWordsIterator, wordsIterator, ATE::_WordsIterator*) \
  E(ctx, self, 10, GetTextRunsIterator, textRunsIterator, ATE::_TextRunsIterator*) \
  E(ctx, self, 11, GetTextFramesIterator, textFramesIterator, ATE::_TextFramesIterator*) \
  E(ctx, self, 12, GetFrame, textFrame, ATE::_TextFrame*, int32_t) \
  E(ctx, self, 13, SetKindAt52, setKindAt52, void, ATE::_TextRange*, int32_t) \
  E(ctx, self, 14, SetIntAt56, setIntAt56, void, int32_t, int32_t) \
  E(ctx, self, 15, GetKindAt60, getKindAt60, void, ATE::_TextRange*, int32_t*, int32_t*) \
  E(ctx, self, 16, GetKindAt64, getKindAt64, int32_t, int32_t, int32_t*) \
  E(ctx, self, 17, GetTextRangeAt68, getTextRangeAt68, ATE::_TextRange*, int32_t, int32_t) \
  R(ctx, 18, 18) \
  E(ctx, self, 19, Clone, clone, ATE::_Story*) \
  E(ctx, self, 20, CallAt80, callAt80, void) \
  E(ctx, self, 21, CallAt84, callAt84, void)

// Entry 18 is reserved. Clone at 19 writes a new ATE::_Story* through its out-pointer, and
// GetFrame takes an int32_t before its ATE::_TextFrame* out-pointer.
QEN_ATE_SUITE(ATEStorySuite, ATE::_Story*, QEN_ATE_STORY_ENTRIES)

#define QEN_ATE_TEXT_FRAME_ENTRIES(E, R, ctx) \
  R(ctx, 3, 3) \
  E(ctx, self, 4, GetTextRange, textRange, ATE::_TextRange*, int32_t)

QEN_ATE_SUITE(ATETextFrameSuite, ATE::_TextFrame*, QEN_ATE_TEXT_FRAME_ENTRIES)
