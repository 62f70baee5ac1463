// The shared holder of one engine TabStop object.
#pragma once

#include "core/text/aipTextHolder.h"

namespace qen {
namespace aip {

class TextTabStop {
  QEN_TEXT_HOLDER_FRAME(TextTabStop, TabStop)
};

}  // namespace aip
}  // namespace qen
