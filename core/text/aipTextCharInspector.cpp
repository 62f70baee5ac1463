#include "core/text/aipTextCharInspector.h"

#include <type_traits>

#include "core/art/aipArtColor.h"
#include "core/host/SuitePointers.h"
#include "platform/host/AIATEPaintSuite.h"

namespace qen {
namespace aip {

namespace {

// The items of an engine array in index order; empty for a null array.
template <class A>
auto values(const A& array) {
  std::vector<std::decay_t<decltype(array.item(0))>> out;
  if (array.isNull()) return out;
  const int32_t size = array.size();
  for (int32_t i = 0; i < size; ++i) out.push_back(array.item(i));
  return out;
}

// The colours of the paints the paint suite converts.
std::vector<ArtColor> colors(const ATE::IArrayApplicationPaintRef& array) {
  std::vector<ArtColor> out;
  const AIATEPaintSuite* suite = hostSuite<AIATEPaintSuite>();
  for (const ATE::IApplicationPaint& paint : values(array)) {
    HostArtColor record{};
    if (!paint.isNull() && suite && suite->GetAIColor(paint.ref(), &record) == 0) out.emplace_back(record);
  }
  return out;
}

// The values of each non-null inner array.
std::vector<std::vector<double>> realArrays(const ATE::IArrayArrayReal& array) {
  std::vector<std::vector<double>> out;
  for (const ATE::IArrayReal& inner : values(array))
    if (!inner.isNull()) out.push_back(values(inner));
  return out;
}

}  // namespace

#define QEN_CHAR_READ_Bools values
#define QEN_CHAR_READ_Reals values
#define QEN_CHAR_READ_Ints values
#define QEN_CHAR_READ_Code4 values
#define QEN_CHAR_READ_Code3 values
#define QEN_CHAR_READ_Code5 values
#define QEN_CHAR_READ_Code1xx values
#define QEN_CHAR_READ_Paints colors
#define QEN_CHAR_READ_RealArrays realArrays

#define QEN_DEFINE_CHAR_INSPECTOR_VALUES(Kind, operation, getter) \
  QEN_CHAR_VALUES_##Kind TextCharInspector::operation() const { return QEN_CHAR_READ_##Kind(wrapper.getter()); }
QEN_CHAR_INSPECTOR_ATTRIBUTES(QEN_DEFINE_CHAR_INSPECTOR_VALUES)
#undef QEN_DEFINE_CHAR_INSPECTOR_VALUES

}  // namespace aip
}  // namespace qen
