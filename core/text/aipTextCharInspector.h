// The shared holder of one engine CharInspector object.
#pragma once

#include "core/text/aipTextHolder.h"

namespace qen {
namespace aip {

class TextCharInspector {
  QEN_TEXT_HOLDER_FRAME(TextCharInspector, CharInspector)
};

}  // namespace aip
}  // namespace qen
