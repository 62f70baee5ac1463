// The shared holder of one engine Paragraph object: its story, ranges and words handed out as
// holders of their own, and its text as UTF-8.
#pragma once

#include <string>

#include "core/text/aipTextHolder.h"

// X(operation, holder kind of the result, wrapper method): the paragraph's single objects.
#define QEN_TEXT_PARA_OBJECTS(X) \
  X(story, TextStory, story) \
  X(textRange, TextRange, textRange) \
  X(rangeSetAt24, TextRangeSet, getTextRangesAt24) \
  X(rangeSetAt28, TextRangeSet, getTextRangesAt28)

namespace qen {
namespace aip {

class TextRange;
class TextRangeSet;
class TextStory;
class TextWord;

class TextPara : public TextHolder<TextPara, ATE::IParagraph> {
 public:
  // One count for the caller; null when the engine gives no object.
#define QEN_DECLARE_TEXT_PARA_OBJECT(operation, Kind, wrapperMethod) Kind* operation() const;
  QEN_TEXT_PARA_OBJECTS(QEN_DECLARE_TEXT_PARA_OBJECT)
#undef QEN_DECLARE_TEXT_PARA_OBJECT
  // A new heap list, each word carrying one count.
  utils::Vector<TextWord*>* words() const;
  // "\r\n" and "\r" each become `lineEnding`.
  std::string text(const std::string& lineEnding) const;
};

}  // namespace aip
}  // namespace qen
