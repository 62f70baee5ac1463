#include "core/text/TextRange.h"

#include "core/art/Art.h"
#include "core/art/aipArt.h"
#include "core/host/HostString.h"
#include "core/host/SuitePointers.h"
#include "core/text/TextArt.h"
#include "core/text/TextCharFeatures.h"
#include "core/text/TextCharInspector.h"
#include "core/text/TextCharStyleSet.h"
#include "core/text/TextPara.h"
#include "core/text/TextParaFeatures.h"
#include "core/text/TextParaInspector.h"
#include "core/text/TextParaStyleSet.h"
#include "core/text/TextRangeSet.h"
#include "core/text/TextStory.h"
#include "core/text/TextWord.h"
#include "core/text/aipTextArt.h"
#include "core/text/aipTextLists.h"

namespace qen {
namespace core {

namespace {

// UTF-16 of UTF-8 text, through a host string as every text argument goes to the engine.
std::u16string engineText(const std::string& text) { return aip::utf8ToHostString(text).toWide(); }

// The engine value of a framework code among `codes` (its index); -1 for any other.
int32_t indexOf(int32_t code, std::initializer_list<int32_t> codes) {
  int32_t index = 0;
  for (int32_t known : codes) {
    if (code == known) return index;
    ++index;
  }
  return -1;
}

}  // namespace

// --- Single objects and object arguments ----------------------------------------------------------

#define QEN_DEFINE_TEXT_RANGE_OBJECT(operation, Kind, wrapperMethod) \
  std::unique_ptr<Kind> TextRange::operation() const { return holder_ ? publicObject<Kind>(holder_->operation()) : nullptr; }
QEN_TEXT_RANGE_OBJECTS(QEN_DEFINE_TEXT_RANGE_OBJECT)
#undef QEN_DEFINE_TEXT_RANGE_OBJECT

#define QEN_DEFINE_TEXT_RANGE_ARGUMENT(operation, Kind, wrapperMethod) \
  void TextRange::operation(const Kind& argument) const {              \
    if (holder_ && !argument.isEmpty()) holder_->operation(accessImpl(argument)); \
  }
QEN_TEXT_RANGE_OBJECT_ARGUMENTS(QEN_DEFINE_TEXT_RANGE_ARGUMENT)
#undef QEN_DEFINE_TEXT_RANGE_ARGUMENT

// --- Lists ----------------------------------------------------------------------------------------

std::vector<std::shared_ptr<TextRange>> TextRange::runs() const {
  return holder_ ? publicList<TextRange>(holder_->runs()) : std::vector<std::shared_ptr<TextRange>>();
}
std::vector<std::shared_ptr<TextPara>> TextRange::paragraphs() const {
  return holder_ ? publicList<TextPara>(holder_->paragraphs()) : std::vector<std::shared_ptr<TextPara>>();
}
std::vector<std::shared_ptr<TextWord>> TextRange::words() const {
  return holder_ ? publicList<TextWord>(holder_->words()) : std::vector<std::shared_ptr<TextWord>>();
}

std::vector<std::shared_ptr<TextArt>> TextRange::frames() const {
  std::vector<std::shared_ptr<TextArt>> result;
  if (!holder_) return result;
  std::unique_ptr<utils::Vector<aip::TextArt*>> views(holder_->frames());
  if (!views) return result;
  struct Guard {
    utils::Vector<aip::TextArt*>& list;
    ~Guard() {
      for (aip::TextArt*& view : list.items()) {
        delete view;
        view = nullptr;
      }
    }
  } guard{*views};
  const AITextFrameSuite* suite = aip::hostSuite<AITextFrameSuite>();
  for (aip::TextArt* view : views->items()) {
    if (!view || !suite) continue;
    HostArtHandle art = nullptr;
    if (suite->GetAITextFrame(view->textFrame().ref(), &art) != 0) continue;
    auto record = std::make_unique<__IntArtData>();
    record->key = art;
    record->art = new aip::Art(art);
    auto text = std::make_shared<TextArt>(record.release());
    text->owns = true;
    result.push_back(std::move(text));
  }
  return result;
}

// --- Text ------------------------------------------------------------------------------------------

std::string TextRange::text(const std::string& lineEnding) const { return holder_ ? holder_->text(lineEnding) : std::string(); }

bool TextRange::boolAt72(const std::string& text) const {
  return holder_ && holder_->wrapper.getBoolAt72(engineText(text).c_str());
}
bool TextRange::boolAt76(const std::string& text) const {
  return holder_ && holder_->wrapper.getBoolAt76(engineText(text).c_str());
}
void TextRange::callAt156(const std::string& text) const {
  if (holder_) holder_->wrapper.callAt156(engineText(text).c_str(), -1);
}
void TextRange::callAt160(const std::string& text) const {
  if (holder_) holder_->wrapper.callAt160(engineText(text).c_str(), -1);
}

// --- Kind operations -------------------------------------------------------------------------------

void TextRange::applyTwoWayOperation(int32_t kind) const {
  const int32_t value = indexOf(kind, {10, 20});
  if (holder_ && value >= 0) holder_->wrapper.applyTwoWayOperation(value);
}
void TextRange::applyKindOperation(int32_t kind) const {
  const int32_t value = indexOf(kind, {10, 20, 30, 40});
  if (holder_ && value >= 0) holder_->wrapper.applyKindOperation(value);
}

// --- Forwarded engine operations -------------------------------------------------------------------

#define QEN_TEXT_RANGE_GET(operation, R, call) \
  R TextRange::operation const { return holder_ ? holder_->wrapper.call : R(); }
#define QEN_TEXT_RANGE_DO(operation, call) \
  void TextRange::operation const {        \
    if (holder_) holder_->wrapper.call;    \
  }
QEN_TEXT_RANGE_GET(intAt12(), int32_t, getIntAt12())
QEN_TEXT_RANGE_GET(intAt20(), int32_t, getIntAt20())
QEN_TEXT_RANGE_GET(size(), int32_t, size())
QEN_TEXT_RANGE_GET(intAt148(int32_t argument), int32_t, getIntAt148(argument))
QEN_TEXT_RANGE_GET(boolAt96(), bool, getBoolAt96())
QEN_TEXT_RANGE_GET(boolAt100(), bool, getBoolAt100())
QEN_TEXT_RANGE_DO(setIntAt16(int32_t value), setIntAt16(value))
QEN_TEXT_RANGE_DO(setIntAt24(int32_t value), setIntAt24(value))
QEN_TEXT_RANGE_DO(callAt140(int32_t first, int32_t second), callAt140(first, second))
QEN_TEXT_RANGE_DO(callAt80(), callAt80())
QEN_TEXT_RANGE_DO(callAt84(), callAt84())
QEN_TEXT_RANGE_DO(callAt120(), callAt120())
QEN_TEXT_RANGE_DO(callAt132(), callAt132())
QEN_TEXT_RANGE_DO(callAt184(int32_t value), callAt184(value))
QEN_TEXT_RANGE_DO(callAt200(), callAt200())
QEN_TEXT_RANGE_DO(callAt204(), callAt204())
#undef QEN_TEXT_RANGE_GET
#undef QEN_TEXT_RANGE_DO

void TextRange::callAt184() const { callAt184(0); }

}  // namespace core
}  // namespace qen
