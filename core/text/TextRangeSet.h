// The public handle of a set of text ranges.
#pragma once

#include "core/text/TextHandle.h"
#include "core/text/aipTextRangeSet.h"

namespace qen {
namespace core {

class TextRangeSet {
  QEN_TEXT_HANDLE_FRAME(TextRangeSet, TextRanges)
};

QEN_DECLARE_TEXT_BUILDER(TextRangeSet)

}  // namespace core
}  // namespace qen
