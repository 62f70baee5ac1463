// The public handle of a set of character styles.
#pragma once

#include "core/text/TextHandle.h"
#include "core/text/aipTextCharStyleSet.h"

namespace qen {
namespace core {

class TextCharStyleSet {
  QEN_TEXT_HANDLE_FRAME(TextCharStyleSet, CharStyles)
};

QEN_DECLARE_TEXT_BUILDER(TextCharStyleSet)

}  // namespace core
}  // namespace qen
