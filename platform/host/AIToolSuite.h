// The host's tool suite: the toolbox tools plug-ins add. The framework does not acquire it for its
// own calls; whatever gives the framework a tool acquires it first (qen::core::registerTool). Name
// and version are the stand-in's; the entries are numbered as the framework calls them.
#pragma once

#include "platform/host/HostSuite.h"

struct AIToolSuite {
  QEN_SUITE_RESERVED_RANGE(0, 3);
  HostErr (*SetToolOptions)(HostToolHandle tool, int32_t options);
  QEN_SUITE_RESERVED(5);
  // *tool is null when no tool is selected.
  HostErr (*GetSelectedTool)(HostToolHandle* tool);
  // The host sends ("AI Tool", "AI Deselect") to the tool that was selected and ("AI Tool",
  // "AI Select") to the new one before it returns.
  HostErr (*SetSelectedTool)(HostToolHandle tool);
};
QEN_SUITE_ENTRY(AIToolSuite, SetToolOptions, 4);
QEN_SUITE_ENTRY(AIToolSuite, GetSelectedTool, 6);
QEN_SUITE_ENTRY(AIToolSuite, SetSelectedTool, 7);

template <>
struct HostSuiteTraits<AIToolSuite> {
  static constexpr const char* name = "AI Tool Suite";
  static constexpr int32_t version = 1;
};
