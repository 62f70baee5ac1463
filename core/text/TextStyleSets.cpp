#include "core/text/TextStyleSets.h"

#include "core/text/TextRange.h"
#include "core/text/aipTextRange.h"

namespace qen {
namespace core {

#define QEN_DEFINE_TEXT_STYLE_HANDLES(Kind) \
  Text##Kind##StyleSet::Iterator::Iterator(const Text##Kind##StyleSet& set) \
      : TextSetIterator<ATE::I##Kind##StylesIterator>( \
            accessImpl(set) ? std::make_unique<ATE::I##Kind##StylesIterator>(accessImpl(set)->copyWrapper(), 1) \
                            : nullptr) {} \
  Text##Kind##StyleSet::Iterator Text##Kind##StyleSet::iterator() const { return Iterator(*this); } \
  QEN_TEXT_FORWARD(Text##Kind##StyleSet, int32_t, size(), -1, size()) \
  QEN_TEXT_FORWARD_DO(Text##Kind##StyleSet, invokeAt20(), invokeAt20()) \
  QEN_TEXT_FORWARD_DO(Text##Kind##StyleSet, invokeAt24(), invokeAt24()) \
  void Text##Kind##StyleSet::invokeWithTextRangeAt28(const TextRange& range) const { \
    if (holder_ && !range.isEmpty()) holder_->invokeWithTextRangeAt28(accessImpl(range)); \
  } \
  void Text##Kind##StyleSet::invokeWith##Kind##StyleAt32(const Text##Kind##Style& style, int32_t index) const { \
    if (holder_ && !style.isEmpty()) holder_->invokeWith##Kind##StyleAt32(accessImpl(style), index); \
  }
QEN_DEFINE_TEXT_STYLE_HANDLES(Char)
QEN_DEFINE_TEXT_STYLE_HANDLES(Para)
#undef QEN_DEFINE_TEXT_STYLE_HANDLES

}  // namespace core
}  // namespace qen
