#include "platform/win/comctl/Edit.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/win/WinDialog.h"
#include "platform/win/WinInput.h"
#include "platform/win/WinKeyboard.h"
#include "platform/win/WinScroll.h"
#include "platform/win/WinUser.h"
#include "platform/win/WinWindowTable.h"
#include "platform/win/comctl/EditLines.h"
#include "platform/win/gdi/GdiDC.h"
#include "platform/win/gdi/GdiDraw.h"
#include "platform/win/gdi/GdiObjects.h"
#include "platform/win/gdi/GdiText.h"

namespace {

// Pixels between the client area's sides and the text of a left or right aligned line, and above
// the first line of a multi-line control.
constexpr int kTextMargin = 2;

// The control's text, and the x where each unit ends when the text stands on one line: the sum of
// its characters' widths, each measured alone, so that an edit measures only what it changed.
struct EditText {
  std::u16string units;
  // ends[i]: the x after unit i; the second unit of a surrogate pair ends where the first does.
  // Shorter than `units` where an edit left the rest to be measured again.
  std::vector<int> ends;
  HFONT font = nullptr;  // what `ends` and `widths` were measured with
  std::unordered_map<char32_t, int> widths;
};

struct EditState {
  size_t anchor = 0;  // the selection's fixed end
  size_t caret = 0;   // its moving end
  bool focused = false;
  HFONT font = nullptr;
  int scroll = 0;            // pixels of text scrolled out at the left
  char16_t pendingHigh = 0;  // the first half of a character typed in two WM_CHARs
  std::shared_ptr<EditText> text = std::make_shared<EditText>();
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

bool isMultiLine(HWND edit) { return (styleOf(edit) & ES_MULTILINE) != 0; }

// The control's own text, shared: reading it copies nothing.
std::shared_ptr<EditText> contentOf(HWND edit) {
  return withEdit(edit, [](EditState& state) { return state.text; });
}

bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

bool isLineBreakAt(const std::u16string& text, size_t position) {
  return position + 1 < text.size() && text[position] == u'\r' && text[position + 1] == u'\n';
}

// A position inside a surrogate pair or a CR LF moves to its start.
size_t snapped(const std::u16string& text, size_t position) {
  position = std::min(position, text.size());
  if (position > 0 && position < text.size() && isLowSurrogate(text[position]) && isHighSurrogate(text[position - 1]))
    --position;
  if (position > 0 && isLineBreakAt(text, position - 1)) --position;
  return position;
}

// The position one character before or after `position`.
size_t previousPosition(const std::u16string& text, size_t position) {
  if (position == 0) return 0;
  return snapped(text, position - 1);
}
size_t nextPosition(const std::u16string& text, size_t position) {
  if (position >= text.size()) return text.size();
  const bool pair = (isHighSurrogate(text[position]) && position + 1 < text.size()) || isLineBreakAt(text, position);
  return pair ? position + 2 : position + 1;
}

void notifyParent(HWND edit, WORD code) {
  if (const HWND parent = GetParent(edit))
    SendMessageW(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(edit), code), reinterpret_cast<LPARAM>(edit));
}

void select(HWND edit, size_t anchor, size_t caret) {
  const std::shared_ptr<EditText> text = contentOf(edit);
  withEdit(edit, [&](EditState& state) {
    state.anchor = snapped(text->units, anchor);
    state.caret = snapped(text->units, caret);
  });
  InvalidateRect(edit, nullptr, TRUE);
}

// Units [low, high) replaced by `insert` and the caret at `caret`, then EN_CHANGE.
void storeText(HWND edit, size_t low, size_t high, const std::u16string& insert, size_t caret) {
  const std::shared_ptr<EditText> text = contentOf(edit);
  text->units.replace(low, high - low, insert);
  text->ends.resize(std::min(text->ends.size(), low));
  withEdit(edit, [caret](EditState& state) { state.anchor = state.caret = caret; });
  InvalidateRect(edit, nullptr, TRUE);
  notifyParent(edit, EN_CHANGE);
}

// Replaces the selection by `insert`; nothing for a read-only control.
void replaceSelection(HWND edit, const std::u16string& insert) {
  if (styleOf(edit) & ES_READONLY) return;
  const EditState state = stateOf(edit);
  const size_t low = std::min(state.anchor, state.caret);
  storeText(edit, low, std::max(state.anchor, state.caret), insert, low + insert.size());
}

// Backspace and Delete: the selection, else the character before or after the caret.
void erase(HWND edit, bool forward) {
  if (styleOf(edit) & ES_READONLY) return;
  const EditState state = stateOf(edit);
  if (state.anchor == state.caret) {
    const std::shared_ptr<EditText> text = contentOf(edit);
    const size_t other = forward ? nextPosition(text->units, state.caret) : previousPosition(text->units, state.caret);
    if (other == state.caret) return;
    withEdit(edit, [other](EditState& current) { current.anchor = other; });
  }
  replaceSelection(edit, u"");
}

void moveCaret(HWND edit, size_t caret, bool extend) {
  const EditState state = stateOf(edit);
  select(edit, extend ? state.anchor : caret, caret);
}

// The control's font selected into a device context: the control's own unless one is given.
class FontDC {
 public:
  explicit FontDC(HWND edit, HDC dc = nullptr)
      : edit_(edit), dc_(dc ? dc : GetDC(edit)), own_(dc == nullptr), font_(stateOf(edit).font) {
    previous_ = font_ ? SelectObject(dc_, font_) : nullptr;
  }
  ~FontDC() {
    if (previous_) SelectObject(dc_, previous_);
    if (own_) ReleaseDC(edit_, dc_);
  }
  FontDC(const FontDC&) = delete;
  FontDC& operator=(const FontDC&) = delete;

  HDC dc() const { return dc_; }
  HFONT font() const { return font_; }
  int width(const char16_t* units, size_t count) const {
    SIZE size{};
    if (count > 0) GetTextExtentPoint32W(dc_, units, static_cast<int>(count), &size);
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

// The text with every unit's end measured in the control's font: only the units an edit left
// unmeasured, and each character not measured before.
class Measured {
 public:
  explicit Measured(HWND edit, HDC dc = nullptr) : text_(contentOf(edit)), font_(edit, dc) {
    EditText& text = *text_;
    if (text.font != font_.font()) {
      text.font = font_.font();
      text.ends.clear();
      text.widths.clear();
    }
    size_t position = text.ends.size();
    if (position > 0 && position < text.units.size() && isLowSurrogate(text.units[position]) &&
        isHighSurrogate(text.units[position - 1]))
      text.ends.resize(--position);
    while (position < text.units.size()) {
      const bool pair = isHighSurrogate(text.units[position]) && position + 1 < text.units.size() &&
                        isLowSurrogate(text.units[position + 1]);
      const size_t count = pair ? 2 : 1;
      const char32_t character = pair ? 0x10000 + ((char32_t{text.units[position]} - 0xD800) << 10) +
                                            (char32_t{text.units[position + 1]} - 0xDC00)
                                      : char32_t{text.units[position]};
      auto found = text.widths.find(character);
      if (found == text.widths.end())
        found = text.widths.emplace(character, font_.width(&text.units[position], count)).first;
      const int end = x(position) + found->second;
      for (size_t unit = 0; unit < count; ++unit) text.ends.push_back(end);
      position += count;
    }
  }

  const std::u16string& units() const { return text_->units; }
  // Where the unit at `position` starts on one line from the text's start.
  int x(size_t position) const { return position == 0 ? 0 : text_->ends[position - 1]; }
  int width(size_t start, size_t end) const { return x(end) - x(start); }
  // The first unit of [start, end) that ends right of `offset` (x from the text's start).
  size_t firstEndingAfter(size_t start, size_t end, int offset) const {
    const auto begin = text_->ends.begin();
    return static_cast<size_t>(
        std::upper_bound(begin + static_cast<std::ptrdiff_t>(start), begin + static_cast<std::ptrdiff_t>(end), offset) -
        begin);
  }
  const FontDC& font() const { return font_; }

 private:
  std::shared_ptr<EditText> text_;
  FontDC font_;
};

// Where the text starts in the client area: the alignment, less the scrolled-out part.
int textLeft(HWND edit, const Measured& measured) {
  RECT client{};
  GetClientRect(edit, &client);
  const DWORD style = styleOf(edit);
  const int width = measured.x(measured.units().size());
  if (style & ES_CENTER) return (client.right - width) / 2;
  if (style & ES_RIGHT) return client.right - width - kTextMargin;
  return kTextMargin - stateOf(edit).scroll;
}

// The lines of a multi-line control as it shows them now.
std::vector<winstub::comctl::EditLine> linesOf(HWND edit, const Measured& measured) {
  RECT client{};
  GetClientRect(edit, &client);
  const bool wrap = !(styleOf(edit) & ES_AUTOHSCROLL);
  return winstub::comctl::layoutEditLines(
      measured.units(), client.right - 2 * kTextMargin, wrap,
      [&](size_t start, size_t count) { return measured.width(start, start + count); });
}

// Where a line of a multi-line control starts in the client area.
int lineLeft(HWND edit, const winstub::comctl::EditLine& line, const Measured& measured) {
  RECT client{};
  GetClientRect(edit, &client);
  const DWORD style = styleOf(edit);
  const int width = measured.width(line.start, line.end);
  if (style & ES_CENTER) return (client.right - width) / 2;
  if (style & ES_RIGHT) return client.right - width - kTextMargin;
  return kTextMargin;
}

// Scrolls a multi-line control so that the caret's line is inside the client area; the first line
// shown is the vertical scroll position.
void scrollLinesToCaret(HWND edit) {
  const Measured measured(edit);
  RECT client{};
  GetClientRect(edit, &client);
  const auto lines = linesOf(edit, measured);
  const int caretLine = static_cast<int>(winstub::comctl::editLineOf(lines, stateOf(edit).caret));
  const int shown =
      std::max(1, static_cast<int>((client.bottom - kTextMargin) / std::max(1, measured.font().height())));
  int top = std::min(GetScrollPos(edit, SB_VERT), static_cast<int>(lines.size()) - 1);
  if (caretLine < top) top = caretLine;
  if (caretLine >= top + shown) top = caretLine - shown + 1;
  SCROLLINFO bar{sizeof(SCROLLINFO),
                 SIF_RANGE | SIF_PAGE | SIF_POS,
                 0,
                 static_cast<int>(lines.size()) - 1,
                 static_cast<UINT>(shown),
                 std::max(0, top),
                 0};
  SetScrollInfo(edit, SB_VERT, &bar, FALSE);
  InvalidateRect(edit, nullptr, TRUE);
}

// Scrolls a left-aligned line so that the caret is inside the client area.
void scrollToCaret(HWND edit) {
  if (isMultiLine(edit)) {
    scrollLinesToCaret(edit);
    return;
  }
  if (styleOf(edit) & (ES_CENTER | ES_RIGHT)) return;
  RECT client{};
  GetClientRect(edit, &client);
  const int caretX = Measured(edit).x(stateOf(edit).caret);
  withEdit(edit, [&](EditState& state) {
    const int right = client.right - 2 * kTextMargin;
    if (caretX - state.scroll > right) state.scroll = caretX - right;
    if (caretX - state.scroll < 0) state.scroll = caretX;
    state.scroll = std::max(0, state.scroll);
  });
  InvalidateRect(edit, nullptr, TRUE);
}

// The position of [first, last] nearest to `x` (x from the text's start).
size_t nearestPosition(const Measured& measured, size_t first, size_t last, int x) {
  size_t best = first;
  for (size_t position = first; position <= last;) {
    if (std::abs(measured.x(position) - x) < std::abs(measured.x(best) - x)) best = position;
    if (position == last) break;
    position = nextPosition(measured.units(), position);
  }
  return best;
}

// The position nearest to `x` on line `line` of a multi-line control.
size_t positionOnLine(HWND edit, const winstub::comctl::EditLine& line, int x, const Measured& measured) {
  return nearestPosition(measured, line.start, line.end, x - lineLeft(edit, line, measured) + measured.x(line.start));
}

// The position nearest to the client point (x, y) of a multi-line control.
size_t positionAtLine(HWND edit, int x, int y) {
  const Measured measured(edit);
  const auto lines = linesOf(edit, measured);
  const int below = y - kTextMargin;
  const int row = GetScrollPos(edit, SB_VERT) + (below < 0 ? -1 : below / std::max(1, measured.font().height()));
  const size_t line = static_cast<size_t>(std::clamp(row, 0, static_cast<int>(lines.size()) - 1));
  return positionOnLine(edit, lines[line], x, measured);
}

size_t positionAt(HWND edit, int x, int y) {
  if (isMultiLine(edit)) return positionAtLine(edit, x, y);
  const Measured measured(edit);
  return nearestPosition(measured, 0, measured.units().size(), x - textLeft(edit, measured));
}

RECT within(const RECT& rect, const RECT& bounds) {
  return RECT{std::max(rect.left, bounds.left), std::max(rect.top, bounds.top), std::min(rect.right, bounds.right),
              std::min(rect.bottom, bounds.bottom)};
}

// The units [line.start, line.end) at (left, top), with the part of the selection on them, or the
// caret when it is on them. Only the characters inside the client area are drawn, one by one where
// the measured ends put them.
void paintLine(HDC dc, const RECT& client, const winstub::comctl::EditLine& line, int left, int top,
               const EditState& state, const Measured& measured) {
  const int height = measured.font().height();
  const int origin = left - measured.x(line.start);  // where the text's start would be
  const auto local = [&](size_t position) { return std::clamp(position, line.start, line.end); };
  const size_t low = local(std::min(state.anchor, state.caret)), high = local(std::max(state.anchor, state.caret));
  const bool marking = state.focused && low < high;
  if (marking) {
    const RECT marked = within(RECT{origin + measured.x(low), top, origin + measured.x(high), top + height}, client);
    FillRect(dc, &marked, GetSysColorBrush(COLOR_HIGHLIGHT));
  }
  const COLORREF ink = GetTextColor(dc);
  const std::u16string& units = measured.units();
  for (size_t position = measured.firstEndingAfter(line.start, line.end, client.left - origin);
       position < line.end && origin + measured.x(position) < client.right;) {
    const size_t next = std::min(nextPosition(units, position), line.end);
    const bool marked = marking && position >= low && position < high;
    if (marked) SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    ExtTextOutW(dc, origin + measured.x(position), top, ETO_CLIPPED, &client, units.c_str() + position,
                static_cast<UINT>(next - position), nullptr);
    if (marked) SetTextColor(dc, ink);
    position = next;
  }
  if (state.focused && state.anchor == state.caret && state.caret >= line.start && state.caret <= line.end) {
    const int x = origin + measured.x(state.caret);
    const RECT caret = within(RECT{x, top, x + 1, top + height}, client);
    const HBRUSH brush = CreateSolidBrush(ink);
    FillRect(dc, &caret, brush);
    DeleteObject(brush);
  }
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
  const EditState state = stateOf(edit);
  const Measured measured(edit, dc);
  const int height = measured.font().height();
  const int mode = SetBkMode(dc, TRANSPARENT);
  if (!isMultiLine(edit)) {
    const winstub::comctl::EditLine whole{0, measured.units().size()};
    paintLine(dc, client, whole, client.left + textLeft(edit, measured), client.top, state, measured);
  } else {
    const auto lines = linesOf(edit, measured);
    for (size_t line = static_cast<size_t>(std::max(0, GetScrollPos(edit, SB_VERT))); line < lines.size(); ++line) {
      const int top =
          client.top + kTextMargin + static_cast<int>(line - static_cast<size_t>(GetScrollPos(edit, SB_VERT))) * height;
      if (top >= client.bottom) break;
      EditState onLine = state;
      // The caret where a wrapped line ends shows at the start of the next one.
      const bool caretHere = winstub::comctl::editLineOf(lines, state.caret) == line;
      if (state.anchor == state.caret && !caretHere) onLine.focused = false;
      paintLine(dc, client, lines[line], client.left + lineLeft(edit, lines[line], measured), top, onLine, measured);
    }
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
  } else if (isMultiLine(edit) && (unit == u'\r' || unit == u'\t')) {
    replaceSelection(edit, unit == u'\r' ? u"\r\n" : u"\t");
  } else if (unit == VK_BACK) {
    erase(edit, false);
  } else if (unit >= 0x20 && unit != 0x7F) {
    replaceSelection(edit, std::u16string(1, unit));
  } else {
    return;
  }
  scrollToCaret(edit);
}

// Up, Down, Home and End in a multi-line control: the line above or below at the caret's x, the
// line's start or end. False for other keys.
bool lineKeyDown(HWND edit, WPARAM key, bool extend) {
  if (key != VK_UP && key != VK_DOWN && key != VK_HOME && key != VK_END) return false;
  const EditState state = stateOf(edit);
  const Measured measured(edit);
  const auto lines = linesOf(edit, measured);
  const size_t line = winstub::comctl::editLineOf(lines, state.caret);
  const winstub::comctl::EditLine& current = lines[line];
  size_t caret = state.caret;
  if (key == VK_HOME) {
    caret = current.start;
  } else if (key == VK_END) {
    caret = current.end;
  } else {
    const bool up = key == VK_UP;
    if ((up && line == 0) || (!up && line + 1 >= lines.size())) return true;
    const int x = lineLeft(edit, current, measured) + measured.width(current.start, state.caret);
    caret = positionOnLine(edit, lines[up ? line - 1 : line + 1], x, measured);
  }
  moveCaret(edit, caret, extend);
  return true;
}

void keyDown(HWND edit, WPARAM key) {
  const std::shared_ptr<EditText> content = contentOf(edit);
  const std::u16string& text = content->units;
  const EditState state = stateOf(edit);
  const bool extend = GetKeyState(VK_SHIFT) < 0;
  if (isMultiLine(edit) && lineKeyDown(edit, key, extend)) {
    scrollToCaret(edit);
    return;
  }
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
    case WM_NCCREATE: {
      const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      const std::u16string text = create && create->lpszName ? std::u16string(create->lpszName) : std::u16string();
      withEdit(edit, [&text](EditState& state) { state.text->units = text; });
      return DefWindowProcW(edit, message, wParam, lParam);
    }
    case WM_NCDESTROY:
      editStates().take(edit);
      winstub::forgetScrollBars(edit);
      return 0;
    case WM_PAINT: paint(edit); return 0;
    case WM_PRINT: print(edit, reinterpret_cast<HDC>(wParam), lParam); return 0;
    case WM_ERASEBKGND: return 1;  // the paint covers the client area
    case WM_SETTEXT: {
      // The control keeps its text itself, as the system's does.
      const auto* text = reinterpret_cast<const char16_t*>(lParam);
      storeText(edit, 0, contentOf(edit)->units.size(), text ? std::u16string(text) : std::u16string(), 0);
      withEdit(edit, [](EditState& state) { state.scroll = 0; });
      SetScrollPos(edit, SB_VERT, 0, FALSE);
      return TRUE;
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(contentOf(edit)->units.size());
    case WM_GETTEXT: {
      auto* text = reinterpret_cast<char16_t*>(lParam);
      if (!text || !wParam) return 0;
      const std::shared_ptr<EditText> content = contentOf(edit);
      const size_t count = std::min(content->units.size(), static_cast<size_t>(wParam - 1));
      std::copy(content->units.begin(), content->units.begin() + static_cast<std::ptrdiff_t>(count), text);
      text[count] = 0;
      return static_cast<LRESULT>(count);
    }
    case WM_CHAR: typeCharacter(edit, static_cast<char16_t>(wParam)); return 0;
    case WM_KEYDOWN: keyDown(edit, wParam); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (GetFocus() != edit) SetFocus(edit);
      const size_t position = positionAt(edit, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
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
      withEdit(edit, [wParam](EditState& state) {
        state.font = reinterpret_cast<HFONT>(wParam);
        // A handle can come back for another font: measure everything again.
        state.text->ends.clear();
        state.text->widths.clear();
        state.text->font = state.font;
      });
      if (lParam) InvalidateRect(edit, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(stateOf(edit).font);
    case WM_GETDLGCODE:
      return DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS | (isMultiLine(edit) ? DLGC_WANTALLKEYS : 0);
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
      const size_t length = contentOf(edit)->units.size();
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
