// The public handle of the paragraph attributes of text.
#pragma once

#include "core/text/TextHandle.h"
#include "core/text/aipTextParaFeatures.h"

namespace qen {
namespace core {

class TextParaFeatures {
  QEN_TEXT_HANDLE_FRAME(TextParaFeatures, ParaFeatures)
};

QEN_DECLARE_TEXT_BUILDER(TextParaFeatures)

}  // namespace core
}  // namespace qen
