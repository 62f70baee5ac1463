// The "msctls_trackbar32" window class: a horizontal track with a thumb at an integer position in a
// range (0 to 100 unless set). Dragging the thumb reports TB_THUMBTRACK for each move, then
// TB_THUMBPOSITION and TB_ENDTRACK at the release; a press beside the thumb moves it a page (a fifth
// of the range) towards the pointer (TB_PAGEUP/TB_PAGEDOWN, TB_ENDTRACK); each as WM_HSCROLL to the
// parent. Painting asks the parent through NM_CUSTOMDRAW: the whole control (prepaint, postpaint) and,
// when asked for, each part (tics, thumb, channel) before and after its default drawing.
//
// Geometry: the thumb is the thumb length high (20 unless set) and 11 pixels wide, centred on its
// position along the channel, which runs 8 pixels in from each side, 4 pixels high, centred in the
// thumb's height.
#pragma once

#include "platform/win/WinWindow.h"
#include "platform/win/comctl/CustomDraw.h"

#define TRACKBAR_CLASSW u"msctls_trackbar32"

#define TBS_HORZ 0x0000
#define TBS_NOTICKS 0x0010
#define TBS_FIXEDLENGTH 0x0040
#define TBS_TRANSPARENTBKGND 0x1000

#define TBM_GETPOS (WM_USER)
#define TBM_GETRANGEMIN (WM_USER + 1)
#define TBM_GETRANGEMAX (WM_USER + 2)
#define TBM_SETPOS (WM_USER + 5)
#define TBM_SETRANGE (WM_USER + 6)
#define TBM_SETRANGEMIN (WM_USER + 7)
#define TBM_SETRANGEMAX (WM_USER + 8)
#define TBM_SETPAGESIZE (WM_USER + 21)
#define TBM_GETPAGESIZE (WM_USER + 22)
#define TBM_GETTHUMBRECT (WM_USER + 25)
#define TBM_GETCHANNELRECT (WM_USER + 26)
#define TBM_SETTHUMBLENGTH (WM_USER + 27)
#define TBM_GETTHUMBLENGTH (WM_USER + 28)

#define TB_PAGEUP 2
#define TB_PAGEDOWN 3
#define TB_THUMBPOSITION 4
#define TB_THUMBTRACK 5
#define TB_ENDTRACK 8

#define TBCD_TICS 0x0001
#define TBCD_THUMB 0x0002
#define TBCD_CHANNEL 0x0003

namespace winstub::comctl {
// Registers the class (once).
void registerTrackbarClass();
}  // namespace winstub::comctl
