// The public handle of the character attributes of text.
#pragma once

#include "core/text/TextHandle.h"
#include "core/text/aipTextCharFeatures.h"

namespace qen {
namespace core {

class TextCharFeatures {
  QEN_TEXT_HANDLE_FRAME(TextCharFeatures, CharFeatures)
};

QEN_DECLARE_TEXT_BUILDER(TextCharFeatures)

}  // namespace core
}  // namespace qen
