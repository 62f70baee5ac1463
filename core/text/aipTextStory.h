// The shared holder of one engine Story object.
#pragma once

#include "core/text/aipTextHolder.h"

namespace qen {
namespace aip {

class TextStory {
  QEN_TEXT_HOLDER_FRAME(TextStory, Story)
};

}  // namespace aip
}  // namespace qen
