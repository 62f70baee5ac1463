// The public handle of one story: the whole text that flows through one or more threaded frames.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/text/TextHandle.h"
#include "core/text/aipTextStory.h"

namespace qen {
namespace core {

class TextArt;
class TextPara;
class TextRange;
class TextRangeSet;
class TextStorySet;
class TextWord;

// An empty handle makes no engine call and answers -1 (sizes), false, null or an empty list.
class TextStory {
  QEN_TEXT_HANDLE_FRAME(TextStory, IStory, ateStory)

 public:
  virtual std::unique_ptr<TextStory> clone() const;
  virtual int32_t intAt12() const;
  // The number of UTF-16 units: the bound of the index operations.
  virtual int32_t size() const;
  // The two positions go to the engine as given.
  virtual std::unique_ptr<TextRange> textRangeAt68(int32_t first, int32_t second) const;
  virtual std::unique_ptr<TextRange> textRange() const;
  virtual std::unique_ptr<TextRangeSet> textRangeSet() const;
  virtual std::unique_ptr<TextStorySet> storySet() const;
  // The frames the story flows through, in order, as text views owning new art records.
  virtual std::vector<std::shared_ptr<TextArt>> frames() const;
  virtual std::vector<std::shared_ptr<TextPara>> paragraphs() const;
  virtual std::vector<std::shared_ptr<TextWord>> words() const;
  virtual std::vector<std::shared_ptr<TextRange>> runs() const;
  // Frame `index` as a text view owning a new art record; null for a negative index or a frame
  // the host names no art for.
  virtual std::unique_ptr<TextArt> frameAt(int32_t index) const;
  // The kind code (10 to 40; 0 for an unknown engine value) and value of a range; false, outputs
  // untouched, for an empty handle or range.
  virtual bool kindAt60(const TextRange& range, int32_t* kindCode, int32_t* value) const;
  // Nothing for an empty range; unknown codes send 0.
  virtual void setKindAt52(const TextRange& range, int32_t kindCode) const;
  // The same for the character at `index`; false for an index outside 0 to size - 1.
  virtual bool kindAt64(int32_t index, int32_t* kindCode, int32_t* value) const;
  virtual void setIntAt56(int32_t index, int32_t value) const;
  virtual void callAt80() const;
  virtual void callAt84() const;
};

QEN_DECLARE_TEXT_BUILDER(TextStory, makeTextStory)

}  // namespace core
}  // namespace qen
