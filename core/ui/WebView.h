// The public web view: an embedded browser that navigates and calls the script functions of its
// page. It has no text or tooltip.
#pragma once

#include <string>
#include <vector>

#include "core/ui/Widget.h"

namespace qen {
namespace pui {
class WebView;
}
namespace core {

class WebView : public WidgetHandle<WebView, pui::WebView> {
 public:
  // An empty handle.
  WebView();
  // A web view at `frame` (units) with no page.
  explicit WebView(const Rect& frame);
  WebView(const WebView& other) = default;
  WebView& operator=(const WebView& other) = default;

  // Always "", and the setters do nothing.
  std::string text() const override;
  void setText(const std::string& text) override;
  std::string tooltip() const override;
  void setTooltip(const std::string& tooltip) override;

  // "" without a browser.
  virtual std::string url() const;
  virtual void navigate(const std::string& url);
  virtual void stop();
  virtual void refresh();
  // True when a browser exists.
  virtual bool goBack();
  virtual bool goForward();
  virtual bool isBusy() const;
  // Calls the page's function `name` ("()" removed) with the arguments as strings, then `callback`,
  // during which `scriptResult` or `scriptError` tell the outcome. Nothing runs without a page.
  virtual void callScript(const std::string& name, const std::vector<std::string>& arguments, const Callback& callback);
  virtual std::string scriptResult() const;
  virtual bool scriptError(std::string& message) const;
};

}  // namespace core
}  // namespace qen
