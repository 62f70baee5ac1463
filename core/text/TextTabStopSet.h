// The public handle of a set of tab stops.
#pragma once

#include "core/text/TextHandle.h"
#include "core/text/aipTextTabStopSet.h"

namespace qen {
namespace core {

class TextTabStopSet {
  QEN_TEXT_HANDLE_FRAME(TextTabStopSet, TabStops)
};

QEN_DECLARE_TEXT_BUILDER(TextTabStopSet)

}  // namespace core
}  // namespace qen
