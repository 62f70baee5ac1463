// Debugger output. Text handed to OutputDebugStringA is kept so tests and the command-line host can
// read what the plug-in reported; with QEN_DEBUG_OUTPUT=1 in the environment it is echoed to stderr.
// The kept text holds the most recent lines only: once it holds kDebugOutputLineLimit lines its
// older half goes, so no run grows it without bound.
#pragma once

#include <cstddef>
#include <string>

#include "platform/win/WinTypes.h"

void OutputDebugStringA(LPCSTR text);

namespace winstub {
constexpr size_t kDebugOutputLineLimit = size_t(1) << 16;
// Everything written to the debugger output since the last clear.
std::string debugOutput();
// Number of OutputDebugStringA calls since the process started.
size_t debugOutputCallCount();
void clearDebugOutput();

// The one way a catch-all reports what it swallowed: writes "<where>: caught <what>" to the
// debugger output and counts it.
void reportSwallowedException(const char* where, const char* what);
// Number of swallowed exceptions reported since the process started, and the last report's line
// (without its end of line).
size_t swallowedExceptionCount();
std::string lastSwallowedException();
}  // namespace winstub
