// The host's tool suite over the toolbox model: the options of a tool and the selected tool.
#include "hostsim/suites/ToolSuite.h"

#include "hostsim/Host.h"
#include "hostsim/Messages.h"
#include "platform/host/HostMessageNames.h"

namespace hostsim {

namespace {

const char kSuite[] = "AI Tool Suite";

HostErr sendTool(Host& host, const char* selector, HostToolHandle tool) {
  // The tool record carries the tool and a zero point.
  ToolRecord record(tool, {0.0, 0.0});
  return sendMessage(host, kHostCallerTool, selector, record.message);
}

HostErr setToolOptions(HostToolHandle handle, int32_t options) {
  Host& host = Host::current();
  ToolState& tools = host.state<ToolState>();
  // Entry 4; an unknown handle fails as an invalid call and leaves options unchanged.
  return enterEntry(host, tools, kSuite, 4, tools.tool(handle), [&](HostTool& tool) {
    tool.options = options;
    return kHostNoErr;
  });
}

HostErr getSelectedTool(HostToolHandle* tool) {
  Host& host = Host::current();
  ToolState& tools = host.state<ToolState>();
  if (HostErr error = enterEntry(host, tools, kSuite, 6)) return error;
  if (!tool) return invalidCall(tools);
  *tool = ToolState::handleOf(tools.selected);
  return kHostNoErr;
}

HostErr setSelectedTool(HostToolHandle tool) {
  Host& host = Host::current();
  ToolState& tools = host.state<ToolState>();
  if (HostErr error = enterEntry(host, tools, kSuite, 7)) return error;
  // selectTool fails only for a non-null handle it does not know; null deselects.
  return selectTool(host, tool) ? kHostNoErr : invalidCall(tools);
}

void install(Host& host) {
  AIToolSuite suite;
  suite.SetToolOptions = &setToolOptions;
  suite.GetSelectedTool = &getSelectedTool;
  suite.SetSelectedTool = &setSelectedTool;
  host.provide(suite);
}

HOSTSIM_SUITES(install);

}  // namespace

HostTool* ToolState::tool(HostToolHandle handle) const {
  for (const auto& each : tools)
    if (handleOf(each.get()) == handle) return each.get();
  return nullptr;
}

HostToolHandle addTool(Host& host, const std::string& name) {
  ToolState& tools = host.state<ToolState>();
  // Held by unique_ptr so the tool's address, which is its handle, stays stable as the vector
  // grows.
  tools.tools.push_back(std::make_unique<HostTool>());
  tools.tools.back()->name = name;
  return ToolState::handleOf(tools.tools.back().get());
}

bool selectTool(Host& host, HostToolHandle handle) {
  ToolState& tools = host.state<ToolState>();
  HostTool* tool = tools.tool(handle);
  // A null handle is allowed and means select none.
  if (handle && !tool) return false;
  // Reselect only when the same non-null tool is chosen; selecting none while none is selected
  // falls through and sends nothing.
  if (tool && tool == tools.selected) {
    sendTool(host, kHostSelectorReselect, handle);
    return true;
  }
  HostTool* previous = tools.selected;
  // The selection changes before any message is sent, so a plug-in asking for the selected tool
  // during Deselect already sees the new one.
  tools.selected = tool;
  // Deselect for the old tool always goes out before Select for the new one; their results are
  // ignored.
  if (previous) sendTool(host, kHostSelectorDeselect, ToolState::handleOf(previous));
  if (tool) sendTool(host, kHostSelectorSelect, handle);
  return true;
}

}  // namespace hostsim
