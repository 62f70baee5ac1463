#include "core/text/TextArt.h"

#include "core/art/Art.h"
#include "core/art/aipArt.h"
#include "core/text/aipTextArt.h"
#include "core/text/aipTextLists.h"

namespace qen {
namespace core {

TextArt::~TextArt() {
  if (owns) delete data;
  data = nullptr;
}

std::unique_ptr<TextRange> TextArt::textRange() const {
  if (!data || !data->art) return nullptr;
  return publicObject<TextRange>(data->art->textArt()->textRange());
}

}  // namespace core
}  // namespace qen
