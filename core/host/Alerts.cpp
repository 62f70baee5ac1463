/*
 * Forwards each alert to the UI layer and returns a question's answer only when it is 1, 2 or 3,
 * otherwise 0.
 */
#include "core/host/Alerts.h"

#include "qen_pui/Sources/qenpuiAlerts.h"

namespace qen {
namespace core {
namespace alerts {

void showMessage(const std::string& message) { pui::alerts::message(message); }

int question(const std::string& message, const std::string& firstLabel, const std::string& secondLabel) {
  const int answer = pui::alerts::question(message, firstLabel, secondLabel);
  return answer >= 1 && answer <= 3 ? answer : 0;
}

}  // namespace alerts
}  // namespace core
}  // namespace qen
