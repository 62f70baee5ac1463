/*
 * Implements the range handle in generated groups. Object getters and object-argument operations
 * come from lists, and list getters turn the holder's lists into shared handles. Text arguments
 * become UTF-16 through a host string, and kind codes are checked against fixed code lists before
 * the engine sees them. The remaining operations are forwarded with 0 or false as the empty
 * answer. Every operation first tests `holder_`, so an empty handle never reaches the engine.
 */
#include "core/text/TextRange.h"

#include "core/art/Art.h"
#include "core/art/aipArt.h"
#include "core/host/HostString.h"
#include "core/host/SuitePointers.h"
#include "core/text/TextArt.h"
#include "core/text/TextCharFeatures.h"
#include "core/text/TextCharInspector.h"
#include "core/text/TextPara.h"
#include "core/text/TextParaFeatures.h"
#include "core/text/TextParaInspector.h"
#include "core/text/TextRangeSet.h"
#include "core/text/TextStory.h"
#include "core/text/TextStyleSets.h"
#include "core/text/TextWord.h"
#include "core/text/aipTextArt.h"
#include "core/text/aipTextLists.h"

namespace qen {
namespace core {

namespace {

// UTF-16 of UTF-8 text, through a host string as every text argument goes to the engine.
std::u16string engineText(const std::string& text) { return aip::utf8ToHostString(text).toWide(); }

}  // namespace

// --- Single objects and object arguments ----------------------------------------------------------

#define QEN_DEFINE_TEXT_RANGE_OBJECT(operation, Kind, wrapperMethod) \
  std::unique_ptr<Kind> TextRange::operation() const { \
    return holder_ ? publicObject<Kind>(holder_->operation()) : nullptr; \
  }
// Each object getter wraps whatever the holder hands back in a new public handle, and answers null
// for an empty handle.
QEN_TEXT_RANGE_OBJECTS(QEN_DEFINE_TEXT_RANGE_OBJECT)
#undef QEN_DEFINE_TEXT_RANGE_OBJECT

#define QEN_DEFINE_TEXT_RANGE_ARGUMENT(operation, Kind, wrapperMethod) \
  void TextRange::operation(const Kind& argument) const { \
    if (holder_ && !argument.isEmpty()) holder_->operation(accessImpl(argument)); \
  }
QEN_TEXT_RANGE_OBJECT_ARGUMENTS(QEN_DEFINE_TEXT_RANGE_ARGUMENT)
#undef QEN_DEFINE_TEXT_RANGE_ARGUMENT

// --- Lists ----------------------------------------------------------------------------------------

std::vector<std::shared_ptr<TextRange>> TextRange::runs() const {
  // Each call builds a fresh list of handles, so handles from separate calls are distinct objects.
  return holder_ ? publicList<TextRange>(holder_->runs()) : std::vector<std::shared_ptr<TextRange>>();
}
std::vector<std::shared_ptr<TextPara>> TextRange::paragraphs() const {
  return holder_ ? publicList<TextPara>(holder_->paragraphs()) : std::vector<std::shared_ptr<TextPara>>();
}
std::vector<std::shared_ptr<TextWord>> TextRange::words() const {
  return holder_ ? publicList<TextWord>(holder_->words()) : std::vector<std::shared_ptr<TextWord>>();
}

// Frames go through `textArtsOfViews` instead of `publicList`, giving text views that own new art
// records.
std::vector<std::shared_ptr<TextArt>> TextRange::frames() const {
  return holder_ ? textArtsOfViews(holder_->frames()) : std::vector<std::shared_ptr<TextArt>>();
}

// --- Text ------------------------------------------------------------------------------------------

std::string TextRange::text(const std::string& lineEnding) const {
  return holder_ ? holder_->text(lineEnding) : std::string();
}

// The temporary UTF-16 string lives until the full expression ends, so the `c_str` pointer stays
// valid for the whole engine call.
bool TextRange::boolAt72(const std::string& text) const {
  return holder_ && holder_->wrapper.getBoolAt72(engineText(text).c_str());
}
bool TextRange::boolAt76(const std::string& text) const {
  return holder_ && holder_->wrapper.getBoolAt76(engineText(text).c_str());
}
void TextRange::callAt156(const std::string& text) const {
  // As in the other text operations, the converted string outlives the call because it is
  // destroyed only at the end of the statement.
  if (holder_) holder_->wrapper.callAt156(engineText(text).c_str(), -1);
}
void TextRange::callAt160(const std::string& text) const {
  if (holder_) holder_->wrapper.callAt160(engineText(text).c_str(), -1);
}

// --- Kind operations -------------------------------------------------------------------------------

void TextRange::applyTwoWayOperation(int32_t kind) const {
  // `codeIndex` looks the code up in the list, and a negative answer means the code is not in it.
  // That case, like an empty handle, makes no engine call.
  const int32_t value = codeIndex(kind, {10, 20});
  if (holder_ && value >= 0) holder_->wrapper.applyTwoWayOperation(value);
}
void TextRange::applyKindOperation(int32_t kind) const {
  // Unlike the two-way list, this list has four codes. A code outside it, such as 50, is skipped.
  const int32_t value = codeIndex(kind, {10, 20, 30, 40});
  if (holder_ && value >= 0) holder_->wrapper.applyKindOperation(value);
}

// --- Forwarded engine operations -------------------------------------------------------------------

QEN_TEXT_FORWARD(TextRange, int32_t, intAt12(), 0, getIntAt12())
QEN_TEXT_FORWARD(TextRange, int32_t, intAt20(), 0, getIntAt20())
QEN_TEXT_FORWARD(TextRange, int32_t, size(), 0, size())
QEN_TEXT_FORWARD(TextRange, int32_t, intAt148(int32_t argument), 0, getIntAt148(argument))
QEN_TEXT_FORWARD(TextRange, bool, boolAt96(), false, getBoolAt96())
QEN_TEXT_FORWARD(TextRange, bool, boolAt100(), false, getBoolAt100())
QEN_TEXT_FORWARD_DO(TextRange, setIntAt16(int32_t value), setIntAt16(value))
QEN_TEXT_FORWARD_DO(TextRange, setIntAt24(int32_t value), setIntAt24(value))
QEN_TEXT_FORWARD_DO(TextRange, callAt140(int32_t first, int32_t second), callAt140(first, second))
QEN_TEXT_FORWARD_DO(TextRange, callAt80(), callAt80())
QEN_TEXT_FORWARD_DO(TextRange, callAt84(), callAt84())
QEN_TEXT_FORWARD_DO(TextRange, callAt120(), callAt120())
QEN_TEXT_FORWARD_DO(TextRange, callAt132(), callAt132())
QEN_TEXT_FORWARD_DO(TextRange, callAt184(int32_t value), callAt184(value))
QEN_TEXT_FORWARD_DO(TextRange, callAt200(), callAt200())
QEN_TEXT_FORWARD_DO(TextRange, callAt204(), callAt204())

void TextRange::callAt184() const { callAt184(0); }

}  // namespace core
}  // namespace qen
