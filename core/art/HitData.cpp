#include "core/art/HitData.h"

namespace qen {
namespace core {

namespace {

aip::HitData* copyOf(const aip::HitData* impl) { return impl ? new aip::HitData(*impl) : nullptr; }

}  // namespace

__IntHitData::~__IntHitData() {
  delete impl;
  impl = nullptr;
}

HitData makeHitData(const aip::HitData& impl) { return HitData(impl); }

HitData::HitData() : data(new __IntHitData()) {}

HitData::HitData(const aip::HitData& impl) : HitData() { data->impl = copyOf(&impl); }

HitData::HitData(const HitData& other) : HitData() { data->impl = copyOf(other.data ? other.data->impl : nullptr); }

HitData::~HitData() {
  delete data;
  data = nullptr;
}

bool HitData::isEmpty() const { return !data || !data->impl; }

HitData& HitData::operator=(const HitData& other) {
  if (this == &other || !data) return *this;
  aip::HitData* copy = copyOf(other.data ? other.data->impl : nullptr);
  delete data->impl;
  data->impl = copy;
  return *this;
}

}  // namespace core
}  // namespace qen
