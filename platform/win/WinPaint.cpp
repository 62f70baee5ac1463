/*
 * Keeps each window's pending update area and hands out device contexts that draw into the backing
 * surface of the window's top-level window. Invalidation records rectangles in client coordinates
 * and puts windows with something to paint into the window table's invalidated set. paintNow sends
 * WM_PAINT, and BeginPaint takes the pending area, sends the frame and erase messages, and returns
 * a DC clipped to that area. Every DC handed out is recorded with its window, so ReleaseDC and
 * EndPaint free only a DC given with its own window. While painting waits for a look, DCs draw
 * into one shared pixel, and windowSurface and captureWindow repaint the whole tree before reading
 * it. State is guarded by the window table's recursive mutex, which the code here drops before
 * sending any message.
 */
#include "platform/win/WinPaint.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "platform/win/WinDebug.h"
#include "platform/win/WinFocus.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinSystem.h"
#include "platform/win/WinWindowTable.h"
#include "platform/win/gdi/GdiDC.h"
#include "platform/win/gdi/GdiDraw.h"
#include "platform/win/gdi/GdiObjects.h"
#include "platform/win/gdi/GdiText.h"

using namespace winstub::detail;

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

struct PaintState {
  std::map<HDC, HWND> windowDCs;  // DCs handed out, with their window (null: the screen)
  Surface screen;
  // Set by refuseDeviceContexts: BeginPaint, GetDC and GetWindowDC then return null.
  bool refuse = false;
  // Windows paint only when something looks at them (see winstub::paintOnlyWhenLooked); until then
  // their DCs draw into `unseen`, one pixel nobody reads, and `looking` counts the looks under way.
  bool onlyWhenLooked = false;
  int looking = 0;
  Surface unseen;
};

// Guarded by the window table's lock.
PaintState& paintState() {
  // Allocated once and never destroyed, so it stays usable while other statics are torn down.
  static PaintState* instance = new PaintState;
  return *instance;
}

// Caller holds the lock. The window's backing surface, made at its size when it has none of it; null
// when no surface of that size can be made (window.surfaceFault says why, reported once).
cairo_surface_t* ensureSurface(Window& window) {
  // A zero or negative width or height is raised to 1 pixel.
  const int width = std::max<LONG>(1, window.rect.right - window.rect.left);
  const int height = std::max<LONG>(1, window.rect.bottom - window.rect.top);
  cairo_surface_t* surface = window.surface.get();
  if (surface && cairo_image_surface_get_width(surface) == width && cairo_image_surface_get_height(surface) == height)
    return surface;
  // A size change discards the old surface together with its pixels.
  window.surface.reset();
  // A size that failed before fails again quietly, while a different size is tried afresh, so each
  // failing size is logged once.
  if (!window.surfaceFault.empty() && window.faultSize.x == width && window.faultSize.y == height) return nullptr;
  Surface made(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  const cairo_status_t status = cairo_surface_status(made.get());
  if (status != CAIRO_STATUS_SUCCESS) {
    window.surfaceFault = "the backing surface of " + std::to_string(width) + " x " + std::to_string(height) +
                          " pixels cannot be made: " + cairo_status_to_string(status);
    window.faultSize = POINT{width, height};
    std::string title;
    // Title units outside ASCII print as '?' in the debug message.
    for (const char16_t unit : window.title) title.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
    OutputDebugStringA(("window \"" + title + "\": " + window.surfaceFault + "; it draws nothing\n").c_str());
    return nullptr;
  }
  window.surfaceFault.clear();
  window.surface = std::move(made);
  return window.surface.get();
}

cairo_surface_t* screenSurface() {
  PaintState& state = paintState();
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  cairo_surface_t* surface = state.screen.get();
  if (!surface || cairo_image_surface_get_width(surface) != width || cairo_image_surface_get_height(surface) != height)
    state.screen.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  // A failed creation leaves no screen surface, so GetDC returns null and the next call tries
  // again.
  if (cairo_surface_status(state.screen.get()) != CAIRO_STATUS_SUCCESS) state.screen.reset();
  return state.screen.get();
}

// Caller holds the lock. Whether the window and every parent have WS_VISIBLE.
bool isShown(WindowSystem& sys, const Window& window) {
  for (const Window* at = &window; at; at = findWindow(sys, at->parent)) {
    if (!(at->style & WS_VISIBLE)) return false;
    // The walk stops at the first window that is not a child. A message-only top-level window is
    // never shown, and a missing parent ends the loop with false.
    if (!isChild(*at)) return at->parent != HWND_MESSAGE;
  }
  return false;
}

// A DC on the window's client area (or whole window), clipped to `area` (screen coordinates) within
// the parents' client areas.
HDC makeWindowDC(HWND handle, bool wholeWindow, const RECT* area) {
  WindowSystem& sys = windowSystem();
  Lock lock(sys.mutex);
  PaintState& state = paintState();
  if (state.refuse) return nullptr;
  Window* window = findWindow(sys, handle);
  if (!window) return nullptr;
  Window* top = findWindow(sys, topLevelOf(sys, handle));
  if (!top) return nullptr;
  // Outside a look, while painting waits for one, every window draws into the same shared pixel.
  const bool unseen = state.onlyWhenLooked && state.looking == 0;
  if (unseen && !state.unseen) state.unseen.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1));
  cairo_surface_t* surface = unseen ? state.unseen.get() : ensureSurface(*top);
  if (!surface) return nullptr;
  // Example: a child's client area (120,80)-(220,180) inside a parent whose client area is
  // (100,60)-(200,160) keeps (120,80)-(200,160).
  RECT visible = wholeWindow ? window->rect : window->client;
  for (const Window* at = window; isChild(*at);) {
    at = findWindow(sys, at->parent);
    if (!at) break;
    visible = intersection(visible, at->client);
  }
  if (area) visible = intersection(visible, *area);
  const RECT base = wholeWindow ? window->rect : window->client;
  // Origin and clip are in the top-level surface's coordinates: with the top-level window at
  // (100,50), a client area at (120,80) draws from (20,30).
  const POINT origin{base.left - top->rect.left, base.top - top->rect.top};
  const RECT clip = offsetRect(visible, -top->rect.left, -top->rect.top);
  const HDC dc = winstub::gdi::createSurfaceDC(surface, origin, clip, winstub::windowDpi(handle));
  // Recording the window lets ReleaseDC and EndPaint refuse a DC offered with another window.
  if (dc) state.windowDCs[dc] = handle;
  return dc;
}

bool releaseWindowDC(HWND window, HDC dc) {
  {
    WindowSystem& sys = windowSystem();
    Lock lock(sys.mutex);
    auto found = paintState().windowDCs.find(dc);
    if (found == paintState().windowDCs.end() || found->second != window) return false;
    paintState().windowDCs.erase(found);
  }
  // The DC is destroyed after the lock is dropped.
  winstub::gdi::destroySurfaceDC(dc);
  return true;
}

bool encloses(const RECT& outer, const RECT& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
         outer.bottom >= inner.bottom;
}

// Adds `area` (client coordinates, clipped to the client area) to the window's update area, and to the
// children under it as the flags say.
void invalidate(HWND handle, const RECT* area, bool erase, bool frame, bool allChildren, bool noChildren) {
  std::vector<std::pair<HWND, RECT>> children;
  {
    WindowSystem& sys = windowSystem();
    Lock lock(sys.mutex);
    Window* window = findWindow(sys, handle);
    if (!window) return;
    // The client area in its own coordinates, starting at 0,0.
    const RECT client{0, 0, window->client.right - window->client.left, window->client.bottom - window->client.top};
    const RECT part = area ? intersection(*area, client) : client;
    window->update = unionOf(window->update, part);
    // An empty part never asks for erasing.
    window->erase = window->erase || (erase && !isEmpty(part));
    window->frameInvalid = window->frameInvalid || frame;
    // Only a window that still has something to paint joins sys.invalidated.
    if (!isEmpty(window->update) || window->frameInvalid) sys.invalidated.insert(handle);
    // WS_CLIPCHILDREN leaves the children untouched unless RDW_ALLCHILDREN asks for them.
    if (noChildren || (!allChildren && (window->style & WS_CLIPCHILDREN))) return;
    const RECT screenPart = offsetRect(part, window->client.left, window->client.top);
    // Without RDW_ALLCHILDREN a child gets only a part that no visible, opaque sibling above it covers
    // whole: the siblings paint bottom first, so that sibling's painting would cover the child's.
    std::vector<RECT> above;
    for (HWND child : childrenInZOrder(sys, handle)) {
      const Window& record = sys.windows[child];
      if (!(record.style & WS_VISIBLE)) continue;
      const RECT under = intersection(screenPart, record.rect);
      if (allChildren) {
        // With RDW_ALLCHILDREN each visible child gets its share, even an empty one, converted to
        // that child's client coordinates.
        children.emplace_back(child, offsetRect(under, -record.client.left, -record.client.top));
        continue;
      }
      if (isEmpty(under)) continue;
      const bool hidden =
          std::any_of(above.begin(), above.end(), [&under](const RECT& upper) { return encloses(upper, under); });
      const bool opaque = !(record.exStyle & WS_EX_TRANSPARENT);
      // A transparent child never hides the children below it.
      if (opaque) above.push_back(record.rect);
      if (hidden) continue;
      children.emplace_back(child, offsetRect(under, -record.client.left, -record.client.top));
      if (opaque && encloses(record.rect, screenPart)) break;  // every child below is hidden
    }
  }
  // Children are invalidated after the lock is released, with the same flags. A whole-window
  // RDW_ALLCHILDREN call passes each child its whole client area and the frame; any other call
  // passes the computed part and no frame.
  for (const auto& child : children)
    invalidate(child.first, allChildren && !area ? nullptr : &child.second, erase, frame && allChildren && !area,
               allChildren, false);
}

void validate(HWND handle, bool frameToo) {
  WindowSystem& sys = windowSystem();
  Lock lock(sys.mutex);
  if (Window* window = findWindow(sys, handle)) {
    window->update = RECT{};
    window->erase = false;
    if (frameToo) window->frameInvalid = false;
  }
}

bool needsPaint(HWND handle) {
  WindowSystem& sys = windowSystem();
  Lock lock(sys.mutex);
  const Window* window = findWindow(sys, handle);
  return window && (!isEmpty(window->update) || window->frameInvalid);
}

// Sends WM_PAINT to the window (and its descendants, parents first) while it has something to paint;
// a procedure that paints nothing leaves the window valid anyway, so this always ends.
void paintNow(HWND handle, bool children) {
  // A hidden window returns at once, so its children are not painted either.
  if (!IsWindowVisible(handle)) return;
  if (needsPaint(handle)) {
    SendMessageW(handle, WM_PAINT, 0, 0);
    validate(handle, true);
  }
  if (!children) return;
  std::vector<HWND> list;
  {
    WindowSystem& sys = windowSystem();
    Lock lock(sys.mutex);
    // The child list is copied under the lock, which is released before any WM_PAINT is sent.
    list = childrenInZOrder(sys, handle);
  }
  std::reverse(list.begin(), list.end());  // bottom first, so upper siblings paint last
  for (HWND child : list) paintNow(child, true);
}

// Paints the top-level window's tree for a look at it: what is pending, or, while windows paint only
// when looked at, all of it afresh (what they drew until now went to no surface).
void paintForLook(HWND top) {
  bool whole = false;
  {
    WindowSystem& sys = windowSystem();
    Lock lock(sys.mutex);
    whole = paintState().onlyWhenLooked;
    // While looking is above zero, makeWindowDC draws into the real backing surface instead of the
    // shared pixel.
    ++paintState().looking;
  }
  // Everything is invalidated, with erase, frame and all children, because earlier drawing went to
  // the shared pixel.
  if (whole) invalidate(top, nullptr, true, true, true, false);
  paintNow(top, true);
  WindowSystem& sys = windowSystem();
  Lock lock(sys.mutex);
  --paintState().looking;
}

}  // namespace

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
  if (!paint || !IsWindow(window)) return nullptr;
  bool frame = false, erase = false;
  RECT update{}, client{};
  {
    WindowSystem& sys = windowSystem();
    Lock lock(sys.mutex);
    Window* record = findWindow(sys, window);
    // A refused call returns before the update area is taken, so the area stays pending.
    if (paintState().refuse) return nullptr;
    // A hidden window's frame and background wait for the painting that showing it asks for.
    const bool shown = isShown(sys, *record);
    frame = shown && record->frameInvalid;
    erase = shown && record->erase;
    update = record->update;
    client = record->client;
    // The update area is cleared before any message is sent, so an invalidation during WM_NCPAINT
    // or WM_ERASEBKGND starts a new update area.
    record->update = RECT{};
    record->erase = false;
    record->frameInvalid = false;
  }
  if (frame) SendMessageW(window, WM_NCPAINT, 1, 0);
  // rcPaint stays in client coordinates, while the clip passed to makeWindowDC is in screen
  // coordinates.
  const RECT area = offsetRect(update, client.left, client.top);
  const HDC dc = makeWindowDC(window, false, &area);
  if (!dc) return nullptr;
  *paint = PAINTSTRUCT{};
  paint->hdc = dc;
  paint->rcPaint = update;
  paint->fErase = TRUE;
  // fErase tells the procedure whether it must still erase: a nonzero answer to WM_ERASEBKGND
  // makes it FALSE, and no pending erase leaves it TRUE.
  if (erase) paint->fErase = SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
  return dc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) {
  return paint && releaseWindowDC(window, paint->hdc) ? TRUE : FALSE;
}

HDC GetDC(HWND window) {
  if (!window) {
    WindowSystem& sys = windowSystem();
    Lock lock(sys.mutex);
    if (paintState().refuse) return nullptr;
    cairo_surface_t* surface = screenSurface();
    if (!surface) return nullptr;
    const RECT clip{0, 0, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)};
    const HDC dc = winstub::gdi::createSurfaceDC(surface, POINT{0, 0}, clip, winstub::screenDpi());
    // The screen DC is recorded with a null window, so ReleaseDC(nullptr, dc) releases it.
    if (dc) paintState().windowDCs[dc] = nullptr;
    return dc;
  }
  return makeWindowDC(window, false, nullptr);
}

HDC GetWindowDC(HWND window) { return window ? makeWindowDC(window, true, nullptr) : GetDC(nullptr); }

int ReleaseDC(HWND window, HDC dc) { return releaseWindowDC(window, dc) ? 1 : 0; }

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
  if (!window) {
    // A null window invalidates every top-level window whole, with erase, frame and all children,
    // whatever rect and erase say.
    std::vector<HWND> topLevel;
    {
      WindowSystem& sys = windowSystem();
      Lock lock(sys.mutex);
      for (const auto& entry : sys.windows)
        if (isTopLevel(entry.second)) topLevel.push_back(entry.first);
    }
    // The handles are copied under the lock and redrawn after it is released.
    for (HWND each : topLevel)
      RedrawWindow(each, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    return TRUE;
  }
  if (!IsWindow(window)) return FALSE;
  invalidate(window, rect, erase != FALSE, false, false, false);
  return TRUE;
}

BOOL InvalidateRgn(HWND window, HRGN region, BOOL erase) {
  if (!region) return InvalidateRect(window, nullptr, erase);
  // The update area is one rectangle: the region's bounding box covers it.
  RECT box{};
  if (!GetRgnBox(region, &box)) return FALSE;
  return InvalidateRect(window, &box, erase);
}

// The rectangle is ignored: the whole client update area is validated and the frame is kept.
BOOL ValidateRect(HWND window, const RECT*) {
  if (!IsWindow(window)) return FALSE;
  validate(window, false);
  return TRUE;
}

BOOL UpdateWindow(HWND window) {
  if (!IsWindow(window)) return FALSE;
  // Only this window is painted, not its children, and nothing is sent while painting waits for a
  // look.
  if (!winstub::paintsOnlyWhenLooked()) paintNow(window, false);
  return TRUE;
}

BOOL RedrawWindow(HWND window, const RECT* rect, HRGN region, UINT flags) {
  if (!window) return InvalidateRect(nullptr, nullptr, TRUE);
  if (!IsWindow(window)) return FALSE;
  RECT box{};
  const RECT* area = rect;
  // A region whose bounding box can be read replaces rect.
  if (region && GetRgnBox(region, &box)) area = &box;
  if (flags & RDW_INVALIDATE)
    invalidate(window, area, (flags & RDW_ERASE) != 0, (flags & RDW_FRAME) != 0, (flags & RDW_ALLCHILDREN) != 0,
               (flags & RDW_NOCHILDREN) != 0);
  if (flags & RDW_VALIDATE) validate(window, (flags & RDW_NOFRAME) != 0);
  // Painting follows invalidation and validation, so RDW_INVALIDATE | RDW_UPDATENOW paints the new
  // area at once.
  if ((flags & (RDW_UPDATENOW | RDW_ERASENOW)) && !winstub::paintsOnlyWhenLooked())
    paintNow(window, !(flags & RDW_NOCHILDREN));
  return TRUE;
}

BOOL GetUpdateRect(HWND window, LPRECT rect, BOOL) {
  WindowSystem& sys = windowSystem();
  Lock lock(sys.mutex);
  const Window* record = findWindow(sys, window);
  if (!record) return FALSE;
  // The rectangle is in client coordinates; an empty area is still copied out, with FALSE
  // returned.
  if (rect) *rect = record->update;
  return isEmpty(record->update) ? FALSE : TRUE;
}

namespace winstub {

cairo_surface_t* windowSurface(HWND topLevel) {
  // What is looked at is painted first when painting waits for a look.
  if (paintsOnlyWhenLooked() && IsWindow(topLevel)) paintForLook(topLevel);
  WindowSystem& sys = windowSystem();
  Lock lock(sys.mutex);
  Window* window = findWindow(sys, topLevel);
  // Child windows have no surface of their own, so only a top-level handle yields one.
  if (!window || isChild(*window)) return nullptr;
  return ensureSurface(*window);
}

namespace {
cairo_status_t writeToFile(void* file, const unsigned char* data, unsigned int length) {
  return std::fwrite(data, 1, length, static_cast<std::FILE*>(file)) == length ? CAIRO_STATUS_SUCCESS
                                                                               : CAIRO_STATUS_WRITE_ERROR;
}

// False with errno saying why (EIO when the system gave no cause).
bool writePng(cairo_surface_t* surface, const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  errno = 0;
  const bool written = cairo_surface_write_to_png_stream(surface, &writeToFile, file) == CAIRO_STATUS_SUCCESS;
  const int cause = errno;
  const bool closed = std::fclose(file) == 0;
  if (written && closed) return true;
  // The write's own errno is kept over whatever fclose set.
  if (!written) errno = cause;
  if (!errno) errno = EIO;
  return false;
}
}  // namespace

bool captureWindow(HWND window, const std::string& path, std::string* error) {
  const auto failed = [error](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  HWND top = nullptr;
  RECT part{};
  {
    WindowSystem& sys = windowSystem();
    Lock lock(sys.mutex);
    const Window* record = findWindow(sys, window);
    if (!record) return failed("no such window");
    top = topLevelOf(sys, window);
    part = record->rect;
  }
  // Painting runs without the lock, so the top-level window is looked up again afterwards because
  // painting may have destroyed it.
  paintForLook(top);
  WindowSystem& sys = windowSystem();
  Lock lock(sys.mutex);
  Window* topRecord = findWindow(sys, top);
  if (!topRecord) return failed("the window was destroyed while it painted");
  cairo_surface_t* surface = ensureSurface(*topRecord);
  if (!surface) return failed(topRecord->surfaceFault);
  cairo_surface_flush(surface);
  // Only the captured window's own rectangle is copied out of its top-level surface.
  const int width = std::max<LONG>(1, part.right - part.left), height = std::max<LONG>(1, part.bottom - part.top);
  Surface copy(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  cairo_status_t status = cairo_surface_status(copy.get());
  if (status == CAIRO_STATUS_SUCCESS) {
    cairo_t* cr = cairo_create(copy.get());
    // Example: a top-level window at (100,50) and a captured window at (120,80) give the offset
    // (-20,-30), which brings surface pixel (20,30) to the copy's origin.
    cairo_set_source_surface(cr, surface, topRecord->rect.left - part.left, topRecord->rect.top - part.top);
    cairo_paint(cr);
    cairo_destroy(cr);
  }
  if (status != CAIRO_STATUS_SUCCESS) return failed(path + ": " + cairo_status_to_string(status));
  if (!writePng(copy.get(), path)) return failed("cannot write " + path + ": " + std::strerror(errno));
  return true;
}

void refuseDeviceContexts(bool refuse) {
  WindowSystem& sys = windowSystem();
  Lock lock(sys.mutex);
  paintState().refuse = refuse;
}

void paintOnlyWhenLooked(bool onlyWhenLooked) {
  WindowSystem& sys = windowSystem();
  Lock lock(sys.mutex);
  paintState().onlyWhenLooked = onlyWhenLooked;
}

bool paintsOnlyWhenLooked() {
  WindowSystem& sys = windowSystem();
  Lock lock(sys.mutex);
  return paintState().onlyWhenLooked;
}

}  // namespace winstub

namespace winstub::detail {

void invalidateFrame(HWND window) {
  WindowSystem& sys = windowSystem();
  Lock lock(sys.mutex);
  if (Window* record = findWindow(sys, window)) {
    record->frameInvalid = true;
    // Marks only the frame, leaving the client update area as it was.
    sys.invalidated.insert(window);
  }
}

bool eraseWithClassBrush(HWND window, HDC dc) {
  HBRUSH brush = nullptr;
  {
    WindowSystem& sys = windowSystem();
    Lock lock(sys.mutex);
    const Window* record = findWindow(sys, window);
    const WindowClass* windowClass = record ? classOf(sys, *record) : nullptr;
    brush = windowClass ? windowClass->background : nullptr;
  }
  if (!brush) return false;
  // Classes may name a system colour as its index + 1.
  const uintptr_t value = reinterpret_cast<uintptr_t>(brush);
  // Example: a brush value of 1 names system colour 0. Values above COLOR_INFOBK + 1 are used as
  // real brushes.
  if (value <= static_cast<uintptr_t>(COLOR_INFOBK) + 1) brush = GetSysColorBrush(static_cast<int>(value) - 1);
  RECT client{};
  GetClientRect(window, &client);
  FillRect(dc, &client, brush);
  return true;
}

LRESULT defaultControlColor(UINT message, HDC dc) {
  // Edit fields and list boxes take the window colour and every other control takes the button
  // face; the DC gets the matching colours and the brush of that background is returned.
  const bool field = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
  const int background = field ? COLOR_WINDOW : COLOR_BTNFACE;
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(background));
  return reinterpret_cast<LRESULT>(GetSysColorBrush(background));
}

}  // namespace winstub::detail
