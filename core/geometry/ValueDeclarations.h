// Forward declarations of the geometry and colour value classes of every layer, and the declaration
// blocks their public layer shares.
#pragma once

#include "core/geometry/GeometryCodes.h"

// X(class): the value kinds with a host-bound and a public class.
#define QEN_HOST_BOUND_VALUE_KINDS(X) \
  X(Point) X(Size) X(Rect) X(Color) X(ArtboardPoint) X(ArtboardRect) X(TransformMatrix) X(Bezier)
#define QEN_FORWARD_DECLARE_CLASS(name) class name;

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
QEN_HOST_BOUND_VALUE_KINDS(QEN_FORWARD_DECLARE_CLASS)
}  // namespace aip
namespace core {
class Angle;
QEN_HOST_BOUND_VALUE_KINDS(QEN_FORWARD_DECLARE_CLASS)
struct __IntValueAccess;
}  // namespace core
}  // namespace qen

// Default construction, copy construction (a new implementation object made from the source's public
// fields), framework-internal construction (owning a copy of the given implementation object) and
// destruction of a public value class.
#define QEN_PUBLIC_VALUE_LIFETIME(Class, ImplClass) \
  Class(); \
  Class(const Class& other); \
  explicit Class(const ImplClass& impl); \
  virtual ~Class();

// + += - -= of a value class, in slot order.
#define QEN_DECLARE_VALUE_ARITHMETIC(Class) \
  virtual Class operator+(const Class& other) const; \
  virtual Class& operator+=(const Class& other); \
  virtual Class operator-(const Class& other) const; \
  virtual Class& operator-=(const Class& other);

// The implementation object a public value owns and the list of the fields it mirrors; ends the
// class body.
#define QEN_PUBLIC_VALUE_IMPLEMENTATION(ImplClass, FieldList) \
 private: \
  friend struct ::qen::core::__IntValueAccess; \
  using Impl = ImplClass; \
  using Fields = FieldList; \
\
  ImplClass* impl
