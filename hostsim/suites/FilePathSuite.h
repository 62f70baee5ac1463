// Model state of "AI File Path Suite": every path made and not yet released, as UTF-8 text.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "hostsim/suites/EntryLog.h"
#include "platform/host/AIFilePathSuite.h"

namespace hostsim {

struct FilePathState : EntryLog {
  std::map<HostFilePathRef, std::unique_ptr<std::string>> live;
  size_t liveCount() const { return live.size(); }
};

// For the host's other suites: the text of a path ("" for null or unknown) and writing into an
// existing path (false when it is not a live one).
std::string filePathText(Host& host, HostFilePathRef path);
bool setFilePathText(Host& host, HostFilePathRef path, const std::string& text);

}  // namespace hostsim
