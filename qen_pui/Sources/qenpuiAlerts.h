// The framework's standard message box: a modal alert with up to three buttons.
#pragma once

#include <memory>
#include <string>

#include "core/plugin/Callback.h"

namespace qen {
namespace pui {
namespace alerts {

using AlertCallback = std::unique_ptr<utils::Callback>;

// 3 when the first (default) button ended the alert, 2 for the second (cancel) button or Escape,
// 1 otherwise and at once when the UI layer is not up. The callbacks are deleted when done.
int runAlert(std::string message, std::string firstLabel, AlertCallback firstCallback, std::string secondLabel,
             AlertCallback secondCallback, std::string thirdLabel, AlertCallback thirdCallback);
// Two buttons; without the UI layer or with alerts off the callbacks are deleted and 1 returned.
int show(std::string message, std::string firstLabel, AlertCallback firstCallback, std::string secondLabel,
         AlertCallback secondCallback);
int question(std::string message, std::string firstLabel, std::string secondLabel);
// One OK button.
void message(std::string message);

}  // namespace alerts
}  // namespace pui
}  // namespace qen
