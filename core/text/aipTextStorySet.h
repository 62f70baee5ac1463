// The shared holder of one engine Stories object.
#pragma once

#include "core/text/aipTextHolder.h"

namespace qen {
namespace aip {

class TextStorySet {
  QEN_TEXT_HOLDER_FRAME(TextStorySet, Stories)
};

}  // namespace aip
}  // namespace qen
