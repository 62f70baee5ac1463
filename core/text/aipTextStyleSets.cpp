#include "core/text/aipTextStyleSets.h"

#include "core/text/aipTextRange.h"

namespace qen {
namespace aip {

#define QEN_DEFINE_TEXT_STYLE_HOLDERS(Kind) \
  void Text##Kind##StyleSet::invokeWithTextRangeAt28(const TextRange* range) const { \
    if (range) wrapper.invokeWithTextRangeAt28(range->copyWrapper()); \
  } \
  void Text##Kind##StyleSet::invokeWith##Kind##StyleAt32(const Text##Kind##Style* style, int32_t index) const { \
    if (style && index >= 0 && index < wrapper.size()) \
      wrapper.invokeWith##Kind##StyleAt32(style->copyWrapper(), index); \
  }
QEN_DEFINE_TEXT_STYLE_HOLDERS(Char)
QEN_DEFINE_TEXT_STYLE_HOLDERS(Para)
#undef QEN_DEFINE_TEXT_STYLE_HOLDERS

}  // namespace aip
}  // namespace qen
