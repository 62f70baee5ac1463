#include "platform/win/WinDebug.h"

#include <algorithm>
#include <cstddef>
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
// Swallowed exceptions reported, and the last report.
size_t gSwallowed = 0;
std::string& lastSwallowed() {
  static std::string* text = new std::string;
  return *text;
}
// Lines (ends of line) the kept text holds.
size_t gDebugLines = 0;

// Once the kept text holds the limit of lines, the older lines go and the newest half of the limit stays.
void capDebugText() {
  if (gDebugLines < winstub::kDebugOutputLineLimit) return;
  std::string& text = debugText();
  const size_t dropped = gDebugLines - winstub::kDebugOutputLineLimit / 2;
  size_t cut = 0;
  for (size_t line = 0; line < dropped; ++line) cut = text.find('\n', cut) + 1;
  text.erase(0, cut);
  gDebugLines -= dropped;
}
bool echoToStderr() {
  static const bool echo = [] {
    const char* value = std::getenv("QEN_DEBUG_OUTPUT");
    return value && *value && *value != '0';
  }();
  return echo;
}

// Called with gDebugMutex held.
void writeDebugText(const char* text) {
  const size_t before = debugText().size();
  debugText() += text;
  gDebugLines += static_cast<size_t>(
      std::count(debugText().begin() + static_cast<std::ptrdiff_t>(before), debugText().end(), '\n'));
  capDebugText();
  ++gDebugCalls;
  if (echoToStderr()) std::fputs(text, stderr);
}
}  // namespace

void OutputDebugStringA(LPCSTR text) {
  if (!text) return;
  std::lock_guard<std::mutex> lock(gDebugMutex);
  writeDebugText(text);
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
  gDebugLines = 0;
}

void reportSwallowedException(const char* where, const char* what) {
  std::string line = std::string(where ? where : "") + ": caught " + (what ? what : "");
  std::lock_guard<std::mutex> lock(gDebugMutex);
  ++gSwallowed;
  lastSwallowed() = line;
  line += "\n";
  writeDebugText(line.c_str());
}
size_t swallowedExceptionCount() {
  std::lock_guard<std::mutex> lock(gDebugMutex);
  return gSwallowed;
}
std::string lastSwallowedException() {
  std::lock_guard<std::mutex> lock(gDebugMutex);
  return lastSwallowed();
}
}  // namespace winstub
