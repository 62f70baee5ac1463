/*
 * Image lists carry only their image size and a count of added bitmaps, no pixels. Every live list
 * is kept in one shared set behind one mutex, so calls with a destroyed or unknown handle fail
 * instead of touching it. Drag calls only check their arguments and append to a shared log that
 * callers read or clear; enter, move and leave are logged and succeed only between a begin and an
 * end.
 */
#include "platform/win/comctl/ImageList.h"

#include <memory>
#include <mutex>
#include <set>

struct _IMAGELIST {
  int width = 0;
  int height = 0;
  int count = 0;
};

namespace {

struct DragState {
  std::mutex lock;
  std::set<HIMAGELIST> lists;
  std::vector<winstub::comctl::ImageListDragCall> calls;
  HIMAGELIST dragged = nullptr;
  bool dragging = false;
};

DragState& state() {
  static auto* shared = new DragState;
  return *shared;
}

// Null and unlisted handles are unknown.
bool known(DragState& drag, HIMAGELIST list) { return list && drag.lists.count(list) != 0; }

// Every caller leaves needsDrag on, so outside a drag these calls return FALSE and log nothing.
BOOL record(const char* call, int x, int y, HWND window = nullptr, bool needsDrag = true) {
  DragState& drag = state();
  std::lock_guard<std::mutex> hold(drag.lock);
  if (needsDrag && !drag.dragging) return FALSE;
  drag.calls.push_back({call, x, y, window, 0, 0});
  return TRUE;
}

}  // namespace

HIMAGELIST ImageList_Create(int cx, int cy, UINT, int, int) {
  if (cx <= 0 || cy <= 0) return nullptr;
  auto list = std::make_unique<_IMAGELIST>();
  list->width = cx;
  list->height = cy;
  DragState& drag = state();
  std::lock_guard<std::mutex> hold(drag.lock);
  drag.lists.insert(list.get());
  // The caller owns the list from here; only ImageList_Destroy deletes it.
  return list.release();
}

BOOL ImageList_Destroy(HIMAGELIST list) {
  DragState& drag = state();
  std::lock_guard<std::mutex> hold(drag.lock);
  if (!known(drag, list)) return FALSE;
  drag.lists.erase(list);
  // Destroying the dragged list forgets it, but the drag itself stays on until ImageList_EndDrag.
  if (drag.dragged == list) drag.dragged = nullptr;
  delete list;
  return TRUE;
}

int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP) {
  BITMAP info{};
  if (!image || GetObjectW(image, sizeof info, &info) == 0) return -1;
  DragState& drag = state();
  std::lock_guard<std::mutex> hold(drag.lock);
  if (!known(drag, list)) return -1;
  // The index is the count before the add: the first bitmap is 0, the next 1.
  return list->count++;
}

int ImageList_GetImageCount(HIMAGELIST list) {
  DragState& drag = state();
  std::lock_guard<std::mutex> hold(drag.lock);
  return known(drag, list) ? list->count : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy) {
  DragState& drag = state();
  std::lock_guard<std::mutex> hold(drag.lock);
  if (!known(drag, list) || !cx || !cy) return FALSE;
  *cx = list->width;
  *cy = list->height;
  return TRUE;
}

BOOL ImageList_BeginDrag(HIMAGELIST list, int image, int hotX, int hotY) {
  DragState& drag = state();
  std::lock_guard<std::mutex> hold(drag.lock);
  // The image must be one already added.
  if (!known(drag, list) || image < 0 || image >= list->count) return FALSE;
  drag.dragged = list;
  drag.dragging = true;
  drag.calls.push_back({"begin", hotX, hotY, nullptr, list->width, list->height});
  return TRUE;
}

BOOL ImageList_DragEnter(HWND lock, int x, int y) { return record("enter", x, y, lock); }
BOOL ImageList_DragMove(int x, int y) { return record("move", x, y); }
BOOL ImageList_DragLeave(HWND lock) { return record("leave", 0, 0, lock); }

void ImageList_EndDrag() {
  DragState& drag = state();
  std::lock_guard<std::mutex> hold(drag.lock);
  // An end with no drag under way logs nothing.
  if (!drag.dragging) return;
  drag.dragging = false;
  drag.dragged = nullptr;
  drag.calls.push_back({"end", 0, 0, nullptr, 0, 0});
}

namespace winstub::comctl {

std::vector<ImageListDragCall> imageListDragCalls() {
  DragState& drag = state();
  std::lock_guard<std::mutex> hold(drag.lock);
  // Returns a copy taken under the lock.
  return drag.calls;
}

void clearImageListDragCalls() {
  DragState& drag = state();
  std::lock_guard<std::mutex> hold(drag.lock);
  drag.calls.clear();
}

bool imageListDragging() {
  DragState& drag = state();
  std::lock_guard<std::mutex> hold(drag.lock);
  return drag.dragging;
}

}  // namespace winstub::comctl
