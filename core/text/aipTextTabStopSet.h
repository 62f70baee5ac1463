// The shared holder of one engine TabStops object: the tab stops of paragraph features.
#pragma once

#include <cstdint>

#include "core/text/aipTextHolder.h"

namespace qen {
namespace aip {

class TextTabStop;

class TextTabStopSet : public TextHolder<TextTabStopSet, ATE::ITabStops> {
 public:
  // Indexes from 0 to size - 1 only: null or nothing otherwise, with no call beyond the size.
  TextTabStop* tabStopAt(int32_t index) const;
  void callAt36(int32_t index) const;
  void setTabStopAt28(const TextTabStop* tabStop) const;
};

}  // namespace aip
}  // namespace qen
