// The web view's browser control: focus changes become the widget's focus and blur events, and each
// completed navigation sets the page's optical zoom from the UI scale.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win/mfc/CHtmlView.h"

namespace qen {
namespace pui {

class WebView;

class WinMfcWebView : public CHtmlView {
 public:
  explicit WinMfcWebView(WebView* view);

  void OnNavigateComplete2(LPCWSTR url) override;
  // Forgets the widget: later events only get the default handling.
  void forgetWidget() { view_ = nullptr; }

 protected:
  void OnSetFocus(CWnd* previous);
  void OnKillFocus(CWnd* next);

  DECLARE_MESSAGE_MAP()

 private:
  WebView* view_;
};

// The optical zoom in percent for a window scale `scale` and a host UI scale `hostScale`:
// (scale / hostScale)² × hostScale × 100, rounded half away from zero.
int32_t opticalZoom(double scale, double hostScale);

// A script call's result as text: integers in decimal (unsigned types as unsigned), reals through
// the framework's number text, strings as UTF-8, booleans as "true" or "false", anything else "".
std::string scriptResultText(const VARIANT& value);

}  // namespace pui
}  // namespace qen
