// Image lists: images added from bitmaps, and the drag-image calls recorded in order.
#include <gtest/gtest.h>

#include "platform/win/WinPaint.h"
#include "platform/win/comctl/ImageList.h"
#include "platform/win/gdi/GdiObjects.h"

namespace {

// Checks image lists and the record of drag-image calls. clearImageListDragCalls empties the
// record first. A 30 by 12 list refuses to begin a drag while it holds no image, takes one bitmap
// at index 0, and returns -1 for a null bitmap. A drag begun with hot spot (8, 8), then entered,
// moved, left and ended, must leave five records in that order: begin with the image size and hot
// spot, enter with the window, and move with its point. imageListDragging must be true after begin
// and false after end.
TEST(ImageList, TheDragImageCallsAreRecordedWithTheImageSizeAndHotSpot) {
  winstub::comctl::clearImageListDragCalls();
  const HIMAGELIST list = ImageList_Create(30, 12, ILC_COLOR24, 1, 0);
  ASSERT_NE(list, nullptr);
  EXPECT_FALSE(ImageList_BeginDrag(list, 0, 8, 8));  // no image yet
  const HDC screen = GetDC(nullptr);
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, 30, 12);
  ReleaseDC(nullptr, screen);
  EXPECT_EQ(ImageList_Add(list, bitmap, nullptr), 0);
  EXPECT_EQ(ImageList_Add(list, nullptr, nullptr), -1);
  EXPECT_EQ(ImageList_GetImageCount(list), 1);
  const HWND desktop = GetDesktopWindow();
  EXPECT_TRUE(ImageList_BeginDrag(list, 0, 8, 8));
  EXPECT_TRUE(winstub::comctl::imageListDragging());
  ImageList_DragEnter(desktop, 100, 50);
  ImageList_DragMove(110, 60);
  ImageList_DragLeave(desktop);
  ImageList_EndDrag();
  EXPECT_FALSE(winstub::comctl::imageListDragging());
  const std::vector<winstub::comctl::ImageListDragCall> calls = winstub::comctl::imageListDragCalls();
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[0].call, "begin");
  EXPECT_EQ(calls[0].width, 30);
  EXPECT_EQ(calls[0].height, 12);
  EXPECT_EQ(calls[0].x, 8);
  EXPECT_EQ(calls[1].call, "enter");
  EXPECT_EQ(calls[1].window, desktop);
  EXPECT_EQ(calls[2].call, "move");
  EXPECT_EQ(calls[2].y, 60);
  EXPECT_EQ(calls[3].call, "leave");
  EXPECT_EQ(calls[4].call, "end");
  EXPECT_TRUE(ImageList_Destroy(list));
  DeleteObject(bitmap);
}

}  // namespace
