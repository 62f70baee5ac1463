// A hit result handed back by a hit test; whoever receives one copies what it needs and deletes it.
#pragma once

namespace qen {
namespace aip {

class HitData {
 public:
  HitData() = default;
  HitData(const HitData& other) = default;
  virtual ~HitData() = default;
  HitData& operator=(const HitData& other) = default;
};

}  // namespace aip
}  // namespace qen
