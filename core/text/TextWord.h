// The public handle of one word, held as a words iterator over a set of its range alone.
#pragma once

#include "core/text/TextHandle.h"
#include "core/text/aipTextWord.h"

namespace qen {
namespace core {

class TextWord {
  QEN_TEXT_HANDLE_FRAME(TextWord, IWordsIterator, ateWordsIterator)
};

QEN_DECLARE_TEXT_BUILDER(TextWord, makeTextWord)

}  // namespace core
}  // namespace qen
