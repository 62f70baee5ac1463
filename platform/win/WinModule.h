// Module queries over the dynamic loader: a module handle is the address at which a loaded
// executable or library begins (dladdr's base), as on Windows.
#pragma once

#include "platform/win/WinTypes.h"

using HINSTANCE = struct HINSTANCE__*;
using HMODULE = HINSTANCE;
using PVOID = void*;

#define MEM_COMMIT 0x00001000
#define MEM_PRIVATE 0x00020000
#define MEM_IMAGE 0x01000000
#define PAGE_EXECUTE_READ 0x20
#define PAGE_READWRITE 0x04

struct MEMORY_BASIC_INFORMATION {
  PVOID BaseAddress;
  PVOID AllocationBase;
  DWORD AllocationProtect;
  SIZE_T RegionSize;
  DWORD State;
  DWORD Protect;
  DWORD Type;
};

// Describes the page holding `address`. Inside a loaded module the allocation base is the
// module's handle and the type MEM_IMAGE; elsewhere the region is a private page of its own.
// Returns the bytes written, 0 when `length` is too small for the record.
SIZE_T VirtualQuery(LPCVOID address, MEMORY_BASIC_INFORMATION* buffer, SIZE_T length);

// The full path of a loaded module (null: the program itself), in at most `size` units with the
// terminator. Returns the length without the terminator; `size` with the text cut and terminated
// when it does not fit; 0 for a handle that is no loaded module's.
DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);
