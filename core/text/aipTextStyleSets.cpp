/*
 * Defines the character and paragraph style-set operations from one macro, so both kinds keep the
 * same null and index checks.
 */
#include "core/text/aipTextStyleSets.h"

#include "core/text/aipTextRange.h"

namespace qen {
namespace aip {

// The index is checked inline against wrapper.size(); with size 3, either 3 or -1 makes no call.
#define QEN_DEFINE_TEXT_STYLE_HOLDERS(Style, Set, invokeWithStyleAt32) \
  void Set::invokeWithTextRangeAt28(const TextRange* range) const { \
    if (range) wrapper.invokeWithTextRangeAt28(range->copyWrapper()); \
  } \
  void Set::invokeWithStyleAt32(const Style* style, int32_t index) const { \
    if (style && index >= 0 && index < wrapper.size()) wrapper.invokeWithStyleAt32(style->copyWrapper(), index); \
  }
QEN_DEFINE_TEXT_STYLE_HOLDERS(TextCharStyle, TextCharStyleSet, invokeWithCharStyleAt32)
QEN_DEFINE_TEXT_STYLE_HOLDERS(TextParaStyle, TextParaStyleSet, invokeWithParaStyleAt32)
#undef QEN_DEFINE_TEXT_STYLE_HOLDERS

}  // namespace aip
}  // namespace qen
