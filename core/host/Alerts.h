// The public alert functions; the UI layer shows them.
#pragma once

#include <string>

namespace qen {
namespace core {
namespace alerts {

// A modal one-button message alert.
void showMessage(const std::string& message);
// A modal two-button alert: 3 for the first (default) button, 2 for the second, 1 otherwise (also
// when nothing could be shown), 0 for any other answer of the UI layer.
int question(const std::string& message, const std::string& firstLabel, const std::string& secondLabel);

}  // namespace alerts
}  // namespace core
}  // namespace qen
