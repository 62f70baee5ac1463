/*
 * Translates public matching-art criteria into host matching records. A kind mask becomes a list
 * of host art types, and an attribute mask becomes a host mask. The low twelve attribute bits go
 * through the single-art conversion, while higher bits use their own table. Each criterion then
 * expands into one host record per host type, so a criterion with no kind bits contributes none.
 */
#include "core/art/ArtMatching.h"

#include <utility>

#include "core/plugin/EnumConverters.h"

namespace qen {
namespace core {

namespace {

// The art attribute bits 0x1 to 0x800 translate as on a single art.
constexpr int32_t kArtAttributeBits = 0xFFF;

}  // namespace

MatchArtSpec::MatchArtSpec(int32_t types, int32_t attributes, int32_t state)
    : types(types), attributes(attributes), state(state) {}

std::vector<int16_t> matchTypesToHost(int32_t types) {
  // A mask of -1 passes through as the single host type -1, with no bit scan.
  if (types == -1) return {-1};
  // The array index is the bit position: bit 0x1 gives 1 and bit 0x8 gives 7. A mask of 0x5 yields
  // {1, 3}, and bits above 0x400 are ignored.
  static const int16_t kHostTypes[] = {1, 2, 3, 7, 9, 10, 11, 12, 13, 14, 15};
  std::vector<int16_t> host;
  for (size_t bit = 0; bit < sizeof kHostTypes / sizeof kHostTypes[0]; ++bit)
    if (types & (1 << bit)) host.push_back(kHostTypes[bit]);
  return host;
}

int32_t matchAttributesToHost(int32_t attributes) {
  // These are match-only bits with no single-art meaning, mapped pair by pair, e.g. public 0x1000
  // to host 0x40.
  static const std::pair<int32_t, int32_t> kMatchOnly[] = {{0x1000, 0x40},     {0x2000, 0x80},    {0x4000, 0x100},
                                                           {0x8000, 0x2000},   {0x10000, 0x4000}, {0x20000, 0x8000},
                                                           {0x40000, 0x20000}, {0x80000, 0x80000}};
  // For example, attributes 0x1001 give artAttributesToHost(0x1) | 0x40.
  int32_t host = artAttributesToHost(attributes & kArtAttributeBits);
  for (const auto& bit : kMatchOnly)
    if (attributes & bit.first) host |= bit.second;
  return host;
}

std::vector<HostMatchingArtSpec> hostMatchSpecs(const std::vector<MatchArtSpec>& specs) {
  std::vector<HostMatchingArtSpec> records;
  for (const MatchArtSpec& spec : specs) {
    const int32_t mask = matchAttributesToHost(spec.attributes);
    for (int16_t type : matchTypesToHost(spec.types))
      records.push_back(HostMatchingArtSpec{type, 0, mask, spec.state == MatchAttributesSet ? mask : 0});
  }
  return records;
}

}  // namespace core
}  // namespace qen
