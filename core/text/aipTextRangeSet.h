// The shared holder of one engine TextRanges object.
#pragma once

#include "core/text/aipTextHolder.h"

namespace qen {
namespace aip {

class TextRangeSet {
  QEN_TEXT_HOLDER_FRAME(TextRangeSet, TextRanges)
};

}  // namespace aip
}  // namespace qen
