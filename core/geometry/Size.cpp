/*
 * Defines the public size: width and height are copied into an owned aip::Size before angle and
 * length run on it, and the shared macros supply lifetime, comparison and arithmetic.
 */
#include "core/geometry/Size.h"

#include "core/geometry/Angle.h"
#include "core/geometry/ValueAccess.h"
#include "core/geometry/aipSize.h"
#include "core/geometry/geoAngle.h"

namespace qen {
namespace core {

using Access = __IntValueAccess;

QEN_DEFINE_PUBLIC_VALUE_LIFETIME(Size)

Size::Size(double width, double height) : width(0), height(0), impl(new aip::Size(width, height)) {
  // Fills the public fields, zeroed above, from the numbers the implementation now holds.
  Access::pull(*this);
}

QEN_PUBLIC_VALUE_COMPARISON(Size)
QEN_PUBLIC_VALUE_ARITHMETIC(Size)

Angle Size::angle() const {
  return Access::make<Angle>(*this, [](aip::Size& size) { return size.angle(); });
}

double Size::length() const {
  return Access::query(*this, [](aip::Size& size) { return size.length(); });
}

}  // namespace core
}  // namespace qen
