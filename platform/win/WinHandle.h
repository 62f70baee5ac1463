// Kernel object handles and local memory. A handle points to a winstub::KernelObject; closing it
// deletes the object. Pseudo-handles (GetCurrentProcess) are not objects and closing them does nothing.
#pragma once

#include "platform/win/WinTypes.h"

#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)))

using HLOCAL = HANDLE;

BOOL CloseHandle(HANDLE handle);
HANDLE GetCurrentProcess();
// Memory from LocalAlloc and from the calls documented to return it; null is fine.
HLOCAL LocalAlloc(UINT flags, SIZE_T bytes);
HLOCAL LocalFree(HLOCAL memory);

#define LMEM_FIXED 0x0000
#define LMEM_ZEROINIT 0x0040
#define LPTR (LMEM_FIXED | LMEM_ZEROINIT)

namespace winstub {
class KernelObject {
 public:
  virtual ~KernelObject() = default;
};
// Wraps a new object in a handle that CloseHandle deletes.
HANDLE makeHandle(KernelObject* object);
KernelObject* handleObject(HANDLE handle);
}  // namespace winstub
