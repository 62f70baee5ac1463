/*
 * Implements the public tab-stop handle and its set. Tab-stop getters and setters forward to the
 * holder and translate kinds between the public codes 10 to 40 and engine values 0 to 3. The set
 * forwards its index operations and builds engine iterators through iteratorOver, including over
 * an empty handle.
 */
#include "core/text/TextTabStop.h"

#include <algorithm>

#include "core/text/TextTabStopSet.h"
#include "core/text/aipTextLists.h"

namespace qen {
namespace core {

int32_t TextTabStop::kindAt16() const {
  if (!holder_) return 0;
  const int32_t value = holder_->wrapper.getKindAt16();
  // Engine values 0 to 3 become 10 to 40, so 2 reads as 30; any other value, such as 7 or -1,
  // reads as 10.
  return value >= 0 && value <= 3 ? 10 * (value + 1) : 10;
}

void TextTabStop::setKindAt20(int32_t kindCode) const {
  // codeIndex turns 30 into 2; an unknown code's negative position is raised to 0 by std::max, so
  // it reads back as 10.
  if (holder_) holder_->wrapper.setKindAt20(std::max(codeIndex(kindCode, {10, 20, 30, 40}), 0));
}

std::string TextTabStop::textAt36() const { return holder_ ? holder_->textAt36() : std::string(); }
void TextTabStop::setTextAt40(const std::string& text) const {
  if (holder_) holder_->setTextAt40(text);
}
std::string TextTabStop::charAt44() const { return holder_ ? holder_->charAt44() : std::string(); }
void TextTabStop::setCharAt48(const std::string& text) const {
  if (holder_) holder_->setCharAt48(text);
}

QEN_TEXT_FORWARD(TextTabStop, double, realAt24(), 0.0, getRealAt24())
QEN_TEXT_FORWARD_DO(TextTabStop, setRealAt28(double value), setRealAt28(value))
QEN_TEXT_FORWARD(TextTabStop, bool, boolAt32(), false, getBoolAt32())

// --- The set ------------------------------------------------------------------------------------

namespace {
std::unique_ptr<ATE::ITabStopsIterator> iteratorOver(const aip::TextTabStopSet& holder) {
  // Both branches of the Iterator constructor below use this helper, so a real set and a temporary
  // empty one get iterators made the same way.
  return std::make_unique<ATE::ITabStopsIterator>(holder.copyWrapper(), 1);
}
}  // namespace

TextTabStopSet::Iterator::Iterator(const TextTabStopSet& set)
    : TextSetIterator<ATE::ITabStopsIterator>([&set]() -> std::unique_ptr<ATE::ITabStopsIterator> {
        if (const aip::TextTabStopSet* holder = accessImpl(set)) return iteratorOver(*holder);
        // An empty set stands for a new empty engine set, let go once the iterator exists.
        const ATE::ITabStops empty;
        const ATE::ITabStops::EngineRef ref = empty.ref();
        // holdCount keeps a count on the new holder while the lambda runs; if no holder results,
        // the iterator is built with no engine iterator.
        const aip::HolderPtr<aip::TextTabStopSet> held = aip::holdCount(aip::TextTabStopSet::getOrCreate(&ref));
        if (!held) return nullptr;
        const TextTabStopSet temporary(held.get());
        return iteratorOver(*accessImpl(temporary));
      }()) {}

TextTabStopSet::Iterator TextTabStopSet::iterator() const { return Iterator(*this); }

void TextTabStopSet::setTabStopAt28(const TextTabStop& tabStop) const {
  if (holder_ && !tabStop.isEmpty()) holder_->setTabStopAt28(accessImpl(tabStop));
}
std::unique_ptr<TextTabStop> TextTabStopSet::tabStopAt(int32_t index) const {
  return holder_ ? publicObject<TextTabStop>(holder_->tabStopAt(index)) : nullptr;
}
void TextTabStopSet::callAt36(int32_t index) const {
  if (holder_) holder_->callAt36(index);
}

QEN_TEXT_FORWARD(TextTabStopSet, int32_t, size(), -1, size())
QEN_TEXT_FORWARD_DO(TextTabStopSet, callAt40(), callAt40())

}  // namespace core
}  // namespace qen
