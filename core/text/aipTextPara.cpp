/*
 * Hands out the paragraph's objects as holders and reads its text through readText.
 */
#include "core/text/aipTextPara.h"

#include "core/text/aipTextLists.h"
#include "core/text/aipTextRange.h"
#include "core/text/aipTextRangeSet.h"
#include "core/text/aipTextStory.h"

namespace qen {
namespace aip {

#define QEN_DEFINE_TEXT_PARA_OBJECT(operation, Kind, wrapperMethod) \
  Kind* TextPara::operation() const { return holderFor<Kind>(wrapper.wrapperMethod()); }
QEN_TEXT_PARA_OBJECTS(QEN_DEFINE_TEXT_PARA_OBJECT)
#undef QEN_DEFINE_TEXT_PARA_OBJECT

utils::Vector<TextWord*>* TextPara::words() const { return wordList(wrapper.wordsIterator()); }

std::string TextPara::text(const std::string& lineEnding) const {
  // The engine's paragraph size is the capacity offered, so text beyond it is cut off.
  return readText(
      wrapper.size(), [this](char16_t* buffer, int32_t capacity) { return wrapper.getTextAt44(buffer, capacity); },
      lineEnding);
}

}  // namespace aip
}  // namespace qen
