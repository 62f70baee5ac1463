#include "core/text/TextCharInspector.h"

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

}  // namespace

#define QEN_CHAR_CONVERT_Fonts publicFonts
#define QEN_CHAR_CONVERT_Bools same
#define QEN_CHAR_CONVERT_Reals same
#define QEN_CHAR_CONVERT_Ints same
#define QEN_CHAR_CONVERT_RealArrays same
#define QEN_CHAR_CONVERT_Code4 codes<textCode4FromHost>
#define QEN_CHAR_CONVERT_Code3 codes<textCode3FromHost>
#define QEN_CHAR_CONVERT_Code5 codes<textCode5FromHost>
#define QEN_CHAR_CONVERT_Code1xx codes<textCode1xxFromHost>
#define QEN_CHAR_CONVERT_Paints colors

#define QEN_DEFINE_CHAR_INSPECTOR_ATTRIBUTE(Kind, operation, getter) \
  CharInspected::Kind TextCharInspector::operation() const { \
    const aip::TextCharInspector* holder = data_ ? data_->holder.get() : nullptr; \
    return holder ? QEN_CHAR_CONVERT_##Kind(holder->operation()) : CharInspected::Kind(); \
  }
QEN_CHAR_INSPECTOR_ATTRIBUTES(QEN_DEFINE_CHAR_INSPECTOR_ATTRIBUTE)
#undef QEN_DEFINE_CHAR_INSPECTOR_ATTRIBUTE
#undef QEN_CHAR_CONVERT_Fonts
#undef QEN_CHAR_CONVERT_Bools
#undef QEN_CHAR_CONVERT_Reals
#undef QEN_CHAR_CONVERT_Ints
#undef QEN_CHAR_CONVERT_RealArrays
#undef QEN_CHAR_CONVERT_Code4
#undef QEN_CHAR_CONVERT_Code3
#undef QEN_CHAR_CONVERT_Code5
#undef QEN_CHAR_CONVERT_Code1xx
#undef QEN_CHAR_CONVERT_Paints

}  // namespace core
}  // namespace qen
