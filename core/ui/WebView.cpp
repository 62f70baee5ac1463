/*
 * Wraps a platform web view. Each call forwards to the platform view when the handle holds one;
 * otherwise it returns an empty string or false, or does nothing. Text and tooltip are ignored and
 * always read back as empty.
 */
#include "core/ui/WebView.h"

#include <memory>

#include "core/geometry/ValueAccess.h"
#include "core/plugin/EnumConverters.h"
#include "core/ui/WidgetHandleDefinitions.h"
#include "qen_pui/Sources/qenpuiWebView.h"

namespace qen {
namespace core {

template class WidgetHandle<WebView, pui::WebView>;

WebView::WebView() = default;

WebView::WebView(const Rect& frame) {
  // The platform view is made only while the plug-in runs; otherwise the handle stays empty.
  if (WidgetHandles::running()) adopt(new pui::WebView(__IntValueAccess::push(frame)));
}

std::string WebView::text() const { return std::string(); }
void WebView::setText(const std::string&) {}
std::string WebView::tooltip() const { return std::string(); }
void WebView::setTooltip(const std::string&) {}

std::string WebView::url() const {
  pui::WebView* view = typed();
  return view ? view->locationURL() : std::string();
}

void WebView::navigate(const std::string& url) {
  if (pui::WebView* view = typed()) view->navigate(url);
}

void WebView::stop() {
  if (pui::WebView* view = typed()) view->stop();
}

void WebView::refresh() {
  if (pui::WebView* view = typed()) view->refresh();
}

bool WebView::goBack() {
  pui::WebView* view = typed();
  return view && view->goBack();
}

bool WebView::goForward() {
  pui::WebView* view = typed();
  return view && view->goForward();
}

bool WebView::isBusy() const {
  pui::WebView* view = typed();
  return view && view->isBusy();
}

void WebView::callScript(const std::string& name, const std::vector<std::string>& arguments, const Callback& callback) {
  pui::WebView* view = typed();
  if (!view) return;
  // The platform gets a clone of the callback, and that clone is freed when this call returns.
  const std::unique_ptr<Callback> copy(cloneCallback(callback));
  view->callJavaScript(name, arguments, copy.get());
}

std::string WebView::scriptResult() const {
  pui::WebView* view = typed();
  return view ? view->javaScriptResult() : std::string();
}

bool WebView::scriptError(std::string& message) const {
  pui::WebView* view = typed();
  // The message is cleared first, so without a platform view it is empty and the result is false.
  message.clear();
  return view && view->javaScriptError(message);
}

}  // namespace core
}  // namespace qen
