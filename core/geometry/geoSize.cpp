#include "core/geometry/geoSize.h"

#include <cmath>

#include "core/geometry/NumericUtils.h"
#include "core/geometry/ValueFields.h"
#include "core/geometry/geoAngle.h"

namespace qen {
namespace geo {

namespace {
// Stands in for a zero width so that a vertical size still has a direction.
const double kZeroWidth = 9.999999999999999e-6;
}  // namespace

Size::Size() : width(0), height(0) {}

Size::Size(double width, double height) : width(width), height(height) {}

Size::Size(const Size& other) : width(other.width), height(other.height) {}

Size::~Size() {}

QEN_PLAIN_VALUE_ARITHMETIC(Size, fields::WidthHeight)

Angle Size::angle() const { return Angle(std::atan2(-height, utils::replaceZero(width, kZeroWidth)), core::kRadians); }

double Size::length() const { return std::sqrt(std::pow(width, 2) + std::pow(height, 2)); }

}  // namespace geo
}  // namespace qen
