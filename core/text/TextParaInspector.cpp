/*
 * Converts each list of paragraph values the holder returns. Booleans, reals and integers pass
 * through unchanged, while justification and two-way codes are mapped element by element to
 * framework codes. An empty handle returns an empty list without calling the engine.
 */
#include "core/text/TextParaInspector.h"

#include "core/plugin/EnumConverters.h"
#include "core/text/TextFeatureAccess.h"

namespace qen {
namespace core {

namespace {
// How each kind of values reaches the client.
struct Convert {
  // The macro picks the member named after each attribute's kind, so every kind in the attribute
  // list needs a matching member here.
  static constexpr auto Bools = textfeatures::same<std::vector<bool>>;
  static constexpr auto Reals = textfeatures::same<std::vector<double>>;
  static constexpr auto Ints = textfeatures::same<std::vector<int32_t>>;
  static constexpr auto Justification = textfeatures::codes<paraCodeFromHost>;
  static constexpr auto Code2 = textfeatures::codes<textCode2FromHost>;
};
}  // namespace

#define QEN_DEFINE_PARA_INSPECTOR_ATTRIBUTE(Kind, operation, getter) \
  aip::ParaInspectorValues::Kind TextParaInspector::operation() const { \
    return holder_ ? Convert::Kind(holder_->operation()) : aip::ParaInspectorValues::Kind(); \
  }
QEN_PARA_INSPECTOR_ATTRIBUTES(QEN_DEFINE_PARA_INSPECTOR_ATTRIBUTE)
#undef QEN_DEFINE_PARA_INSPECTOR_ATTRIBUTE

}  // namespace core
}  // namespace qen
