/*
 * Implements the "Button" window class, whose per-window state sits in a table keyed by the
 * button's handle, outside the window itself. buttonProc drives everything. A left press or a
 * space key sets the pushed state. The matching release, over the button or on space, calls click,
 * which updates automatic check boxes and radio buttons and then sends BN_CLICKED to the parent
 * through WM_COMMAND. paint reads a snapshot of the state. It either fills a DRAWITEMSTRUCT for
 * the parent to draw an owner-drawn button, or draws the face, centred text and focus rectangle
 * itself. registerButtonClass must run before any button is created, and a namespace-scope
 * initializer calls it during static initialization.
 */
#include "platform/win/comctl/Button.h"

#include <map>
#include <mutex>
#include <string>

#include "platform/win/WinDialog.h"
#include "platform/win/WinUser.h"
#include "platform/win/WinWindowTable.h"
#include "platform/win/gdi/GdiDC.h"
#include "platform/win/gdi/GdiDraw.h"
#include "platform/win/gdi/GdiObjects.h"
#include "platform/win/gdi/GdiText.h"

namespace {

// State for one button. pushed drives the drawn look and BM_GETSTATE's BST_PUSHED bit, check holds
// whatever BM_SETCHECK last stored, and font is the handle from WM_SETFONT, which the button
// selects but never deletes.
struct ButtonState {
  bool pushed = false;    // drawn pressed
  bool tracking = false;  // the left button went down on it and is held
  bool focused = false;
  WPARAM check = BST_UNCHECKED;
  HFONT font = nullptr;
};

winstub::detail::PerWindowState<ButtonState>& buttonStates() {
  // Allocated on first use and never deleted, so the table stays usable regardless of static
  // destruction order.
  static auto* states = new winstub::detail::PerWindowState<ButtonState>;
  return *states;
}

template <class Action>
auto withButton(HWND button, Action action) {
  return buttonStates().with(button, action);
}

DWORD styleOf(HWND button) { return static_cast<DWORD>(GetWindowLongW(button, GWL_STYLE)); }
// Keeps the low four style bits, so BS_AUTORADIOBUTTON | BS_NOTIFY (0x4009) yields
// BS_AUTORADIOBUTTON (9).
DWORD typeOf(HWND button) { return styleOf(button) & BS_TYPEMASK; }

// WM_COMMAND packs the control id in the low word and the code in the high word of wParam, and
// puts the button in lParam; a button without a parent notifies no one.
void notifyParent(HWND button, WORD code) {
  const HWND parent = GetParent(button);
  if (parent)
    SendMessageW(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), code), reinterpret_cast<LPARAM>(button));
}

// Repaints only when the flag actually changes, so a stream of WM_MOUSEMOVE on the same side of
// the edge causes no redraw.
void setPushed(HWND button, bool pushed) {
  const bool changed = withButton(button, [pushed](ButtonState& state) {
    const bool was = state.pushed;
    state.pushed = pushed;
    return was != pushed;
  });
  if (changed) InvalidateRect(button, nullptr, TRUE);
}

// GET_X_LPARAM and GET_Y_LPARAM sign-extend the client coordinates, so a drag left of or above the
// button (negative values) counts as outside.
bool pointInside(HWND button, LPARAM lParam) {
  RECT client{};
  GetClientRect(button, &client);
  const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  return PtInRect(&client, point) != FALSE;
}

// A click: check boxes and radio buttons of the automatic kinds change their check first.
void click(HWND button) {
  const DWORD type = typeOf(button);
  if (type == BS_AUTOCHECKBOX)
    withButton(button,
               [](ButtonState& state) { state.check = state.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED; });
  if (type == BS_AUTORADIOBUTTON) withButton(button, [](ButtonState& state) { state.check = BST_CHECKED; });
  // Sent after the check changes, so a parent reading BM_GETCHECK inside its BN_CLICKED handler
  // sees the new value.
  notifyParent(button, BN_CLICKED);
}

void paint(HWND button) {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(button, &paint);
  if (!dc) return;
  RECT client{};
  GetClientRect(button, &client);
  // A copy of the state, taken once, so drawing and the owner's WM_DRAWITEM handler run after the
  // state access has returned.
  const ButtonState state = withButton(button, [](ButtonState& current) { return current; });
  if (typeOf(button) == BS_OWNERDRAW) {
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID(button));
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = (state.pushed ? ODS_SELECTED : 0) | (state.focused ? ODS_FOCUS : 0) |
                     (IsWindowEnabled(button) ? 0 : ODS_DISABLED);
    item.hwndItem = button;
    item.hDC = dc;
    item.rcItem = client;
    // The owner draws with the button's font selected.
    const HGDIOBJ previous = state.font ? SelectObject(dc, state.font) : nullptr;
    if (const HWND parent = GetParent(button))
      SendMessageW(parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
    // Restores the font that was in the DC so the owner's drawing leaves no selection behind.
    if (previous) SelectObject(dc, previous);
  } else {
    // A pushed button is filled with the shadow colour and an unpushed one with the face colour;
    // the frame is drawn in both cases.
    FillRect(dc, &client, GetSysColorBrush(state.pushed ? COLOR_BTNSHADOW : COLOR_BTNFACE));
    FrameRect(dc, &client, GetSysColorBrush(COLOR_WINDOWFRAME));
    const HGDIOBJ previous = state.font ? SelectObject(dc, state.font) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(IsWindowEnabled(button) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    // One extra unit for the terminator that GetWindowTextW writes; the resize then drops it by
    // keeping only the count copied, so DrawTextW gets the bare text.
    std::u16string text(static_cast<size_t>(GetWindowTextLengthW(button)) + 1, u'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(button, &text[0], static_cast<int>(text.size()))));
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (state.focused) {
      // The focus rectangle sits 3 pixels inside the frame on each side.
      RECT focus{client.left + 3, client.top + 3, client.right - 3, client.bottom - 3};
      DrawFocusRect(dc, &focus);
    }
    if (previous) SelectObject(dc, previous);
  }
  EndPaint(button, &paint);
}

LRESULT CALLBACK buttonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE:
      // A no-op access that reaches the button's entry in the table at creation, before paint or
      // input handling read it.
      withButton(button, [](ButtonState&) { return 0; });
      return DefWindowProcW(button, message, wParam, lParam);
    // Drops the entry at the window's last message, so a reused handle starts from default state.
    case WM_NCDESTROY: buttonStates().take(button); return 0;
    case WM_PAINT: paint(button); return 0;
    case WM_ERASEBKGND: return 1;  // the paint covers the button
    case WM_LBUTTONDBLCLK:
      // Double-clicks are reported only with BS_NOTIFY or for owner-drawn buttons. The parent may
      // destroy the button in its handler, so IsWindow is checked before falling through, where
      // the second click is handled as a fresh press.
      if (styleOf(button) & BS_NOTIFY || typeOf(button) == BS_OWNERDRAW) notifyParent(button, BN_DOUBLECLICKED);
      if (!IsWindow(button)) return 0;
      [[fallthrough]];
    case WM_LBUTTONDOWN:
      if (GetFocus() != button) SetFocus(button);
      // Capture makes the release come here even when it happens outside the button, which ends
      // the tracking.
      SetCapture(button);
      withButton(button, [](ButtonState& state) { state.tracking = true; });
      setPushed(button, true);
      return 0;
    case WM_MOUSEMOVE:
      // While held, the pushed look follows the pointer: it releases when the pointer leaves the
      // client area and presses again when it comes back.
      if (withButton(button, [](ButtonState& state) { return state.tracking; }))
        setPushed(button, pointInside(button, lParam));
      return 0;
    case WM_LBUTTONUP: {
      const bool tracking = withButton(button, [](ButtonState& state) { return state.tracking; });
      if (!tracking) return 0;
      // Measured before ReleaseCapture, because the capture change clears the tracking state.
      const bool inside = pointInside(button, lParam);
      ReleaseCapture();  // WM_CAPTURECHANGED ends the tracking and the pushed look
      // A release outside clicks nothing. The IsWindow check covers a button destroyed while
      // WM_CAPTURECHANGED was being handled.
      if (inside && IsWindow(button)) click(button);
      return 0;
    }
    case WM_CAPTURECHANGED:
      withButton(button, [](ButtonState& state) { state.tracking = false; });
      setPushed(button, false);
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_SPACE) setPushed(button, true);
      return 0;
    case WM_KEYUP:
      // Only a space release while the button is still pushed clicks. The pushed look is cleared
      // before the parent hears BN_CLICKED.
      if (wParam == VK_SPACE && withButton(button, [](ButtonState& state) { return state.pushed; })) {
        setPushed(button, false);
        click(button);
      }
      return 0;
    case WM_SETFOCUS:
      withButton(button, [](ButtonState& state) { state.focused = true; });
      InvalidateRect(button, nullptr, TRUE);
      if (styleOf(button) & BS_NOTIFY) notifyParent(button, BN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      withButton(button, [](ButtonState& state) { state.focused = false; });
      // Losing focus during a mouse drag releases the capture, and the resulting WM_CAPTURECHANGED
      // ends tracking and the pushed look.
      if (GetCapture() == button) ReleaseCapture();
      InvalidateRect(button, nullptr, TRUE);
      if (styleOf(button) & BS_NOTIFY) notifyParent(button, BN_KILLFOCUS);
      return 0;
    case WM_ENABLE: InvalidateRect(button, nullptr, TRUE); return 0;
    case WM_SETTEXT: {
      // The default handler stores the text first, so the repaint draws the new text.
      const LRESULT result = DefWindowProcW(button, message, wParam, lParam);
      InvalidateRect(button, nullptr, TRUE);
      return result;
    }
    case WM_SETFONT:
      withButton(button, [wParam](ButtonState& state) { state.font = reinterpret_cast<HFONT>(wParam); });
      // A nonzero lParam asks for an immediate redraw; otherwise the new font shows at the next
      // paint.
      if (lParam) InvalidateRect(button, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(withButton(button, [](ButtonState& state) { return state.font; }));
    case WM_GETDLGCODE:
      // Answers the dialog manager. Owner-drawn and check box types fall to the default and count
      // as plain buttons.
      switch (typeOf(button)) {
        case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case BS_PUSHBUTTON: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
        default: return DLGC_BUTTON;
      }
    case BM_GETCHECK: return static_cast<LRESULT>(withButton(button, [](ButtonState& state) { return state.check; }));
    case BM_SETCHECK:
      // Stores wParam as given, and BM_GETSTATE ORs it in unchanged.
      withButton(button, [wParam](ButtonState& state) { state.check = wParam; });
      InvalidateRect(button, nullptr, TRUE);
      return 0;
    case BM_GETSTATE: {
      const ButtonState state = withButton(button, [](ButtonState& current) { return current; });
      // For example, checked (1) and pushed (4) without focus gives 5.
      return static_cast<LRESULT>(state.check | (state.pushed ? BST_PUSHED : 0) | (state.focused ? BST_FOCUS : 0));
    }
    case BM_SETSTATE: setPushed(button, wParam != 0); return 0;
    case BM_CLICK: click(button); return 0;
    default: return DefWindowProcW(button, message, wParam, lParam);
  }
}

}  // namespace

namespace winstub::comctl {

void registerButtonClass() {
  // A function-local static, so the lambda runs once even with concurrent callers and later calls
  // only read the flag.
  static const bool registered = [] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    // CS_DBLCLKS is needed for the WM_LBUTTONDBLCLK case in buttonProc to arrive at all.
    windowClass.style = CS_DBLCLKS | CS_PARENTDC | CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = &buttonProc;
    windowClass.lpszClassName = WC_BUTTONW;
    return RegisterClassExW(&windowClass) != 0;
  }();
  (void)registered;
}

}  // namespace winstub::comctl

namespace {
// The system's controls exist from the start, as on the system.
const bool kButtonClassRegistered = (winstub::comctl::registerButtonClass(), true);
}  // namespace
