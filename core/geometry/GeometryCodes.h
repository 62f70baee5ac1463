// Codes shared by the layers of the geometry values.
#pragma once

#include <cstdint>

namespace qen {
namespace core {

// Any other code is read as radians.
enum AngleUnit : int32_t {
  kRadians = 1,
  kDegrees = 2,
  kGradians = 3,
  kTurns = 4,
};

// The nine reference points of a rectangle, as the host numbers them.
enum RectPointType : uint32_t {
  kRectTopLeft = 1,
  kRectTopCenter = 2,
  kRectTopRight = 3,
  kRectMidLeft = 4,
  kRectCenter = 5,
  kRectMidRight = 6,
  kRectBottomLeft = 7,
  kRectBottomCenter = 8,
  kRectBottomRight = 9,
};

}  // namespace core
}  // namespace qen

// X(context, operation name, reference code): the nine reference-point operations of every rectangle
// kind, in their slot order; `context` is handed through to X.
#define QEN_RECT_REFERENCE_POINTS(X, context) \
  X(context, topLeft, ::qen::core::kRectTopLeft) \
  X(context, topCenter, ::qen::core::kRectTopCenter) \
  X(context, topRight, ::qen::core::kRectTopRight) \
  X(context, midLeft, ::qen::core::kRectMidLeft) \
  X(context, center, ::qen::core::kRectCenter) \
  X(context, midRight, ::qen::core::kRectMidRight) \
  X(context, bottomLeft, ::qen::core::kRectBottomLeft) \
  X(context, bottomCenter, ::qen::core::kRectBottomCenter) \
  X(context, bottomRight, ::qen::core::kRectBottomRight)

// X(getter, setter): the four edges of every rectangle kind, in slot order.
#define QEN_RECT_EDGES(X) X(left, setLeft) X(top, setTop) X(right, setRight) X(bottom, setBottom)

// Declarations of the four edge accessors, then the four edge setters, of a rectangle kind.
#define QEN_DECLARE_RECT_EDGE_GETTER(getter, setter) virtual double getter() const;
#define QEN_DECLARE_RECT_EDGE_SETTER(getter, setter) virtual void setter(double v);
#define QEN_DECLARE_RECT_EDGES \
  QEN_RECT_EDGES(QEN_DECLARE_RECT_EDGE_GETTER) \
  QEN_RECT_EDGES(QEN_DECLARE_RECT_EDGE_SETTER)

// Declarations of the nine reference-point operations of a rectangle kind, answering PointClass.
#define QEN_DECLARE_RECT_REFERENCE_POINT(PointClass, name, code) virtual PointClass name() const;
#define QEN_DECLARE_RECT_REFERENCE_POINTS(PointClass) \
  QEN_RECT_REFERENCE_POINTS(QEN_DECLARE_RECT_REFERENCE_POINT, PointClass)
