// Image lists as far as dragging needs them: images of one size added from bitmaps (their pixels
// copied), and the drag image, whose calls are recorded so that tests can read what a drag showed.
#pragma once

#include <vector>

#include "platform/win/WinWindow.h"
#include "platform/win/gdi/GdiTypes.h"

struct _IMAGELIST;
using HIMAGELIST = _IMAGELIST*;

#define ILC_MASK 0x0001
#define ILC_COLOR24 0x0018
#define ILC_COLOR32 0x0020

HIMAGELIST ImageList_Create(int width, int height, UINT flags, int initial, int grow);
BOOL ImageList_Destroy(HIMAGELIST list);
// The index of the added image, or -1; the mask is ignored.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
int ImageList_GetImageCount(HIMAGELIST list);
BOOL ImageList_GetIconSize(HIMAGELIST list, int* width, int* height);
BOOL ImageList_BeginDrag(HIMAGELIST list, int image, int hotSpotX, int hotSpotY);
BOOL ImageList_DragEnter(HWND lock, int x, int y);
BOOL ImageList_DragMove(int x, int y);
BOOL ImageList_DragLeave(HWND lock);
void ImageList_EndDrag();

namespace winstub::comctl {

// What the drag-image calls did, in order.
struct DragImageRecord {
  enum Call { BeginDrag, DragEnter, DragMove, DragLeave, EndDrag };
  Call call;
  int x = 0;  // the point (DragEnter, DragMove) or hot spot (BeginDrag)
  int y = 0;
  int width = 0;  // BeginDrag: the dragged image's size
  int height = 0;
  HWND window = nullptr;  // DragEnter, DragLeave
};
std::vector<DragImageRecord> dragImageCalls();
void clearDragImageCalls();
// Whether a drag image is between BeginDrag and EndDrag.
bool dragImageActive();

}  // namespace winstub::comctl
