/*
 * Implements the public range-set handle as thin forwarders to its implementation holder
 * `holder_`. Each method checks that the holder exists, passes the call on, and wraps the engine
 * objects and lists it gets back into new public handles through `publicObject` and `publicList`.
 * Most bodies are expanded from macros over lists of operations, so adding an operation of an
 * existing shape means adding a list entry, not a method.
 */
#include "core/text/TextRangeSet.h"

#include "core/text/TextCharFeatures.h"
#include "core/text/TextCharInspector.h"
#include "core/text/TextPara.h"
#include "core/text/TextParaFeatures.h"
#include "core/text/TextParaInspector.h"
#include "core/text/TextRange.h"
#include "core/text/TextWord.h"
#include "core/text/aipTextCharFeatures.h"
#include "core/text/aipTextCharInspector.h"
#include "core/text/aipTextLists.h"
#include "core/text/aipTextPara.h"
#include "core/text/aipTextParaFeatures.h"
#include "core/text/aipTextParaInspector.h"
#include "core/text/aipTextRange.h"

namespace qen {
namespace core {

// Expanded once per entry of QEN_TEXT_RANGE_SET_OBJECTS; each expansion returns null for an empty
// handle instead of calling the holder.
#define QEN_DEFINE_TEXT_RANGE_SET_OBJECT(operation, Kind, wrapperMethod) \
  std::unique_ptr<Kind> TextRangeSet::operation() const { \
    return holder_ ? publicObject<Kind>(holder_->operation()) : nullptr; \
  }
QEN_TEXT_RANGE_SET_OBJECTS(QEN_DEFINE_TEXT_RANGE_SET_OBJECT)
#undef QEN_DEFINE_TEXT_RANGE_SET_OBJECT

#define QEN_DEFINE_TEXT_RANGE_SET_ARGUMENT(operation, Kind, wrapperMethod) \
  void TextRangeSet::operation(const Kind& argument) const { \
    if (holder_ && !argument.isEmpty()) holder_->operation(accessImpl(argument)); \
  }
QEN_TEXT_RANGE_SET_OBJECT_ARGUMENTS(QEN_DEFINE_TEXT_RANGE_SET_ARGUMENT)
#undef QEN_DEFINE_TEXT_RANGE_SET_ARGUMENT

std::vector<std::shared_ptr<TextPara>> TextRangeSet::paragraphs() const {
  return holder_ ? publicList<TextPara>(holder_->paragraphs()) : std::vector<std::shared_ptr<TextPara>>();
}
std::vector<std::shared_ptr<TextWord>> TextRangeSet::words() const {
  return holder_ ? publicList<TextWord>(holder_->words()) : std::vector<std::shared_ptr<TextWord>>();
}
std::vector<std::shared_ptr<TextRange>> TextRangeSet::runs() const {
  return holder_ ? publicList<TextRange>(holder_->runs()) : std::vector<std::shared_ptr<TextRange>>();
}

std::string TextRangeSet::text(const std::string& lineEnding) const {
  return holder_ ? holder_->text(lineEnding) : std::string();
}

void TextRangeSet::applyKindOperation(int32_t kind) const {
  // codeIndex gives the code's place in the list, so 30 becomes 2; a code not in the list gives a
  // negative value, and the check below then makes no engine call.
  const int32_t value = codeIndex(kind, {10, 20, 30, 40});
  // The engine wrapper inside the holder receives the list position, not the public code.
  if (holder_ && value >= 0) holder_->wrapper.applyKindOperation(value);
}

std::unique_ptr<TextRange> TextRangeSet::rangeAt(int32_t index) const {
  // The index is passed as given, with no bound check here.
  return holder_ ? publicObject<TextRange>(holder_->rangeAt(index)) : nullptr;
}
void TextRangeSet::callAt144(int32_t index) const {
  if (holder_) holder_->callAt144(index);
}

// Each line lists the public method, the value an empty handle answers, and the holder call it
// forwards to.
QEN_TEXT_FORWARD(TextRangeSet, int32_t, size(), -1, size())
QEN_TEXT_FORWARD(TextRangeSet, bool, boolAt68(), false, getBoolAt68())
QEN_TEXT_FORWARD(TextRangeSet, bool, boolAt72(), false, getBoolAt72())
QEN_TEXT_FORWARD_DO(TextRangeSet, callAt52(), callAt52())
QEN_TEXT_FORWARD_DO(TextRangeSet, callAt56(), callAt56())
QEN_TEXT_FORWARD_DO(TextRangeSet, callAt92(), callAt92())
QEN_TEXT_FORWARD_DO(TextRangeSet, callAt104(), callAt104())
QEN_TEXT_FORWARD_DO(TextRangeSet, callAt108(int32_t value), callAt108(value))
QEN_TEXT_FORWARD_DO(TextRangeSet, callAt112(), callAt112())
QEN_TEXT_FORWARD_DO(TextRangeSet, callAt140(), callAt140())

}  // namespace core
}  // namespace qen
