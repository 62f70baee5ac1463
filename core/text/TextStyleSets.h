// The public handles of the engine's sets of named character and paragraph styles that a range
// offers, and of single styles.
#pragma once

#include <cstdint>

#include "core/text/TextHandle.h"
#include "core/text/aipTextStyleSets.h"

namespace qen {
namespace core {

class TextRange;

// The handles of one kind (Char, Para). An empty set makes no engine call and answers -1 (size)
// or nothing; its iterator holds no engine iterator.
#define QEN_TEXT_STYLE_HANDLES(Kind) \
  class Text##Kind##Style { \
    QEN_TEXT_HANDLE_FRAME(Text##Kind##Style, Kind##Style) \
  }; \
  QEN_DECLARE_TEXT_BUILDER(Text##Kind##Style) \
  class Text##Kind##StyleSet { \
    QEN_TEXT_HANDLE_FRAME(Text##Kind##StyleSet, Kind##Styles) \
\
   public: \
    /* Owns an engine iterator made over the set with the option 1. */ \
    class Iterator : public TextSetIterator<ATE::I##Kind##StylesIterator> { \
     public: \
      explicit Iterator(const Text##Kind##StyleSet& set); \
    }; \
    virtual int32_t size() const; \
    virtual Iterator iterator() const; \
    virtual void invokeAt20() const; \
    virtual void invokeAt24() const; \
    /* Nothing for an empty range. */ \
    virtual void invokeWithTextRangeAt28(const TextRange& range) const; \
    /* Nothing for an empty style or an index outside 0 to size - 1. */ \
    virtual void invokeWith##Kind##StyleAt32(const Text##Kind##Style& style, int32_t index) const; \
  }; \
  QEN_DECLARE_TEXT_BUILDER(Text##Kind##StyleSet)
QEN_TEXT_STYLE_HANDLES(Char)
QEN_TEXT_STYLE_HANDLES(Para)
#undef QEN_TEXT_STYLE_HANDLES

}  // namespace core
}  // namespace qen
