// The shared holder of one engine WordsIterator object.
#pragma once

#include "core/text/aipTextHolder.h"

namespace qen {
namespace aip {

class TextWord : public TextHolder<TextWord, ATE::IWordsIterator> {};

}  // namespace aip
}  // namespace qen
