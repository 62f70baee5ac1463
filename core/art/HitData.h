// The public hit result: a value owning its own copy of the implementation result.
#pragma once

#include <memory>

#include "core/art/aipHitData.h"
#include "core/geometry/ArtboardPoint.h"

namespace qen {
namespace core {

class Art;
class Bezier;
class TextRange;

struct __IntHitData {
  __IntHitData() = default;
  virtual ~__IntHitData();
  __IntHitData(const __IntHitData&) = delete;
  __IntHitData& operator=(const __IntHitData&) = delete;

  // Null for an empty value.
  std::unique_ptr<aip::HitData> impl;
};

class HitData;
// Framework-internal: a value holding a new copy of `impl`; the caller keeps its own.
HitData makeHitData(const aip::HitData& impl);

class HitData {
 public:
  // An empty value.
  HitData();
  // Copies the other's implementation.
  HitData(const HitData& other);
  virtual ~HitData();

  virtual bool isEmpty() const;
  // Unless the same object: drops its implementation and copies the other's.
  virtual HitData& operator=(const HitData& other);
  // Every field alike, the arts and the beziers (rebuilt for the comparison) included.
  virtual bool operator==(const HitData& other) const;
  virtual bool operator!=(const HitData& other) const;
  // The request in the framework's bits; 0 when empty.
  virtual int32_t request() const;
  virtual bool isHit() const;
  // HitType codes; 0 for none.
  virtual int32_t hitType() const;
  // New handle of the hit art, owned by the caller; null without a hit.
  virtual Art* art() const;
  // -1 without a hit; the last anchor of an open path belongs to the piece before it.
  virtual int32_t segmentIndex() const;
  virtual int32_t bezierIndex() const;
  virtual double tValue() const;
  virtual ArtboardPoint point() const;
  // New curve of the hit piece, owned by the caller; null without a hit.
  virtual Bezier* bezier() const;
  // New range of the one character under a hit on a text frame, owned by the caller; null
  // otherwise.
  virtual TextRange* textRange() const;
  // False without a hit, `out` keeping its value.
  virtual bool getPoint(ArtboardPoint& out) const;
  // As getPoint when the hit is of `type`.
  virtual bool getPointOfType(int32_t type, ArtboardPoint& out) const;

  std::unique_ptr<__IntHitData> data;

 private:
  friend HitData makeHitData(const aip::HitData& impl);
  explicit HitData(const aip::HitData& impl);
};

}  // namespace core
}  // namespace qen
