#include "core/geometry/Color.h"

#include "core/geometry/ValueAccess.h"
#include "core/geometry/aipColor.h"

namespace qen {
namespace core {

using Access = __IntValueAccess;

Color::Color() : r(0), g(0), b(0), a(0), impl(new aip::Color()) { Access::pull(*this); }

Color::Color(const Color& other) : r(0), g(0), b(0), a(0), impl(Access::implFrom(other)) { Access::pull(*this); }

Color::Color(const aip::Color& source) : r(0), g(0), b(0), a(0), impl(new aip::Color(source)) {
  Access::pull(*this);
}

Color::~Color() {
  delete impl;
  impl = nullptr;
}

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
