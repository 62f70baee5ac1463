/*
 * Defines the story set's operations: the table-driven object getters, index-checked access to one
 * story, handing a story to the engine, and paragraph, word and run lists from the set's
 * iterators.
 */
#include "core/text/aipTextStorySet.h"

#include "core/text/aipTextLists.h"
#include "core/text/aipTextPara.h"
#include "core/text/aipTextRange.h"
#include "core/text/aipTextRangeSet.h"
#include "core/text/aipTextStory.h"

namespace qen {
namespace aip {

#define QEN_DEFINE_TEXT_STORY_SET_OBJECT(operation, Kind, wrapperMethod) \
  Kind* TextStorySet::operation() const { return holderFor<Kind>(wrapper.wrapperMethod()); }
QEN_TEXT_STORY_SET_OBJECTS(QEN_DEFINE_TEXT_STORY_SET_OBJECT)
#undef QEN_DEFINE_TEXT_STORY_SET_OBJECT

TextStory* TextStorySet::storyAt(int32_t index) const {
  // A rejected index returns null without calling item().
  if (!indexWithin(wrapper, index)) return nullptr;
  return holderFor<TextStory>(wrapper.item(index));
}

void TextStorySet::setStoryAt32(const TextStory* story) const {
  // Passes the story's wrapper member itself rather than copyWrapper(); a null story is skipped.
  if (story) wrapper.setStoryAt32(story->wrapper);
}

utils::Vector<TextPara*>* TextStorySet::paragraphs() const {
  return holderList<TextPara>(wrapper.paragraphsIterator());
}
utils::Vector<TextWord*>* TextStorySet::words() const { return wordList(wrapper.wordsIterator()); }
utils::Vector<TextRange*>* TextStorySet::runs() const { return holderList<TextRange>(wrapper.textRunsIterator()); }

}  // namespace aip
}  // namespace qen
