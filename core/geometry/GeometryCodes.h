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

// X(operation name, reference code): the nine reference-point operations of every rectangle kind, in
// their slot order.
#define QEN_RECT_REFERENCE_POINTS(X)                                                      \
  X(topLeft, ::qen::core::kRectTopLeft) X(topCenter, ::qen::core::kRectTopCenter)         \
  X(topRight, ::qen::core::kRectTopRight) X(midLeft, ::qen::core::kRectMidLeft)           \
  X(center, ::qen::core::kRectCenter) X(midRight, ::qen::core::kRectMidRight)             \
  X(bottomLeft, ::qen::core::kRectBottomLeft) X(bottomCenter, ::qen::core::kRectBottomCenter) \
  X(bottomRight, ::qen::core::kRectBottomRight)

// X(getter, setter): the four edges of every rectangle kind, in slot order.
#define QEN_RECT_EDGES(X) X(left, setLeft) X(top, setTop) X(right, setRight) X(bottom, setBottom)
