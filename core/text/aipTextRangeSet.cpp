/*
 * Defines the range set's operations: the table-driven object getters and argument setters, and
 * paragraph, word and run lists built from engine iterators. It also gives index-checked access to
 * single ranges. Its text is read through readText, with the capacity summed from the member
 * ranges, because the set's own size counts ranges.
 */
#include "core/text/aipTextRangeSet.h"

#include <algorithm>
#include <limits>

#include "core/text/aipTextCharFeatures.h"
#include "core/text/aipTextCharInspector.h"
#include "core/text/aipTextLists.h"
#include "core/text/aipTextPara.h"
#include "core/text/aipTextParaFeatures.h"
#include "core/text/aipTextParaInspector.h"
#include "core/text/aipTextRange.h"

namespace qen {
namespace aip {

#define QEN_DEFINE_TEXT_RANGE_SET_OBJECT(operation, Kind, wrapperMethod) \
  Kind* TextRangeSet::operation() const { return holderFor<Kind>(wrapper.wrapperMethod()); }
QEN_TEXT_RANGE_SET_OBJECTS(QEN_DEFINE_TEXT_RANGE_SET_OBJECT)
#undef QEN_DEFINE_TEXT_RANGE_SET_OBJECT

#define QEN_DEFINE_TEXT_RANGE_SET_ARGUMENT(operation, Kind, wrapperMethod) \
  void TextRangeSet::operation(const Kind* argument) const { \
    if (argument) wrapper.wrapperMethod(argument->copyWrapper()); \
  }
QEN_TEXT_RANGE_SET_OBJECT_ARGUMENTS(QEN_DEFINE_TEXT_RANGE_SET_ARGUMENT)
#undef QEN_DEFINE_TEXT_RANGE_SET_ARGUMENT

utils::Vector<TextPara*>* TextRangeSet::paragraphs() const {
  return holderList<TextPara>(wrapper.paragraphsIterator());
}
utils::Vector<TextWord*>* TextRangeSet::words() const { return wordList(wrapper.wordsIterator()); }
utils::Vector<TextRange*>* TextRangeSet::runs() const { return holderList<TextRange>(wrapper.textRunsIterator()); }

std::string TextRangeSet::text(const std::string& lineEnding) const {
  // The set's own size counts ranges, not units: offer what its ranges hold together.
  int64_t capacity = 0;
  const int32_t ranges = wrapper.size();
  // Null ranges add nothing and a negative size counts as zero, so sizes 5, -1 and 7 give 12; the
  // 64-bit sum of int32 sizes cannot overflow.
  for (int32_t index = 0; index < ranges; ++index) {
    const ATE::ITextRange range = wrapper.item(index);
    if (!range.isNull()) capacity += std::max(range.size(), 0);
  }
  // Clamped so the sum fits the int32 capacity: a sum of 3,000,000,000 is offered as
  // 2,147,483,646.
  const int32_t offered = static_cast<int32_t>(std::min<int64_t>(capacity, std::numeric_limits<int32_t>::max() - 1));
  return readText(
      offered, [this](char16_t* buffer, int32_t size) { return wrapper.getTextAt116(buffer, size); }, lineEnding);
}

TextRange* TextRangeSet::rangeAt(int32_t index) const {
  // A rejected index returns null without reaching item(), so the engine never sees an index
  // outside the set.
  if (!indexWithin(wrapper, index)) return nullptr;
  return holderFor<TextRange>(wrapper.item(index));
}

void TextRangeSet::callAt144(int32_t index) const {
  // An index outside 0 to size - 1 is dropped silently.
  if (indexWithin(wrapper, index)) wrapper.callAt144(index);
}

}  // namespace aip
}  // namespace qen
