// The host's user-interface language as the code its string format utilities give it.
#pragma once

#include <cstdint>

namespace qen {
namespace aip {

// The code of the host's locale text for selector 2; 0 when the host gives none.
int32_t stringFormatQuery();

}  // namespace aip
}  // namespace qen
