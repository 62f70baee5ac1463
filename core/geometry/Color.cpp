/*
 * Forwards lightening and darkening of the public screen colour to its implementation colour
 * through Access::update. The black and red colours are built from the implementation's own black
 * and red.
 */
#include "core/geometry/Color.h"

#include "core/geometry/ValueAccess.h"
#include "core/geometry/aipColor.h"

namespace qen {
namespace core {

using Access = __IntValueAccess;

QEN_DEFINE_PUBLIC_VALUE_LIFETIME(Color)

void Color::lighten(double factor) {
  Access::update(*this, [factor](aip::Color& color) { color.lighten(factor); });
}

void Color::darken(double factor) {
  Access::update(*this, [factor](aip::Color& color) { color.darken(factor); });
}

QEN_PUBLIC_VALUE_COMPARISON(Color)

Color Color::black() { return Color(aip::Color::black()); }

Color Color::red() { return Color(aip::Color::red()); }

}  // namespace core
}  // namespace qen
