/*
 * Holds a web view's JavaScript call outcome only while the completion callback runs, and makes
 * copies that carry just the frame and its adjustment.
 */
#include "qen_pui/Sources/qenpuiWebView.h"

namespace qen {
namespace pui {

WebView::WebView(const aip::Rect& frame) : Widget(kWebViewKind, frame, std::string()) {}

WebView::WebView(const WebView& other)
    : Widget(kWebViewKind, other.frameInWindow(nullptr), std::string()), FocusableWidget(), BlurrableWidget() {
  setFrameAdjustment(other.frameAdjustment_);
}

WebView::~WebView() { tearDown(); }

Widget* WebView::clone() const { return new WebView(*this); }

std::string WebView::javaScriptResult() const { return result_; }

bool WebView::javaScriptError(std::string& message) const {
  message = errorMessage_;
  return errorFlag_;
}

void WebView::finishCall(core::Callback* callback, bool failed, const std::string& error, const std::string& result) {
  errorFlag_ = failed;
  errorMessage_ = error;
  result_ = result;
  if (callback) callback->execute();
  // Clearing after the callback means javaScriptResult and javaScriptError read empty outside it;
  // with a null callback the outcome is still set and cleared.
  errorFlag_ = false;
  errorMessage_.clear();
  result_.clear();
}

}  // namespace pui
}  // namespace qen
