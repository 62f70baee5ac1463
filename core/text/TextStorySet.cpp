/*
 * Implements the public story-set handle as forwarders to its implementation holder. A missing
 * holder answers -1, false, null or an empty list without calling the engine, and engine results
 * are wrapped into new public handles.
 */
#include "core/text/TextStorySet.h"

#include "core/text/TextPara.h"
#include "core/text/TextRange.h"
#include "core/text/TextRangeSet.h"
#include "core/text/TextStory.h"
#include "core/text/TextWord.h"
#include "core/text/aipTextLists.h"
#include "core/text/aipTextPara.h"
#include "core/text/aipTextRange.h"
#include "core/text/aipTextRangeSet.h"
#include "core/text/aipTextStory.h"

namespace qen {
namespace core {

#define QEN_DEFINE_TEXT_STORY_SET_OBJECT(operation, Kind, wrapperMethod) \
  std::unique_ptr<Kind> TextStorySet::operation() const { \
    return holder_ ? publicObject<Kind>(holder_->operation()) : nullptr; \
  }
QEN_TEXT_STORY_SET_OBJECTS(QEN_DEFINE_TEXT_STORY_SET_OBJECT)
#undef QEN_DEFINE_TEXT_STORY_SET_OBJECT

std::unique_ptr<TextStory> TextStorySet::storyAt(int32_t index) const {
  // The index goes to the holder as given; a story found there comes back as a new handle owned by
  // the caller.
  return holder_ ? publicObject<TextStory>(holder_->storyAt(index)) : nullptr;
}

void TextStorySet::setStoryAt32(const TextStory& story) const {
  // An empty story is skipped, so the holder is never handed the implementation of an empty
  // handle.
  if (holder_ && !story.isEmpty()) holder_->setStoryAt32(accessImpl(story));
}

std::vector<std::shared_ptr<TextPara>> TextStorySet::paragraphs() const {
  return holder_ ? publicList<TextPara>(holder_->paragraphs()) : std::vector<std::shared_ptr<TextPara>>();
}
std::vector<std::shared_ptr<TextWord>> TextStorySet::words() const {
  return holder_ ? publicList<TextWord>(holder_->words()) : std::vector<std::shared_ptr<TextWord>>();
}
std::vector<std::shared_ptr<TextRange>> TextStorySet::runs() const {
  return holder_ ? publicList<TextRange>(holder_->runs()) : std::vector<std::shared_ptr<TextRange>>();
}

// size bounds storyAt; it answers -1 on an empty handle, so a loop from 0 to size - 1 runs zero
// times.
QEN_TEXT_FORWARD(TextStorySet, int32_t, size(), -1, size())
QEN_TEXT_FORWARD(TextStorySet, bool, boolAt24(), false, getBoolAt24())
QEN_TEXT_FORWARD_DO(TextStorySet, callAt36(), callAt36())
QEN_TEXT_FORWARD_DO(TextStorySet, callAt68(), callAt68())
QEN_TEXT_FORWARD_DO(TextStorySet, callAt72(), callAt72())

}  // namespace core
}  // namespace qen
