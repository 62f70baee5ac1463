/*
 * Implements the public story handle by forwarding to its implementation holder and giving the
 * empty answer when there is none. Engine objects come back as new public handles, and frames come
 * back as text views over art. Kind values are translated between public codes and host values
 * with textCode4FromHost and textCode4ToHost.
 */
#include "core/text/TextStory.h"

#include "core/plugin/EnumConverters.h"
#include "core/text/TextArt.h"
#include "core/text/TextPara.h"
#include "core/text/TextRange.h"
#include "core/text/TextRangeSet.h"
#include "core/text/TextStorySet.h"
#include "core/text/TextWord.h"
#include "core/text/aipTextArt.h"
#include "core/text/aipTextLists.h"
#include "core/text/aipTextPara.h"
#include "core/text/aipTextRange.h"
#include "core/text/aipTextRangeSet.h"
#include "core/text/aipTextStorySet.h"

namespace qen {
namespace core {

#define QEN_DEFINE_TEXT_STORY_OBJECT(operation, Kind, wrapperMethod) \
  std::unique_ptr<Kind> TextStory::operation() const { \
    return holder_ ? publicObject<Kind>(holder_->operation()) : nullptr; \
  }
QEN_TEXT_STORY_OBJECTS(QEN_DEFINE_TEXT_STORY_OBJECT)
#undef QEN_DEFINE_TEXT_STORY_OBJECT

std::unique_ptr<TextRange> TextStory::textRangeAt68(int32_t first, int32_t second) const {
  // Both positions pass through unchanged; no order between first and second is enforced here.
  return holder_ ? publicObject<TextRange>(holder_->textRangeAt68(first, second)) : nullptr;
}

std::vector<std::shared_ptr<TextArt>> TextStory::frames() const {
  return holder_ ? textArtsOfViews(holder_->frames()) : std::vector<std::shared_ptr<TextArt>>();
}
std::vector<std::shared_ptr<TextPara>> TextStory::paragraphs() const {
  return holder_ ? publicList<TextPara>(holder_->paragraphs()) : std::vector<std::shared_ptr<TextPara>>();
}
std::vector<std::shared_ptr<TextWord>> TextStory::words() const {
  return holder_ ? publicList<TextWord>(holder_->words()) : std::vector<std::shared_ptr<TextWord>>();
}
std::vector<std::shared_ptr<TextRange>> TextStory::runs() const {
  return holder_ ? publicList<TextRange>(holder_->runs()) : std::vector<std::shared_ptr<TextRange>>();
}

std::unique_ptr<TextArt> TextStory::frameAt(int32_t index) const {
  return holder_ ? textArtOfView(holder_->frameAt(index)) : nullptr;
}

bool TextStory::kindAt60(const TextRange& range, int32_t* kindCode, int32_t* value) const {
  // An empty range gives a null holder, which stops the call before the engine is reached.
  const aip::TextRange* rangeHolder = accessImpl(range);
  if (!holder_ || !rangeHolder) return false;
  int32_t first = 0, second = 0;
  // The holder's answer is not checked, so a held story and range always report true; first
  // carries the kind and second the value.
  holder_->kindAt60(*rangeHolder, first, second);
  // Null output pointers are allowed; the matching result is simply dropped.
  if (kindCode) *kindCode = textCode4FromHost(first);
  if (value) *value = second;
  return true;
}

void TextStory::setKindAt52(const TextRange& range, int32_t kindCode) const {
  const aip::TextRange* rangeHolder = accessImpl(range);
  // An unknown code is still sent, converted, unlike a range set's applyKindOperation, which makes
  // no call for one.
  if (holder_ && rangeHolder) holder_->setKindAt52(*rangeHolder, textCode4ToHost(kindCode));
}

bool TextStory::kindAt64(int32_t index, int32_t* kindCode, int32_t* value) const {
  int32_t first = 0, second = 0;
  // Here the holder reports success itself, and the value arrives in first and the kind in second,
  // the reverse of kindAt60.
  if (!holder_ || !holder_->kindAt64(index, first, second)) return false;
  if (kindCode) *kindCode = textCode4FromHost(second);
  if (value) *value = first;
  return true;
}

void TextStory::setIntAt56(int32_t index, int32_t value) const {
  if (holder_) holder_->setIntAt56(index, value);
}

QEN_TEXT_FORWARD(TextStory, int32_t, intAt12(), -1, getIntAt12())
QEN_TEXT_FORWARD(TextStory, int32_t, size(), -1, size())
QEN_TEXT_FORWARD_DO(TextStory, callAt80(), callAt80())
QEN_TEXT_FORWARD_DO(TextStory, callAt84(), callAt84())

}  // namespace core
}  // namespace qen
