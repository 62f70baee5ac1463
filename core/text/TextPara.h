// The public handle of one paragraph of a story.
#pragma once

#include "core/text/TextHandle.h"
#include "core/text/aipTextPara.h"

namespace qen {
namespace core {

class TextPara {
  QEN_TEXT_HANDLE_FRAME(TextPara, Paragraph)
};

QEN_DECLARE_TEXT_BUILDER(TextPara)

}  // namespace core
}  // namespace qen
