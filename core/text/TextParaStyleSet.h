// The public handle of a set of paragraph styles.
#pragma once

#include "core/text/TextHandle.h"
#include "core/text/aipTextParaStyleSet.h"

namespace qen {
namespace core {

class TextParaStyleSet {
  QEN_TEXT_HANDLE_FRAME(TextParaStyleSet, ParaStyles)
};

QEN_DECLARE_TEXT_BUILDER(TextParaStyleSet)

}  // namespace core
}  // namespace qen
