/*
 * Models one process-wide clipboard as a map from format to memory block, guarded by a single
 * mutex. OpenClipboard claims it and CloseClipboard releases it. EmptyClipboard, SetClipboardData
 * and GetClipboardData work only while it is open, but IsClipboardFormatAvailable answers either
 * way. The winstub functions set flags that make a later open or set fail.
 */
#include "platform/win/WinClipboard.h"

#include <map>
#include <mutex>

namespace {
std::mutex gClipboardMutex;
// One flag for all callers: a second OpenClipboard before CloseClipboard fails, whichever window
// asks.
bool gOpen = false;
bool gHeldElsewhere = false;
bool gFailNextSet = false;
// Format -> block, owned by the clipboard. Never destroyed, like the blocks.
std::map<UINT, HANDLE>& contents() {
  static auto* data = new std::map<UINT, HANDLE>;
  return *data;
}
}  // namespace

BOOL OpenClipboard(HWND) {
  std::lock_guard<std::mutex> lock(gClipboardMutex);
  if (gOpen || gHeldElsewhere) return FALSE;
  gOpen = true;
  return TRUE;
}

BOOL EmptyClipboard() {
  std::lock_guard<std::mutex> lock(gClipboardMutex);
  if (!gOpen) return FALSE;
  for (auto& entry : contents()) GlobalFree(entry.second);
  contents().clear();
  return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
  std::lock_guard<std::mutex> lock(gClipboardMutex);
  // Any failing call clears the one-shot flag, including a failure from a closed clipboard or null
  // data.
  if (!gOpen || !data || gFailNextSet) {
    gFailNextSet = false;
    return nullptr;
  }
  HANDLE& slot = contents()[format];
  // Setting the same handle again keeps it; replacing it with another frees the old block.
  if (slot && slot != data) GlobalFree(slot);
  slot = data;
  return data;
}

HANDLE GetClipboardData(UINT format) {
  std::lock_guard<std::mutex> lock(gClipboardMutex);
  if (!gOpen) return nullptr;
  auto found = contents().find(format);
  return found == contents().end() ? nullptr : found->second;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  std::lock_guard<std::mutex> lock(gClipboardMutex);
  return contents().count(format) ? TRUE : FALSE;
}

BOOL CloseClipboard() {
  std::lock_guard<std::mutex> lock(gClipboardMutex);
  if (!gOpen) return FALSE;
  gOpen = false;
  return TRUE;
}

namespace winstub {
void holdClipboardElsewhere(bool held) {
  std::lock_guard<std::mutex> lock(gClipboardMutex);
  gHeldElsewhere = held;
}
void failNextSetClipboardData() {
  std::lock_guard<std::mutex> lock(gClipboardMutex);
  gFailNextSet = true;
}
}  // namespace winstub
