// "ATE Stories Suite", "ATE Paragraph Suite", "ATE TabStop Suite" and "ATE TabStops Suite": a set
// of stories, one paragraph, one tab stop and a set of tab stops.
#pragma once

#include "platform/host/ATEObjectSuites.h"

// There is no Create row; a set of stories is reached through the GetStories entry of a story.
// Item takes an int32_t index before the generated out-pointer, giving (stories, int32_t,
// ATE::_Story**) -> HostErr. SetStoryAt32 has a void result, so the story is its only argument
// after the set. As elsewhere, the number in each name is four times the entry: entry 6 is At24
// and entry 18 is At72. Entries 4, 5 and 15 are covered by R rows.
#define QEN_ATE_STORIES_ENTRIES(E, R, ctx) \
  E(ctx, self, 3, GetSize, size, int32_t) \
  R(ctx, 4, 5) \
  E(ctx, self, 6, GetBoolAt24, getBoolAt24, bool) \
  E(ctx, self, 7, GetStoryAt28, getStoryAt28, ATE::_Story*) \
  E(ctx, self, 8, SetStoryAt32, setStoryAt32, void, ATE::_Story*) \
  E(ctx, self, 9, CallAt36, callAt36, void) \
  E(ctx, self, 10, GetTextRangesAt40, getTextRangesAt40, ATE::_TextRanges*) \
  E(ctx, self, 11, GetTextRangesAt44, getTextRangesAt44, ATE::_TextRanges*) \
  E(ctx, self, 12, GetParagraphsIterator, paragraphsIterator, ATE::_ParagraphsIterator*) \
  E(ctx, self, 13, GetWordsIterator, wordsIterator, ATE::_WordsIterator*) \
  E(ctx, self, 14, GetTextRunsIterator, textRunsIterator, ATE::_TextRunsIterator*) \
  R(ctx, 15, 15) \
  E(ctx, self, 16, Item, item, ATE::_Story*, int32_t) \
  E(ctx, self, 17, CallAt68, callAt68, void) \
  E(ctx, self, 18, CallAt72, callAt72, void)
// The three iterator getters at entries 12 to 14 hand out paragraph, word and text-run iterators
// whose suites are declared in ATEIteratorSuites.h. GetSize writes its count through an int32_t
// out-pointer. Because the struct begins with AddRef, Release and IsNull at 0 to 2, the table
// starts at entry 3.
QEN_ATE_SUITE(ATEStoriesSuite, ATE::_Stories*, QEN_ATE_STORIES_ENTRIES)

#define QEN_ATE_PARAGRAPH_ENTRIES(E, R, ctx) \
  E(ctx, self, 3, GetSize, size, int32_t) \
  E(ctx, self, 4, GetStory, story, ATE::_Story*) \
  E(ctx, self, 5, GetTextRange, textRange, ATE::_TextRange*) \
  E(ctx, self, 6, GetTextRangesAt24, getTextRangesAt24, ATE::_TextRanges*) \
  E(ctx, self, 7, GetTextRangesAt28, getTextRangesAt28, ATE::_TextRanges*) \
  E(ctx, self, 8, GetWordsIterator, wordsIterator, ATE::_WordsIterator*) \
  R(ctx, 9, 10) \
  E(ctx, self, 11, GetTextAt44, getTextAt44, int32_t, char16_t*, int32_t)
QEN_ATE_SUITE(ATEParagraphSuite, ATE::_Paragraph*, QEN_ATE_PARAGRAPH_ENTRIES)

#define QEN_ATE_TAB_STOP_ENTRIES(E, R, ctx) \
  QEN_ATE_CREATE_ENTRY(E, R, ctx) \
  E(ctx, self, 4, GetKindAt16, getKindAt16, int32_t) \
  E(ctx, self, 5, SetKindAt20, setKindAt20, void, int32_t) \
  E(ctx, self, 6, GetRealAt24, getRealAt24, float) \
  E(ctx, self, 7, SetRealAt28, setRealAt28, void, float) \
  E(ctx, self, 8, GetBoolAt32, getBoolAt32, bool) \
  E(ctx, self, 9, GetTextAt36, getTextAt36, void, char16_t*, int32_t) \
  E(ctx, self, 10, SetTextAt40, setTextAt40, void, const char16_t*) \
  E(ctx, self, 11, GetCharAt44, getCharAt44, char16_t) \
  E(ctx, self, 12, SetCharAt48, setCharAt48, void, ATEWideUnit)
QEN_ATE_SUITE(ATETabStopSuite, ATE::_TabStop*, QEN_ATE_TAB_STOP_ENTRIES)

#define QEN_ATE_TAB_STOPS_ENTRIES(E, R, ctx) \
  QEN_ATE_CREATE_ENTRY(E, R, ctx) \
  E(ctx, self, 4, GetSize, size, int32_t) \
  R(ctx, 5, 6) \
  E(ctx, self, 7, SetTabStopAt28, setTabStopAt28, void, ATE::_TabStop*) \
  E(ctx, self, 8, Item, item, ATE::_TabStop*, int32_t) \
  E(ctx, self, 9, CallAt36, callAt36, void, int32_t) \
  E(ctx, self, 10, CallAt40, callAt40, void)
QEN_ATE_SUITE(ATETabStopsSuite, ATE::_TabStops*, QEN_ATE_TAB_STOPS_ENTRIES)
