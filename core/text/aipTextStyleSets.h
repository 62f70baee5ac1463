// The shared holders of the engine's sets of named character and paragraph styles, and of single
// styles (which nothing in the framework makes).
#pragma once

#include <cstdint>

#include "core/text/aipTextHolder.h"

namespace qen {
namespace aip {

class TextRange;

// The holders of one kind (Char, Para): a style and a set of styles.
#define QEN_TEXT_STYLE_HOLDERS(Kind) \
  class Text##Kind##Style { \
    QEN_TEXT_HOLDER_FRAME(Text##Kind##Style, Kind##Style) \
  }; \
  class Text##Kind##StyleSet { \
    QEN_TEXT_HOLDER_FRAME(Text##Kind##StyleSet, Kind##Styles) \
\
   public: \
    /* Nothing for a null argument. */ \
    void invokeWithTextRangeAt28(const TextRange* range) const; \
    /* Nothing for a null style or an index outside 0 to size - 1 (negative: no call at all). */ \
    void invokeWith##Kind##StyleAt32(const Text##Kind##Style* style, int32_t index) const; \
  };
QEN_TEXT_STYLE_HOLDERS(Char)
QEN_TEXT_STYLE_HOLDERS(Para)
#undef QEN_TEXT_STYLE_HOLDERS

}  // namespace aip
}  // namespace qen
