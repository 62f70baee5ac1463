/*
 * Defines, with one macro expanded for character styles and again for paragraph styles, each style
 * set's iterator, size and style operations, all forwarding to the set's holder.
 */
#include "core/text/TextStyleSets.h"

#include "core/text/TextRange.h"
#include "core/text/aipTextRange.h"

namespace qen {
namespace core {

// The last macro argument names both the defined method and the holder call, so the character set
// gets invokeWithCharStyleAt32; StylesIterator likewise picks the engine iterator type.
#define QEN_DEFINE_TEXT_STYLE_HANDLES(Style, Set, StylesIterator, invokeWithStyleAt32) \
  Set::Iterator::Iterator(const Set& set) \
      : TextSetIterator<ATE::StylesIterator>( \
            accessImpl(set) ? std::make_unique<ATE::StylesIterator>(accessImpl(set)->copyWrapper(), 1) : nullptr) {} \
  Set::Iterator Set::iterator() const { return Iterator(*this); } \
  QEN_TEXT_FORWARD(Set, int32_t, size(), -1, size()) \
  QEN_TEXT_FORWARD_DO(Set, invokeAt20(), invokeAt20()) \
  QEN_TEXT_FORWARD_DO(Set, invokeAt24(), invokeAt24()) \
  void Set::invokeWithTextRangeAt28(const TextRange& range) const { \
    if (holder_ && !range.isEmpty()) holder_->invokeWithTextRangeAt28(accessImpl(range)); \
  } \
  void Set::invokeWithStyleAt32(const Style& style, int32_t index) const { \
    if (holder_ && !style.isEmpty()) holder_->invokeWithStyleAt32(accessImpl(style), index); \
  }
QEN_DEFINE_TEXT_STYLE_HANDLES(TextCharStyle, TextCharStyleSet, ICharStylesIterator, invokeWithCharStyleAt32)
QEN_DEFINE_TEXT_STYLE_HANDLES(TextParaStyle, TextParaStyleSet, IParaStylesIterator, invokeWithParaStyleAt32)
#undef QEN_DEFINE_TEXT_STYLE_HANDLES

}  // namespace core
}  // namespace qen
