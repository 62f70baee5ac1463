// The host's user-interface language as the code its string format utilities give it. The host's
// result codes are not looked at (and nothing is written about them): what it does not write stays
// empty or 0.
#pragma once

#include <cstdint>
#include <string>

namespace qen {
namespace aip {

// The host's locale text for the selector without a terminating NUL; empty when the host gives
// none. The host's block goes back on every path.
std::string hostLocaleText(int32_t selector);
// The code of the host's locale text for selector 2; 0 when the host gives none.
int32_t hostLanguageCode();

}  // namespace aip
}  // namespace qen
