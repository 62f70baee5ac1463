// The shared holder of one engine Paragraph object.
#pragma once

#include "core/text/aipTextHolder.h"

namespace qen {
namespace aip {

class TextPara {
  QEN_TEXT_HOLDER_FRAME(TextPara, Paragraph)
};

}  // namespace aip
}  // namespace qen
