// The custom widget's native window: it erases in the theme background, paints by running the
// widget's draw callback on its window DC, turns presses, releases, moves and the pointer leaving
// into the widget's mouse events, fires focus and blur, drags text and takes dropped text.
#pragma once

#include <memory>

#include "platform/win/mfc/Afx.h"
#include "qen_pui/Sources/win/qenpuiWinMfcDragDrop.h"
#include "qen_pui/Sources/win/qenpuiWinMfcMouseTracking.h"

namespace qen {
namespace pui {

class CustomWidget;

class WinMfcCustomWidget : public WinMfcMouseTracking<CWnd, CustomWidget> {
 public:
  using Tracking = WinMfcMouseTracking<CWnd, CustomWidget>;

  explicit WinMfcCustomWidget(CustomWidget* owner);
  ~WinMfcCustomWidget() override;

  using CWnd::CreateEx;
  // Creates the window, then registers its drop target for the owner.
  BOOL CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                UINT id, LPVOID param = nullptr) override;
  // While the owner draws, paint and erase requests are answered without painting.
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 protected:
  // Fires the owner's mouse-leave callback.
  void pointerLeft() override;
  BOOL OnEraseBkgnd(CDC* dc);
  void OnPaint();
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);

  DECLARE_MESSAGE_MAP()

 private:
  std::unique_ptr<WinMfcDragDropTarget> dropTarget_;
};

}  // namespace pui
}  // namespace qen
