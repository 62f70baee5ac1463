// Model of "AI User Suite": the host's progress display.
//
// Setting the text opens the display; updates move it; closing it logs one line, e.g.
// `progress "Searching..." stopped at 2 of 5, closed`.
#pragma once

#include <string>

#include "hostsim/suites/EntryLog.h"
#include "platform/host/AIUserSuite.h"

namespace hostsim {

struct ProgressState : EntryLog {
  bool open = false;
  std::string text;
  int32_t current = 0;
  int32_t max = 0;
  int updates = 0;
  int closes = 0;
};

}  // namespace hostsim
