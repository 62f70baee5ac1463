// The public hit result: a value owning its own copy of the implementation result.
#pragma once

#include "core/art/aipHitData.h"

namespace qen {
namespace core {

struct __IntHitData {
  __IntHitData() = default;
  // Deletes the implementation result.
  virtual ~__IntHitData();
  __IntHitData(const __IntHitData&) = delete;
  __IntHitData& operator=(const __IntHitData&) = delete;

  // Null for an empty value.
  aip::HitData* impl = nullptr;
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

  __IntHitData* data = nullptr;

 private:
  friend HitData makeHitData(const aip::HitData& impl);
  explicit HitData(const aip::HitData& impl);
};

}  // namespace core
}  // namespace qen
