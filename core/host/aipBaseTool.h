// The framework's implementation-tool interface, as the host layer drives it.
#pragma once

#include "core/geometry/aipArtboardPoint.h"

namespace qen {
namespace aip {

class BaseTool {
 public:
  virtual ~BaseTool() = default;
  virtual void mouseDown() = 0;
  virtual void mouseDrag() = 0;
  virtual void mouseUp() = 0;
  virtual void trackCursor() = 0;
  virtual void increaseDiameter() = 0;
  virtual void decreaseDiameter() = 0;
  virtual void editOptions() = 0;
  virtual void deselect() = 0;
  virtual void setSnappedCursorPoint(const ArtboardPoint& point) = 0;
};

}  // namespace aip
}  // namespace qen
