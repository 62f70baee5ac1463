/*
 * Forwards gradient calls to the implementation gradient held in the handle's shared record,
 * registered under its host handle as an untyped key. Public stops and colors are converted to
 * implementation stops with implStop and converted back with assignStop and makeArtColor. An empty
 * handle returns 0, false, null or an empty name, and its setters do nothing. The Stop constructor
 * clamps its mid point, ramp point and opacity to the range 0 to 1.
 */
#include "core/art/Gradient.h"

#include "core/art/SharedRecord.h"
#include "core/art/aipGradient.h"
#include "core/geometry/NumericUtils.h"
#include "core/plugin/HandleFactories.h"
#include "core/plugin/RegisteredHandle.h"

namespace qen {
namespace core {

namespace {

using Registered = RegisteredHandle<__IntGradientData, void*, &__IntCoreGlobals::gradientRegistry>;

// Color used when a stop's color has no implementation, and as the starting value for colorAt.
const HostArtColor kNoneColor{kHostNoneColor, 0, {}};

aip::Gradient::Stop implStop(const Gradient::Stop& stop) {
  const aip::ArtColor* color = accessImpl(stop.color);
  // A stop color without an implementation color becomes kNoneColor.
  return aip::Gradient::Stop(stop.midPoint, stop.rampPoint, color ? *color : aip::ArtColor(kNoneColor), stop.opacity);
}

// Copies the fields into an existing stop without clamping, writing the color through
// makeArtColor.
void assignStop(Gradient::Stop& out, const aip::Gradient::Stop& from) {
  out.midPoint = from.midPoint;
  out.rampPoint = from.rampPoint;
  out.color = makeArtColor(from.color);
  out.opacity = from.opacity;
}

}  // namespace

__IntGradientData::~__IntGradientData() { delete gradient; }  // the record owns the gradient it took

Gradient::Stop::Stop() = default;

// For example, Stop(1.5, -0.2, color, 0.5) keeps a mid point of 1, a ramp point of 0 and an
// opacity of 0.5.
Gradient::Stop::Stop(double midPoint, double rampPoint, const ArtColor& color, double opacity)
    : midPoint(utils::clampDouble(midPoint, 0.0, 1.0)),
      rampPoint(utils::clampDouble(rampPoint, 0.0, 1.0)),
      color(color),
      opacity(utils::clampDouble(opacity, 0.0, 1.0)) {}

Gradient::Stop::~Stop() = default;

Gradient::Gradient() : data(new __IntGradientData()) {}

Gradient::Gradient(aip::Gradient*& gradient) : data(new __IntGradientData()) {
  // The registry key is the implementation's host handle cast to void*; a null gradient gives a
  // null key.
  adoptOrDeleteImpl<Registered>(data, gradient, gradient ? static_cast<void*>(gradient->hostHandle()) : nullptr,
                                &__IntGradientData::gradient);
}

QEN_SHARED_HANDLE_LIFETIME(Gradient, __IntGradientData, gradient)

Gradient makeGradient(aip::Gradient*& gradient) { return Gradient(gradient); }

bool Gradient::dispose() {
  aip::Gradient* gradient = impl();
  return gradient && gradient->dispose();
}

HostGradientHandle Gradient::hostHandle() const {
  aip::Gradient* gradient = impl();
  return gradient ? gradient->hostHandle() : nullptr;
}

bool Gradient::isEmpty() const { return !impl(); }

bool Gradient::isValid() {
  aip::Gradient* gradient = impl();
  return gradient && gradient->isValid();
}

int32_t Gradient::gradientType() const {
  aip::Gradient* gradient = impl();
  return gradient ? gradient->gradientType() : 0;
}

void Gradient::setGradientType(int32_t type) {
  if (aip::Gradient* gradient = impl()) gradient->setGradientType(type);
}

bool Gradient::operator==(const Gradient& other) const {
  return equalHandles(data, other.data, &__IntGradientData::gradient,
                      [&](const aip::Gradient& mine, const aip::Gradient*) {
                        // The comparison passed to equalHandles checks this gradient's host handle
                        // against the key stored in the other's record.
                        return static_cast<void*>(mine.hostHandle()) == other.data->key;
                      });
}

bool Gradient::operator!=(const Gradient& other) const { return !(*this == other); }

std::string Gradient::name() const {
  aip::Gradient* gradient = impl();
  return gradient ? gradient->name() : "";
}

void Gradient::setName(const std::string& name) {
  if (aip::Gradient* gradient = impl()) gradient->setName(name);
}

int16_t Gradient::stopCount() const {
  aip::Gradient* gradient = impl();
  return gradient ? gradient->stopCount() : 0;
}

Gradient::Stop* Gradient::stopAt(int16_t index) const {
  aip::Gradient* gradient = impl();
  aip::Gradient::Stop stop;
  if (!gradient || !gradient->stopAt(index, stop)) return nullptr;
  // The stop is allocated with new, and the caller owns it.
  auto* out = new Stop();
  assignStop(*out, stop);
  return out;
}

bool Gradient::setStop(int16_t index, const Stop& stop) {
  aip::Gradient* gradient = impl();
  return gradient && gradient->setStop(index, implStop(stop));
}

bool Gradient::insertStop(int16_t index, Stop& out) {
  aip::Gradient* gradient = impl();
  aip::Gradient::Stop stop;
  if (!gradient || !gradient->insertStop(index, stop)) return false;
  // out is written only after the host insertion succeeds.
  assignStop(out, stop);
  return true;
}

bool Gradient::removeStop(int16_t index, Stop& out) {
  aip::Gradient* gradient = impl();
  aip::Gradient::Stop stop;
  if (!gradient || !gradient->removeStop(index, stop)) return false;
  // On success out receives the removed stop; on failure it is left unchanged.
  assignStop(out, stop);
  return true;
}

bool Gradient::colorAt(double location, ArtColor& out) const {
  aip::Gradient* gradient = impl();
  aip::ArtColor color(kNoneColor);
  if (!gradient || !gradient->colorAt(location, color)) return false;
  // out is changed only when the handle has a gradient and the host lookup succeeds.
  out = makeArtColor(color);
  return true;
}

}  // namespace core
}  // namespace qen
