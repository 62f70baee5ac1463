// The shared holder of one engine WordsIterator object.
#pragma once

#include "core/text/aipTextHolder.h"

namespace qen {
namespace aip {

class TextWord {
  QEN_TEXT_HOLDER_FRAME(TextWord, IWordsIterator)
};

}  // namespace aip
}  // namespace qen
