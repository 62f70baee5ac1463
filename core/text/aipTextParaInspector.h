// The shared holder of one engine ParaInspector object.
#pragma once

#include "core/text/aipTextHolder.h"

namespace qen {
namespace aip {

class TextParaInspector {
  QEN_TEXT_HOLDER_FRAME(TextParaInspector, ParaInspector)
};

}  // namespace aip
}  // namespace qen
