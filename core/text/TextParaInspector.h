// The public handle of the paragraph attributes found across text.
#pragma once

#include "core/text/TextHandle.h"
#include "core/text/aipTextParaInspector.h"

namespace qen {
namespace core {

class TextParaInspector {
  QEN_TEXT_HANDLE_FRAME(TextParaInspector, ParaInspector)
};

QEN_DECLARE_TEXT_BUILDER(TextParaInspector)

}  // namespace core
}  // namespace qen
