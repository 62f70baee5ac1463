// The shared holders of the engine's sets of named character and paragraph styles, and of single
// styles (which nothing in the framework makes).
#pragma once

#include <cstdint>

#include "core/text/aipTextHolder.h"

namespace qen {
namespace aip {

class TextRange;

// The holders of one kind (character, paragraph): a style and a set of styles, each with its engine
// wrapper, then the set's operation on a style.
#define QEN_TEXT_STYLE_HOLDERS(Style, StyleWrapper, Set, SetWrapper, invokeWithStyleAt32) \
  class Style : public TextHolder<Style, ::ATE::StyleWrapper> {}; \
  class Set : public TextHolder<Set, ::ATE::SetWrapper> { \
   public: \
    /* Nothing for a null argument. */ \
    void invokeWithTextRangeAt28(const TextRange* range) const; \
    /* Nothing for a null style or an index outside 0 to size - 1 (negative: no call at all). */ \
    void invokeWithStyleAt32(const Style* style, int32_t index) const; \
  };
QEN_TEXT_STYLE_HOLDERS(TextCharStyle, ICharStyle, TextCharStyleSet, ICharStyles, invokeWithCharStyleAt32)
QEN_TEXT_STYLE_HOLDERS(TextParaStyle, IParaStyle, TextParaStyleSet, IParaStyles, invokeWithParaStyleAt32)
#undef QEN_TEXT_STYLE_HOLDERS

}  // namespace aip
}  // namespace qen
