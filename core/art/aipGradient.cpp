/*
 * Wraps one host gradient handle and calls the gradient suite afresh for each query. A local valid
 * flag, cleared by dispose and by a failed isValid, makes every method answer a neutral value
 * without a host call. Stops cross the boundary rescaled: the host keeps mid and ramp points in 0
 * to 100, the framework in 0 to 1. stopOf divides by 100 and setStop multiplies back. Reading,
 * inserting and removing a stop share readStop, which checks the index and converts the record.
 */
#include "core/art/aipGradient.h"

#include <memory>

#include "core/geometry/NumericUtils.h"
#include "core/host/HostString.h"
#include "core/host/SuitePointers.h"

namespace qen {
namespace aip {

namespace {

using StopEntry = HostErr (*AIGradientSuite::*)(HostGradientHandle, int16_t, HostGradientStop*);

double unit(double value) { return utils::clampDouble(value, 0.0, 1.0); }

Gradient::Stop stopOf(const HostGradientStop& record) {
  // Host percentages become fractions: a ramp point of 25 gives 0.25, and the Stop constructor
  // clamps each value, so 150 would give 1.
  return Gradient::Stop(record.midPoint / 100, record.rampPoint / 100, ArtColor(record.color), record.opacity);
}

HostArtColor noneColor() {
  HostArtColor none{};
  none.kind = kHostNoneColor;
  return none;
}

}  // namespace

Gradient::Stop::Stop() : color(noneColor()) {}

Gradient::Stop& Gradient::Stop::operator=(const Stop& other) {
  midPoint = other.midPoint;
  rampPoint = other.rampPoint;
  // The colour goes through ArtColor's assign; the numbers are copied as they are, without
  // clamping.
  color.assign(other.color);
  opacity = other.opacity;
  return *this;
}

Gradient::Stop::Stop(double midPoint, double rampPoint, const ArtColor& color, double opacity)
    : midPoint(unit(midPoint)), rampPoint(unit(rampPoint)), color(color), opacity(unit(opacity)) {}

Gradient::Gradient(HostGradientHandle handle) : handle_(handle) {
  // The answers are not kept; each method asks for its suite again.
  hostSuite<AIGradientSuite>();
  hostSuite<AIUnicodeStringSuite>();
}

// The copy shares the host handle but has its own flag: disposing of one deletes the shared host
// gradient and clears only that object's flag.
Gradient::Gradient(const Gradient& other) : valid_(other.valid_), handle_(other.handle_) {}

Gradient::~Gradient() {}

Gradient* Gradient::clone() const { return new Gradient(*this); }

bool Gradient::dispose() {
  const AIGradientSuite* suite = hostSuite<AIGradientSuite>();
  // Only a successful host delete clears the flag, so a second dispose answers false without
  // calling the host.
  if (!valid_ || !suite || !QEN_HOST_CALL(suite, DeleteGradient, handle_)) return false;
  valid_ = false;
  return true;
}

bool Gradient::isValid() {
  const AIGradientSuite* suite = hostSuite<AIGradientSuite>();
  if (!valid_) return false;
  // Once false the flag stays false, since the early return skips the host on every later call.
  valid_ = suite && suite->ValidateGradient(handle_) != 0;
  return valid_;
}

int32_t Gradient::gradientType() const {
  const AIGradientSuite* suite = hostSuite<AIGradientSuite>();
  int16_t type = -1;
  if (!valid_ || !suite || !QEN_HOST_CALL(suite, GetGradientType, handle_, &type)) return 0;
  // Host 0 maps to 10 and host 1 to 20; any other host value answers 0.
  return type == 0 ? 10 : type == 1 ? 20 : 0;
}

void Gradient::setGradientType(int32_t code) {
  const AIGradientSuite* suite = hostSuite<AIGradientSuite>();
  if (!valid_ || !suite || (code != 10 && code != 20)) return;
  QEN_HOST_CALL(suite, SetGradientType, handle_, code == 10 ? 0 : 1);
}

std::string Gradient::name() const {
  const AIGradientSuite* suite = hostSuite<AIGradientSuite>();
  if (!valid_ || !suite) return "";
  // An empty host string for the host to fill; a failing call answers an empty name rather than
  // partial text.
  HostString name = HostString::fromBytes("", 0);
  if (!QEN_HOST_CALL(suite, GetGradientName, handle_, name.handle())) return "";
  return hostStringToUtf8(name);
}

void Gradient::setName(const std::string& name) {
  const AIGradientSuite* suite = hostSuite<AIGradientSuite>();
  if (!valid_ || !suite) return;
  QEN_HOST_CALL(suite, SetGradientName, handle_, utf8ToHostString(name).handle());
}

int16_t Gradient::stopCount() const {
  const AIGradientSuite* suite = hostSuite<AIGradientSuite>();
  int16_t count = 0;
  if (!valid_ || !suite || !QEN_HOST_CALL(suite, GetGradientStopCount, handle_, &count)) return 0;
  return count;
}

namespace {

// Reads a stop through `entry` when the index lies below `limit`.
bool readStop(const AIGradientSuite* suite, StopEntry entry, HostGradientHandle handle, int16_t index, int32_t limit,
              Gradient::Stop& out) {
  HostGradientStop record{};
  // The limit lets one helper serve every stop entry: with 3 stops, index 3 passes for an
  // insertion, where the limit is 4, but not for a read or a removal.
  if (!suite || index < 0 || index >= limit || !QEN_HOST_ENTRY_CALL(suite, entry, handle, index, &record)) return false;
  out = stopOf(record);
  return true;
}

}  // namespace

bool Gradient::stopAt(int16_t index, Stop& out) const {
  return valid_ &&
         readStop(hostSuite<AIGradientSuite>(), &AIGradientSuite::GetNthGradientStop, handle_, index, stopCount(), out);
}

bool Gradient::setStop(int16_t index, const Stop& stop) {
  const AIGradientSuite* suite = hostSuite<AIGradientSuite>();
  if (!valid_ || !suite || index < 0 || index >= stopCount()) return false;
  HostGradientStop record{};
  // Clamped again because Stop's fields are public and may be set outside 0 to 1 without the
  // constructor.
  record.midPoint = utils::clampDouble(stop.midPoint * 100, 0.0, 100.0);
  record.rampPoint = utils::clampDouble(stop.rampPoint * 100, 0.0, 100.0);
  record.color = stop.color.hostColor();
  record.opacity = unit(stop.opacity);
  return QEN_HOST_CALL(suite, SetNthGradientStop, handle_, index, &record);
}

bool Gradient::insertStop(int16_t index, Stop& out) {
  // The inserted stop is read back into `out` through the same record the host fills.
  return valid_ && readStop(hostSuite<AIGradientSuite>(), &AIGradientSuite::InsertGradientStop, handle_, index,
                            stopCount() + 1, out);
}

bool Gradient::removeStop(int16_t index, Stop& out) {
  return valid_ &&
         readStop(hostSuite<AIGradientSuite>(), &AIGradientSuite::DeleteGradientStop, handle_, index, stopCount(), out);
}

bool Gradient::colorAt(double location, ArtColor& out) const {
  const AIGradientSuite* suite = hostSuite<AIGradientSuite>();
  HostArtColor color{};
  // The location is clamped and then scaled: 0.4 asks the host for the colour at 40.
  if (!valid_ || !suite || !QEN_HOST_CALL(suite, GetGradientColorAt, handle_, unit(location) * 100, &color))
    return false;
  out.assign(ArtColor(color));
  return true;
}

}  // namespace aip
}  // namespace qen
