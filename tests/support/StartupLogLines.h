// The StartupLog lines of a whole life of a plug-in, step by step, as its layers write them.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

// The order of the values must match the rows of kSteps, because startupLogLines indexes that
// table with the step's integer value.
enum class LifeStep { Startup, PostStartup, PreShutdown, Shutdown };

// The lines `step` writes; `clientLine` stands where the client's callback runs (none when empty).
inline std::vector<std::string> startupLogLines(LifeStep step, const std::string& clientLine = std::string()) {
  // The null pointer marks the slot where the client's callback line goes; it cannot clash with
  // any real line.
  static const char* const kClientRuns = nullptr;
  // There is one row per LifeStep. In start-up and post-startup the client runs last, just before
  // the qen_core plugin's ending line. In pre-shutdown and shutdown it runs first, right after the
  // line passing the event to the client. The shutdown row continues after "Ending qen_core plugin
  // shutdown" with the UI and base plugins' destruction. Its lines "Cleaning up event dispatcher"
  // and "Cleaning up globals" each appear twice.
  static const std::vector<const char*> kSteps[] = {
      {
          "Beginning qen_core plugin startup",
          "Passing startup event to intermediate plugin",
          "Beginning intermediate plugin startup",
          "Passing startup event to UI plugin",
          "Beginning UI plugin startup",
          "Passing startup event to base plugin",
          "Beginning base plugin startup",
          "Locking plugin (to prevent unloading)",
          "Plugin locked",
          "Setting plugin name",
          "Subscribing to post-startup and pre-shutdown notifiers",
          "Subscribing to required messages",
          "Subscribing to tool messages",
          "Subscribing to document and layer changed notifiers",
          "Ending base plugin startup",
          "Subscribing to UI brightness change notifier",
          "Ending intermediate plugin startup",
          "Subscribing to document open/close notifiers",
          "Subscribing to font list changed notifier",
          "Building cached platform font list",
          "Starting intermediate plugin font list change handler",
          "Ending intermediate plugin font list change handler",
          "Registering generic plugin custom art group",
          "Passing startup event to client of qen_core plugin",
          kClientRuns,
          "Ending qen_core plugin startup",
      },
      {
          "Beginning qen_core plugin post-startup",
          "Passing post-startup event to intermediate plugin",
          "Beginning intermediate plugin post-startup",
          "Passing post-startup event to UI plugin",
          "Beginning UI plugin post-startup",
          "Passing post-startup event to base plugin",
          "Beginning base plugin post-startup",
          "Ending base plugin post-startup",
          "Ending UI plugin post-startup",
          "Ending intermediate plugin post-startup",
          "Passing post-startup event to client of qen_core plugin",
          kClientRuns,
          "Ending qen_core plugin post-startup",
      },
      {
          "Beginning qen_core plugin pre-shutdown",
          "Passing pre-shutdown event to client of qen_core plugin",
          kClientRuns,
          "Passing pre-shutdown event to intermediate plugin",
          "Beginning intermediate plugin pre-shutdown",
          "Passing pre-shutdown event to UI plugin",
          "Beginning UI plugin pre-shutdown",
          "Passing pre-shutdown event to base plugin",
          "Beginning base plugin pre-shutdown",
          "Stopping all pending HTTP GET callbacks",
          "Stopping all pending HTTP POST callbacks",
          "Ending base plugin pre-shutdown",
          "Hiding all borderless panels",
          "Cleaning up borderless panels",
          "Cleaning up key monitors",
          "Ending UI plugin pre-shutdown",
          "Ending intermediate plugin pre-shutdown",
          "Ending qen_core plugin pre-shutdown",
      },
      {
          "Beginning qen_core plugin shutdown",
          "Passing shutdown event to client of qen_core plugin",
          kClientRuns,
          "Cleaning up event dispatcher",
          "Passing shutdown event to intermediate plugin",
          "Beginning intermediate plugin shutdown",
          "Passing shutdown event to UI plugin",
          "Beginning UI plugin shutdown",
          "Passing shutdown event to base plugin",
          "Beginning base plugin shutdown",
          "Cleaning up menu items",
          "Cleaning up tools",
          "Cleaning up localizer and Illustrator singletons",
          "Cleaning up event dispatcher",
          "Unlocking the plugin (to allow unloading)",
          "Plugin unlocked",
          "Cleaning up all suites",
          "Ending base plugin shutdown",
          "Cleaning up Windows tooltip",
          "Ending intermediate plugin shutdown",
          "Ending qen_core plugin shutdown",
          "Cleaning up all intermediate plugin registered callbacks",
          "Beginning UI plugin destruction",
          "Cleaning up remaining control bars",
          "Cleaning up remaining modal dialogs",
          "Cleaning up remaining borderless panels",
          "Cleaning up remaining panels",
          "Cleaning up globals",
          "Setting UI plugin instance to NULL",
          "Ending UI plugin destruction",
          "Cleaning up globals",
          "Setting base plugin instance to NULL",
      },
  };
  std::vector<std::string> lines;
  // Lines are copied in order, and the null marker becomes clientLine or is dropped. For example,
  // PostStartup with "client ran" gives 13 lines with "client ran" as the 12th; with an empty
  // clientLine it gives 12 lines.
  for (const char* line : kSteps[static_cast<int>(step)]) {
    if (line)
      lines.push_back(line);
    else if (!clientLine.empty())
      lines.push_back(clientLine);
  }
  return lines;
}

// The lines of a whole life, start-up to shut-down, with no client lines.
inline std::vector<std::string> startupLogOfALife() {
  std::vector<std::string> lines;
  // The steps are listed explicitly, in life order, so the result runs from start-up to shut-down.
  for (LifeStep step : {LifeStep::Startup, LifeStep::PostStartup, LifeStep::PreShutdown, LifeStep::Shutdown}) {
    // No clientLine is passed, so every client marker is dropped; the result matches a client that
    // writes nothing.
    const std::vector<std::string> stepLines = startupLogLines(step);
    lines.insert(lines.end(), stepLines.begin(), stepLines.end());
  }
  return lines;
}

}  // namespace testsupport
