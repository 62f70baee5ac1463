// The public handle of a stretch of characters of one story.
#pragma once

#include "core/text/TextHandle.h"
#include "core/text/aipTextRange.h"

namespace qen {
namespace core {

class TextRange {
  QEN_TEXT_HANDLE_FRAME(TextRange, TextRange)
};

QEN_DECLARE_TEXT_BUILDER(TextRange)

}  // namespace core
}  // namespace qen
