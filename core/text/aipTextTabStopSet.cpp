/*
 * Gives index-checked access to the set's tab stops, each returned as its own holder, and passes a
 * tab stop's copied wrapper to the engine, skipping null.
 */
#include "core/text/aipTextTabStopSet.h"

#include "core/text/aipTextLists.h"
#include "core/text/aipTextTabStop.h"

namespace qen {
namespace aip {

TextTabStop* TextTabStopSet::tabStopAt(int32_t index) const {
  if (!indexWithin(wrapper, index)) return nullptr;
  return holderFor<TextTabStop>(wrapper.item(index));
}

void TextTabStopSet::callAt36(int32_t index) const {
  if (indexWithin(wrapper, index)) wrapper.callAt36(index);
}

void TextTabStopSet::setTabStopAt28(const TextTabStop* tabStop) const {
  if (tabStop) wrapper.setTabStopAt28(tabStop->copyWrapper());
}

}  // namespace aip
}  // namespace qen
