// The public handles of the engine's sets of named character and paragraph styles that a range
// offers, and of single styles.
#pragma once

#include <cstdint>

#include "core/text/TextHandle.h"
#include "core/text/aipTextStyleSets.h"

namespace qen {
namespace core {

class TextRange;

// The handles of one kind (character, paragraph): a style and a set of styles, each with its engine
// wrapper, wrapper getter and builder, then the set's engine iterator and its operation on a style.
// An empty set makes no engine call and answers -1 (size) or nothing; its iterator holds no engine
// iterator.
#define QEN_TEXT_STYLE_HANDLES(Style, StyleWrapper, ateStyle, makeStyle, Set, SetWrapper, ateSet, makeSet, \
                               StylesIterator, invokeWithStyleAt32) \
  class Style { \
    QEN_TEXT_HANDLE_FRAME(Style, StyleWrapper, ateStyle) \
  }; \
  QEN_DECLARE_TEXT_BUILDER(Style, makeStyle) \
  class Set { \
    QEN_TEXT_HANDLE_FRAME(Set, SetWrapper, ateSet) \
\
   public: \
    /* Owns an engine iterator made over the set with the option 1. */ \
    class Iterator : public TextSetIterator<ATE::StylesIterator> { \
     public: \
      explicit Iterator(const Set& set); \
    }; \
    virtual int32_t size() const; \
    virtual Iterator iterator() const; \
    virtual void invokeAt20() const; \
    virtual void invokeAt24() const; \
    /* Nothing for an empty range. */ \
    virtual void invokeWithTextRangeAt28(const TextRange& range) const; \
    /* Nothing for an empty style or an index outside 0 to size - 1. */ \
    virtual void invokeWithStyleAt32(const Style& style, int32_t index) const; \
  }; \
  QEN_DECLARE_TEXT_BUILDER(Set, makeSet)
QEN_TEXT_STYLE_HANDLES(TextCharStyle, ICharStyle, ateCharStyle, makeTextCharStyle, TextCharStyleSet, ICharStyles,
                       ateCharStyles, makeTextCharStyleSet, ICharStylesIterator, invokeWithCharStyleAt32)
QEN_TEXT_STYLE_HANDLES(TextParaStyle, IParaStyle, ateParaStyle, makeTextParaStyle, TextParaStyleSet, IParaStyles,
                       ateParaStyles, makeTextParaStyleSet, IParaStylesIterator, invokeWithParaStyleAt32)
#undef QEN_TEXT_STYLE_HANDLES

}  // namespace core
}  // namespace qen
