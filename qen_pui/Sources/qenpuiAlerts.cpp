#include "qen_pui/Sources/qenpuiAlerts.h"

#include <utility>

#include "platform/win/WinDebug.h"
#include "qen_pui/Sources/qenpuiBasePlugin.h"

namespace qen {
namespace pui {
namespace alerts {

namespace {

bool alertsUp() {
  const UIPluginData* data = uiPluginData();
  return data && data->alertsEnabled;
}

// Stand-in until the modal dialog exists: the alert's text goes to the debugger output as one
// line, so that what the user would be told stays observable.
void traceAlert(const std::string& text) { OutputDebugStringA(("alert: " + text + "\n").c_str()); }

}  // namespace

int runAlert(std::string message, std::string, AlertCallback, std::string, AlertCallback, std::string, AlertCallback) {
  if (!alertsUp()) return 1;
  traceAlert(message);
  return 1;
}

int show(std::string message, std::string firstLabel, AlertCallback firstCallback, std::string secondLabel,
         AlertCallback secondCallback) {
  if (!alertsUp()) {
    traceAlert(message);
    return 1;
  }
  return runAlert(std::move(message), std::move(firstLabel), std::move(firstCallback), std::move(secondLabel),
                  std::move(secondCallback), std::string(), nullptr);
}

int question(std::string message, std::string firstLabel, std::string secondLabel) {
  return show(std::move(message), std::move(firstLabel), nullptr, std::move(secondLabel), nullptr);
}

void message(std::string message) {
  if (!alertsUp()) {
    traceAlert(message);
    return;
  }
  runAlert(std::move(message), "OK", nullptr, std::string(), nullptr, std::string(), nullptr);
}

}  // namespace alerts
}  // namespace pui
}  // namespace qen
