// The shared holder of one engine ParaStyles object.
#pragma once

#include "core/text/aipTextHolder.h"

namespace qen {
namespace aip {

class TextParaStyleSet {
  QEN_TEXT_HOLDER_FRAME(TextParaStyleSet, ParaStyles)
};

}  // namespace aip
}  // namespace qen
