#include "platform/win/comctl/ImageList.h"

#include <cairo.h>

#include <memory>
#include <mutex>

#include "platform/win/gdi/GdiState.h"

struct _IMAGELIST {
  int width = 0;
  int height = 0;
  std::vector<winstub::gdi::SurfacePtr> images;
};

namespace {

struct DragState {
  std::mutex mutex;
  std::vector<winstub::comctl::DragImageRecord> calls;
  bool active = false;
};

DragState& dragState() {
  static auto* state = new DragState;
  return *state;
}

void record(winstub::comctl::DragImageRecord entry) {
  std::lock_guard<std::mutex> lock(dragState().mutex);
  if (entry.call == winstub::comctl::DragImageRecord::BeginDrag) dragState().active = true;
  if (entry.call == winstub::comctl::DragImageRecord::EndDrag) dragState().active = false;
  dragState().calls.push_back(entry);
}

}  // namespace

HIMAGELIST ImageList_Create(int width, int height, UINT, int, int) {
  if (width <= 0 || height <= 0) return nullptr;
  auto* list = new _IMAGELIST;
  list->width = width;
  list->height = height;
  return list;
}

BOOL ImageList_Destroy(HIMAGELIST list) {
  if (!list) return FALSE;
  delete list;
  return TRUE;
}

int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP) {
  const winstub::gdi::GdiObject* bitmap = winstub::gdi::findObject(image);
  if (!list || !bitmap || bitmap->kind != winstub::gdi::ObjectKind::Bitmap || !bitmap->surface) return -1;
  winstub::gdi::SurfacePtr copy(cairo_image_surface_create(CAIRO_FORMAT_RGB24, list->width, list->height));
  cairo_t* context = cairo_create(copy.get());
  cairo_set_source_surface(context, bitmap->surface.get(), 0, 0);
  cairo_paint(context);
  cairo_destroy(context);
  list->images.push_back(std::move(copy));
  return static_cast<int>(list->images.size()) - 1;
}

int ImageList_GetImageCount(HIMAGELIST list) { return list ? static_cast<int>(list->images.size()) : 0; }

BOOL ImageList_GetIconSize(HIMAGELIST list, int* width, int* height) {
  if (!list || !width || !height) return FALSE;
  *width = list->width;
  *height = list->height;
  return TRUE;
}

BOOL ImageList_BeginDrag(HIMAGELIST list, int image, int hotSpotX, int hotSpotY) {
  if (!list || image < 0 || image >= ImageList_GetImageCount(list)) return FALSE;
  record({winstub::comctl::DragImageRecord::BeginDrag, hotSpotX, hotSpotY, list->width, list->height, nullptr});
  return TRUE;
}

BOOL ImageList_DragEnter(HWND lock, int x, int y) {
  record({winstub::comctl::DragImageRecord::DragEnter, x, y, 0, 0, lock});
  return TRUE;
}

BOOL ImageList_DragMove(int x, int y) {
  record({winstub::comctl::DragImageRecord::DragMove, x, y, 0, 0, nullptr});
  return TRUE;
}

BOOL ImageList_DragLeave(HWND lock) {
  record({winstub::comctl::DragImageRecord::DragLeave, 0, 0, 0, 0, lock});
  return TRUE;
}

void ImageList_EndDrag() { record({winstub::comctl::DragImageRecord::EndDrag, 0, 0, 0, 0, nullptr}); }

namespace winstub::comctl {

std::vector<DragImageRecord> dragImageCalls() {
  std::lock_guard<std::mutex> lock(dragState().mutex);
  return dragState().calls;
}

void clearDragImageCalls() {
  std::lock_guard<std::mutex> lock(dragState().mutex);
  dragState().calls.clear();
}

bool dragImageActive() {
  std::lock_guard<std::mutex> lock(dragState().mutex);
  return dragState().active;
}

}  // namespace winstub::comctl
