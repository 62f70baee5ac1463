// One criterion of a matching-art query: art kinds and an attribute condition.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/host/AIMatchingArtSuite.h"

namespace qen {
namespace core {

// Whether the attributes of a criterion's mask must be set or clear; any other value acts as clear.
enum MatchArtState : int32_t {
  MatchAttributesSet = 10,
  MatchAttributesClear = 20,
};

class MatchArtSpec {
 public:
  // `types`: -1 for every kind, else kind bits 0x1 (group) to 0x400 (legacy text); `attributes`:
  // match attribute bits, 0 for no condition.
  MatchArtSpec(int32_t types, int32_t attributes, int32_t state);
  MatchArtSpec(const MatchArtSpec&) = default;
  MatchArtSpec& operator=(const MatchArtSpec&) = default;
  virtual ~MatchArtSpec() = default;

  int32_t types;
  int32_t attributes;
  int32_t state;
};

// The host art types of a kind mask, one per bit from 0x1 up; -1 alone for a mask of -1.
std::vector<int16_t> matchTypesToHost(int32_t types);
// The host bits of match attribute bits; bits above 0x80000 are dropped.
int32_t matchAttributesToHost(int32_t attributes);
// The host records of the criteria: per criterion, one per host type of its kind mask.
std::vector<HostMatchingArtSpec> hostMatchSpecs(const std::vector<MatchArtSpec>& specs);

}  // namespace core
}  // namespace qen
