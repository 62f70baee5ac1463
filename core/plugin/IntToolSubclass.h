// The framework's own implementation tool. The plug-in layer runs its select, reselect and deselect
// callbacks; the host's other tool events run the fourth to the tenth callbacks, in this order:
// mouse down, mouse drag, mouse up, track cursor, increase diameter, decrease diameter, edit
// options. The snapped cursor of each event becomes its current point before the callback runs.
#pragma once

#include "core/host/aipBaseTool.h"

namespace qen {
namespace core {

class __IntToolSubclass : public aip::BaseTool {
 public:
  explicit __IntToolSubclass(HostToolHandle hostTool) : aip::BaseTool(hostTool) {}

  aip::ArtboardPoint currentPoint() const override;
  void setCurrentPoint(const aip::ArtboardPoint& point) override;

  void mouseDown() override;
  void mouseDrag() override;
  void mouseUp() override;
  void trackCursor() override;
  void increaseDiameter() override;
  void decreaseDiameter() override;
  void editOptions() override;
  // The plug-in layer runs the deselect callback itself.
  void deselect() override;
  void setSnappedCursorPoint(const aip::ArtboardPoint& point) override;

 private:
  void run(int callback);

  aip::ArtboardPoint point_;
};

}  // namespace core
}  // namespace qen
