/*
 * Defines the shared frame operations of every text handle kind by expanding the frame macro once
 * per kind, then writes the character inspector's versions by hand, because that class keeps its
 * holder inside a private record reached through `data_` rather than in a `holder_` pointer. Each
 * constructor from a holder takes its own count on the holder registered for the same engine
 * object, copies share the holder, and equality compares holders.
 */
#include "core/text/TextHandle.h"

#include "core/text/TextCharFeatures.h"
#include "core/text/TextCharInspector.h"
#include "core/text/TextPara.h"
#include "core/text/TextParaFeatures.h"
#include "core/text/TextParaInspector.h"
#include "core/text/TextRange.h"
#include "core/text/TextRangeSet.h"
#include "core/text/TextStory.h"
#include "core/text/TextStorySet.h"
#include "core/text/TextStyleSets.h"
#include "core/text/TextTabStop.h"
#include "core/text/TextTabStopSet.h"
#include "core/text/TextWord.h"

namespace qen {
namespace core {

// Each kind's extra arguments are dropped, since the frame only needs the class, wrapper, getter
// and builder.
#define QEN_DEFINE_TEXT_HANDLE(Class, EngineWrapper, ateGetter, builder, member, FirstSuite) \
  QEN_DEFINE_TEXT_HANDLE_FRAME(Class, EngineWrapper, ateGetter, builder)
QEN_TEXT_HANDLE_KINDS(QEN_DEFINE_TEXT_HANDLE)
#undef QEN_DEFINE_TEXT_HANDLE

// --- The inspector, with its private record in between ------------------------------------------

namespace {
// A missing record and a record whose holder is null both read as the empty handle.
aip::TextCharInspector* holderOf(const std::unique_ptr<__IntTextCharInsp>& data) {
  return data ? data->holder.get() : nullptr;
}
}  // namespace

// The record is made even for a null holder, so a handle built from a holder always has one; a
// null holder leaves it empty.
TextCharInspector::TextCharInspector(Holder* holder) : data_(new __IntTextCharInsp(nullptr)) {
  if (!holder) return;
  // The wrapper copy supplies an engine reference, `getOrCreate` returns the holder registered for
  // that object, and `holdCount` takes this handle's own count on it.
  const Holder::Wrapper copy = holder->copyWrapper();
  const Holder::EngineRef ref = copy.ref();
  data_->holder = aip::holdCount(Holder::getOrCreate(&ref));
}
TextCharInspector::TextCharInspector(const TextCharInspector& other)
    : data_(new __IntTextCharInsp(other.data_ ? other.data_->holder : nullptr)) {}
TextCharInspector::~TextCharInspector() = default;
// When either side has no record, assignment leaves this handle as it was.
TextCharInspector& TextCharInspector::operator=(const TextCharInspector& other) {
  if (data_ && other.data_) data_->holder = other.data_->holder;
  return *this;
}
// Two handles without records are equal, but a handle without a record never equals one with a
// record, even an empty one.
bool TextCharInspector::operator==(const TextCharInspector& other) const {
  if (!data_ || !other.data_) return !data_ && !other.data_;
  return data_->holder == other.data_->holder;
}
bool TextCharInspector::operator!=(const TextCharInspector& other) const { return !(*this == other); }
ATE::ICharInspector* TextCharInspector::ateCharInspector() const {
  const Holder* holder = holderOf(data_);
  return holder ? new ATE::ICharInspector(holder->copyWrapper()) : nullptr;
}
bool TextCharInspector::isEmpty() const { return !holderOf(data_); }
aip::TextCharInspector* accessImpl(const TextCharInspector& object) { return holderOf(object.data_); }
TextCharInspector* makeTextCharInspector(void* storage, aip::TextCharInspector* holder) {
  return new (storage) TextCharInspector(holder);
}

}  // namespace core
}  // namespace qen
