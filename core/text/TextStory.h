// The public handle of one story of the document.
#pragma once

#include "core/text/TextHandle.h"
#include "core/text/aipTextStory.h"

namespace qen {
namespace core {

class TextStory {
  QEN_TEXT_HANDLE_FRAME(TextStory, Story)
};

QEN_DECLARE_TEXT_BUILDER(TextStory)

}  // namespace core
}  // namespace qen
