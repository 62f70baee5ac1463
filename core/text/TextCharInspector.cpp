#include "core/text/TextCharInspector.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "core/art/aipArtColor.h"
#include "core/art/aipFont.h"
#include "core/plugin/EnumConverters.h"
#include "core/text/TextFeatureAccess.h"

namespace qen {
namespace core {

namespace {

using textfeatures::codes;
using textfeatures::same;

// Public fonts of the shared fonts that are not null, in order; every count is given back.
std::vector<std::shared_ptr<Font>> publicFonts(const std::vector<aip::Font*>& counted) {
  struct Release {
    const std::vector<aip::Font*>& fonts;
    ~Release() {
      for (aip::Font* font : fonts)
        if (font) font->release();
    }
  } release{counted};
  std::vector<std::shared_ptr<Font>> out;
  for (aip::Font* font : counted)
    if (font) out.push_back(std::make_shared<Font>(makeFont(*font)));
  return out;
}

std::vector<ArtColor> colors(const std::vector<aip::ArtColor>& values) {
  std::vector<ArtColor> out;
  out.reserve(values.size());
  for (const aip::ArtColor& value : values) out.push_back(makeArtColor(value));
  return out;
}

// The kinds of the inspector's attributes, as its table names them.
struct CharKind {
  struct Fonts {};
  struct Bools {};
  struct Reals {};
  struct Ints {};
  struct Code4 {};
  struct Code3 {};
  struct Code5 {};
  struct Code1xx {};
  struct Paints {};
  struct RealArrays {};
};

// The public values of each kind from the framework's: fonts and colours made public, codes
// converted from the engine's, the rest (booleans, reals, integers, real arrays) as they are.
template <class Kind, class Values>
Values converted(Kind, Values values) {
  return same(std::move(values));
}
CharInspected::Fonts converted(CharKind::Fonts, const std::vector<aip::Font*>& values) { return publicFonts(values); }
CharInspected::Code4 converted(CharKind::Code4, std::vector<int32_t> values) {
  return codes<textCode4FromHost>(std::move(values));
}
CharInspected::Code3 converted(CharKind::Code3, std::vector<int32_t> values) {
  return codes<textCode3FromHost>(std::move(values));
}
CharInspected::Code5 converted(CharKind::Code5, std::vector<int32_t> values) {
  return codes<textCode5FromHost>(std::move(values));
}
CharInspected::Code1xx converted(CharKind::Code1xx, std::vector<int32_t> values) {
  return codes<textCode1xxFromHost>(std::move(values));
}
CharInspected::Paints converted(CharKind::Paints, const std::vector<aip::ArtColor>& values) { return colors(values); }

}  // namespace

#define QEN_DEFINE_CHAR_INSPECTOR_ATTRIBUTE(Kind, operation, getter) \
  CharInspected::Kind TextCharInspector::operation() const { \
    const aip::TextCharInspector* holder = data_ ? data_->holder.get() : nullptr; \
    return holder ? converted(CharKind::Kind(), holder->operation()) : CharInspected::Kind(); \
  }
QEN_CHAR_INSPECTOR_ATTRIBUTES(QEN_DEFINE_CHAR_INSPECTOR_ATTRIBUTE)
#undef QEN_DEFINE_CHAR_INSPECTOR_ATTRIBUTE

}  // namespace core
}  // namespace qen
