/*
 * Holds a down flag and a pressed-since-query flag for each of 256 virtual keys under one mutex.
 * setKeyDown records transitions, GetAsyncKeyState reads both flags and clears the press flag, and
 * isKeyDown reads without clearing. Keys outside 0 to 255 are ignored.
 */
#include "platform/win/WinKeyboard.h"

#include <mutex>

namespace {
struct KeyState {
  bool down = false;
  bool pressedSinceQuery = false;
};
std::mutex gKeyMutex;
KeyState gKeys[256];
}  // namespace

SHORT GetAsyncKeyState(int virtualKey) {
  if (virtualKey < 0 || virtualKey > 255) return 0;
  std::lock_guard<std::mutex> lock(gKeyMutex);
  KeyState& key = gKeys[virtualKey];
  const int state = (key.down ? 0x8000 : 0) | (key.pressedSinceQuery ? 1 : 0);
  key.pressedSinceQuery = false;
  return static_cast<SHORT>(state);
}

namespace winstub {
void setKeyDown(int virtualKey, bool down) {
  if (virtualKey < 0 || virtualKey > 255) return;
  std::lock_guard<std::mutex> lock(gKeyMutex);
  KeyState& key = gKeys[virtualKey];
  // Only an up-to-down transition sets the press flag, so two setKeyDown(k, true) calls in a row
  // count as one press.
  if (down && !key.down) key.pressedSinceQuery = true;
  key.down = down;
}

bool isKeyDown(int virtualKey) {
  if (virtualKey < 0 || virtualKey > 255) return false;
  std::lock_guard<std::mutex> lock(gKeyMutex);
  return gKeys[virtualKey].down;
}

void releaseAllKeys() {
  std::lock_guard<std::mutex> lock(gKeyMutex);
  for (KeyState& key : gKeys) key = KeyState();
}
}  // namespace winstub
