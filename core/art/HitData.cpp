/*
 * Wraps a host hit-test result in a public value that owns its own deep copy of the implementation
 * result. Copying or assigning a HitData copies that result again, so two values never share one.
 * Queries on an empty value answer neutrally: 0, -1, false, a default point or null. The queries
 * for art, bezier and text range answer only when the result is a hit, and they return new objects
 * that the caller owns.
 */
#include "core/art/HitData.h"

#include "core/art/Art.h"
#include "core/art/aipArt.h"
#include "core/art/aipBezier.h"
#include "core/plugin/EnumConverters.h"
#include "core/plugin/HandleFactories.h"
#include "core/text/TextRange.h"
#include "core/text/aipTextRange.h"

namespace qen {
namespace core {

namespace {

// Deep copy through the implementation's copy constructor; a null source gives null, which leaves
// the value empty.
std::unique_ptr<aip::HitData> copyOf(const aip::HitData* impl) {
  return impl ? std::make_unique<aip::HitData>(*impl) : nullptr;
}

// Only these five codes pass through; hitType and getPointOfType turn any other code into 0, the
// "none" code.
bool knownHitType(int32_t type) {
  return type == aip::kHitAnchor || type == aip::kHitInHandle || type == aip::kHitOutHandle ||
         type == aip::kHitSegment || type == aip::kHitFill;
}

// Two null curves count as equal, and a null curve never equals a non-null one.
bool sameBezier(const aip::Bezier* a, const aip::Bezier* b) { return a ? b && a->equals(b) : !b; }

// The indices are compared as int16_t, so two indices whose low 16 bits agree count as equal.
bool sameImpl(aip::HitData& a, aip::HitData& b) {
  const bool sameArt = a.art() ? b.art() && a.art()->equals(b.art()) : !b.art();
  return a.request() == b.request() && a.isHit() == b.isHit() && a.hitType() == b.hitType() && sameArt &&
         static_cast<int16_t>(a.segmentIndex()) == static_cast<int16_t>(b.segmentIndex()) &&
         static_cast<int16_t>(a.bezierIndex()) == static_cast<int16_t>(b.bezierIndex()) && a.tValue() == b.tValue() &&
         a.point() == b.point() && sameBezier(a.bezier(), b.bezier());
}

}  // namespace

__IntHitData::~__IntHitData() = default;

HitData makeHitData(const aip::HitData& impl) { return HitData(impl); }

HitData::HitData() : data(std::make_unique<__IntHitData>()) {}

// Delegates to the default constructor first so that `data` exists before the copy goes into it.
HitData::HitData(const aip::HitData& impl) : HitData() { data->impl = copyOf(&impl); }

HitData::HitData(const HitData& other) : HitData() {
  data->impl = copyOf(other.data ? other.data->impl.get() : nullptr);
}

HitData::~HitData() = default;

bool HitData::isEmpty() const { return !data || !data->impl; }

HitData& HitData::operator=(const HitData& other) {
  // A value whose `data` was moved out stays as it is, without a record.
  if (this == &other || !data) return *this;
  data->impl = copyOf(other.data ? other.data->impl.get() : nullptr);
  return *this;
}

bool HitData::operator==(const HitData& other) const {
  // Two values without `data` are equal, and so are two values without an implementation; a mixed
  // pair is not.
  if (!data || !other.data) return !data && !other.data;
  if (!data->impl || !other.data->impl) return !data->impl && !other.data->impl;
  return sameImpl(*data->impl, *other.data->impl);
}

bool HitData::operator!=(const HitData& other) const { return !(*this == other); }

int32_t HitData::request() const { return isEmpty() ? 0 : hitRequestFromHost(data->impl->request()); }
bool HitData::isHit() const { return !isEmpty() && data->impl->isHit(); }

int32_t HitData::hitType() const {
  const int32_t type = isEmpty() ? 0 : data->impl->hitType();
  return knownHitType(type) ? type : 0;
}

// Clones the hit art so the returned handle owns a separate implementation from the one this value
// keeps.
Art* HitData::art() const {
  if (!isHit() || !data->impl->art()) return nullptr;
  return newArt(data->impl->art()->clone());
}

int32_t HitData::segmentIndex() const { return isEmpty() ? -1 : data->impl->segmentIndex(); }
int32_t HitData::bezierIndex() const { return isEmpty() ? -1 : data->impl->bezierIndex(); }
double HitData::tValue() const { return isEmpty() ? 0 : data->impl->tValue(); }

ArtboardPoint HitData::point() const { return isEmpty() ? ArtboardPoint() : makeArtboardPoint(data->impl->point()); }

Bezier* HitData::bezier() const {
  if (!isHit()) return nullptr;
  const aip::Bezier* piece = data->impl->bezier();
  return piece ? new Bezier(makeBezier(*piece)) : nullptr;
}

TextRange* HitData::textRange() const {
  if (!isHit()) return nullptr;
  aip::TextRange* range = data->impl->textRange();
  // The range is built in raw storage of TextRange's size allocated here.
  return range ? makeTextRange(::operator new(sizeof(TextRange)), range) : nullptr;
}

bool HitData::getPoint(ArtboardPoint& out) const {
  aip::ArtboardPoint at;
  if (isEmpty() || !data->impl->getPoint(at)) return false;
  out = makeArtboardPoint(at);
  return true;
}

bool HitData::getPointOfType(int32_t type, ArtboardPoint& out) const {
  aip::ArtboardPoint at;
  // An unknown `type` is passed on as 0, so the query asks for "none" and does not forward the raw
  // code.
  if (isEmpty() || !data->impl->getPointOfType(knownHitType(type) ? type : 0, at)) return false;
  out = makeArtboardPoint(at);
  return true;
}

}  // namespace core
}  // namespace qen
