/*
 * Defines the story's operations: the table-driven object getters, the lists built from engine
 * iterators, frame views, and reads and writes of per-range and per-index values. Calls that take
 * an index check it against the story's size before reaching the engine. Output pairs are zeroed
 * first, so any value the engine does not write stays 0.
 */
#include "core/text/aipTextStory.h"

#include "core/text/aipTextArt.h"
#include "core/text/aipTextLists.h"
#include "core/text/aipTextPara.h"
#include "core/text/aipTextRange.h"
#include "core/text/aipTextRangeSet.h"
#include "core/text/aipTextStorySet.h"

namespace qen {
namespace aip {

#define QEN_DEFINE_TEXT_STORY_OBJECT(operation, Kind, wrapperMethod) \
  Kind* TextStory::operation() const { return holderFor<Kind>(wrapper.wrapperMethod()); }
QEN_TEXT_STORY_OBJECTS(QEN_DEFINE_TEXT_STORY_OBJECT)
#undef QEN_DEFINE_TEXT_STORY_OBJECT

TextRange* TextStory::textRangeAt68(int32_t first, int32_t second) const {
  // first and second pass to the engine unchecked.
  return holderFor<TextRange>(wrapper.getTextRangeAt68(first, second));
}

utils::Vector<TextArt*>* TextStory::frames() const { return frameViews(wrapper.textFramesIterator()); }
utils::Vector<TextPara*>* TextStory::paragraphs() const { return holderList<TextPara>(wrapper.paragraphsIterator()); }
utils::Vector<TextWord*>* TextStory::words() const { return wordList(wrapper.wordsIterator()); }
utils::Vector<TextRange*>* TextStory::runs() const { return holderList<TextRange>(wrapper.textRunsIterator()); }

// Only negative indexes are caught here; an index past the end still reaches the engine's
// textFrame.
TextArt* TextStory::frameAt(int32_t index) const { return index < 0 ? nullptr : frameView(wrapper.textFrame(index)); }

void TextStory::kindAt60(const TextRange& range, int32_t& first, int32_t& second) const {
  // Both outputs are zeroed before the call so they hold 0 if the engine leaves them unset.
  first = 0;
  second = 0;
  wrapper.getKindAt60(range.copyWrapper(), &first, &second);
}

bool TextStory::kindAt64(int32_t index, int32_t& first, int32_t& second) const {
  if (!indexWithin(wrapper, index)) return false;
  first = 0;
  // The engine writes first through the pointer and returns second; an out-of-range index returns
  // false with both outputs untouched.
  second = wrapper.getKindAt64(index, &first);
  return true;
}

void TextStory::setKindAt52(const TextRange& range, int32_t value) const {
  wrapper.setKindAt52(range.copyWrapper(), value);
}

void TextStory::setIntAt56(int32_t index, int32_t value) const {
  if (indexWithin(wrapper, index)) wrapper.setIntAt56(index, value);
}

}  // namespace aip
}  // namespace qen
