// The shared holder of one engine ParaFeatures object.
#pragma once

#include "core/text/aipTextHolder.h"

namespace qen {
namespace aip {

class TextParaFeatures {
  QEN_TEXT_HOLDER_FRAME(TextParaFeatures, ParaFeatures)
};

}  // namespace aip
}  // namespace qen
