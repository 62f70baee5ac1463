/*
 * Maps the host's tool events to this tool's callbacks by index, and keeps the snapped cursor
 * point that those callbacks then read as the current point.
 */
#include "core/plugin/IntToolSubclass.h"

namespace qen {
namespace core {

namespace {

// Indices of the event callbacks.
enum EventCallback {
  // Event indices start at three because the first three slots hold the select, reselect and
  // deselect callbacks that the plug-in layer runs; counting on from there, kEditOptions is 9.
  kMouseDown = 3,
  kMouseDrag,
  kMouseUp,
  kTrackCursor,
  kIncreaseDiameter,
  kDecreaseDiameter,
  kEditOptions,
};

}  // namespace

aip::ArtboardPoint __IntToolSubclass::currentPoint() const { return point_; }

void __IntToolSubclass::setCurrentPoint(const aip::ArtboardPoint& point) { point_ = point; }

// An unset slot is skipped silently; `callback` must be one of the enumerators above.
void __IntToolSubclass::run(int callback) {
  if (callbacks[callback]) callbacks[callback]->execute();
}

void __IntToolSubclass::mouseDown() { run(kMouseDown); }
void __IntToolSubclass::mouseDrag() { run(kMouseDrag); }
void __IntToolSubclass::mouseUp() { run(kMouseUp); }
void __IntToolSubclass::trackCursor() { run(kTrackCursor); }
void __IntToolSubclass::increaseDiameter() { run(kIncreaseDiameter); }
void __IntToolSubclass::decreaseDiameter() { run(kDecreaseDiameter); }
void __IntToolSubclass::editOptions() { run(kEditOptions); }
void __IntToolSubclass::deselect() {}

// The host passes the snapped cursor here, and it is what the next event callback reads as the
// current point.
void __IntToolSubclass::setSnappedCursorPoint(const aip::ArtboardPoint& point) { setCurrentPoint(point); }

}  // namespace core
}  // namespace qen
