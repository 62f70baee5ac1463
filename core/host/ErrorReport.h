// Reports of failures that have no caller to answer to.
#pragma once

#include <cstdint>

namespace qen {
namespace aip {

// Writes "General plugin error: <code>" to the debugger output.
void reportGeneralPluginError(int32_t code);

// Call from inside a catch block, the one report of every catch-all that swallows an exception:
// writes "<where>: caught <what>" for the exception being handled ("unknown exception" when it is
// not a std::exception) to the debugger output, which counts it.
void reportCaughtException(const char* where);

}  // namespace aip
}  // namespace qen
