// Basic Win32 types of the headless stand-in. UTF-16 text is char16_t.
#pragma once

#include <cstddef>
#include <cstdint>

using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = unsigned int;
using LONG = int32_t;
using BOOL = int;
using WCHAR = char16_t;
using LPCSTR = const char*;
using LPCWSTR = const WCHAR*;
using LPWSTR = WCHAR*;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

// Text conversions, handles and memory blocks.
using CHAR = char;
using LPSTR = char*;
using LPBOOL = BOOL*;
using LPVOID = void*;
using LPCVOID = const void*;
using SIZE_T = size_t;
using SHORT = int16_t;
using HANDLE = void*;
using HWND = struct HWND__*;
using HGLOBAL = HANDLE;
using HRESULT = int32_t;

// Device context handle: user32 hands them out for painting, GDI draws through them.
using HDC = struct HDC__*;

struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};
using LPRECT = RECT*;
using LPCRECT = const RECT*;

struct POINT {
  LONG x;
  LONG y;
};
using LPPOINT = POINT*;

struct SIZE {
  LONG cx;
  LONG cy;
};
using LPSIZE = SIZE*;

// Resource names may be integers.
#define MAKEINTRESOURCEW(id) (reinterpret_cast<LPCWSTR>(static_cast<uintptr_t>(static_cast<WORD>(id))))
#define IS_INTRESOURCE(name) ((reinterpret_cast<uintptr_t>(name) >> 16) == 0)
