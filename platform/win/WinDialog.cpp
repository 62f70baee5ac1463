/*
 * Builds dialogs from in-memory templates and runs the dialog manager around a dialog procedure.
 * CreateDialogIndirectParamW parses the template with TemplateReader, makes the template font and
 * base units, and creates the #32770 window. That window's WM_NCCREATE, in DefDlgProcW, picks up
 * the procedure from a thread-local; the controls and WM_INITDIALOG follow. DefDlgProcW calls the
 * procedure first and falls back to defaultDialogMessage, which keeps a DialogState per dialog
 * until WM_NCDESTROY takes it out. IsDialogMessageW and GetNextDlgTabItem add keyboard navigation
 * over the tab order that collectTabCandidates builds.
 */
#include "platform/win/WinDialog.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "platform/win/WinUser.h"
#include "platform/win/WinWindowTable.h"
#include "platform/win/comctl/Button.h"
#include "platform/win/gdi/GdiDC.h"
#include "platform/win/gdi/GdiObjects.h"
#include "platform/win/gdi/GdiText.h"

namespace {

// Per-dialog state, made at WM_NCCREATE and removed at WM_NCDESTROY; these defaults hold until the
// template font is measured.
struct DialogState {
  HFONT font = nullptr;          // the font WM_SETFONT gave last
  HFONT templateFont = nullptr;  // the font made from the template: the dialog's own
  // Average character width and height in pixels: one dialog unit is cx/4 across and cy/8 down.
  SIZE baseUnits{6, 13};
  // 0 means none was set, and DM_GETDEFID then searches the children for a default push button.
  WORD defaultId = 0;
  HWND focus = nullptr;  // the control to give the focus to when the dialog is activated
  // Stays -1 until EndDialog records a result.
  INT_PTR result = -1;
};

winstub::detail::PerWindowState<DialogState>& dialogStates() {
  static auto* states = new winstub::detail::PerWindowState<DialogState>;
  return *states;
}

template <class Action>
auto withState(HWND dialog, Action action) {
  return dialogStates().with(dialog, action);
}

// Carries the dialog procedure from CreateDialogIndirectParamW into DefDlgProcW's WM_NCCREATE.
// Being thread_local, it keeps dialogs created at once on different threads from swapping
// procedures.
thread_local DLGPROC tPendingDialogProc = nullptr;

constexpr WCHAR kDialogClassName[] = u"#32770";

// Registration runs once through a static initializer; if it fails it is not tried again.
void registerDialogClass() {
  static const bool registered = [] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS | CS_SAVEBITS;
    windowClass.lpfnWndProc = &DefDlgProcW;
    windowClass.cbWndExtra = DLGWINDOWEXTRA;
    // A system colour index plus one is the form a class brush takes for a system colour.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNFACE + 1));
    windowClass.lpszClassName = kDialogClassName;
    if (!RegisterClassExW(&windowClass)) return false;
    // The dialog class also answers to its system atom.
    auto& sys = winstub::detail::windowSystem();
    std::lock_guard<std::recursive_mutex> lock(sys.mutex);
    // The class entry also gets WC_DIALOG's atom value, which CreateDialogIndirectParamW passes
    // when the template names no class.
    for (auto& entry : sys.classes)
      if (entry.second.name == kDialogClassName)
        entry.second.atom = static_cast<ATOM>(reinterpret_cast<uintptr_t>(WC_DIALOG));
    return true;
  }();
  (void)registered;
}

// Reads a template's words, strings and ordinals, refusing to read past its end.
class TemplateReader {
 public:
  TemplateReader(const uint8_t* bytes, size_t size) : bytes_(bytes), size_(size) {}
  // Reads little-endian. A short read marks the reader failed and leaves out unchanged.
  bool word(WORD& out) {
    if (size_ - at_ < 2) return failed();
    out = static_cast<WORD>(bytes_[at_] | bytes_[at_ + 1] << 8);
    at_ += 2;
    return true;
  }
  template <class Record>
  bool record(Record& out) {
    if (size_ - at_ < sizeof out) return failed();
    std::memcpy(&out, bytes_ + at_, sizeof out);
    at_ += sizeof out;
    return true;
  }
  bool text(std::u16string& out) {
    out.clear();
    // Stops at the terminating 0, which is consumed but not stored, or at a failed read; returning
    // ok_ makes a string cut off by the end fail.
    for (WORD unit = 0; word(unit) && unit;) out.push_back(unit);
    return ok_;
  }
  // A string, or 0xFFFF and an ordinal (returned in `ordinal`, the text left empty).
  bool textOrOrdinal(std::u16string& out, WORD& ordinal) {
    ordinal = 0;
    out.clear();
    WORD first = 0;
    if (!word(first)) return false;
    // A leading 0 is an empty string with no ordinal.
    if (first == 0) return true;
    // For example, FF FF 80 00 gives ordinal 0x80 and empty text.
    if (first == 0xFFFF) return word(ordinal);
    out.push_back(first);
    std::u16string rest;
    if (!text(rest)) return false;
    out += rest;
    return true;
  }
  bool alignToDword() {
    // Rounds up to a multiple of 4: offsets 13 to 16 all become 16.
    at_ = (at_ + 3) & ~static_cast<size_t>(3);
    if (at_ > size_) return failed();
    return true;
  }

 private:
  bool failed() {
    ok_ = false;
    return false;
  }
  const uint8_t* bytes_;
  size_t size_;
  size_t at_ = 0;
  bool ok_ = true;
};

struct ItemTemplate {
  DLGITEMTEMPLATE header{};
  std::u16string className;
  std::u16string title;
};

struct DialogTemplate {
  DLGTEMPLATE header{};
  std::u16string className;
  std::u16string title;
  WORD points = 0;
  std::u16string face;
  std::vector<ItemTemplate> items;
};

// Maps the predefined class ordinals used in templates; any other ordinal gives an empty name.
std::u16string systemClassName(WORD ordinal) {
  switch (ordinal) {
    case 0x80: return u"Button";
    case 0x81: return u"Edit";
    case 0x82: return u"Static";
    case 0x83: return u"ListBox";
    case 0x84: return u"ScrollBar";
    case 0x85: return u"ComboBox";
    default: return std::u16string();
  }
}

// Reads the header, menu, class, title and optional font, then cdit items, each starting on a
// DWORD boundary; any failed read rejects the whole template.
bool readTemplate(const DLGTEMPLATE* source, DialogTemplate& out) {
  if (!source) return false;
  // A template may be as short as its header and three empty strings; the caller vouches for the
  // rest through its counts, as on the system.
  const auto* bytes = reinterpret_cast<const uint8_t*>(source);
  // The template carries no length of its own, so the reader's limit is 0x10000 bytes from its
  // start.
  TemplateReader reader(bytes, 0x10000);
  WORD ordinal = 0;
  std::u16string menu;
  // Extended templates (version 1, signature 0xFFFF) are not read.
  if (reinterpret_cast<const WORD*>(source)[0] == 1 && reinterpret_cast<const WORD*>(source)[1] == 0xFFFF) return false;
  if (!reader.record(out.header)) return false;
  if (!reader.textOrOrdinal(menu, ordinal) || !reader.textOrOrdinal(out.className, ordinal)) return false;
  // Each textOrOrdinal call resets ordinal, so here it holds only the class's ordinal; the menu's
  // is dropped.
  if (ordinal) out.className = systemClassName(ordinal);
  if (!reader.text(out.title)) return false;
  // The point size and face follow the title only with DS_SETFONT.
  if (out.header.style & DS_SETFONT) {
    if (!reader.word(out.points) || !reader.text(out.face)) return false;
  }
  for (WORD i = 0; i < out.header.cdit; ++i) {
    ItemTemplate item;
    WORD extra = 0;
    if (!reader.alignToDword() || !reader.record(item.header) || !reader.textOrOrdinal(item.className, ordinal))
      return false;
    if (ordinal) item.className = systemClassName(ordinal);
    // A title given as an ordinal is read and dropped, leaving the title empty.
    if (!reader.textOrOrdinal(item.title, ordinal) || !reader.word(extra)) return false;
    // The creation data is skipped in whole words: an extra of 3 reads two words.
    for (WORD skipped = 0, unit = 0; skipped < extra; skipped += 2)
      if (!reader.word(unit)) return false;
    out.items.push_back(std::move(item));
  }
  return true;
}

// Average character width (of the 52 letters) and height of the font: the dialog's base units.
SIZE measureBaseUnits(HFONT font) {
  SIZE units{6, 13};
  if (!font) return units;
  const HDC dc = GetDC(nullptr);
  if (!dc) return units;
  const HGDIOBJ previous = SelectObject(dc, font);
  TEXTMETRICW metrics{};
  SIZE letters{};
  const WCHAR alphabet[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  if (GetTextMetricsW(dc, &metrics) && GetTextExtentPoint32W(dc, alphabet, 52, &letters) && metrics.tmHeight > 0) {
    // letters.cx/26 is the width of two average letters, and +1 then /2 rounds it. For example, 52
    // letters 330 px wide give 330/26 = 12, then (12+1)/2 = 6.
    units.cx = (letters.cx / 26 + 1) / 2;
    units.cy = metrics.tmHeight;
  }
  // Puts back the DC's previous font before releasing it, so the DC is returned as it was.
  if (previous) SelectObject(dc, previous);
  ReleaseDC(nullptr, dc);
  return units;
}

// The base units of a template's font, measured once per face, height and screen resolution.
SIZE templateBaseUnits(const std::u16string& face, int height, HFONT font) {
  static std::mutex mutex;
  static auto* measured = new std::map<std::tuple<std::u16string, int, int>, SIZE>;
  const auto key = std::make_tuple(face, height, winstub::screenDpi());
  {
    std::lock_guard<std::mutex> lock(mutex);
    const auto found = measured->find(key);
    // Measuring runs outside the lock. If two threads measure the same key, emplace keeps the
    // first entry and both return it.
    if (found != measured->end()) return found->second;
  }
  const SIZE units = measureBaseUnits(font);
  std::lock_guard<std::mutex> lock(mutex);
  return measured->emplace(key, units).first->second;
}

bool isDialog(HWND window) { return dialogStates().has(window); }

// Children of `parent` in tab order, with those of control parents in their place.
void collectTabCandidates(HWND parent, std::vector<HWND>& out) {
  std::vector<HWND> children;
  {
    auto& sys = winstub::detail::windowSystem();
    // The child list is copied under the window system's lock, and the styles are queried after
    // the lock is released.
    std::lock_guard<std::recursive_mutex> lock(sys.mutex);
    children = winstub::detail::childrenInZOrder(sys, parent);
  }
  for (HWND child : children) {
    const DWORD style = static_cast<DWORD>(GetWindowLongW(child, GWL_STYLE));
    // A hidden or disabled window is skipped with all its children, even a control parent.
    if (!(style & WS_VISIBLE) || (style & WS_DISABLED)) continue;
    // A control parent is never a stop itself; its children join the list in its place.
    if (GetWindowLongW(child, GWL_EXSTYLE) & WS_EX_CONTROLPARENT)
      collectTabCandidates(child, out);
    else if (style & WS_TABSTOP)
      out.push_back(child);
  }
}

HWND firstTabStop(HWND dialog) { return GetNextDlgTabItem(dialog, nullptr, FALSE); }

// Prefers the remembered control, then the first tab stop. The dialog takes the focus only when it
// isn't already inside it.
void restoreFocus(HWND dialog) {
  HWND target = withState(dialog, [](DialogState& state) { return state.focus; });
  // The remembered control may have been destroyed or moved out of the dialog since it was stored.
  if (!target || !IsWindow(target) || !IsChild(dialog, target)) target = firstTabStop(dialog);
  if (target && IsWindowVisible(target) && IsWindowEnabled(target))
    SetFocus(target);
  else if (GetFocus() != dialog && !IsChild(dialog, GetFocus()))
    SetFocus(dialog);  // no control takes it: the dialog itself, as any window activated
}

// The dialog manager's answer when the dialog procedure left the message.
LRESULT defaultDialogMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // TRUE lets CreateDialogIndirectParamW store the first tab stop as the focus to restore.
    case WM_INITDIALOG: return TRUE;
    case WM_ACTIVATE:
      // On deactivation the focused child is remembered, so reactivation returns to it.
      if (LOWORD(wParam) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        if (focus && IsChild(dialog, focus)) withState(dialog, [focus](DialogState& state) { state.focus = focus; });
      } else {
        restoreFocus(dialog);
      }
      return 0;
    case WM_SETFOCUS: restoreFocus(dialog); return 0;
    case DM_GETDEFID: {
      int id = withState(dialog, [](DialogState& state) { return state.defaultId; });
      // With no id set, the first child whose WM_GETDLGCODE has DLGC_DEFPUSHBUTTON is used;
      // returning FALSE from the callback ends the enumeration.
      if (!id) {
        EnumChildWindows(
            dialog,
            [](HWND child, LPARAM found) -> BOOL {
              // Only a button says it is a default push button; other classes' style bits mean other things.
              if (!(SendMessageW(child, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)) return TRUE;
              *reinterpret_cast<int*>(found) = GetDlgCtrlID(child);
              return FALSE;
            },
            reinterpret_cast<LPARAM>(&id));
      }
      // For example, id 1 gives 0x534B0001; 0 means there is no default.
      return id ? MAKELONG(id, DC_HASDEFID) : 0;
    }
    case DM_SETDEFID:
      // wParam 0 clears the id, so the search above runs again.
      withState(dialog, [wParam](DialogState& state) { state.defaultId = static_cast<WORD>(wParam); });
      return TRUE;
    case WM_CLOSE:
      // Closing becomes a Cancel command carrying the IDCANCEL control's handle, which is null
      // when there is no such control.
      SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
      return 0;
    case WM_SETFONT:
      withState(dialog, [wParam](DialogState& state) { state.font = reinterpret_cast<HFONT>(wParam); });
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(withState(dialog, [](DialogState& state) { return state.font; }));
    case WM_NCDESTROY: {
      // The state is removed here. Only the template font, the dialog's own, is deleted; a font
      // sent with WM_SETFONT is left to its sender.
      const DialogState state = dialogStates().take(dialog);
      if (state.templateFont) DeleteObject(state.templateFont);
      return DefWindowProcW(dialog, message, wParam, lParam);
    }
    default: return DefWindowProcW(dialog, message, wParam, lParam);
  }
}

// Messages whose answer is the dialog procedure's own return value.
bool answersDirectly(UINT message) {
  // For other messages, a TRUE return means the answer is in DWLP_MSGRESULT.
  return message == WM_INITDIALOG || message == WM_CHARTOITEM ||
         (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC);
}

}  // namespace

// Returns null when the template can't be read, the window can't be created, or WM_INITDIALOG
// handling destroyed it.
HWND CreateDialogIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND parent, DLGPROC dialogProc,
                                LPARAM param) {
  DialogTemplate parsed;
  if (!readTemplate(dialogTemplate, parsed)) return nullptr;
  registerDialogClass();
  HFONT font = nullptr;
  SIZE units = measureBaseUnits(nullptr);
  if ((parsed.header.style & DS_SETFONT) && !parsed.face.empty()) {
    // Points to pixels: 8 points at 96 dpi give -MulDiv(8, 96, 72) = -11.
    const int height = -MulDiv(parsed.points, winstub::screenDpi(), 72);
    font = CreateFontW(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, parsed.face.c_str());
    if (font) units = templateBaseUnits(parsed.face, height, font);
  }
  // With units 6 by 13, x 10 gives MulDiv(10, 6, 4) = 15 and y 8 gives MulDiv(8, 13, 8) = 13; the
  // right and bottom edges come from x+cx and y+cy.
  const auto toPixels = [units](short x, short y, short cx, short cy) {
    return RECT{MulDiv(x, units.cx, 4), MulDiv(y, units.cy, 8), MulDiv(x + cx, units.cx, 4),
                MulDiv(y + cy, units.cy, 8)};
  };
  // WS_VISIBLE is held back, so the dialog shows only after its controls exist and WM_INITDIALOG
  // has run.
  const DWORD style = parsed.header.style & ~static_cast<DWORD>(WS_VISIBLE);
  RECT rect = toPixels(parsed.header.x, parsed.header.y, parsed.header.cx, parsed.header.cy);
  // The template gives the client area, so the window rectangle grows to hold the frame and
  // caption.
  AdjustWindowRectEx(&rect, style, FALSE, parsed.header.dwExtendedStyle);
  POINT origin{0, 0};
  // A popup is placed relative to the parent's client origin in screen coordinates; a child dialog
  // already uses its parent's coordinates.
  if (parent && !(style & WS_CHILD)) ClientToScreen(parent, &origin);
  tPendingDialogProc = dialogProc;
  const HWND dialog =
      CreateWindowExW(parsed.header.dwExtendedStyle, parsed.className.empty() ? WC_DIALOG : parsed.className.c_str(),
                      parsed.title.c_str(), style, rect.left + origin.x, rect.top + origin.y, rect.right - rect.left,
                      rect.bottom - rect.top, parent, nullptr, instance, nullptr);
  // Cleared even when creation failed, so a later window of this thread can't take the procedure.
  tPendingDialogProc = nullptr;
  if (!dialog) {
    if (font) DeleteObject(font);
    return nullptr;
  }
  withState(dialog, [font, units](DialogState& state) {
    state.templateFont = font;
    state.baseUnits = units;
  });
  if (font) SendMessageW(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  for (const ItemTemplate& item : parsed.items) {
    const RECT place = toPixels(item.header.x, item.header.y, item.header.cx, item.header.cy);
    // A control that fails to be created is skipped, and the dialog is still returned.
    const HWND control = CreateWindowExW(
        item.header.dwExtendedStyle, item.className.c_str(), item.title.c_str(), item.header.style | WS_CHILD,
        place.left, place.top, place.right - place.left, place.bottom - place.top, dialog,
        reinterpret_cast<HMENU>(static_cast<uintptr_t>(item.header.id)), instance, nullptr);
    if (control && font) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  const HWND first = firstTabStop(dialog);
  // A TRUE answer makes the first tab stop the remembered focus, unless the procedure already
  // stored one. IsWindow guards against the procedure having destroyed the dialog.
  if (SendMessageW(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param) && IsWindow(dialog))
    withState(dialog, [first](DialogState& state) {
      if (!state.focus) state.focus = first;
    });
  if (!IsWindow(dialog)) return nullptr;
  if (parsed.header.style & WS_VISIBLE) ShowWindow(dialog, SW_SHOWNORMAL);
  return dialog;
}

LRESULT CALLBACK DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    withState(dialog, [](DialogState&) { return 0; });  // the dialog's state exists from its first message
    if (tPendingDialogProc) {
      SetWindowLongPtrW(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(tPendingDialogProc));
      tPendingDialogProc = nullptr;
    }
  }
  // Calls the dialog procedure stored in DWLP_DLGPROC, then the default handling when it returns
  // FALSE.
  const auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrW(dialog, DWLP_DLGPROC));
  if (proc) {
    // Cleared for each message, so a result left from an earlier message is never returned.
    SetWindowLongPtrW(dialog, DWLP_MSGRESULT, 0);
    const INT_PTR handled = proc(dialog, message, wParam, lParam);
    if (handled) return answersDirectly(message) ? handled : GetWindowLongPtrW(dialog, DWLP_MSGRESULT);
    // If the procedure destroyed the dialog, its state is gone and the default handling is
    // skipped.
    if (!IsWindow(dialog)) return 0;
  }
  return defaultDialogMessage(dialog, message, wParam, lParam);
}

BOOL IsDialogMessageW(HWND dialog, LPMSG message) {
  // Only messages for the dialog or its descendants are handled; FALSE leaves the others to the
  // caller.
  if (!message || !dialog || (message->hwnd != dialog && !IsChild(dialog, message->hwnd))) return FALSE;
  const bool key = message->message == WM_KEYDOWN;
  const bool character = message->message == WM_CHAR;
  if (key || character) {
    // The target window's WM_GETDLGCODE decides whether it takes Tab, Enter and Escape itself.
    const UINT code = static_cast<UINT>(
        SendMessageW(message->hwnd, WM_GETDLGCODE, message->wParam, reinterpret_cast<LPARAM>(message)));
    const WPARAM pressed = message->wParam;
    const bool wantsAll = code & (DLGC_WANTMESSAGE | DLGC_WANTALLKEYS);
    if (!wantsAll) {
      // Tab moves the focus on WM_KEYDOWN. Its WM_CHAR is consumed, so no tab character reaches
      // the control.
      if (pressed == (key ? VK_TAB : u'\t') && !(code & DLGC_WANTTAB)) {
        if (key) {
          const HWND next = GetNextDlgTabItem(dialog, GetFocus(), winstub::isKeyDown(VK_SHIFT) ? TRUE : FALSE);
          if (next) SetFocus(next);
        }
        return TRUE;
      }
      if (pressed == (key ? VK_RETURN : u'\r')) {
        if (key) {
          const LRESULT answer = SendMessageW(dialog, DM_GETDEFID, 0, 0);
          // Without a default id, Enter sends IDOK.
          const int id = HIWORD(answer) == DC_HASDEFID ? LOWORD(answer) : IDOK;
          SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                       reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
        }
        return TRUE;
      }
      if (pressed == (key ? VK_ESCAPE : 27)) {
        if (key)
          SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                       reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
        return TRUE;
      }
    }
  }
  // Every message not consumed above is dispatched here, so after TRUE the caller must not
  // dispatch it again.
  TranslateMessage(message);
  DispatchMessageW(message);
  return TRUE;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> stops;
  // The stop list is rebuilt on each call, so it follows the current visibility, enabling and
  // styles.
  collectTabCandidates(dialog, stops);
  // With no stops, the given control comes back unchanged; a null control gives null.
  if (stops.empty()) return control;
  auto at = std::find(stops.begin(), stops.end(), control);
  if (at == stops.end()) return previous ? stops.back() : stops.front();
  const size_t index = static_cast<size_t>(at - stops.begin());
  const size_t count = stops.size();
  // Adding count before subtracting avoids unsigned wrap: going back from index 0 of 3 gives 2.
  return stops[previous ? (index + count - 1) % count : (index + 1) % count];
}

// The dialog is hidden, not destroyed; dialogResult reads the result afterwards.
BOOL EndDialog(HWND dialog, INT_PTR result) {
  if (!IsWindow(dialog)) return FALSE;
  withState(dialog, [result](DialogState& state) { state.result = result; });
  // The owner is still disabled here: the activation stays for whoever ran the loop to enable the
  // owner and activate it.
  SetWindowPos(dialog, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
  return TRUE;
}

// The same conversion as the template layout; FALSE for a window that has no dialog state.
BOOL MapDialogRect(HWND dialog, LPRECT rect) {
  if (!rect || !isDialog(dialog)) return FALSE;
  const SIZE units = withState(dialog, [](DialogState& state) { return state.baseUnits; });
  rect->left = MulDiv(rect->left, units.cx, 4);
  rect->right = MulDiv(rect->right, units.cx, 4);
  rect->top = MulDiv(rect->top, units.cy, 8);
  rect->bottom = MulDiv(rect->bottom, units.cy, 8);
  return TRUE;
}

namespace winstub {
INT_PTR dialogResult(HWND dialog) {
  // -1 also for a window that is not a dialog.
  if (!isDialog(dialog)) return -1;
  return withState(dialog, [](DialogState& state) { return state.result; });
}
}  // namespace winstub
