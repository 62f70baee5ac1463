// The shared holder of one engine TextRange object.
#pragma once

#include "core/text/aipTextHolder.h"

namespace qen {
namespace aip {

class TextRange {
  QEN_TEXT_HOLDER_FRAME(TextRange, TextRange)
};

}  // namespace aip
}  // namespace qen
