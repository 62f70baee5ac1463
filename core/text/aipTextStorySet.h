// The shared holder of one engine Stories object: the stories of a document, their range sets and
// lists handed out as holders of their own.
#pragma once

#include <cstdint>

#include "core/text/aipTextHolder.h"

// X(operation, holder kind of the result, wrapper method): the set's single objects.
#define QEN_TEXT_STORY_SET_OBJECTS(X) \
  X(storyAt28, TextStory, getStoryAt28) \
  X(rangeSetAt40, TextRangeSet, getTextRangesAt40) \
  X(rangeSetAt44, TextRangeSet, getTextRangesAt44)

namespace qen {
namespace aip {

class TextPara;
class TextRange;
class TextRangeSet;
class TextStory;
class TextWord;

class TextStorySet : public TextHolder<TextStorySet, ATE::IStories> {
 public:
  // One count for the caller; null when the engine gives no object.
#define QEN_DECLARE_TEXT_STORY_SET_OBJECT(operation, Kind, wrapperMethod) Kind* operation() const;
  QEN_TEXT_STORY_SET_OBJECTS(QEN_DECLARE_TEXT_STORY_SET_OBJECT)
#undef QEN_DECLARE_TEXT_STORY_SET_OBJECT
  // Null for an index outside 0 to size - 1, with no call beyond the size.
  TextStory* storyAt(int32_t index) const;
  void setStoryAt32(const TextStory* story) const;

  // New heap lists, each element carrying one count.
  utils::Vector<TextPara*>* paragraphs() const;
  utils::Vector<TextWord*>* words() const;
  utils::Vector<TextRange*>* runs() const;
};

}  // namespace aip
}  // namespace qen
