// Image lists as far as dragging uses them: lists of equal-sized bitmaps, and the drag image calls,
// which draw nothing on this system and are recorded (with the image's size) for whoever asks.
#pragma once

#include <string>
#include <vector>

#include "platform/win/WinGdi.h"
#include "platform/win/WinWindow.h"

using HIMAGELIST = struct _IMAGELIST*;

#define ILC_MASK 0x0001
#define ILC_COLOR24 0x0018
#define ILC_COLOR32 0x0020

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
BOOL ImageList_Destroy(HIMAGELIST list);
// Copies the bitmap in as one image (the mask is ignored); the image's index, or -1.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
int ImageList_GetImageCount(HIMAGELIST list);
BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
BOOL ImageList_BeginDrag(HIMAGELIST list, int image, int hotX, int hotY);
BOOL ImageList_DragEnter(HWND lock, int x, int y);
BOOL ImageList_DragMove(int x, int y);
BOOL ImageList_DragLeave(HWND lock);
void ImageList_EndDrag();

namespace winstub::comctl {

// One recorded drag call: "begin" (x, y: the hot spot; width, height: the image), "enter", "move"
// (x, y as given), "leave", "end".
struct ImageListDragCall {
  std::string call;
  int x = 0;
  int y = 0;
  HWND window = nullptr;
  int width = 0;
  int height = 0;
};

// The calls since the last clear, oldest first.
std::vector<ImageListDragCall> imageListDragCalls();
void clearImageListDragCalls();
// True between a begin and its end.
bool imageListDragging();

}  // namespace winstub::comctl
