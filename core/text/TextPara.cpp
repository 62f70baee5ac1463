/*
 * Implements the paragraph handle by forwarding each query to its holder and turning what comes
 * back into public handles, strings or counts. An empty handle makes no engine call.
 */
#include "core/text/TextPara.h"

#include "core/text/TextRange.h"
#include "core/text/TextRangeSet.h"
#include "core/text/TextStory.h"
#include "core/text/TextWord.h"
#include "core/text/aipTextLists.h"
#include "core/text/aipTextRange.h"
#include "core/text/aipTextRangeSet.h"
#include "core/text/aipTextStory.h"

namespace qen {
namespace core {

#define QEN_DEFINE_TEXT_PARA_OBJECT(operation, Kind, wrapperMethod) \
  std::unique_ptr<Kind> TextPara::operation() const { \
    return holder_ ? publicObject<Kind>(holder_->operation()) : nullptr; \
  }
QEN_TEXT_PARA_OBJECTS(QEN_DEFINE_TEXT_PARA_OBJECT)
#undef QEN_DEFINE_TEXT_PARA_OBJECT

std::vector<std::shared_ptr<TextWord>> TextPara::words() const {
  // Each call builds new word handles from the holder's list, which is why words from two calls
  // never compare equal.
  return holder_ ? publicList<TextWord>(holder_->words()) : std::vector<std::shared_ptr<TextWord>>();
}

std::string TextPara::text(const std::string& lineEnding) const {
  return holder_ ? holder_->text(lineEnding) : std::string();
}

// The empty answer is -1, where the range's size answers 0.
QEN_TEXT_FORWARD(TextPara, int32_t, size(), -1, size())

}  // namespace core
}  // namespace qen
