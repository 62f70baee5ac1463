// Reports of failures that have no caller to answer to.
#pragma once

#include <cstdint>

namespace qen {
namespace aip {

// Writes "General plugin error: <code>" to the debugger output.
void reportGeneralPluginError(int32_t code);

}  // namespace aip
}  // namespace qen
