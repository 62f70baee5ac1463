// The one pop-up window every tooltip of the framework is drawn in: a dialog from the empty
// template, never activated, painting its widget's tooltip on a light background in a grey frame.
#pragma once

#include "platform/win/mfc/Afx.h"

namespace qen {
namespace pui {

class Widget;

// The tooltip background, RGB(241, 241, 248).
constexpr COLORREF kTooltipBackground = 0x00F8F1F1;

class WinMfcTooltip : public CDialog {
 public:
  explicit WinMfcTooltip(CWnd* parent);

  void setWidget(Widget* widget) { widget_ = widget; }
  Widget* widget() const { return widget_; }

 protected:
  BOOL OnEraseBkgnd(CDC* dc);
  DECLARE_MESSAGE_MAP()

 private:
  Widget* widget_ = nullptr;
};

}  // namespace pui
}  // namespace qen
