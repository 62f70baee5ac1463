// SVG resources rendered into GDI+ bitmaps through a hidden HTML view, cached per resource and
// rendering key.
#pragma once

#include "platform/win/mfc/CHtmlView.h"

namespace qen {
namespace pui {

// The hidden HTML view that renders SVG pages; it knows when its document is complete.
class __WinMfcHtmlSvgHelper : public CHtmlView {
 public:
  __WinMfcHtmlSvgHelper() = default;
  void Navigate(LPCWSTR url);
  void OnDocumentComplete(LPCWSTR url) override;
  bool documentComplete() const { return documentComplete_; }

 private:
  bool documentComplete_ = false;
};

// Destroys the hidden view and its parent and deletes the cached renderings (the UI layer's shut-down).
void destroySvgRenderer();

}  // namespace pui
}  // namespace qen
