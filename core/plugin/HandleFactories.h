// The framework's bridge between implementation objects and public handles: a `make` function per
// public class turns an implementation object into its public handle, and the accessors reach the
// implementation behind a public handle. Framework-internal; clients never call these.
//
// Public values keep their numbers in their own fields, which are authoritative: the sync accessors
// copy them into the implementation object each time it is handed to the implementation layer.
#pragma once

#include "core/art/Bezier.h"
#include "core/art/aipBezier.h"
#include "core/geometry/Angle.h"
#include "core/geometry/ArtboardPoint.h"
#include "core/geometry/ArtboardRect.h"
#include "core/geometry/Color.h"
#include "core/geometry/Point.h"
#include "core/geometry/Rect.h"
#include "core/geometry/Size.h"
#include "core/geometry/TransformMatrix.h"
#include "core/geometry/ValueAccess.h"
#include "core/geometry/aipArtboardRect.h"
#include "core/geometry/aipColor.h"
#include "core/geometry/aipRect.h"
#include "core/geometry/aipTransformMatrix.h"
#include "core/geometry/geoAngle.h"
#include "core/plugin/Annotator.h"
#include "core/plugin/MenuItem.h"
#include "core/plugin/Notifier.h"
#include "core/plugin/Tool.h"

// X(public class, factory, implementation class): the values that own a copy of their implementation value.
#define QEN_VALUE_FACTORIES(X) \
  X(Angle, makeAngle, geo::Angle) \
  X(ArtboardPoint, makeArtboardPoint, aip::ArtboardPoint) \
  X(ArtboardRect, makeArtboardRect, aip::ArtboardRect) \
  X(Bezier, makeBezier, aip::Bezier) \
  X(Color, makeColor, aip::Color) \
  X(Point, makePoint, aip::Point) \
  X(Rect, makeRect, aip::Rect) \
  X(Size, makeSize, aip::Size) \
  X(TransformMatrix, makeTransformMatrix, aip::TransformMatrix)

namespace qen {
namespace core {

// A public value owning a new copy of `impl`.
#define QEN_DECLARE_VALUE_FACTORY(Class, factory, ImplClass) Class factory(const ImplClass& impl);
QEN_VALUE_FACTORIES(QEN_DECLARE_VALUE_FACTORY)
#undef QEN_DECLARE_VALUE_FACTORY

// The handle of a host tool: shares the record registered for it, else stays empty.
Tool makeTool(HostToolHandle hostTool);

// The implementation object a public value holds, as it stands (its public fields not copied in).
template <class Value>
auto accessImpl(const Value& value) {
  return __IntValueAccess::impl(value);
}

// The handle of an implementation annotator: adopts it (see the framework-internal constructor).
Annotator makeAnnotator(aip::Annotator*& annotator);

// The value's public fields copied into its implementation object, which is returned.
aip::Point* syncXYImpl(const Point& point);
aip::Size* syncXYImpl(const Size& size);
aip::ArtboardPoint* syncXYImpl(const ArtboardPoint& point);
aip::Rect* syncRectImpl(const Rect& rect);
aip::ArtboardRect* syncRectImpl(const ArtboardRect& rect);
aip::Color* syncColorImpl(const Color& color);
aip::TransformMatrix* syncMatrixImpl(const TransformMatrix& matrix);

// The data object of a handle's shared record, or null for a handle without record; and one level
// deeper, the implementation object inside that data.
__IntMenuItemData* accessSharedData(const MenuItem& item);
__IntNotifierData* accessSharedData(const Notifier& notifier);
__NotifierImpl* accessSharedDataImpl(const Notifier& notifier);

}  // namespace core
}  // namespace qen
