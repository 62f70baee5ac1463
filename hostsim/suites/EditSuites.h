// Model state of the undo and cursor-snap suites.
#pragma once

#include <string>
#include <vector>

#include "platform/host/HostGeometry.h"

namespace hostsim {

struct UndoState {
  int undoChanges = 0;
  std::vector<int32_t> contexts;
  std::string undoText;
  std::string redoText;
};

struct CursorSnapState {
  bool smartGuides = false;
  // The point the host snaps every cursor to.
  HostRealPoint snapped{0.0, 0.0};
  // The control string of every snap request, in order.
  std::vector<std::string> controls;
};

}  // namespace hostsim
