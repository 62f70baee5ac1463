#include "core/text/TextCharInspector.h"

#include "core/art/aipArtColor.h"
#include "core/plugin/EnumConverters.h"

namespace qen {
namespace core {

namespace {

template <class Values>
Values same(Values values) {
  return values;
}

template <int32_t (*fromHost)(int32_t)>
std::vector<int32_t> codes(std::vector<int32_t> values) {
  for (int32_t& value : values) value = fromHost(value);
  return values;
}

std::vector<ArtColor> colors(const std::vector<aip::ArtColor>& values) {
  std::vector<ArtColor> out;
  out.reserve(values.size());
  for (const aip::ArtColor& value : values) out.push_back(makeArtColor(value));
  return out;
}

}  // namespace

#define QEN_CHAR_CONVERT_Bools same
#define QEN_CHAR_CONVERT_Reals same
#define QEN_CHAR_CONVERT_Ints same
#define QEN_CHAR_CONVERT_RealArrays same
#define QEN_CHAR_CONVERT_Code4 codes<textCode4FromHost>
#define QEN_CHAR_CONVERT_Code3 codes<textCode3FromHost>
#define QEN_CHAR_CONVERT_Code5 codes<textCode5FromHost>
#define QEN_CHAR_CONVERT_Code1xx codes<textCode1xxFromHost>
#define QEN_CHAR_CONVERT_Paints colors

#define QEN_DEFINE_CHAR_INSPECTOR_ATTRIBUTE(Kind, operation, getter)               \
  QEN_CHAR_INSPECTED_##Kind TextCharInspector::operation() const {                 \
    const aip::TextCharInspector* holder = data_ ? data_->holder : nullptr;        \
    return holder ? QEN_CHAR_CONVERT_##Kind(holder->operation()) : QEN_CHAR_INSPECTED_##Kind(); \
  }
QEN_CHAR_INSPECTOR_ATTRIBUTES(QEN_DEFINE_CHAR_INSPECTOR_ATTRIBUTE)
#undef QEN_DEFINE_CHAR_INSPECTOR_ATTRIBUTE

}  // namespace core
}  // namespace qen
