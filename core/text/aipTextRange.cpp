/*
 * Defines the text range's operations, partly from the header's tables and partly by hand. Each
 * object getter passes the engine's result to holderFor, and each argument setter passes the
 * argument's copied wrapper, skipping null. The list operations turn engine iterators into heap
 * lists, and text is read through readText.
 */
#include "core/text/aipTextRange.h"

#include "core/art/aipArt.h"
#include "core/host/SuitePointers.h"
#include "core/text/aipTextArt.h"
#include "core/text/aipTextCharFeatures.h"
#include "core/text/aipTextCharInspector.h"
#include "core/text/aipTextLists.h"
#include "core/text/aipTextPara.h"
#include "core/text/aipTextParaFeatures.h"
#include "core/text/aipTextParaInspector.h"
#include "core/text/aipTextRangeSet.h"
#include "core/text/aipTextStory.h"
#include "core/text/aipTextStyleSets.h"

namespace qen {
namespace aip {

#define QEN_DEFINE_TEXT_RANGE_OBJECT(operation, Kind, wrapperMethod) \
  Kind* TextRange::operation() const { return holderFor<Kind>(wrapper.wrapperMethod()); }
QEN_TEXT_RANGE_OBJECTS(QEN_DEFINE_TEXT_RANGE_OBJECT)
#undef QEN_DEFINE_TEXT_RANGE_OBJECT

#define QEN_DEFINE_TEXT_RANGE_ARGUMENT(operation, Kind, wrapperMethod) \
  void TextRange::operation(const Kind* argument) const { \
    if (argument) wrapper.wrapperMethod(argument->copyWrapper()); \
  }
QEN_TEXT_RANGE_OBJECT_ARGUMENTS(QEN_DEFINE_TEXT_RANGE_ARGUMENT)
#undef QEN_DEFINE_TEXT_RANGE_ARGUMENT

utils::Vector<TextRange*>* TextRange::runs() const { return holderList<TextRange>(wrapper.textRunsIterator()); }
utils::Vector<TextPara*>* TextRange::paragraphs() const { return holderList<TextPara>(wrapper.paragraphsIterator()); }
// Words go through wordList and frames through frameViews rather than holderList, so their
// elements are built differently from runs and paragraphs.
utils::Vector<TextWord*>* TextRange::words() const { return wordList(wrapper.wordsIterator()); }

utils::Vector<TextArt*>* TextRange::frames() const { return frameViews(wrapper.textFramesIterator()); }

std::string TextRange::text(const std::string& lineEnding) const {
  // The range's own size is the capacity offered to readText, and the lambda fills readText's
  // buffer through getTextAt172.
  return readText(
      wrapper.size(), [this](char16_t* buffer, int32_t capacity) { return wrapper.getTextAt172(buffer, capacity); },
      lineEnding);
}

// start and end go to the engine unchecked here.
void TextRange::setRange(int32_t start, int32_t end) const { wrapper.callAt140(start, end); }

}  // namespace aip
}  // namespace qen
