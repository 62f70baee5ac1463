// The public handle of a set of stories.
#pragma once

#include "core/text/TextHandle.h"
#include "core/text/aipTextStorySet.h"

namespace qen {
namespace core {

class TextStorySet {
  QEN_TEXT_HANDLE_FRAME(TextStorySet, Stories)
};

QEN_DECLARE_TEXT_BUILDER(TextStorySet)

}  // namespace core
}  // namespace qen
