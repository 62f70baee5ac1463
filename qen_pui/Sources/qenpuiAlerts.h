// The framework's standard message box: a modal alert with up to three buttons.
#pragma once

#include <memory>
#include <string>

#include "core/plugin/Callback.h"

namespace qen {
namespace pui {

class ModalDialog;

namespace alerts {

using AlertCallback = std::unique_ptr<utils::Callback>;

// The third button's action: marks the press, runs the caller's callback, then ends the alert
// (whose result stays 0).
class __ModalCallback {
 public:
  __ModalCallback(ModalDialog* dialog, utils::Callback* callback);
  virtual ~__ModalCallback();
  __ModalCallback(const __ModalCallback&) = delete;
  __ModalCallback& operator=(const __ModalCallback&) = delete;

  void run();
  bool pressed() const { return pressed_; }

 private:
  ModalDialog* dialog_;
  bool dismisses_ = true;
  utils::Callback* callback_;
  bool pressed_ = false;
};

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
