/*
 * Keeps created icons and system cursors in one mutex-guarded table, and each handle is the
 * address of its Icon record. Created icons stay in `icons` until DestroyIcon erases them, and
 * only those are found by GetIconInfo. System cursors are made on the first LoadCursorW for each
 * id and are never removed.
 */
#include "platform/win/WinCursor.h"

#include <map>
#include <memory>
#include <mutex>

namespace {

struct Icon {
  ICONINFO info{};
  bool system = false;
};

struct IconTable {
  std::mutex mutex;
  std::map<HICON, std::unique_ptr<Icon>> icons;
  std::map<uintptr_t, std::unique_ptr<Icon>> systemCursors;
};

IconTable& icons() {
  static IconTable* instance = new IconTable;
  return *instance;
}

}  // namespace

HICON CreateIconIndirect(PICONINFO info) {
  if (!info || !info->hbmMask) return nullptr;
  auto icon = std::make_unique<Icon>();
  icon->info = *info;
  icon->info.hbmMask = nullptr;  // the bitmaps stay the caller's
  icon->info.hbmColor = nullptr;
  // The record's own address is the handle; moving the unique_ptr into the map keeps that address
  // valid.
  const HICON handle = reinterpret_cast<HICON>(icon.get());
  std::lock_guard<std::mutex> lock(icons().mutex);
  icons().icons.emplace(handle, std::move(icon));
  return handle;
}

BOOL DestroyIcon(HICON icon) {
  std::lock_guard<std::mutex> lock(icons().mutex);
  return icons().icons.erase(icon) ? TRUE : FALSE;
}

HCURSOR LoadCursorW(HINSTANCE module, LPCWSTR name) {
  if (module || !IS_INTRESOURCE(name)) return nullptr;
  const uintptr_t id = reinterpret_cast<uintptr_t>(name);
  if (id < 32512 || id > 32651) return nullptr;
  std::lock_guard<std::mutex> lock(icons().mutex);
  // operator[] inserts an empty slot on first use, so each id gets one cursor and every later call
  // returns the same handle.
  std::unique_ptr<Icon>& cursor = icons().systemCursors[id];
  if (!cursor) {
    cursor = std::make_unique<Icon>();
    cursor->system = true;
  }
  return reinterpret_cast<HCURSOR>(cursor.get());
}

BOOL GetIconInfo(HICON icon, PICONINFO info) {
  if (!info) return FALSE;
  std::lock_guard<std::mutex> lock(icons().mutex);
  auto found = icons().icons.find(icon);
  if (found == icons().icons.end()) return FALSE;
  *info = found->second->info;
  return TRUE;
}

namespace winstub {
size_t liveIcons() {
  std::lock_guard<std::mutex> lock(icons().mutex);
  return icons().icons.size();
}
}  // namespace winstub
