// The public handle of the stories of a document: count and pick them, and list the paragraphs,
// words and runs of all of them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/text/TextHandle.h"
#include "core/text/aipTextStorySet.h"

namespace qen {
namespace core {

class TextPara;
class TextRange;
class TextRangeSet;
class TextStory;
class TextWord;

// An empty handle makes no engine call and answers -1 (size), false, null or an empty list.
class TextStorySet {
  QEN_TEXT_HANDLE_FRAME(TextStorySet, IStories, ateStories)

 public:
  // The number of stories: the bound of `storyAt`.
  virtual int32_t size() const;
  virtual bool boolAt24() const;
  virtual std::unique_ptr<TextStory> storyAt28() const;
  // Nothing for an empty story.
  virtual void setStoryAt32(const TextStory& story) const;
  virtual void callAt36() const;
  virtual std::unique_ptr<TextRangeSet> rangeSetAt40() const;
  virtual std::unique_ptr<TextRangeSet> rangeSetAt44() const;
  virtual std::vector<std::shared_ptr<TextPara>> paragraphs() const;
  virtual std::vector<std::shared_ptr<TextWord>> words() const;
  virtual std::vector<std::shared_ptr<TextRange>> runs() const;
  // Null for an index outside 0 to size - 1.
  virtual std::unique_ptr<TextStory> storyAt(int32_t index) const;
  virtual void callAt68() const;
  virtual void callAt72() const;
};

QEN_DECLARE_TEXT_BUILDER(TextStorySet, makeTextStorySet)

}  // namespace core
}  // namespace qen
