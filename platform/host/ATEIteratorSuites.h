// The iterator suites: paragraphs, runs, frames and words are walked; the style and tab-stop
// iterators are only made over their set.
#pragma once

#include "platform/host/ATESuite.h"

// Entries 3 and 4 are left unused, so there is no Create row; a paragraphs iterator comes from the
// GetParagraphsIterator entry of a story, a set of stories, a text range or a set of text ranges.
// Only IsNotDone, Next and Item are used. Their numbers differ between the iterator tables:
// IsNotDone is 5 here but 4 for runs, frames and words, so each table keeps its own rows.
#define QEN_ATE_PARAGRAPHS_ITERATOR_ENTRIES(E, R, ctx) \
  R(ctx, 3, 4) \
  E(ctx, self, 5, IsNotDone, isNotDone, bool) \
  R(ctx, 6, 8) \
  E(ctx, self, 9, Next, next, void) \
  E(ctx, self, 10, Item, item, ATE::_Paragraph*)
// IsNotDone has a bool result, which ATEOut turns into a one-byte ATEBool8 out-pointer: (iterator,
// ATEBool8*) -> HostErr. Next has a void result and so takes only the iterator, while Item writes
// an ATE::_Paragraph* through its out-pointer.
QEN_ATE_SUITE(ATEParagraphsIteratorSuite, ATE::_ParagraphsIterator*, QEN_ATE_PARAGRAPHS_ITERATOR_ENTRIES)

#define QEN_ATE_TEXT_RUNS_ITERATOR_ENTRIES(E, R, ctx) \
  R(ctx, 3, 3) \
  E(ctx, self, 4, IsNotDone, isNotDone, bool) \
  R(ctx, 5, 8) \
  E(ctx, self, 9, Next, next, void) \
  E(ctx, self, 10, Item, item, ATE::_TextRange*)
QEN_ATE_SUITE(ATETextRunsIteratorSuite, ATE::_TextRunsIterator*, QEN_ATE_TEXT_RUNS_ITERATOR_ENTRIES)

#define QEN_ATE_TEXT_FRAMES_ITERATOR_ENTRIES(E, R, ctx) \
  R(ctx, 3, 3) \
  E(ctx, self, 4, IsNotDone, isNotDone, bool) \
  R(ctx, 5, 6) \
  E(ctx, self, 7, Next, next, void) \
  R(ctx, 8, 8) \
  E(ctx, self, 9, Item, item, ATE::_TextFrame*)
QEN_ATE_SUITE(ATETextFramesIteratorSuite, ATE::_TextFramesIterator*, QEN_ATE_TEXT_FRAMES_ITERATOR_ENTRIES)

// Made over a text-range set: (set, option, new iterator).
#define QEN_ATE_WORDS_ITERATOR_ENTRIES(E, R, ctx) \
  E(ctx, make, 3, Create, -, void, ATE::_TextRanges*, int32_t) \
  E(ctx, self, 4, IsNotDone, isNotDone, bool) \
  R(ctx, 5, 8) \
  E(ctx, self, 9, Next, next, void) \
  E(ctx, self, 10, Item, item, ATE::_TextRange*)
QEN_ATE_SUITE(ATEWordsIteratorSuite, ATE::_WordsIterator*, QEN_ATE_WORDS_ITERATOR_ENTRIES)

// Made over a copy of the set, which the maker releases again.
#define QEN_ATE_CHAR_STYLES_ITERATOR_ENTRIES(E, R, ctx) \
  E(ctx, make, 3, Create, -, void, ATEByValue<ATE::_CharStyles*>, int32_t)
QEN_ATE_SUITE(ATECharStylesIteratorSuite, ATE::_CharStylesIterator*, QEN_ATE_CHAR_STYLES_ITERATOR_ENTRIES)
#define QEN_ATE_PARA_STYLES_ITERATOR_ENTRIES(E, R, ctx) \
  E(ctx, make, 3, Create, -, void, ATEByValue<ATE::_ParaStyles*>, int32_t)
QEN_ATE_SUITE(ATEParaStylesIteratorSuite, ATE::_ParaStylesIterator*, QEN_ATE_PARA_STYLES_ITERATOR_ENTRIES)
#define QEN_ATE_TAB_STOPS_ITERATOR_ENTRIES(E, R, ctx) \
  E(ctx, make, 3, Create, -, void, ATEByValue<ATE::_TabStops*>, int32_t)
QEN_ATE_SUITE(ATETabStopsIteratorSuite, ATE::_TabStopsIterator*, QEN_ATE_TAB_STOPS_ITERATOR_ENTRIES)
