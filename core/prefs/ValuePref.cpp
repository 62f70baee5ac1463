/*
 * Defines views that read and write typed host values: geometry values, art colours and fonts with
 * their size. Each accessor first asks the view for its held data as the expected host type. If
 * the view holds some other kind, `value` falls back to a neutral value and `setValue` returns
 * false. On a store, the public value is turned into its host-side object, which the stored value
 * then takes.
 */
#include "core/prefs/ValuePref.h"

#include "core/geometry/ValueAccess.h"
#include "core/prefs/aipPersistentValues.h"

namespace qen {
namespace core {

namespace {

// The host-side value a store hands over: the public value's own implementation object, brought up
// to date with its public fields.
template <class Public>
const auto* hostSide(const Public& value) {
  return &__IntValueAccess::push(value);
}

// An art colour is its implementation object; null for an empty colour.
const aip::ArtColor* hostSide(const ArtColor& value) { return __IntValueAccess::impl(value); }

}  // namespace

// `stored<Stored>()` is null when the view's data is of another type. `setValue` also fails when
// hostSide gives null, as for an empty art colour, so nothing is stored in that case.
#define QEN_DEFINE_VALUE_PREF(Class, Value, Stored, neutral) \
  QEN_DEFINE_PREF_KIND(Class) \
  Value Class::value() const { \
    const Stored* stored = this->stored<Stored>(); \
    return stored ? Value(stored->value()) : neutral; \
  } \
  bool Class::setValue(const Value& value) { \
    Stored* stored = this->stored<Stored>(); \
    const auto* host = stored ? hostSide(value) : nullptr; \
    return host && stored->setValue(*host); \
  }

// The fourth argument is the neutral value that `value` returns when no stored value of the type
// is present.
QEN_DEFINE_VALUE_PREF(ArtboardPointPref, ArtboardPoint, aip::PersistentArtboardPoint, ArtboardPoint())
QEN_DEFINE_VALUE_PREF(ArtboardRectPref, ArtboardRect, aip::PersistentArtboardRect, ArtboardRect())
QEN_DEFINE_VALUE_PREF(ArtColorPref, ArtColor, aip::PersistentArtColor, ArtColor(0.0))
QEN_DEFINE_VALUE_PREF(ColorPref, Color, aip::PersistentColor, Color())
QEN_DEFINE_VALUE_PREF(PointPref, Point, aip::PersistentPoint, Point())
QEN_DEFINE_VALUE_PREF(RectPref, Rect, aip::PersistentRect, Rect())
QEN_DEFINE_VALUE_PREF(SizePref, Size, aip::PersistentSize, Size())
QEN_DEFINE_VALUE_PREF(TransformMatrixPref, TransformMatrix, aip::PersistentMatrix, TransformMatrix())

#undef QEN_DEFINE_VALUE_PREF

QEN_DEFINE_PREF_KIND(FontPref)

std::unique_ptr<Font> FontPref::value() const {
  const aip::PersistentFont* stored = this->stored<aip::PersistentFont>();
  // The result is null either when no font value is held or when the stored value has no font.
  // Otherwise it is a new Font built by makeFont.
  aip::Font* font = stored ? stored->font() : nullptr;
  return font ? std::unique_ptr<Font>(new Font(makeFont(*font))) : nullptr;
}

bool FontPref::setValue(const Font& value) {
  aip::PersistentFont* stored = this->stored<aip::PersistentFont>();
  // The result is whatever setFont reports, and false when the view holds no font value.
  return stored && stored->setFont(value.impl());
}

double FontPref::fontSize() const {
  const aip::PersistentFont* stored = this->stored<aip::PersistentFont>();
  // Gives 0.0 when the view holds no font value, which matches the neutral size.
  return stored ? stored->size() : 0.0;
}

bool FontPref::setFontSize(double size) {
  aip::PersistentFont* stored = this->stored<aip::PersistentFont>();
  return stored && stored->setSize(size);
}

}  // namespace core
}  // namespace qen
