#include "platform/win/comctl/Edit.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/win/WinDialog.h"
#include "platform/win/WinInput.h"
#include "platform/win/WinKeyboard.h"
#include "platform/win/WinUser.h"
#include "platform/win/WinWindowTable.h"
#include "platform/win/gdi/GdiDC.h"
#include "platform/win/gdi/GdiDraw.h"
#include "platform/win/gdi/GdiObjects.h"
#include "platform/win/gdi/GdiText.h"

namespace {

// Pixels between the client area's sides and the text of a left or right aligned line.
constexpr int kTextMargin = 2;

struct EditState {
  size_t anchor = 0;  // the selection's fixed end
  size_t caret = 0;   // its moving end
  bool focused = false;
  HFONT font = nullptr;
  int scroll = 0;            // pixels of text scrolled out at the left
  char16_t pendingHigh = 0;  // the first half of a character typed in two WM_CHARs
};

winstub::detail::PerWindowState<EditState>& editStates() {
  static auto* states = new winstub::detail::PerWindowState<EditState>;
  return *states;
}

template <class Action>
auto withEdit(HWND edit, Action action) {
  return editStates().with(edit, action);
}

EditState stateOf(HWND edit) {
  return withEdit(edit, [](EditState& state) { return state; });
}

DWORD styleOf(HWND edit) { return static_cast<DWORD>(GetWindowLongW(edit, GWL_STYLE)); }

std::u16string textOf(HWND edit) {
  std::u16string text(static_cast<size_t>(GetWindowTextLengthW(edit)) + 1, u'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(edit, &text[0], static_cast<int>(text.size()))));
  return text;
}

bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

// A position inside a surrogate pair moves to the pair's start.
size_t snapped(const std::u16string& text, size_t position) {
  position = std::min(position, text.size());
  if (position > 0 && position < text.size() && isLowSurrogate(text[position]) && isHighSurrogate(text[position - 1]))
    --position;
  return position;
}

// The position one character before or after `position`.
size_t previousPosition(const std::u16string& text, size_t position) {
  if (position == 0) return 0;
  return snapped(text, position - 1);
}
size_t nextPosition(const std::u16string& text, size_t position) {
  if (position >= text.size()) return text.size();
  return (isHighSurrogate(text[position]) && position + 1 < text.size()) ? position + 2 : position + 1;
}

void notifyParent(HWND edit, WORD code) {
  if (const HWND parent = GetParent(edit))
    SendMessageW(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(edit), code), reinterpret_cast<LPARAM>(edit));
}

void select(HWND edit, size_t anchor, size_t caret) {
  const std::u16string text = textOf(edit);
  withEdit(edit, [&](EditState& state) {
    state.anchor = snapped(text, anchor);
    state.caret = snapped(text, caret);
  });
  InvalidateRect(edit, nullptr, TRUE);
}

// The text as the control stores it and shows it, then EN_CHANGE.
void storeText(HWND edit, const std::u16string& text, size_t caret) {
  DefWindowProcW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  withEdit(edit, [caret](EditState& state) { state.anchor = state.caret = caret; });
  InvalidateRect(edit, nullptr, TRUE);
  notifyParent(edit, EN_CHANGE);
}

// Replaces the selection by `insert`; nothing for a read-only control.
void replaceSelection(HWND edit, const std::u16string& insert) {
  if (styleOf(edit) & ES_READONLY) return;
  const EditState state = stateOf(edit);
  std::u16string text = textOf(edit);
  const size_t low = std::min(state.anchor, state.caret), high = std::max(state.anchor, state.caret);
  text.replace(low, high - low, insert);
  storeText(edit, text, low + insert.size());
}

// Backspace and Delete: the selection, else the character before or after the caret.
void erase(HWND edit, bool forward) {
  if (styleOf(edit) & ES_READONLY) return;
  const EditState state = stateOf(edit);
  if (state.anchor == state.caret) {
    const std::u16string text = textOf(edit);
    const size_t other = forward ? nextPosition(text, state.caret) : previousPosition(text, state.caret);
    if (other == state.caret) return;
    withEdit(edit, [other](EditState& current) { current.anchor = other; });
  }
  replaceSelection(edit, u"");
}

void moveCaret(HWND edit, size_t caret, bool extend) {
  const EditState state = stateOf(edit);
  select(edit, extend ? state.anchor : caret, caret);
}

// The width of the first `count` units of the text in the control's font.
class TextMeasure {
 public:
  explicit TextMeasure(HWND edit, HDC dc = nullptr)
      : edit_(edit), dc_(dc ? dc : GetDC(edit)), own_(dc == nullptr), font_(stateOf(edit).font) {
    previous_ = font_ ? SelectObject(dc_, font_) : nullptr;
  }
  ~TextMeasure() {
    if (previous_) SelectObject(dc_, previous_);
    if (own_) ReleaseDC(edit_, dc_);
  }
  TextMeasure(const TextMeasure&) = delete;
  TextMeasure& operator=(const TextMeasure&) = delete;

  int width(const std::u16string& text, size_t count) const {
    SIZE size{};
    if (count > 0) GetTextExtentPoint32W(dc_, text.c_str(), static_cast<int>(count), &size);
    return size.cx;
  }
  int height() const {
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc_, &metrics);
    return metrics.tmHeight;
  }

 private:
  HWND edit_;
  HDC dc_;
  bool own_;
  HFONT font_;
  HGDIOBJ previous_ = nullptr;
};

// Where the text starts in the client area: the alignment, less the scrolled-out part.
int textLeft(HWND edit, const std::u16string& text, const TextMeasure& measure) {
  RECT client{};
  GetClientRect(edit, &client);
  const DWORD style = styleOf(edit);
  const int width = measure.width(text, text.size());
  if (style & ES_CENTER) return (client.right - width) / 2;
  if (style & ES_RIGHT) return client.right - width - kTextMargin;
  return kTextMargin - stateOf(edit).scroll;
}

// Scrolls a left-aligned line so that the caret is inside the client area.
void scrollToCaret(HWND edit) {
  if (styleOf(edit) & (ES_CENTER | ES_RIGHT)) return;
  const std::u16string text = textOf(edit);
  const TextMeasure measure(edit);
  RECT client{};
  GetClientRect(edit, &client);
  const int caretX = measure.width(text, stateOf(edit).caret);
  withEdit(edit, [&](EditState& state) {
    const int right = client.right - 2 * kTextMargin;
    if (caretX - state.scroll > right) state.scroll = caretX - right;
    if (caretX - state.scroll < 0) state.scroll = caretX;
    state.scroll = std::max(0, state.scroll);
  });
  InvalidateRect(edit, nullptr, TRUE);
}

size_t positionAt(HWND edit, int x) {
  const std::u16string text = textOf(edit);
  const TextMeasure measure(edit);
  const int left = textLeft(edit, text, measure);
  size_t best = 0;
  for (size_t position = 0; position <= text.size(); position = nextPosition(text, position)) {
    if (std::abs(left + measure.width(text, position) - x) < std::abs(left + measure.width(text, best) - x))
      best = position;
    if (position == text.size()) break;
  }
  return best;
}

RECT within(const RECT& rect, const RECT& bounds) {
  return RECT{std::max(rect.left, bounds.left), std::max(rect.top, bounds.top), std::min(rect.right, bounds.right),
              std::min(rect.bottom, bounds.bottom)};
}

// The text, selection and caret at `origin` in `dc`, in the colours the parent chooses.
void paintContent(HWND edit, HDC dc, POINT origin) {
  RECT client{};
  GetClientRect(edit, &client);
  client = RECT{client.left + origin.x, client.top + origin.y, client.right + origin.x, client.bottom + origin.y};
  const DWORD style = styleOf(edit);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(COLOR_WINDOW));
  const bool plain = IsWindowEnabled(edit) && !(style & ES_READONLY);
  HBRUSH brush = nullptr;
  if (const HWND parent = GetParent(edit))
    brush = reinterpret_cast<HBRUSH>(SendMessageW(parent, plain ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC,
                                                  reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(edit)));
  FillRect(dc, &client, brush ? brush : GetSysColorBrush(COLOR_WINDOW));
  const std::u16string text = textOf(edit);
  const EditState state = stateOf(edit);
  const TextMeasure measure(edit, dc);
  const int left = client.left + textLeft(edit, text, measure);
  const int height = measure.height();
  const int mode = SetBkMode(dc, TRANSPARENT);
  ExtTextOutW(dc, left, client.top, ETO_CLIPPED, &client, text.c_str(), static_cast<UINT>(text.size()), nullptr);
  const size_t low = std::min(state.anchor, state.caret), high = std::max(state.anchor, state.caret);
  if (state.focused && low < high) {
    const RECT marked =
        within(RECT{left + measure.width(text, low), client.top, left + measure.width(text, high), client.top + height},
               client);
    FillRect(dc, &marked, GetSysColorBrush(COLOR_HIGHLIGHT));
    const COLORREF previous = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    ExtTextOutW(dc, left + measure.width(text, low), client.top, ETO_CLIPPED, &marked, text.c_str() + low,
                static_cast<UINT>(high - low), nullptr);
    SetTextColor(dc, previous);
  } else if (state.focused) {
    const int x = left + measure.width(text, state.caret);
    const RECT caret = within(RECT{x, client.top, x + 1, client.top + height}, client);
    const HBRUSH ink = CreateSolidBrush(GetTextColor(dc));
    FillRect(dc, &caret, ink);
    DeleteObject(ink);
  }
  SetBkMode(dc, mode);
}

void paint(HWND edit) {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(edit, &paint);
  if (!dc) return;
  paintContent(edit, dc, POINT{0, 0});
  EndPaint(edit, &paint);
}

// WM_PRINT: the client area where it sits in the window rectangle.
void print(HWND edit, HDC dc, LPARAM flags) {
  if ((flags & PRF_CHECKVISIBLE) && !IsWindowVisible(edit)) return;
  if (!(flags & PRF_CLIENT)) return;
  RECT window{};
  GetWindowRect(edit, &window);
  POINT origin{0, 0};
  ClientToScreen(edit, &origin);
  paintContent(edit, dc, POINT{origin.x - window.left, origin.y - window.top});
}

void typeCharacter(HWND edit, char16_t unit) {
  if (isHighSurrogate(unit)) {
    withEdit(edit, [unit](EditState& state) { state.pendingHigh = unit; });
    return;
  }
  const char16_t high = withEdit(edit, [](EditState& state) {
    const char16_t pending = state.pendingHigh;
    state.pendingHigh = 0;
    return pending;
  });
  if (isLowSurrogate(unit)) {
    if (high) replaceSelection(edit, std::u16string{high, unit});
  } else if (unit == VK_BACK) {
    erase(edit, false);
  } else if (unit >= 0x20 && unit != 0x7F) {
    replaceSelection(edit, std::u16string(1, unit));
  } else {
    return;
  }
  scrollToCaret(edit);
}

void keyDown(HWND edit, WPARAM key) {
  const std::u16string text = textOf(edit);
  const EditState state = stateOf(edit);
  const bool extend = GetKeyState(VK_SHIFT) < 0;
  switch (key) {
    case VK_DELETE: erase(edit, true); break;
    case VK_LEFT:
      moveCaret(edit,
                !extend && state.anchor != state.caret ? std::min(state.anchor, state.caret)
                                                       : previousPosition(text, state.caret),
                extend);
      break;
    case VK_RIGHT:
      moveCaret(edit,
                !extend && state.anchor != state.caret ? std::max(state.anchor, state.caret)
                                                       : nextPosition(text, state.caret),
                extend);
      break;
    case VK_HOME: moveCaret(edit, 0, extend); break;
    case VK_END: moveCaret(edit, text.size(), extend); break;
    default: return;
  }
  scrollToCaret(edit);
}

LRESULT CALLBACK editProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE:
      withEdit(edit, [](EditState&) { return 0; });
      return DefWindowProcW(edit, message, wParam, lParam);
    case WM_NCDESTROY: editStates().take(edit); return 0;
    case WM_PAINT: paint(edit); return 0;
    case WM_PRINT: print(edit, reinterpret_cast<HDC>(wParam), lParam); return 0;
    case WM_ERASEBKGND: return 1;  // the paint covers the client area
    case WM_SETTEXT: {
      const auto* text = reinterpret_cast<const char16_t*>(lParam);
      storeText(edit, text ? std::u16string(text) : std::u16string(), 0);
      withEdit(edit, [](EditState& state) { state.scroll = 0; });
      return TRUE;
    }
    case WM_CHAR: typeCharacter(edit, static_cast<char16_t>(wParam)); return 0;
    case WM_KEYDOWN: keyDown(edit, wParam); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (GetFocus() != edit) SetFocus(edit);
      const size_t position = positionAt(edit, GET_X_LPARAM(lParam));
      moveCaret(edit, position, (wParam & MK_SHIFT) != 0);
      return 0;
    }
    case WM_SETFOCUS:
      withEdit(edit, [](EditState& state) { state.focused = true; });
      InvalidateRect(edit, nullptr, TRUE);
      notifyParent(edit, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      withEdit(edit, [](EditState& state) { state.focused = false; });
      InvalidateRect(edit, nullptr, TRUE);
      notifyParent(edit, EN_KILLFOCUS);
      return 0;
    case WM_ENABLE: InvalidateRect(edit, nullptr, TRUE); return 0;
    case WM_SETFONT:
      withEdit(edit, [wParam](EditState& state) { state.font = reinterpret_cast<HFONT>(wParam); });
      if (lParam) InvalidateRect(edit, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(stateOf(edit).font);
    case WM_GETDLGCODE: return DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS;
    case EM_GETSEL: {
      const EditState state = stateOf(edit);
      const DWORD low = static_cast<DWORD>(std::min(state.anchor, state.caret));
      const DWORD high = static_cast<DWORD>(std::max(state.anchor, state.caret));
      if (auto* start = reinterpret_cast<DWORD*>(wParam)) *start = low;
      if (auto* end = reinterpret_cast<DWORD*>(lParam)) *end = high;
      return static_cast<LRESULT>(MAKELONG(std::min<DWORD>(low, 0xFFFF), std::min<DWORD>(high, 0xFFFF)));
    }
    case EM_SETSEL: {
      const int start = static_cast<int>(wParam), end = static_cast<int>(lParam);
      const size_t length = textOf(edit).size();
      if (start == -1) {
        const size_t caret = stateOf(edit).caret;
        select(edit, caret, caret);
        return 0;
      }
      const auto clamp = [length](int position) {
        return position < 0 ? length : std::min(static_cast<size_t>(position), length);
      };
      select(edit, clamp(start), clamp(end));
      return 0;
    }
    case EM_SCROLLCARET: scrollToCaret(edit); return TRUE;
    case EM_SETREADONLY: {
      const DWORD style = styleOf(edit);
      SetWindowLongW(edit, GWL_STYLE, static_cast<LONG>(wParam ? style | ES_READONLY : style & ~ES_READONLY));
      InvalidateRect(edit, nullptr, TRUE);
      return TRUE;
    }
    default: return DefWindowProcW(edit, message, wParam, lParam);
  }
}

}  // namespace

namespace winstub::comctl {

void registerEditClass() {
  static const bool registered = [] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS | CS_PARENTDC;
    windowClass.lpfnWndProc = &editProc;
    windowClass.lpszClassName = WC_EDITW;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_IBEAM);
    return RegisterClassExW(&windowClass) != 0;
  }();
  (void)registered;
}

}  // namespace winstub::comctl

namespace {
// The system's controls exist from the start, as on the system.
const bool kEditClassRegistered = (winstub::comctl::registerEditClass(), true);
}  // namespace
