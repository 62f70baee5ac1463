#include "core/text/aipTextCharInspector.h"

#include <type_traits>

#include "core/art/aipArtColor.h"
#include "core/art/aipFont.h"
#include "core/host/SuitePointers.h"
#include "core/text/aipTextLists.h"
#include "platform/host/AIATEPaintSuite.h"

namespace qen {
namespace aip {

namespace {

// An inspector's values, read from each kind of engine array: plain values as they are, paints as
// the colours the paint suite converts.
template <class Array>
auto inspected(const Array& array) {
  return arrayValues(array);
}
std::vector<ArtColor> inspected(const ATE::IArrayApplicationPaintRef& array) {
  std::vector<ArtColor> out;
  const AIATEPaintSuite* suite = hostSuite<AIATEPaintSuite>();
  for (const ATE::IApplicationPaint& paint : arrayValues(array)) {
    HostArtColor record{};
    if (!paint.isNull() && suite && QEN_HOST_CALL(suite, GetAIColor, paint.ref(), &record)) out.emplace_back(record);
  }
  return out;
}

// The document fonts of the engine fonts that are not null, in order (null where one has none).
std::vector<Font*> inspected(const ATE::IArrayFontRef& array) {
  std::vector<Font*> out;
  if (array.isNull()) return out;
  // The counts taken so far go back when an engine call raises.
  struct Guard {
    std::vector<Font*>* fonts;
    ~Guard() {
      if (fonts)
        for (Font* font : *fonts)
          if (font) font->release();
    }
  } guard{&out};
  const int32_t size = array.size();
  for (int32_t i = 0; i < size; ++i) {
    const ATE::IFont font = array.item(i);
    if (!font.isNull() && font.ref()) out.push_back(Font::fromTextFont(font.ref()));
  }
  guard.fonts = nullptr;
  return out;
}

// The values of each non-null inner array.
std::vector<std::vector<double>> inspected(const ATE::IArrayArrayReal& array) {
  std::vector<std::vector<double>> out;
  for (const ATE::IArrayReal& inner : arrayValues(array))
    if (!inner.isNull()) out.push_back(arrayValues(inner));
  return out;
}

}  // namespace

#define QEN_DEFINE_CHAR_INSPECTOR_VALUES(Kind, operation, getter) \
  CharInspectorValues::Kind TextCharInspector::operation() const { return inspected(wrapper.getter()); }
QEN_CHAR_INSPECTOR_ATTRIBUTES(QEN_DEFINE_CHAR_INSPECTOR_VALUES)
#undef QEN_DEFINE_CHAR_INSPECTOR_VALUES

}  // namespace aip
}  // namespace qen
