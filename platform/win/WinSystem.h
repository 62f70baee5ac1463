// System metrics, system colours, the screen's size and DPI, and the small arithmetic and memory
// helpers of user32 and kernel32 that the UI calls.
#pragma once

#include "platform/win/WinModule.h"
#include "platform/win/WinTypes.h"
#include "platform/win/WinWindow.h"

#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXDLGFRAME 7
#define SM_CYDLGFRAME 8
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CXCURSOR 13
#define SM_CYCURSOR 14
#define SM_CXDOUBLECLK 36
#define SM_CYDOUBLECLK 37
#define SM_CXEDGE 45
#define SM_CYEDGE 46
#define SM_CXSMICON 49
#define SM_CYSMICON 50
#define SM_CXDRAG 68
#define SM_CYDRAG 69

// System colour indexes, each with its colour (as COLORREF 0x00BBGGRR).
// clang-format off
#define QEN_SYSTEM_COLORS(X)                                                                       \
  X(COLOR_SCROLLBAR, 0, 0xC8C8C8) X(COLOR_BACKGROUND, 1, 0x000000) X(COLOR_ACTIVECAPTION, 2, 0xD1B499) \
  X(COLOR_INACTIVECAPTION, 3, 0xDBCDBF) X(COLOR_MENU, 4, 0xF0F0F0) X(COLOR_WINDOW, 5, 0xFFFFFF)    \
  X(COLOR_WINDOWFRAME, 6, 0x646464) X(COLOR_MENUTEXT, 7, 0x000000) X(COLOR_WINDOWTEXT, 8, 0x000000) \
  X(COLOR_CAPTIONTEXT, 9, 0x000000) X(COLOR_ACTIVEBORDER, 10, 0xB4B4B4)                            \
  X(COLOR_INACTIVEBORDER, 11, 0xFCF7F4) X(COLOR_APPWORKSPACE, 12, 0xABABAB)                        \
  X(COLOR_HIGHLIGHT, 13, 0xD77800) X(COLOR_HIGHLIGHTTEXT, 14, 0xFFFFFF) X(COLOR_BTNFACE, 15, 0xF0F0F0) \
  X(COLOR_BTNSHADOW, 16, 0xA0A0A0) X(COLOR_GRAYTEXT, 17, 0x6D6D6D) X(COLOR_BTNTEXT, 18, 0x000000)    \
  X(COLOR_INACTIVECAPTIONTEXT, 19, 0x000000) X(COLOR_BTNHIGHLIGHT, 20, 0xFFFFFF)                    \
  X(COLOR_3DDKSHADOW, 21, 0x696969) X(COLOR_3DLIGHT, 22, 0xE3E3E3) X(COLOR_INFOTEXT, 23, 0x000000)   \
  X(COLOR_INFOBK, 24, 0xE1FFFF)
// clang-format on
#define QEN_DEFINE_SYSTEM_COLOR(name, index, rgb) constexpr int name = index;
QEN_SYSTEM_COLORS(QEN_DEFINE_SYSTEM_COLOR)
#undef QEN_DEFINE_SYSTEM_COLOR
#define COLOR_3DFACE COLOR_BTNFACE

// The metric at 96 DPI (window metrics do not scale; the screen's size is the screen's); 0 for an
// index the stand-in does not know.
int GetSystemMetrics(int index);
// The colour (COLORREF, 0x00BBGGRR) of a system colour index; 0 for an unknown one.
DWORD GetSysColor(int index);
// A stock brush of that system colour, never to be deleted; null for an unknown index.
HBRUSH GetSysColorBrush(int index);
// number × numerator / denominator rounded half away from zero; -1 for a zero denominator or an
// overflow of 32 bits.
int MulDiv(int number, int numerator, int denominator);

#define MEM_RESERVE 0x00002000
#define MEM_RELEASE 0x00008000
#define MEM_DECOMMIT 0x00004000
#define PAGE_NOACCESS 0x01

// Zeroed committed memory; null for a size of 0 or no memory. Only MEM_RELEASE with size 0 frees.
LPVOID VirtualAlloc(LPVOID address, SIZE_T size, DWORD allocationType, DWORD protect);
BOOL VirtualFree(LPVOID address, SIZE_T size, DWORD freeType);

namespace winstub {
// The screen: 1920 × 1080 at 96 DPI unless set otherwise.
void setScreenSize(int width, int height);
void setScreenDpi(int dpi);
int screenDpi();
// Blocks from VirtualAlloc not yet freed.
size_t liveVirtualBlocks();
}  // namespace winstub
