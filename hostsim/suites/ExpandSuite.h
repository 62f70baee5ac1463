// Model state of "AI Expand Suite": expanding an art puts a group in its place that holds a copy
// of it (for a text frame expanded as text: one closed path per drawn character), and gives the
// group the art's unique id and dictionary; the art itself is disposed.
#pragma once

#include <cstdint>

#include "hostsim/suites/EntryLog.h"

namespace hostsim {

struct ExpandState : EntryLog {
  int32_t lastFlags = 0;
  int32_t lastSteps = 0;
};

}  // namespace hostsim
