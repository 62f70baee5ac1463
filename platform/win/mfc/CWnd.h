// MFC's window object. A CWnd attached to a window (by creating it or subclassing it) is found through
// one handle map; its window procedure is AfxWndProc, which calls WindowProc → OnWndMsg → the message
// maps of the object's class chain, and DefWindowProc/Default call the procedure the window had
// before (its class's). Messages a parent reflects reach the child control's map first.
#pragma once

#include "platform/win/CStringW.h"
#include "platform/win/WinUser.h"
#include "platform/win/mfc/CGdi.h"
#include "platform/win/mfc/MessageMap.h"

// m_nFlags bits.
#define WF_TOOLTIPS 0x0001
#define WF_TEMPHIDE 0x0002
#define WF_STAYDISABLED 0x0004
#define WF_MODALLOOP 0x0008
#define WF_CONTINUEMODAL 0x0010

// RunModalLoop flags.
#define MLF_NOIDLEMSG 0x0001
#define MLF_NOKICKIDLE 0x0002
#define MLF_SHOWONIDLE 0x0004

LRESULT CALLBACK AfxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
class CWnd;
// The next window the calling thread creates is attached to `window` (and subclassed with
// AfxWndProc) before its first message.
void AfxHookWindowCreate(CWnd* window);
void AfxUnhookWindowCreate();

class CScrollBar;

class CWnd {
 public:
  CWnd();
  // Destroys the window when it still exists.
  virtual ~CWnd();

  HWND m_hWnd = nullptr;
  UINT m_nFlags = 0;
  int m_nModalResult = -1;

  // The object attached to the window; for a window without one, a temporary object that lives
  // until the window is destroyed. Null for no window.
  static CWnd* FromHandle(HWND window);
  // The object attached to the window, or null.
  static CWnd* FromHandlePermanent(HWND window);
  // Deletes the temporary objects FromHandle made (their windows stay).
  static void DeleteTempMap();
  BOOL Attach(HWND window);
  HWND Detach();
  HWND GetSafeHwnd() const { return m_hWnd; }
  operator HWND() const { return m_hWnd; }

  virtual const AFX_MSGMAP* GetMessageMap() const;
  virtual BOOL Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                      LPVOID context = nullptr);
  virtual BOOL CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                        int height, HWND parent, HMENU idOrMenu, LPVOID param = nullptr);
  virtual BOOL CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect,
                        CWnd* parent, UINT id, LPVOID param = nullptr);
  virtual BOOL DestroyWindow();
  virtual BOOL PreCreateWindow(CREATESTRUCTW& create);
  virtual void PreSubclassWindow();
  virtual BOOL PreTranslateMessage(MSG* message);
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // The message maps; true when an entry took the message (its answer in `result`).
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  // The procedure the window had before it was attached, else ::DefWindowProcW.
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // A message the parent reflects; the default offers it to this object's map as a reflected message.
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  // After WM_NCDESTROY, once the object is detached. Objects made with new delete themselves here.
  virtual void PostNcDestroy();
  virtual BOOL IsFrameWnd() const;

  // The default handling of the message being handled.
  LRESULT Default();
  BOOL SubclassWindow(HWND window);
  HWND UnsubclassWindow();
  BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  // Offers the message to the child window's object (when it has one) as a reflected message.
  static BOOL ReflectLastMsg(HWND child, LRESULT* result = nullptr);

  // The top-level window that may own a dialog made for `parent` (null: the active window); the
  // window above it is written to `top`.
  static CWnd* GetSafeOwner(CWnd* parent = nullptr, HWND* top = nullptr);
  // The first non-child window at or above `parent` (null: the main window, else the active window).
  // With `top`: the top-level window above that owner is disabled and written there when it is
  // enabled and differs from the owner, else null is written.
  static HWND GetSafeOwner_(HWND parent, HWND* top);

  // Pumps messages until EndModalLoop, offering each to PreTranslateMessage of the windows from its
  // target up to this one. MLF_SHOWONIDLE shows the window when the queue first runs dry; without
  // MLF_NOIDLEMSG the parent gets WM_ENTERIDLE then. Returns the end code (-1 after WM_QUIT).
  virtual int RunModalLoop(DWORD flags = 0);
  virtual BOOL ContinueModal();
  // Ends the loop with `result` (a WM_NULL wakes it).
  virtual void EndModalLoop(int result);
  // PreTranslateMessage of the window of `message` and its parents up to `stop`; TRUE when one took it.
  static BOOL WalkPreTranslateTree(HWND stop, MSG* message);

  DWORD GetStyle() const;
  DWORD GetExStyle() const;
  BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
  BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);
  CWnd* GetParent() const;
  CWnd* GetTopLevelParent() const;
  CWnd* GetDlgItem(int id) const;
  int GetDlgCtrlID() const;
  BOOL IsChild(const CWnd* window) const;
  BOOL ShowWindow(int command);
  BOOL IsWindowVisible() const;
  BOOL EnableWindow(BOOL enable = TRUE);
  BOOL IsWindowEnabled() const;
  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
  void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
  BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
  void GetWindowRect(LPRECT rect) const;
  void GetClientRect(LPRECT rect) const;
  void ClientToScreen(LPPOINT point) const;
  void ClientToScreen(LPRECT rect) const;
  void ScreenToClient(LPPOINT point) const;
  void ScreenToClient(LPRECT rect) const;
  void Invalidate(BOOL erase = TRUE);
  void InvalidateRect(LPCRECT rect, BOOL erase = TRUE);
  void UpdateWindow();
  BOOL RedrawWindow(LPCRECT rect = nullptr, HRGN region = nullptr,
                    UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  void SetWindowText(LPCWSTR text);
  int GetWindowText(LPWSTR text, int size) const;
  void GetWindowText(CStringW& text) const;
  int GetWindowTextLength() const;
  void SetFont(CFont* font, BOOL redraw = TRUE);
  CFont* GetFont() const;
  CWnd* SetFocus();
  static CWnd* GetFocus();
  CWnd* SetCapture();
  static CWnd* GetCapture();
  CWnd* SetActiveWindow();
  static CWnd* GetActiveWindow();
  BOOL SetForegroundWindow();
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc);
  BOOL KillTimer(UINT_PTR id);
  CDC* GetDC();
  int ReleaseDC(CDC* dc);

 protected:
  // Default handlers the message-map macros may call.
  void OnPaint() { Default(); }
  void OnNcPaint() { Default(); }
  BOOL OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
  void OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) { Default(); }
  void OnMouseMove(UINT, CPoint) { Default(); }
  void OnLButtonDown(UINT, CPoint) { Default(); }
  void OnLButtonUp(UINT, CPoint) { Default(); }
  void OnLButtonDblClk(UINT, CPoint) { Default(); }
  void OnRButtonDown(UINT, CPoint) { Default(); }
  void OnRButtonUp(UINT, CPoint) { Default(); }
  void OnMouseLeave() { Default(); }
  void OnSetFocus(CWnd*) { Default(); }
  void OnKillFocus(CWnd*) { Default(); }
  void OnKeyDown(UINT, UINT, UINT) { Default(); }
  void OnKeyUp(UINT, UINT, UINT) { Default(); }
  void OnChar(UINT, UINT, UINT) { Default(); }
  void OnSysKeyDown(UINT, UINT, UINT) { Default(); }
  UINT OnGetDlgCode() { return static_cast<UINT>(Default()); }
  BOOL OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
  void OnTimer(UINT_PTR) { Default(); }
  void OnSize(UINT, int, int) { Default(); }
  void OnMove(int, int) { Default(); }
  int OnCreate(LPCREATESTRUCTW) { return static_cast<int>(Default()); }
  void OnDestroy() { Default(); }
  void OnNcDestroy() { Default(); }
  void OnClose() { Default(); }
  void OnShowWindow(BOOL, UINT) { Default(); }
  void OnActivate(UINT, CWnd*, BOOL) { Default(); }
  BOOL OnNcActivate(BOOL) { return static_cast<BOOL>(Default()); }
  void OnEnable(BOOL) { Default(); }
  void OnWindowPosChanging(WINDOWPOS*) { Default(); }
  void OnWindowPosChanged(WINDOWPOS*) { Default(); }
  // The parent's default owner-draw and colour handling: reflected to the child control first.
  void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
  void OnMeasureItem(int id, LPMEASUREITEMSTRUCT item);
  HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT kind);

  static const AFX_MSGMAP* GetThisMessageMap();

  WNDPROC m_pfnSuper = nullptr;

 private:
  friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);
  friend void afxAttachCreated(HWND);
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;
  // Detaches after WM_NCDESTROY and calls PostNcDestroy.
  void finishNcDestroy();
};
