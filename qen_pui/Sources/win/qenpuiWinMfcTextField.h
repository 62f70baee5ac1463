// The native control of a text field: an edit control whose keys act in the framework's windows
// (Enter and Escape as the modal dialog's buttons, Tab through the window's tab order), whose edit
// notifications become the field's focus, blur and value events, whose text line is centred with
// side margins, and which paints its own two-line frame in the host theme.
#pragma once

#include <memory>

#include "platform/win/mfc/Afx.h"

namespace qen {
namespace pui {

class TextField;
class WinMfcDragDropTarget;

class WinMfcTextField : public CEdit {
 public:
  explicit WinMfcTextField(TextField* field);
  ~WinMfcTextField() override;

  // The edit control, registered as a drop target for the field.
  BOOL create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

 protected:
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  BOOL OnChangeReflect();
  void OnSetFocusReflect();
  void OnKillFocusReflect();
  HBRUSH CtlColor(CDC* dc, UINT type);
  BOOL OnEraseBkgnd(CDC* dc);
  void OnMouseMove(UINT flags, CPoint point);
  void OnMouseLeave();
  void OnPaint();

  DECLARE_MESSAGE_MAP()

 private:
  // Enter, Escape and Tab; false for other keys.
  bool keyDown(WPARAM key);
  // True when the character was swallowed.
  bool character(WPARAM unit);
  void adjustTextArea(RECT& proposed);
  // The frame over the window rectangle `rect` in `dc`.
  void paintFrame(HDC dc, const RECT& rect);
  bool inDialog() const;
  bool inModalDialog() const;

  TextField* field_;
  std::unique_ptr<WinMfcDragDropTarget> dropTarget_;
  bool tracking_ = false;
  HBRUSH brush_ = nullptr;
  // The first half of a character typed in two messages.
  char16_t pendingHigh_ = 0;
};

}  // namespace pui
}  // namespace qen
