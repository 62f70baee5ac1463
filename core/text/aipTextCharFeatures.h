// The shared holder of one engine CharFeatures object.
#pragma once

#include "core/text/aipTextHolder.h"

namespace qen {
namespace aip {

class TextCharFeatures {
  QEN_TEXT_HOLDER_FRAME(TextCharFeatures, CharFeatures)
};

}  // namespace aip
}  // namespace qen
