// Mouse cursors made from the plug-in's PNG resources, one per UI scale.
#pragma once

#include <array>
#include <cstdint>

#include "core/geometry/aipPoint.h"
#include "platform/win/WinUser.h"

namespace qen {
namespace pui {

// A cursor from PNG resources for the scales 1, 1.5, 2, 3 and 4 (made up to the first id missing).
class Cursor {
 public:
  Cursor(const std::array<uint16_t, 5>& ids, const aip::Point& hotSpot);
  virtual ~Cursor();
  Cursor(const Cursor&) = delete;
  Cursor& operator=(const Cursor&) = delete;

  // Makes the cursor of the active window's scale current.
  virtual void set();

  HICON handle(size_t slot) const { return handles_[slot]; }

 private:
  std::array<uint16_t, 5> ids_;
  aip::Point hotSpot_;
  std::array<HICON, 5> handles_{};
};

// The slot of the cursor for a scale among the handles made: the largest of 4, 3, 2 and 1.5 the
// scale exceeds (by 0.01) that exists, else 1x; -1 when there is none.
int cursorSlotForScale(const std::array<HICON, 5>& handles, double scale);

}  // namespace pui
}  // namespace qen
