// The shared holder of one engine text range: hands the range's objects and lists out as holders
// of their own, and its text as UTF-8.
#pragma once

#include <string>

#include "core/text/aipTextHolder.h"

// X(operation, holder kind of the result, wrapper method): the range's single objects.
#define QEN_TEXT_RANGE_OBJECTS(X) \
  X(clone, TextRange, clone) \
  X(story, TextStory, story) \
  X(textRangeSet, TextRangeSet, textRanges) \
  X(charInspector, TextCharInspector, charInspector) \
  X(paraInspector, TextParaInspector, paraInspector) \
  X(charStyleSet, TextCharStyleSet, charStyles) \
  X(paraStyleSet, TextParaStyleSet, paraStyles) \
  X(charFeaturesAt88, TextCharFeatures, getCharFeaturesAt88) \
  X(paraFeaturesAt92, TextParaFeatures, getParaFeaturesAt92) \
  X(charFeaturesAt104, TextCharFeatures, getCharFeaturesAt104) \
  X(paraFeaturesAt108, TextParaFeatures, getParaFeaturesAt108)

// X(operation, holder kind of the argument, wrapper method): operations handing another text
// object to the engine.
#define QEN_TEXT_RANGE_OBJECT_ARGUMENTS(X) \
  X(setStoryAt136, TextStory, setStoryAt136) \
  X(setCharFeaturesAt112, TextCharFeatures, setCharFeaturesAt112) \
  X(setCharFeaturesAt116, TextCharFeatures, setCharFeaturesAt116) \
  X(setParaFeaturesAt124, TextParaFeatures, setParaFeaturesAt124) \
  X(setParaFeaturesAt128, TextParaFeatures, setParaFeaturesAt128) \
  X(callAt164, TextRange, callAt164) \
  X(callAt168, TextRange, callAt168)

namespace qen {
namespace aip {

class TextArt;
#define QEN_TEXT_RANGE_KIND(Kind, ...) class Kind;
QEN_TEXT_RANGE_OBJECTS(QEN_TEXT_RANGE_KIND)
class TextPara;
class TextWord;
#undef QEN_TEXT_RANGE_KIND

class TextRange : public TextHolder<TextRange, ATE::ITextRange> {
 public:
  // One count for the caller; null when the engine gives no object.
#define QEN_DECLARE_TEXT_RANGE_OBJECT(operation, Kind, wrapperMethod) Kind* operation() const;
  QEN_TEXT_RANGE_OBJECTS(QEN_DECLARE_TEXT_RANGE_OBJECT)
#undef QEN_DECLARE_TEXT_RANGE_OBJECT
  // Nothing happens for a null argument.
#define QEN_DECLARE_TEXT_RANGE_ARGUMENT(operation, Kind, wrapperMethod) void operation(const Kind* argument) const;
  QEN_TEXT_RANGE_OBJECT_ARGUMENTS(QEN_DECLARE_TEXT_RANGE_ARGUMENT)
#undef QEN_DECLARE_TEXT_RANGE_ARGUMENT

  // New heap lists, each element carrying one count (frames: one owned text view over a new art
  // object, for every frame whose art the host names).
  utils::Vector<TextRange*>* runs() const;
  utils::Vector<TextPara*>* paragraphs() const;
  utils::Vector<TextWord*>* words() const;
  utils::Vector<TextArt*>* frames() const;
  // "\r\n" and "\r" each become `lineEnding`.
  std::string text(const std::string& lineEnding) const;
  // Narrows the range to the characters [start, end).
  void setRange(int32_t start, int32_t end) const;
};

}  // namespace aip
}  // namespace qen
