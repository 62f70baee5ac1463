// The embedded web browser behind the public web view handle: navigation and the page's JavaScript
// functions called by name with string arguments. Each call hands its result, or its error, to the
// completion callback while it runs; afterwards both read empty again.
#pragma once

#include <string>
#include <vector>

#include "core/plugin/Callback.h"
#include "qen_pui/Sources/qenpuiEventWidgets.h"
#include "qen_pui/Sources/qenpuiWidget.h"

namespace qen {
namespace pui {

class WinMfcWebView;

// The errors a JavaScript call reports.
constexpr const char* kJavaScriptNotFound = "The JavaScript function could not be found.";
constexpr const char* kJavaScriptFailed = "An unknown error occurred in calling the function.";

class WebView : public Widget, public FocusableWidget, public BlurrableWidget {
 public:
  // A web view at `frame` with no page.
  explicit WebView(const aip::Rect& frame);
  // Frame and frame adjustment; no text, result or error.
  WebView(const WebView& other);
  ~WebView() override;

  Widget* clone() const override;
  // Navigates to "about:blank" and tears the browser down when a window is given.
  void detach(Window* window) override;
  void createNative(Window* window) override;

  // Without a browser these do nothing and answer false or "".
  virtual void navigate(const std::string& url);
  virtual std::string locationURL() const;
  virtual bool stop();
  virtual bool refresh();
  virtual bool goBack();
  virtual bool goForward();
  virtual bool isBusy() const;
  // Calls the page's function `name` ("()" removed) with the arguments, then `callback` (taken; may
  // be null) with the result or error readable; nothing without a browser or a document.
  virtual void callJavaScript(const std::string& name, const std::vector<std::string>& arguments,
                              core::Callback* callback);
  virtual std::string javaScriptResult() const;
  // The error flag, with the message copied out.
  virtual bool javaScriptError(std::string& message) const;

  // The browser control, null before native creation and after teardown.
  WinMfcWebView* browser() const;

 private:
  // Ends the browser: stop, close, hide, delete.
  void tearDown();
  // Runs the callback with the outcome set, then clears it.
  void finishCall(core::Callback* callback, bool failed, const std::string& error, const std::string& result);

  bool errorFlag_ = false;
  std::string errorMessage_;
  std::string result_;
};

}  // namespace pui
}  // namespace qen
