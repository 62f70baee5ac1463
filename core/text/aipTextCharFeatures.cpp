#include "core/text/aipTextCharFeatures.h"

#include <algorithm>

#include "core/art/aipArtColor.h"
#include "core/art/aipFont.h"
#include "core/host/SuitePointers.h"
#include "core/text/aipTextFeatureAccess.h"
#include "core/text/aipTextLists.h"
#include "platform/host/AIATEPaintSuite.h"

namespace qen {
namespace aip {

namespace {

using textfeatures::PlainAccess;

// Colours, through the engine's paints.
struct PaintAccess {
  template <class Get>
  static bool get(ArtColor& out, Get get) {
    bool assigned = false;
    const ATE::IApplicationPaint paint = get(&assigned);
    const AIATEPaintSuite* suite = hostSuite<AIATEPaintSuite>();
    if (!assigned || paint.isNull() || !suite) return false;
    // Left unset: the host fills the whole record when it answers, and nothing is read otherwise.
    HostArtColor record;
    if (!QEN_HOST_CALL(suite, GetAIColor, paint.ref(), &record)) return false;
    out.assignHost(record);
    return true;
  }
  template <class Set>
  static void set(const ArtColor& value, Set set) {
    const AIATEPaintSuite* suite = hostSuite<AIATEPaintSuite>();
    if (!suite) return;
    const HostArtColor record = value.hostColor();
    ATE::_ApplicationPaint* ref = nullptr;
    if (!QEN_HOST_CALL(suite, GetPaintFromAIColor, &record, &ref) || !ref) return;
    const ATE::IApplicationPaint paint(ref);
    if (!paint.isNull()) set(paint);
  }
};

// Fonts, through the document model's shared fonts and their engine fonts.
struct FontAccess {
  template <class Get>
  static bool get(Font*& out, Get get) {
    bool assigned = false;
    const ATE::IFont font = get(&assigned);
    if (!assigned || font.isNull() || !font.ref()) return false;
    out = Font::fromTextFont(font.ref());
    return true;
  }
  template <class Set>
  static void set(const Font* value, Set set) {
    ATE::_Font* ref = value ? value->textFontRef() : nullptr;
    if (ref) set(ref);
  }
};

// Lists of reals, through the engine's real arrays; at most six values are written.
struct RealListAccess {
  template <class Get>
  static bool get(std::vector<double>& out, Get get) {
    bool assigned = false;
    const ATE::IArrayReal array = get(&assigned);
    if (!assigned || array.isNull()) return false;
    out.clear();
    const int32_t size = array.size();
    for (int32_t i = 0; i < size; ++i) out.push_back(array.item(i));
    return true;
  }
  template <class Set>
  static void set(const std::vector<double>& values, Set set) {
    const AIATEPaintSuite* suite = hostSuite<AIATEPaintSuite>();
    if (!suite) return;
    HostRealList record{};
    const size_t count = std::min<size_t>(values.size(), 6);
    record.count = static_cast<int16_t>(count);
    for (size_t i = 0; i < count; ++i) record.values[i] = static_cast<float>(values[i]);
    ATE::_ArrayReal* ref = nullptr;
    if (!QEN_HOST_CALL(suite, GetRealArrayFromRealList, &record, &ref) || !ref) return;
    const ATE::IArrayReal array(ref);
    if (!array.isNull()) set(array);
  }
};

// What a setter hands the wrapper: the value itself, or an engine font taken over by value.
template <class T>
const T& engineArgument(const T& value) {
  return value;
}
ATE::IFont engineArgument(ATE::_Font* ref) { return ATE::IFont(ref); }

// How a value of each engine type is read and written: plain values as they are, fonts, paints and
// real lists converted.
template <class Value>
struct CharAccess {
  using type = PlainAccess;
};
template <>
struct CharAccess<CharEngineValue::Font> {
  using type = FontAccess;
};
template <>
struct CharAccess<CharEngineValue::Paint> {
  using type = PaintAccess;
};
template <>
struct CharAccess<CharEngineValue::RealList> {
  using type = RealListAccess;
};

}  // namespace

#define QEN_DEFINE_CHAR_HOLDER_ACCESS(Kind, getName, setName, clearName, getter, setter, clearEntry) \
  bool TextCharFeatures::getName(CharEngineValue::Kind& out) const { \
    return CharAccess<CharEngineValue::Kind>::type::get(out, \
                                                        [this](bool* assigned) { return wrapper.getter(assigned); }); \
  } \
  void TextCharFeatures::setName(const CharEngineValue::Kind& value) const { \
    CharAccess<CharEngineValue::Kind>::type::set( \
        value, [this](const auto& engine) { wrapper.setter(engineArgument(engine)); }); \
  }
QEN_CHAR_ATTRIBUTES(QEN_DEFINE_CHAR_HOLDER_ACCESS)
#undef QEN_DEFINE_CHAR_HOLDER_ACCESS

TextCharFeatures* TextCharFeatures::clone() const { return holderFor<TextCharFeatures>(wrapper.clone()); }

}  // namespace aip
}  // namespace qen
