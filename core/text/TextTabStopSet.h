// The public handle of the tab stops of paragraph features.
#pragma once

#include <cstdint>
#include <memory>

#include "core/text/TextHandle.h"
#include "core/text/aipTextTabStopSet.h"

namespace qen {
namespace core {

class TextTabStop;

// An empty handle makes no engine call (but `iterator`) and answers -1 (size), null or nothing.
class TextTabStopSet {
  QEN_TEXT_HANDLE_FRAME(TextTabStopSet, ITabStops, ateTabStops)

 public:
  // Owns an engine iterator over the set with the option 1; over a new empty engine set for an
  // empty handle.
  class Iterator : public TextSetIterator<ATE::ITabStopsIterator> {
   public:
    explicit Iterator(const TextTabStopSet& set);
  };

  // The number of tab stops: the bound of `tabStopAt` and `callAt36`.
  virtual int32_t size() const;
  virtual Iterator iterator() const;
  // Nothing for an empty tab stop.
  virtual void setTabStopAt28(const TextTabStop& tabStop) const;
  // Null, or no call, for an index outside 0 to size - 1.
  virtual std::unique_ptr<TextTabStop> tabStopAt(int32_t index) const;
  virtual void callAt36(int32_t index) const;
  virtual void callAt40() const;
};

QEN_DECLARE_TEXT_BUILDER(TextTabStopSet, makeTextTabStopSet)

}  // namespace core
}  // namespace qen
