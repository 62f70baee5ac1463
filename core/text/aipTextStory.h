// The shared holder of one engine Story object: its ranges, story set, lists and frames handed out
// as holders and views of their own, and its kind and value operations.
#pragma once

#include <cstdint>

#include "core/text/aipTextHolder.h"

// X(operation, holder kind of the result, wrapper method): the story's single objects.
#define QEN_TEXT_STORY_OBJECTS(X) \
  X(clone, TextStory, clone) \
  X(textRange, TextRange, textRange) \
  X(textRangeSet, TextRangeSet, textRanges) \
  X(storySet, TextStorySet, stories)

namespace qen {
namespace aip {

class TextArt;
class TextPara;
class TextRange;
class TextRangeSet;
class TextStorySet;
class TextWord;

class TextStory : public TextHolder<TextStory, ATE::IStory> {
 public:
  // One count for the caller; null when the engine gives no object.
#define QEN_DECLARE_TEXT_STORY_OBJECT(operation, Kind, wrapperMethod) Kind* operation() const;
  QEN_TEXT_STORY_OBJECTS(QEN_DECLARE_TEXT_STORY_OBJECT)
#undef QEN_DECLARE_TEXT_STORY_OBJECT
  TextRange* textRangeAt68(int32_t first, int32_t second) const;

  // New heap lists, each element carrying one count (frames: one owned view each).
  utils::Vector<TextArt*>* frames() const;
  utils::Vector<TextPara*>* paragraphs() const;
  utils::Vector<TextWord*>* words() const;
  utils::Vector<TextRange*>* runs() const;
  // An owned view of frame `index`; null for a negative index, a null frame or a frame without art.
  TextArt* frameAt(int32_t index) const;

  // The engine's (first, second) pair for a range, and for the character at `index`, which must
  // lie within 0 to size - 1 (false otherwise, with no call beyond the size).
  void kindAt60(const TextRange& range, int32_t& first, int32_t& second) const;
  bool kindAt64(int32_t index, int32_t& first, int32_t& second) const;
  void setKindAt52(const TextRange& range, int32_t value) const;
  // Nothing for an index outside 0 to size - 1.
  void setIntAt56(int32_t index, int32_t value) const;
};

}  // namespace aip
}  // namespace qen
