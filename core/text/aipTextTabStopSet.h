// The shared holder of one engine TabStops object.
#pragma once

#include "core/text/aipTextHolder.h"

namespace qen {
namespace aip {

class TextTabStopSet {
  QEN_TEXT_HOLDER_FRAME(TextTabStopSet, TabStops)
};

}  // namespace aip
}  // namespace qen
