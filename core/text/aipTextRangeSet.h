// The shared holder of one engine TextRanges object: a set of text ranges, its objects and lists
// handed out as holders of their own, and its text as UTF-8.
#pragma once

#include <cstdint>
#include <string>

#include "core/text/aipTextHolder.h"

// X(operation, holder kind of the result, wrapper method): the set's single objects.
#define QEN_TEXT_RANGE_SET_OBJECTS(X) \
  X(rangeSetAt28, TextRangeSet, getTextRangesAt28) \
  X(charInspector, TextCharInspector, charInspector) \
  X(paraInspector, TextParaInspector, paraInspector) \
  X(charFeaturesAt60, TextCharFeatures, getCharFeaturesAt60) \
  X(paraFeaturesAt64, TextParaFeatures, getParaFeaturesAt64) \
  X(charFeaturesAt76, TextCharFeatures, getCharFeaturesAt76) \
  X(paraFeaturesAt80, TextParaFeatures, getParaFeaturesAt80)

// X(operation, holder kind of the argument, wrapper method): operations handing another text
// object to the engine.
#define QEN_TEXT_RANGE_SET_OBJECT_ARGUMENTS(X) \
  X(setCharFeaturesAt84, TextCharFeatures, setCharFeaturesAt84) \
  X(setCharFeaturesAt88, TextCharFeatures, setCharFeaturesAt88) \
  X(setParaFeaturesAt96, TextParaFeatures, setParaFeaturesAt96) \
  X(setParaFeaturesAt100, TextParaFeatures, setParaFeaturesAt100) \
  X(add, TextRange, add)

namespace qen {
namespace aip {

class TextCharFeatures;
class TextCharInspector;
class TextPara;
class TextParaFeatures;
class TextParaInspector;
class TextRange;
class TextWord;

class TextRangeSet : public TextHolder<TextRangeSet, ATE::ITextRanges> {
 public:
  // One count for the caller; null when the engine gives no object.
#define QEN_DECLARE_TEXT_RANGE_SET_OBJECT(operation, Kind, wrapperMethod) Kind* operation() const;
  QEN_TEXT_RANGE_SET_OBJECTS(QEN_DECLARE_TEXT_RANGE_SET_OBJECT)
#undef QEN_DECLARE_TEXT_RANGE_SET_OBJECT
  // Nothing happens for a null argument.
#define QEN_DECLARE_TEXT_RANGE_SET_ARGUMENT(operation, Kind, wrapperMethod) void operation(const Kind* argument) const;
  QEN_TEXT_RANGE_SET_OBJECT_ARGUMENTS(QEN_DECLARE_TEXT_RANGE_SET_ARGUMENT)
#undef QEN_DECLARE_TEXT_RANGE_SET_ARGUMENT

  // New heap lists, each element carrying one count.
  utils::Vector<TextPara*>* paragraphs() const;
  utils::Vector<TextWord*>* words() const;
  utils::Vector<TextRange*>* runs() const;
  // The text of every range, in order; the capacity offered is the sum of the ranges' sizes.
  std::string text(const std::string& lineEnding) const;
  // Indexes from 0 to size - 1 only; null or nothing otherwise, with no call beyond the size.
  TextRange* rangeAt(int32_t index) const;
  void callAt144(int32_t index) const;
};

}  // namespace aip
}  // namespace qen
