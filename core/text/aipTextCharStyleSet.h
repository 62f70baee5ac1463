// The shared holder of one engine CharStyles object.
#pragma once

#include "core/text/aipTextHolder.h"

namespace qen {
namespace aip {

class TextCharStyleSet {
  QEN_TEXT_HOLDER_FRAME(TextCharStyleSet, CharStyles)
};

}  // namespace aip
}  // namespace qen
