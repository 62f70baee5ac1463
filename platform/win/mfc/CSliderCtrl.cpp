/*
 * Wraps a trackbar window as a CWnd: each accessor sends one trackbar message to m_hWnd and casts
 * the reply, so the window must already exist. CreateEx registers the trackbar class before
 * creating the window.
 */
#include "platform/win/mfc/CSliderCtrl.h"

namespace {

LRESULT send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return ::SendMessageW(window, message, wParam, lParam);
}

}  // namespace

CSliderCtrl::CSliderCtrl() = default;

CSliderCtrl::~CSliderCtrl() = default;

BOOL CSliderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  // Creates with no extended style, going through the virtual CreateEx, so a derived class's
  // override runs.
  return CreateEx(0, style, rect, parent, id);
}

BOOL CSliderCtrl::CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  winstub::comctl::registerTrackbarClass();
  return CWnd::CreateEx(exStyle, TRACKBAR_CLASSW, nullptr, style, rect, parent, id);
}

int CSliderCtrl::GetPos() const { return static_cast<int>(send(m_hWnd, TBM_GETPOS)); }
// TRUE in wParam asks the control to redraw at the new position.
void CSliderCtrl::SetPos(int position) { send(m_hWnd, TBM_SETPOS, TRUE, position); }
int CSliderCtrl::GetRangeMin() const { return static_cast<int>(send(m_hWnd, TBM_GETRANGEMIN)); }
int CSliderCtrl::GetRangeMax() const { return static_cast<int>(send(m_hWnd, TBM_GETRANGEMAX)); }

// Makes two messages, so a range change between them could mix old and new bounds.
void CSliderCtrl::GetRange(int& minimum, int& maximum) const {
  minimum = GetRangeMin();
  maximum = GetRangeMax();
}

void CSliderCtrl::SetRangeMin(int minimum, BOOL redraw) { send(m_hWnd, TBM_SETRANGEMIN, redraw, minimum); }
void CSliderCtrl::SetRangeMax(int maximum, BOOL redraw) { send(m_hWnd, TBM_SETRANGEMAX, redraw, maximum); }

void CSliderCtrl::SetRange(int minimum, int maximum, BOOL redraw) {
  // The minimum is set without redrawing and the maximum with the caller's choice, so a SetRange
  // call repaints at most once.
  SetRangeMin(minimum, FALSE);
  SetRangeMax(maximum, redraw);
}

// The control fills the caller's rectangle in client coordinates, and rect must not be null.
void CSliderCtrl::GetThumbRect(LPRECT rect) const { send(m_hWnd, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(rect)); }

void CSliderCtrl::GetChannelRect(LPRECT rect) const {
  send(m_hWnd, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(rect));
}

void CSliderCtrl::SetThumbLength(int length) { send(m_hWnd, TBM_SETTHUMBLENGTH, static_cast<WPARAM>(length)); }
int CSliderCtrl::GetThumbLength() const { return static_cast<int>(send(m_hWnd, TBM_GETTHUMBLENGTH)); }
