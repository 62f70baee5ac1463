// The members of the window handle template, for the sources that instantiate it for a window
// class (with `template class WindowHandle<Self, P, kKind>;`).
#pragma once

#include "core/ui/Window.h"
#include "qen_pui/Sources/qenpuiWindow.h"

namespace qen {
namespace core {

template <class Self, class P, int32_t kKind>
Window* WindowHandle<Self, P, kKind>::clone() const {
  // Copies as Self, the derived type the template is instantiated for, so the copy keeps that
  // type; the caller owns the new object.
  return new Self(static_cast<const Self&>(*this));
}

template <class Self, class P, int32_t kKind>
bool WindowHandle<Self, P, kKind>::isVisible() const {
  P* window = platform();
  return window && window->isVisible();
}

template <class Self, class P, int32_t kKind>
bool WindowHandle<Self, P, kKind>::addWidget(const Widget& widget) {
  // With no platform window the widget is refused without calling Window::addWidget; removeWidget
  // below does the same.
  return platform() && Window::addWidget(widget);
}

template <class Self, class P, int32_t kKind>
bool WindowHandle<Self, P, kKind>::removeWidget(const Widget& widget) {
  return platform() && Window::removeWidget(widget);
}

template <class Self, class P, int32_t kKind>
void WindowHandle<Self, P, kKind>::update() {
  P* window = platform();
  // Nothing happens when either window is missing.
  if (pui::Window* content = window ? window->window() : nullptr) content->update();
}

template <class Self, class P, int32_t kKind>
WindowHandle<Self, P, kKind>& WindowHandle<Self, P, kKind>::operator=(const WindowHandle& other) {
  assignShare(other);
  return *this;
}

template <class Self, class P, int32_t kKind>
void WindowHandle<Self, P, kKind>::destroy() {
  __IntWindowData* held = data();
  // Acts only when data is held, WindowHandles is running, the type is kKind and destroysNow
  // agrees; the platform window goes before the container is removed.
  if (!held || !WindowHandles::running() || Window::type() != kKind || !destroysNow(*held)) return;
  held->platformWindow.reset();
  WindowHandles::remove(container);
}

template <class Self, class P, int32_t kKind>
bool WindowHandle<Self, P, kKind>::destroysNow(__IntWindowData& held) {
  // True only while the platform window is held, so a second destroy does nothing.
  return held.platformWindow != nullptr;
}

}  // namespace core
}  // namespace qen
