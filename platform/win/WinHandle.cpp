/*
 * Keeps a registry of live kernel objects so that a handle, which is simply the object's address,
 * can be checked before use and is deleted by CloseHandle at most once. LocalAlloc and LocalFree
 * wrap malloc and free.
 */
#include "platform/win/WinHandle.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>

namespace {
std::mutex gHandleMutex;
std::set<winstub::KernelObject*>& liveObjects() {
  static auto* objects = new std::set<winstub::KernelObject*>;
  return *objects;
}
}  // namespace

namespace winstub {
HANDLE makeHandle(KernelObject* object) {
  std::lock_guard<std::mutex> lock(gHandleMutex);
  liveObjects().insert(object);
  return object;
}

KernelObject* handleObject(HANDLE handle) {
  std::lock_guard<std::mutex> lock(gHandleMutex);
  auto* object = static_cast<KernelObject*>(handle);
  return liveObjects().count(object) ? object : nullptr;
}
}  // namespace winstub

BOOL CloseHandle(HANDLE handle) {
  if (handle == GetCurrentProcess()) return TRUE;
  winstub::KernelObject* object = nullptr;
  {
    std::lock_guard<std::mutex> lock(gHandleMutex);
    object = static_cast<winstub::KernelObject*>(handle);
    // A handle that is not in the registry, such as one already closed, fails here without being
    // deleted.
    if (!liveObjects().erase(object)) return FALSE;
  }
  // The object is deleted after the lock is released, so a destructor that opens or closes handles
  // does not relock the mutex.
  delete object;
  return TRUE;
}

HANDLE GetCurrentProcess() { return INVALID_HANDLE_VALUE; }

HLOCAL LocalAlloc(UINT flags, SIZE_T bytes) {
  // A zero-byte request still gets a distinct non-null block.
  void* memory = std::malloc(bytes ? bytes : 1);
  if (memory && (flags & LMEM_ZEROINIT)) std::memset(memory, 0, bytes);
  return memory;
}

HLOCAL LocalFree(HLOCAL memory) {
  std::free(memory);
  return nullptr;
}
