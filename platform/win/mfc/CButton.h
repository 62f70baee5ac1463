// MFC's button over the "Button" window class. An owner-drawn button draws itself: the parent
// reflects WM_DRAWITEM to DrawItem.
#pragma once

#include "platform/win/comctl/Button.h"
#include "platform/win/mfc/CWnd.h"

class CButton : public CWnd {
 public:
  CButton();
  ~CButton() override;

  using CWnd::Create;
  virtual BOOL Create(LPCWSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // Owner-drawn buttons draw here; the default draws nothing.
  virtual void DrawItem(LPDRAWITEMSTRUCT item);
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  UINT GetState() const;
  void SetState(BOOL highlight);
  int GetCheck() const;
  void SetCheck(int check);
  UINT GetButtonStyle() const;
};
