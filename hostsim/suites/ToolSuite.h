// Model state of the host's tool suite: the toolbox tools of the plug-in and the selected one.
// Selecting a tool sends ("AI Tool", "AI Deselect") for the tool that was selected and ("AI Tool",
// "AI Select") for the new one; selecting the selected tool again sends ("AI Tool", "AI Reselect").
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "hostsim/suites/EntryLog.h"
#include "platform/host/AIToolSuite.h"

namespace hostsim {

struct HostTool {
  std::string name;
  int32_t options = 0;
};

struct ToolState : EntryLog {
  // A tool's handle is its address.
  std::vector<std::unique_ptr<HostTool>> tools;
  HostTool* selected = nullptr;

  HostTool* tool(HostToolHandle handle) const;
  static HostToolHandle handleOf(const HostTool* tool) {
    return reinterpret_cast<HostToolHandle>(const_cast<HostTool*>(tool));
  }
};

// A new tool in the toolbox.
HostToolHandle addTool(Host& host, const std::string& name);
// Selects the tool as the user would, with the messages above; null selects none. False for an
// unknown tool.
bool selectTool(Host& host, HostToolHandle tool);

}  // namespace hostsim
