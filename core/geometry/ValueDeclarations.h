// Forward declarations of the geometry and colour value classes of every layer, and the declaration
// blocks their public layer shares.
#pragma once

#include "core/geometry/GeometryCodes.h"

namespace qen {
namespace geo {
class Angle;
class Point;
class Size;
class Rect;
class TransformMatrix;
namespace fields {
struct XY;
struct WidthHeight;
struct OriginSize;
struct RGBA;
struct Affine;
}  // namespace fields
}  // namespace geo
namespace aip {
class Point;
class Size;
class Rect;
class Color;
class ArtboardPoint;
class ArtboardRect;
class TransformMatrix;
class Bezier;
}  // namespace aip
namespace core {
class Angle;
class Point;
class Size;
class Rect;
class Color;
class ArtboardPoint;
class ArtboardRect;
class TransformMatrix;
class Bezier;
struct __IntValueAccess;
}  // namespace core
}  // namespace qen

// Default construction, copy construction (a new implementation object made from the source's public
// fields), framework-internal construction (owning a copy of the given implementation object) and
// destruction of a public value class.
#define QEN_PUBLIC_VALUE_LIFETIME(Class, ImplClass) \
  Class();                                          \
  Class(const Class& other);                        \
  explicit Class(const ImplClass& impl);            \
  virtual ~Class();

// + += - -= of a value class, in slot order.
#define QEN_DECLARE_VALUE_ARITHMETIC(Class)            \
  virtual Class operator+(const Class& other) const; \
  virtual Class& operator+=(const Class& other);     \
  virtual Class operator-(const Class& other) const; \
  virtual Class& operator-=(const Class& other);

// The implementation object a public value owns and the list of the fields it mirrors; ends the
// class body.
#define QEN_PUBLIC_VALUE_IMPLEMENTATION(ImplClass, FieldList) \
 private:                                                     \
  friend struct ::qen::core::__IntValueAccess;                \
  using Impl = ImplClass;                                     \
  using Fields = FieldList;                                   \
                                                              \
  ImplClass* impl
