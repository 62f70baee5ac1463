// The public titled group box, drawn around widgets added to the same window, and the divider
// line, which is a box flagged as divider (found only through the platform widget lookup).
#pragma once

#include <cstdint>
#include <string>

#include "core/ui/Widget.h"

namespace qen {
namespace pui {
class Box;
}
namespace core {

// Divider orientations.
enum DividerOrientation : int32_t { kHorizontalDivider = 10, kVerticalDivider = 20 };

// What Box and Divider share; `Self` is the handle class.
template <class Self>
class BoxHandle : public WidgetHandle<Self, pui::Box> {
 public:
  // The title.
  std::string text() const override;
  void setText(const std::string& text) override;
  // True for every box; false for an empty handle.
  bool enabled() const override;
  // Boxes ignore it.
  void setEnabled(bool enabled) override;

 protected:
  BoxHandle() = default;
  BoxHandle(const BoxHandle& other) = default;
};

class Box : public BoxHandle<Box> {
 public:
  Box();
  Box(const Rect& frame, const std::string& title);
  Box(const Box& other) = default;
  Box& operator=(const Box& other) = default;

  // 10, also for an empty handle.
  uint32_t type() const override;
};

class Divider : public BoxHandle<Divider> {
 public:
  Divider();
  Divider(const Divider& other) = default;
  Divider& operator=(const Divider& other) = default;

  // 80, also for an empty handle.
  uint32_t type() const override;
  // 10 horizontal, 20 vertical, 0 without a box.
  virtual int32_t orientation() const;
};

}  // namespace core
}  // namespace qen
