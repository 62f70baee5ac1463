// MFC's slider over the "msctls_trackbar32" window class.
#pragma once

#include "platform/win/comctl/Trackbar.h"
#include "platform/win/mfc/CWnd.h"

// Slider wrapper: its position, range and thumb calls all message m_hWnd, so the window must be
// created or attached first.
class CSliderCtrl : public CWnd {
 public:
  CSliderCtrl();
  ~CSliderCtrl() override;

  using CWnd::Create;
  using CWnd::CreateEx;
  // The using declarations keep CWnd's own Create and CreateEx overloads callable beside these.
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  virtual BOOL CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id);

  int GetPos() const;
  void SetPos(int position);
  int GetRangeMin() const;
  int GetRangeMax() const;
  void GetRange(int& minimum, int& maximum) const;
  // With redraw FALSE the new bound shows only at the next repaint.
  void SetRangeMin(int minimum, BOOL redraw = FALSE);
  void SetRangeMax(int maximum, BOOL redraw = FALSE);
  void SetRange(int minimum, int maximum, BOOL redraw = FALSE);
  void GetThumbRect(LPRECT rect) const;
  void GetChannelRect(LPRECT rect) const;
  void SetThumbLength(int length);
  int GetThumbLength() const;
};
