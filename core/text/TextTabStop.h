// The public handle of one tab stop.
#pragma once

#include "core/text/TextHandle.h"
#include "core/text/aipTextTabStop.h"

namespace qen {
namespace core {

class TextTabStop {
  QEN_TEXT_HANDLE_FRAME(TextTabStop, TabStop)
};

QEN_DECLARE_TEXT_BUILDER(TextTabStop)

}  // namespace core
}  // namespace qen
