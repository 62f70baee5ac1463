// Views of stored geometry values and art colours. A view gets its value from a preferences document,
// a dictionary or an array preference; over a value of another kind (or none) `value` returns the
// kind's neutral value and `setValue` stores nothing and returns false.
#pragma once

#include <memory>

#include "core/art/ArtColor.h"
#include "core/art/Font.h"
#include "core/geometry/ArtboardPoint.h"
#include "core/geometry/ArtboardRect.h"
#include "core/geometry/Color.h"
#include "core/geometry/Point.h"
#include "core/geometry/Rect.h"
#include "core/geometry/Size.h"
#include "core/geometry/TransformMatrix.h"
#include "core/prefs/PrefData.h"

namespace qen {
namespace core {

#define QEN_DECLARE_VALUE_PREF(Class, Value) \
  QEN_DECLARE_PREF_KIND(Class) \
  virtual Value value() const; \
  virtual bool setValue(const Value& value);

// Neutral value (0, 0).
class ArtboardPointPref : public PrefData {
  QEN_DECLARE_VALUE_PREF(ArtboardPointPref, ArtboardPoint)
};

// Neutral value: the default artboard rectangle.
class ArtboardRectPref : public PrefData {
  QEN_DECLARE_VALUE_PREF(ArtboardRectPref, ArtboardRect)
};

// Neutral value: gray 0. An empty art colour is not stored.
class ArtColorPref : public PrefData {
  QEN_DECLARE_VALUE_PREF(ArtColorPref, ArtColor)
};

// Neutral value: opaque black.
class ColorPref : public PrefData {
  QEN_DECLARE_VALUE_PREF(ColorPref, Color)
};

// Neutral value (0, 0).
class PointPref : public PrefData {
  QEN_DECLARE_VALUE_PREF(PointPref, Point)
};

// Neutral value: the zero rectangle.
class RectPref : public PrefData {
  QEN_DECLARE_VALUE_PREF(RectPref, Rect)
};

// Neutral value (0, 0).
class SizePref : public PrefData {
  QEN_DECLARE_VALUE_PREF(SizePref, Size)
};

// Neutral value: the identity.
class TransformMatrixPref : public PrefData {
  QEN_DECLARE_VALUE_PREF(TransformMatrixPref, TransformMatrix)
};

#undef QEN_DECLARE_VALUE_PREF

// A font and its size. Neutral values: no font, size 0.
class FontPref : public PrefData {
  QEN_DECLARE_PREF_KIND(FontPref)
  // The stored font; null when the view holds no font.
  virtual std::unique_ptr<Font> value() const;
  // An empty font is not stored.
  virtual bool setValue(const Font& value);
  virtual double fontSize() const;
  virtual bool setFontSize(double size);
};

}  // namespace core
}  // namespace qen
