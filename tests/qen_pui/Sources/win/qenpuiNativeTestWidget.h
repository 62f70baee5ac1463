// A widget with a plain native child control for the tests of the native halves: the control logs
// the state messages it gets, turns text changes into value-changed events unless they are
// suppressed, and drives the tooltips from its mouse messages as the framework's controls do.
#pragma once

#include <string>
#include <vector>

#include "platform/win/WinUser.h"
#include "platform/win/mfc/Afx.h"
#include "qen_pui/Sources/qenpuiBasePlugin.h"
#include "tests/qen_pui/Sources/qenpuiTestWidgets.h"

namespace testsupport {

constexpr const char16_t* kTestWindowClass = u"QenPuiTestWindow";

// Registers the test class once: a plain window whose procedure is the default one.
inline void registerTestWindowClass() {
  static bool registered = false;
  if (registered) return;
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = &DefWindowProcW;
  windowClass.lpszClassName = kTestWindowClass;
  registered = RegisterClassW(&windowClass) != 0;
}

class TestControl : public CWnd {
 public:
  explicit TestControl(qen::pui::Widget* widget) : widget_(widget) {}
  std::vector<std::string> log;
  HFONT font = nullptr;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  qen::pui::Widget* widget_;
  bool tracking_ = false;
};

// Makes (or re-creates) the test control of `widget` in `window` at its frame.
inline void createTestControl(qen::pui::Widget& widget, TestControl*& control, qen::pui::Window* window, uint16_t id) {
  registerTestWindowClass();
  const qen::aip::Rect frame = widget.frameInWindow(window);
  const RECT rect{static_cast<LONG>(frame.origin.x), static_cast<LONG>(frame.origin.y),
                  static_cast<LONG>(frame.origin.x + frame.size.width),
                  static_cast<LONG>(frame.origin.y + frame.size.height)};
  control->Create(kTestWindowClass, u"", WS_CHILD | WS_VISIBLE, rect, window->nativeWindow(), id);
  control->log.clear();
}

// A widget's native creation with the test control: made once, created in the window, then the
// base part.
template <class W>
void createWithTestControl(W& widget, TestControl*& control, qen::pui::Window* window) {
  if (!window) return;
  if (!control) {
    control = new TestControl(&widget);
    widget.adoptControl(control);
  }
  createTestControl(widget, control, window, widget.controlId());
  widget.Widget::createNative(window);
}

class NativeTestWidget : public EventTestWidget {
 public:
  explicit NativeTestWidget(const std::string& text = "") : EventTestWidget(qen::pui::kButtonKind, text) {}
  void createNative(qen::pui::Window* window) override { createWithTestControl(*this, control_, window); }
  // The control takes the focus.
  void focus() override { Widget::focus(); }
  TestControl* control() const { return control_; }
  void adoptControl(CWnd* control) { setNativeControl(control); }
  using Widget::setFrameAdjustment;

 private:
  TestControl* control_ = nullptr;
};

// A text widget of a given kind with the test control.
class NativeTestText : public qen::pui::TextWidget {
 public:
  NativeTestText(uint32_t kind, const std::string& text)
      : Widget(kind, qen::aip::Rect(5, 5, 80, 20), text), TextWidget(kind, qen::aip::Rect(5, 5, 80, 20), text) {}
  Widget* clone() const override { return new NativeTestText(type(), text_); }
  void createNative(qen::pui::Window* window) override { createWithTestControl(*this, control_, window); }
  TestControl* control() const { return control_; }
  void adoptControl(CWnd* control) { setNativeControl(control); }

 private:
  TestControl* control_ = nullptr;
};

inline LRESULT TestControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETTEXT: {
      log.push_back("text");
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      qen::pui::UIPluginData* data = qen::pui::uiPluginData();
      if (!data || !data->suppressValueChanged)
        if (auto* changed = dynamic_cast<qen::pui::ValueChangedWidget*>(widget_)) changed->valueChanged();
      return result;
    }
    case WM_WINDOWPOSCHANGED: log.push_back("frame"); break;
    case WM_SETFONT: font = reinterpret_cast<HFONT>(wParam); break;
    case WM_ENABLE: log.push_back(wParam ? "enabled" : "disabled"); break;
    case WM_SHOWWINDOW: log.push_back(wParam ? "shown" : "hidden"); break;
    case WM_MOUSEMOVE:
      if (!tracking_) {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, GetSafeHwnd(), HOVER_DEFAULT};
        tracking_ = TrackMouseEvent(&track) != FALSE;
      }
      qen::pui::CustomEventsWidget::onMouseMoveTooltip(widget_);
      return 0;
    case WM_MOUSELEAVE:
      tracking_ = false;
      qen::pui::CustomEventsWidget::onMouseLeaveTooltip(widget_);
      return 0;
    default: break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

}  // namespace testsupport
