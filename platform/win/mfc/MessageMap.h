// Message maps: a static table per window class, chained to its base class's table. Each entry names
// a message (with a notification code and control ids where they matter) and a captureless thunk
// that casts the window object to the class that declared the entry and calls its typed handler.
//
//   class CMyButton : public CButton {
//     DECLARE_MESSAGE_MAP()
//     void OnLButtonDown(UINT flags, CPoint point);
//   };
//   BEGIN_MESSAGE_MAP(CMyButton, CButton)
//     ON_WM_LBUTTONDOWN()
//     ON_CONTROL_REFLECT(BN_SETFOCUS, OnSetFocusReflect)
//   END_MESSAGE_MAP()
//
// Messages a parent reflects to its child control (WM_COMMAND, WM_NOTIFY, WM_DRAWITEM,
// WM_MEASUREITEM, WM_CTLCOLOR*, WM_HSCROLL, WM_VSCROLL) reach the child's table as
// WM_REFLECT_BASE + message.
#pragma once

#include "platform/win/WinWindow.h"

class CWnd;

// The thunk: true when the handler took the message, with its answer in `result`.
using AFX_PMSG = BOOL (*)(CWnd* target, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

// How an entry matches.
enum AfxEntryKind : UINT {
  AfxMessage = 0,     // the message alone
  AfxControl = 1,     // WM_COMMAND or WM_NOTIFY: notification code and control id range
  AfxReflected = 2,   // a reflected WM_COMMAND or WM_NOTIFY: notification code
  AfxRegistered = 3,  // the message number held by a variable (RegisterWindowMessageW)
};

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;
  UINT nKind;
  UINT nCode;
  UINT nID;
  UINT nLastID;
  const UINT* pnRegistered;
  AFX_PMSG pfn;
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

// Reflected messages, and the one key every WM_CTLCOLOR* message is looked up under.
#define WM_REFLECT_BASE 0xBC00
#define WM_CTLCOLOR 0x0019
#define CTLCOLOR_MSGBOX 0
#define CTLCOLOR_EDIT 1
#define CTLCOLOR_LISTBOX 2
#define CTLCOLOR_BTN 3
#define CTLCOLOR_DLG 4
#define CTLCOLOR_SCROLLBAR 5
#define CTLCOLOR_STATIC 6

#define DECLARE_MESSAGE_MAP() \
 protected: \
  static const AFX_MSGMAP* GetThisMessageMap(); \
  const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass) \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP* theClass::GetThisMessageMap() { \
    using ThisClass = theClass; \
    using TheBaseClass = baseClass; \
    static const AFX_MSGMAP_ENTRY entries[] = {
// The same written inside a class (a class template's map): no separate DECLARE_MESSAGE_MAP.
#define BEGIN_INLINE_MESSAGE_MAP(theClass, baseClass) \
 protected: \
  const AFX_MSGMAP* GetMessageMap() const override { return GetThisMessageMap(); } \
  static const AFX_MSGMAP* GetThisMessageMap() { \
    using ThisClass = theClass; \
    using TheBaseClass = baseClass; \
    static const AFX_MSGMAP_ENTRY entries[] = {
#define END_MESSAGE_MAP() \
  { 0, 0, 0, 0, 0, nullptr, nullptr } \
  } \
  ; \
  static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &entries[0]}; \
  return &messageMap; \
  }

// One entry: `call` runs with `self` (the class's object), `message`, `wParam`, `lParam` and `result`
// in scope, and the entry takes the message unless `call` says otherwise by returning.
#define QEN_MAP_ENTRY(msg, kind, code, first, last, registered, call) \
  {msg, \
   kind, \
   code, \
   first, \
   last, \
   registered, \
   [](CWnd* target, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) -> BOOL { \
     ThisClass* self = static_cast<ThisClass*>(target); \
     (void)self, (void)message, (void)wParam, (void)lParam, (void)result; \
     call; \
     return TRUE; \
   }},
#define QEN_ON_MESSAGE(msg, call) QEN_MAP_ENTRY(msg, AfxMessage, 0, 0, 0, nullptr, call)

#define QEN_MOUSE_POINT CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))
#define QEN_WINDOW_ARG(value) CWnd::FromHandle(reinterpret_cast<HWND>(value))
#define QEN_DC_ARG(value) CDC::FromHandle(reinterpret_cast<HDC>(value))

#define ON_WM_CREATE() QEN_ON_MESSAGE(WM_CREATE, *result = self->OnCreate(reinterpret_cast<LPCREATESTRUCTW>(lParam)))
#define ON_WM_DESTROY() QEN_ON_MESSAGE(WM_DESTROY, self->OnDestroy())
#define ON_WM_NCDESTROY() QEN_ON_MESSAGE(WM_NCDESTROY, self->OnNcDestroy())
#define ON_WM_CLOSE() QEN_ON_MESSAGE(WM_CLOSE, self->OnClose())
#define ON_WM_PAINT() QEN_ON_MESSAGE(WM_PAINT, self->OnPaint())
#define ON_WM_NCPAINT() QEN_ON_MESSAGE(WM_NCPAINT, self->OnNcPaint())
#define ON_WM_ERASEBKGND() QEN_ON_MESSAGE(WM_ERASEBKGND, *result = self->OnEraseBkgnd(QEN_DC_ARG(wParam)))
#define ON_WM_NCCALCSIZE() \
  QEN_ON_MESSAGE(WM_NCCALCSIZE, \
                 self->OnNcCalcSize(static_cast<BOOL>(wParam), reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)))
#define ON_WM_SIZE() \
  QEN_ON_MESSAGE(WM_SIZE, self->OnSize(static_cast<UINT>(wParam), static_cast<short>(LOWORD(lParam)), \
                                       static_cast<short>(HIWORD(lParam))))
#define ON_WM_MOVE() \
  QEN_ON_MESSAGE(WM_MOVE, self->OnMove(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))))
#define ON_WM_WINDOWPOSCHANGING() \
  QEN_ON_MESSAGE(WM_WINDOWPOSCHANGING, self->OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(lParam)))
#define ON_WM_WINDOWPOSCHANGED() \
  QEN_ON_MESSAGE(WM_WINDOWPOSCHANGED, self->OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(lParam)))
#define ON_WM_SHOWWINDOW() \
  QEN_ON_MESSAGE(WM_SHOWWINDOW, self->OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam)))
#define ON_WM_ACTIVATE() \
  QEN_ON_MESSAGE(WM_ACTIVATE, self->OnActivate(LOWORD(wParam), QEN_WINDOW_ARG(lParam), HIWORD(wParam)))
#define ON_WM_NCACTIVATE() QEN_ON_MESSAGE(WM_NCACTIVATE, *result = self->OnNcActivate(static_cast<BOOL>(wParam)))
#define ON_WM_SETFOCUS() QEN_ON_MESSAGE(WM_SETFOCUS, self->OnSetFocus(QEN_WINDOW_ARG(wParam)))
#define ON_WM_KILLFOCUS() QEN_ON_MESSAGE(WM_KILLFOCUS, self->OnKillFocus(QEN_WINDOW_ARG(wParam)))
#define ON_WM_ENABLE() QEN_ON_MESSAGE(WM_ENABLE, self->OnEnable(static_cast<BOOL>(wParam)))
#define ON_WM_TIMER() QEN_ON_MESSAGE(WM_TIMER, self->OnTimer(static_cast<UINT_PTR>(wParam)))
#define ON_WM_GETDLGCODE() QEN_ON_MESSAGE(WM_GETDLGCODE, *result = static_cast<LRESULT>(self->OnGetDlgCode()))
#define ON_WM_SETCURSOR() \
  QEN_ON_MESSAGE(WM_SETCURSOR, *result = self->OnSetCursor(QEN_WINDOW_ARG(wParam), LOWORD(lParam), HIWORD(lParam)))
#define QEN_ON_KEY(msg, handler) \
  QEN_ON_MESSAGE(msg, self->handler(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)))
#define ON_WM_KEYDOWN() QEN_ON_KEY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() QEN_ON_KEY(WM_KEYUP, OnKeyUp)
#define ON_WM_CHAR() QEN_ON_KEY(WM_CHAR, OnChar)
#define ON_WM_SYSKEYDOWN() QEN_ON_KEY(WM_SYSKEYDOWN, OnSysKeyDown)
#define QEN_ON_MOUSE(msg, handler) QEN_ON_MESSAGE(msg, self->handler(static_cast<UINT>(wParam), QEN_MOUSE_POINT))
#define ON_WM_MOUSEMOVE() QEN_ON_MOUSE(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() QEN_ON_MOUSE(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() QEN_ON_MOUSE(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() QEN_ON_MOUSE(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() QEN_ON_MOUSE(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() QEN_ON_MOUSE(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_MOUSELEAVE() QEN_ON_MESSAGE(WM_MOUSELEAVE, self->OnMouseLeave())
#define ON_WM_DRAWITEM() \
  QEN_ON_MESSAGE(WM_DRAWITEM, self->OnDrawItem(static_cast<int>(wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)))
#define ON_WM_MEASUREITEM() \
  QEN_ON_MESSAGE(WM_MEASUREITEM, \
                 self->OnMeasureItem(static_cast<int>(wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)))
#define ON_WM_CTLCOLOR() \
  QEN_ON_MESSAGE(WM_CTLCOLOR, *result = reinterpret_cast<LRESULT>(self->OnCtlColor( \
                                  QEN_DC_ARG(wParam), QEN_WINDOW_ARG(lParam), message - WM_CTLCOLORMSGBOX)))

// Reflected to the control from its parent.
#define ON_WM_CTLCOLOR_REFLECT() \
  QEN_MAP_ENTRY(WM_REFLECT_BASE + WM_CTLCOLOR, AfxMessage, 0, 0, 0, nullptr, { \
    const HBRUSH brush = self->CtlColor(QEN_DC_ARG(wParam), message - WM_REFLECT_BASE - WM_CTLCOLORMSGBOX); \
    *result = reinterpret_cast<LRESULT>(brush); \
    return brush != nullptr; \
  })
#define ON_WM_HSCROLL_REFLECT() \
  QEN_ON_MESSAGE(WM_REFLECT_BASE + WM_HSCROLL, self->HScroll(LOWORD(wParam), HIWORD(wParam)))
#define ON_WM_VSCROLL_REFLECT() \
  QEN_ON_MESSAGE(WM_REFLECT_BASE + WM_VSCROLL, self->VScroll(LOWORD(wParam), HIWORD(wParam)))
#define ON_WM_DRAWITEM_REFLECT() \
  QEN_ON_MESSAGE(WM_REFLECT_BASE + WM_DRAWITEM, self->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)))
#define ON_WM_MEASUREITEM_REFLECT() \
  QEN_ON_MESSAGE(WM_REFLECT_BASE + WM_MEASUREITEM, self->MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)))
#define ON_NOTIFY_REFLECT(code, handler) \
  QEN_MAP_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, AfxReflected, static_cast<UINT>(code), 0, 0, nullptr, \
                self->handler(reinterpret_cast<NMHDR*>(lParam), result))
#define ON_NOTIFY_REFLECT_EX(code, handler) \
  QEN_MAP_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, AfxReflected, static_cast<UINT>(code), 0, 0, nullptr, \
                return self->handler(reinterpret_cast<NMHDR*>(lParam), result))
#define ON_CONTROL_REFLECT(code, handler) \
  QEN_MAP_ENTRY(WM_REFLECT_BASE + WM_COMMAND, AfxReflected, static_cast<UINT>(code), 0, 0, nullptr, self->handler())
#define ON_CONTROL_REFLECT_EX(code, handler) \
  QEN_MAP_ENTRY(WM_REFLECT_BASE + WM_COMMAND, AfxReflected, static_cast<UINT>(code), 0, 0, nullptr, \
                return self->handler())

// Commands and notifications from children, by control id.
#define ON_CONTROL(code, id, handler) \
  QEN_MAP_ENTRY(WM_COMMAND, AfxControl, static_cast<UINT>(code), id, id, nullptr, self->handler())
#define ON_COMMAND(id, handler) ON_CONTROL(0, id, handler)
#define ON_BN_CLICKED(id, handler) ON_CONTROL(BN_CLICKED, id, handler)
#define ON_NOTIFY(code, id, handler) \
  QEN_MAP_ENTRY(WM_NOTIFY, AfxControl, static_cast<UINT>(code), id, id, nullptr, \
                self->handler(reinterpret_cast<NMHDR*>(lParam), result))

// Any message, with the raw parameters: LRESULT handler(WPARAM, LPARAM).
#define ON_MESSAGE(msg, handler) QEN_ON_MESSAGE(msg, *result = self->handler(wParam, lParam))
#define ON_REGISTERED_MESSAGE(variable, handler) \
  QEN_MAP_ENTRY(0, AfxRegistered, 0, 0, 0, &(variable), *result = self->handler(wParam, lParam))
