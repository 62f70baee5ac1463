// The public handle of one paragraph of a story: its length, text, story, ranges and words.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/text/TextHandle.h"
#include "core/text/aipTextPara.h"

namespace qen {
namespace core {

class TextRange;
class TextRangeSet;
class TextStory;
class TextWord;

// An empty handle makes no engine call and answers -1 (size), null, "" or an empty list.
class TextPara {
  QEN_TEXT_HANDLE_FRAME(TextPara, IParagraph, ateParagraph)

 public:
  // The length in UTF-16 units, its line end included.
  virtual int32_t size() const;
  virtual std::unique_ptr<TextStory> story() const;
  virtual std::unique_ptr<TextRange> textRange() const;
  virtual std::unique_ptr<TextRangeSet> rangeSetAt24() const;
  virtual std::unique_ptr<TextRangeSet> rangeSetAt28() const;
  // Each word as an object of its own: the words of two calls are never equal.
  virtual std::vector<std::shared_ptr<TextWord>> words() const;
  // Each "\r\n" or "\r" becomes `lineEnding`.
  virtual std::string text(const std::string& lineEnding) const;
};

QEN_DECLARE_TEXT_BUILDER(TextPara, makeTextPara)

}  // namespace core
}  // namespace qen
