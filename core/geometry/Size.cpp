#include "core/geometry/Size.h"

#include "core/geometry/Angle.h"
#include "core/geometry/ValueAccess.h"
#include "core/geometry/aipSize.h"
#include "core/geometry/geoAngle.h"

namespace qen {
namespace core {

using Access = __IntValueAccess;

Size::Size() : width(0), height(0), impl(new aip::Size()) { Access::pull(*this); }

Size::Size(double width, double height) : width(0), height(0), impl(new aip::Size(width, height)) {
  Access::pull(*this);
}

Size::Size(const Size& other) : width(0), height(0), impl(Access::implFrom(other)) { Access::pull(*this); }

Size::Size(const aip::Size& source) : width(0), height(0), impl(new aip::Size(source)) { Access::pull(*this); }

Size::~Size() {
  delete impl;
  impl = nullptr;
}

QEN_PUBLIC_VALUE_COMPARISON(Size)
QEN_PUBLIC_VALUE_ARITHMETIC(Size)

Angle Size::angle() const { return Access::make<Angle>(*this, [](aip::Size& size) { return size.angle(); }); }

double Size::length() const { return Access::query(*this, [](aip::Size& size) { return size.length(); }); }

}  // namespace core
}  // namespace qen
