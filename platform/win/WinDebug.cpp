#include "platform/win/WinDebug.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {
std::mutex gDebugMutex;
// Never destroyed: debug streams of other modules may still write while the process exits.
std::string& debugText() {
  static std::string* text = new std::string;
  return *text;
}
size_t gDebugCalls = 0;
bool echoToStderr() {
  static const bool echo = [] {
    const char* value = std::getenv("QEN_DEBUG_OUTPUT");
    return value && *value && *value != '0';
  }();
  return echo;
}
}  // namespace

void OutputDebugStringA(LPCSTR text) {
  if (!text) return;
  std::lock_guard<std::mutex> lock(gDebugMutex);
  debugText() += text;
  ++gDebugCalls;
  if (echoToStderr()) std::fputs(text, stderr);
}

namespace winstub {
std::string debugOutput() {
  std::lock_guard<std::mutex> lock(gDebugMutex);
  return debugText();
}
size_t debugOutputCallCount() {
  std::lock_guard<std::mutex> lock(gDebugMutex);
  return gDebugCalls;
}
void clearDebugOutput() {
  std::lock_guard<std::mutex> lock(gDebugMutex);
  debugText().clear();
}
}  // namespace winstub
