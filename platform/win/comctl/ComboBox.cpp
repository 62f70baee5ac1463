/*
 * Implements the combo box class from three windows: the box itself, a popup list window of its
 * own class, and, for CBS_DROPDOWN, an Edit child that holds the field's text. All rows, the
 * selection and the open state live in a ComboState keyed by the box, and a second table maps each
 * list back to its box. The box and list procedures both work through that shared state. Opening
 * the list gives it the mouse capture. A release over a row, Enter, or a closed drop list's arrow
 * or character keys all go through choose, which notifies the parent, closes the list, and only
 * then shows the new text. stateOf returns copies, so code that sends a notification reads the
 * state again afterwards.
 */
#include "platform/win/comctl/ComboBox.h"

#include <algorithm>
#include <cwctype>
#include <string>
#include <vector>

#include "platform/win/WinDialog.h"
#include "platform/win/WinFocus.h"
#include "platform/win/WinInput.h"
#include "platform/win/WinSystem.h"
#include "platform/win/WinUser.h"
#include "platform/win/WinWindowTable.h"
#include "platform/win/comctl/Edit.h"
#include "platform/win/gdi/GdiDC.h"
#include "platform/win/gdi/GdiDraw.h"
#include "platform/win/gdi/GdiObjects.h"
#include "platform/win/gdi/GdiText.h"

namespace {

// Control id of the edit child, used when it is created under the box.
constexpr int kEditId = 1001;
// Width of the drop button at the box's right edge; in a box narrower than this the button covers
// the whole client area.
constexpr int kButtonWidth = 17;
constexpr int kFieldInset = 3;
// Row height used unless an owner-drawn box's parent answers WM_MEASUREITEM with another.
constexpr int kDefaultItemHeight = 15;
// The open list is sized for at most this many rows, and at least one even when empty.
constexpr int kMaxVisibleRows = 8;

struct Item {
  std::u16string text;
  ULONG_PTR data = 0;
};

// State for one combo box. selected is -1 when nothing is selected, and hot is the row highlighted
// in the open list, which arrow keys and mouse moves change without changing the selection. list
// and edit are the box's child windows.
struct ComboState {
  std::vector<Item> items;
  int selected = -1;
  bool dropped = false;
  HWND edit = nullptr;
  HWND list = nullptr;
  int itemHeight = kDefaultItemHeight;
  HFONT font = nullptr;
  bool focused = false;
  // The box sets its edit's text itself: no CBN_EDITCHANGE for it.
  bool settingEditText = false;
  // What a drop-down list's field shows (its window text).
  std::u16string shown;
  // The open list's highlighted row, and whether a press came while it was open.
  int hot = -1;
  // The opening click presses the box and is released over the list. The list therefore closes on
  // a release outside its rows only after a press has arrived while it was open.
  bool pressSeen = false;
};

winstub::detail::PerWindowState<ComboState>& comboStates() {
  // Allocated on first use and never deleted, so the table outlives any static destruction order.
  static auto* states = new winstub::detail::PerWindowState<ComboState>;
  return *states;
}
// The box of each list.
winstub::detail::PerWindowState<HWND>& listBoxes() {
  static auto* boxes = new winstub::detail::PerWindowState<HWND>;
  return *boxes;
}

// A copy: changes made later through change, including ones a parent makes during a notification,
// do not show in it.
ComboState stateOf(HWND combo) {
  return comboStates().with(combo, [](ComboState& state) { return state; });
}
template <class Change>
void change(HWND combo, Change action) {
  comboStates().with(combo, [&](ComboState& state) {
    action(state);
    return 0;
  });
}
HWND boxOf(HWND list) {
  return listBoxes().with(list, [](HWND& box) { return box; });
}

DWORD styleOf(HWND combo) { return static_cast<DWORD>(GetWindowLongW(combo, GWL_STYLE)); }
// The low two style bits select the kind of box; only the drop-list kind has no edit and shows its
// text in `shown`.
bool isDropList(HWND combo) { return (styleOf(combo) & 3) == CBS_DROPDOWNLIST; }
bool isOwnerDrawn(HWND combo) { return (styleOf(combo) & CBS_OWNERDRAWFIXED) != 0; }
// Rows carry text unless the box is owner-drawn without CBS_HASSTRINGS, in which case each row
// holds only its data value.
bool hasStrings(HWND combo) { return !isOwnerDrawn(combo) || (styleOf(combo) & CBS_HASSTRINGS) != 0; }

// Folds one UTF-16 unit at a time through towlower, so the match is case-insensitive only unit by
// unit.
char16_t folded(char16_t unit) { return static_cast<char16_t>(std::towlower(static_cast<wint_t>(unit))); }
bool startsWithIgnoringCase(const std::u16string& text, const std::u16string& prefix) {
  // An empty prefix matches every row, and a prefix longer than the text matches none.
  if (prefix.size() > text.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (folded(text[i]) != folded(prefix[i])) return false;
  return true;
}
bool equalIgnoringCase(const std::u16string& a, const std::u16string& b) {
  return a.size() == b.size() && startsWithIgnoringCase(a, b);
}

// The first row after `start` (wrapping round; -1: from the top) whose text matches.
int findItem(const ComboState& state, int start, const std::u16string& text, bool exact) {
  // With four rows and start 2 the search order is 3, 0, 1, 2; with start -1 it is 0, 1, 2, 3. Any
  // negative start counts as -1, and an empty list returns CB_ERR without looping.
  const int count = static_cast<int>(state.items.size());
  for (int step = 1; step <= count; ++step) {
    const int index = ((start < 0 ? -1 : start) + step) % count;
    const std::u16string& candidate = state.items[static_cast<size_t>(index)].text;
    if (exact ? equalIgnoringCase(candidate, text) : startsWithIgnoringCase(candidate, text)) return index;
  }
  return CB_ERR;
}

void notifyParent(HWND combo, WORD code) {
  if (const HWND parent = GetParent(combo))
    SendMessageW(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), code), reinterpret_cast<LPARAM>(combo));
}

RECT buttonRect(HWND combo) {
  RECT client{};
  GetClientRect(combo, &client);
  // For a 100-pixel-wide client the button spans x 83 to 100, and fieldRect spans 3 to 82, one
  // pixel short of the button.
  return RECT{std::max(client.left, client.right - kButtonWidth), client.top, client.right, client.bottom};
}
RECT fieldRect(HWND combo) {
  RECT client{};
  GetClientRect(combo, &client);
  return RECT{client.left + kFieldInset, client.top + kFieldInset, buttonRect(combo).left - 1,
              client.bottom - kFieldInset};
}

std::u16string itemText(HWND combo, const ComboState& state, int index) {
  // Empty for no selection (-1), an index out of range, or rows that hold only data.
  if (index < 0 || index >= static_cast<int>(state.items.size()) || !hasStrings(combo)) return std::u16string();
  return state.items[static_cast<size_t>(index)].text;
}

// Shows the selected row's text in the field (a drop-down's edit when the rows have strings).
void showSelection(HWND combo) {
  const ComboState state = stateOf(combo);
  const std::u16string text = itemText(combo, state, state.selected);
  if (state.edit) {
    if (!hasStrings(combo)) return;
    // The flag is raised around SetWindowTextW, so the edit's EN_CHANGE coming back through
    // WM_COMMAND does not turn into CBN_EDITCHANGE.
    change(combo, [](ComboState& each) { each.settingEditText = true; });
    SetWindowTextW(state.edit, text.c_str());
    change(combo, [](ComboState& each) { each.settingEditText = false; });
    // Selects all of the edit's text after it is replaced.
    SendMessageW(state.edit, EM_SETSEL, 0, -1);
  } else {
    // A drop list has no edit; `shown` is what paintCombo and WM_GETTEXT use.
    change(combo, [&](ComboState& each) { each.shown = text; });
  }
  InvalidateRect(combo, nullptr, FALSE);
}

int setSelection(HWND combo, int index) {
  const int count = static_cast<int>(stateOf(combo).items.size());
  // An index out of range clears the selection. For example, index 5 with three rows leaves none
  // selected and returns CB_ERR. No CBN_SELCHANGE is sent from here.
  const int selected = index >= 0 && index < count ? index : -1;
  change(combo, [selected](ComboState& state) {
    state.selected = selected;
    state.hot = selected;
  });
  showSelection(combo);
  if (const HWND list = stateOf(combo).list) InvalidateRect(list, nullptr, FALSE);
  // Returns the index when it was valid, and CB_ERR otherwise.
  return selected == index ? selected : CB_ERR;
}

void closeList(HWND combo, bool chosen) {
  const ComboState state = stateOf(combo);
  if (!state.dropped) return;
  // dropped is cleared before ReleaseCapture. Releasing sends WM_CAPTURECHANGED to the list, whose
  // handler would otherwise close the list a second time and repeat the notifications.
  change(combo, [](ComboState& each) { each.dropped = false; });
  if (GetCapture() == state.list) ReleaseCapture();
  ShowWindow(state.list, SW_HIDE);
  // Without a choice the parent hears CBN_SELENDCANCEL before CBN_CLOSEUP; choose has already sent
  // CBN_SELENDOK.
  if (!chosen) notifyParent(combo, CBN_SELENDCANCEL);
  notifyParent(combo, CBN_CLOSEUP);
}

// The user chose a row: the parent hears the change and its end before the field shows it.
void choose(HWND combo, int index) {
  const ComboState state = stateOf(combo);
  // An out-of-range row, including the -1 of an empty hot row on Enter, chooses nothing and leaves
  // the list open.
  if (index < 0 || index >= static_cast<int>(state.items.size())) return;
  change(combo, [index](ComboState& each) { each.selected = each.hot = index; });
  // CBN_SELCHANGE only when the row differs from the previous selection; CBN_SELENDOK every time.
  if (index != state.selected) notifyParent(combo, CBN_SELCHANGE);
  notifyParent(combo, CBN_SELENDOK);
  closeList(combo, true);
  // A parent may destroy the box while handling CBN_CLOSEUP.
  if (!IsWindow(combo)) return;
  showSelection(combo);
  // The field's text is selected whole, as after any pick.
  if (const HWND edit = stateOf(combo).edit) SendMessageW(edit, EM_SETSEL, 0, -1);
}

void openList(HWND combo) {
  ComboState state = stateOf(combo);
  if (state.dropped || !state.list) return;
  notifyParent(combo, CBN_DROPDOWN);
  // Read again because the parent may fill or change the rows while handling CBN_DROPDOWN.
  state = stateOf(combo);
  RECT box{};
  GetWindowRect(combo, &box);
  // With 20 rows of height 15 this gives 8 rows and a list 122 pixels tall, the extra 2 being for
  // the border. An empty list still gets one row.
  const int rows = std::max(1, std::min(kMaxVisibleRows, static_cast<int>(state.items.size())));
  // Placed in screen coordinates directly below the box and as wide as it, above other windows.
  SetWindowPos(state.list, HWND_TOP, box.left, box.bottom, box.right - box.left, rows * state.itemHeight + 2,
               SWP_NOACTIVATE);
  change(combo, [](ComboState& each) {
    each.dropped = true;
    // The highlight starts on the current selection, and pressSeen is reset for this opening.
    each.hot = each.selected;
    each.pressSeen = false;
  });
  ShowWindow(state.list, SW_SHOWNOACTIVATE);
  InvalidateRect(state.list, nullptr, TRUE);
  // Capture sends all mouse input to the list, including clicks elsewhere, which close it.
  SetCapture(state.list);
}

void drawRow(HWND combo, HDC dc, const ComboState& state, int index, const RECT& rect, UINT itemState) {
  if (isOwnerDrawn(combo)) {
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_COMBOBOX;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID(combo));
    // For no selection the index -1 is passed converted to UINT, with item data 0.
    item.itemID = static_cast<UINT>(index);
    item.itemAction = ODA_DRAWENTIRE;
    // Disabling the box adds ODS_DISABLED to whatever state the caller asked for.
    item.itemState = itemState | (IsWindowEnabled(combo) ? 0 : ODS_DISABLED);
    item.hwndItem = combo;
    item.hDC = dc;
    item.rcItem = rect;
    item.itemData =
        index >= 0 && index < static_cast<int>(state.items.size()) ? state.items[static_cast<size_t>(index)].data : 0;
    if (const HWND parent = GetParent(combo))
      SendMessageW(parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
    return;
  }
  const bool selected = (itemState & ODS_SELECTED) != 0;
  FillRect(dc, &rect, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  const std::u16string text = itemText(combo, state, index);
  RECT textRect{rect.left + 2, rect.top, rect.right, rect.bottom};
  // DT_NOPREFIX keeps an ampersand in a row's text from becoming an underline.
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void paintCombo(HWND combo) {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(combo, &paint);
  if (!dc) return;
  const ComboState state = stateOf(combo);
  RECT client{};
  GetClientRect(combo, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
  FrameRect(dc, &client, GetSysColorBrush(COLOR_WINDOWFRAME));
  const HGDIOBJ previous = state.font ? SelectObject(dc, state.font) : nullptr;
  if (!state.edit) {
    // Only a drop list draws its field here; with an edit, the edit draws itself. The field shows
    // the focus look only while focused and closed.
    const UINT focus = state.focused && !state.dropped ? ODS_FOCUS | ODS_SELECTED : 0;
    drawRow(combo, dc, state, state.selected, fieldRect(combo), focus | ODS_COMBOBOXEDIT);
  }
  // The drop button: a face with a small downward triangle.
  const RECT button = buttonRect(combo);
  FillRect(dc, &button, GetSysColorBrush(state.dropped ? COLOR_BTNSHADOW : COLOR_BTNFACE));
  FrameRect(dc, &button, GetSysColorBrush(COLOR_WINDOWFRAME));
  // The arrow is a triangle 8 pixels wide and 4 tall, centred on the button.
  const int cx = (button.left + button.right) / 2, cy = (button.top + button.bottom) / 2;
  const POINT arrow[] = {{cx - 4, cy - 2}, {cx + 4, cy - 2}, {cx, cy + 2}};
  const HGDIOBJ brush = SelectObject(dc, GetSysColorBrush(COLOR_BTNTEXT));
  // The null pen draws the triangle without an outline; both selections are undone afterwards.
  const HGDIOBJ pen = SelectObject(dc, GetStockObject(NULL_PEN));
  Polygon(dc, arrow, 3);
  SelectObject(dc, pen);
  SelectObject(dc, brush);
  if (previous) SelectObject(dc, previous);
  EndPaint(combo, &paint);
}

void paintList(HWND list) {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(list, &paint);
  if (!dc) return;
  const HWND combo = boxOf(list);
  RECT client{};
  GetClientRect(list, &client);
  // The list asks its box for its colours, which asks the box's parent.
  auto brush = reinterpret_cast<HBRUSH>(
      SendMessageW(combo, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(list)));
  FillRect(dc, &client, brush ? brush : GetSysColorBrush(COLOR_WINDOW));
  const ComboState state = stateOf(combo);
  const HGDIOBJ previous = state.font ? SelectObject(dc, state.font) : nullptr;
  for (int index = 0; index < static_cast<int>(state.items.size()); ++index) {
    const RECT row{client.left, client.top + index * state.itemHeight, client.right,
                   client.top + (index + 1) * state.itemHeight};
    // Rows below the visible client area are not drawn.
    if (row.top >= client.bottom) break;
    // The hot row is drawn selected and focused; with ODS_SELECTED the non-owner-drawn rows use
    // the highlight colours.
    drawRow(combo, dc, state, index, row, index == state.hot ? ODS_SELECTED | ODS_FOCUS : 0);
  }
  if (previous) SelectObject(dc, previous);
  EndPaint(list, &paint);
}

// LB_ITEMFROMPOINT's answer: the row in the low word, 1 in the high word when outside the client.
LRESULT itemFromPoint(HWND list, LPARAM lParam) {
  const HWND combo = boxOf(list);
  const ComboState state = stateOf(combo);
  RECT client{};
  GetClientRect(list, &client);
  const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  const int count = static_cast<int>(state.items.size());
  const bool inside = PtInRect(&client, point) != FALSE;
  // With rows 15 high and y = 40, the row is 2. It is then clamped into 0 to count-1, so y below
  // the last row still names that row but is flagged only if outside the client.
  int row = state.itemHeight > 0 ? (point.y - client.top) / state.itemHeight : 0;
  row = std::max(0, std::min(row, count - 1));
  // An empty list always reports outside in the high word.
  return MAKELONG(static_cast<WORD>(row), inside && row < count && count > 0 ? 0 : 1);
}

LRESULT CALLBACK listProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCDESTROY: listBoxes().take(list); return 0;
    case WM_PAINT: paintList(list); return 0;
    case WM_ERASEBKGND: return 1;
    // Clicking the list does not activate it, so focus stays with the box or its edit.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case LB_ITEMFROMPOINT: return itemFromPoint(list, lParam);
    case WM_MOUSEMOVE: {
      const LRESULT hit = itemFromPoint(list, lParam);
      // Moves the highlight only while the pointer is over a row.
      if (HIWORD(hit) == 0) {
        const HWND combo = boxOf(list);
        change(combo, [hit](ComboState& state) { state.hot = LOWORD(hit); });
        InvalidateRect(list, nullptr, FALSE);
      }
      return 0;
    }
    case WM_LBUTTONDOWN: {
      const HWND combo = boxOf(list);
      change(combo, [](ComboState& state) { state.pressSeen = true; });
      // A press outside the list's rows closes it without a choice.
      if (HIWORD(itemFromPoint(list, lParam)) != 0) closeList(combo, false);
      return 0;
    }
    case WM_LBUTTONUP: {
      const HWND combo = boxOf(list);
      const LRESULT hit = itemFromPoint(list, lParam);
      if (HIWORD(hit) == 0)
        choose(combo, LOWORD(hit));
      else if (stateOf(combo).pressSeen)
        closeList(combo, false);
      return 0;
    }
    case WM_CAPTURECHANGED: {
      const HWND combo = boxOf(list);
      // Another window took the capture; closeList clears dropped first, so a close from inside
      // closeList does nothing here.
      if (IsWindow(combo) && stateOf(combo).dropped) closeList(combo, false);
      return 0;
    }
    default: return DefWindowProcW(list, message, wParam, lParam);
  }
}

void createParts(HWND combo) {
  const HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(combo, GWLP_HINSTANCE));
  // A popup owned by the box, with a placeholder size; openList sets its real position and size.
  const HWND list = CreateWindowExW(WS_EX_TOOLWINDOW, WC_COMBOLBOXW, u"", WS_POPUP | WS_BORDER, 0, 0, 10, 10, combo,
                                    nullptr, instance, nullptr);
  // Registers the list-to-box link before anything can paint or click the list.
  listBoxes().with(list, [combo](HWND& box) { return box = combo; });
  HWND edit = nullptr;
  // Only CBS_DROPDOWN gets an edit, placed over the field and sharing the box's CBS_AUTOHSCROLL
  // choice.
  if ((styleOf(combo) & 3) == CBS_DROPDOWN) {
    const RECT field = fieldRect(combo);
    const DWORD editStyle = WS_CHILD | WS_VISIBLE | ((styleOf(combo) & CBS_AUTOHSCROLL) ? ES_AUTOHSCROLL : 0);
    edit = CreateWindowExW(0, WC_EDITW, u"", editStyle, field.left, field.top, field.right - field.left,
                           field.bottom - field.top, combo, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditId)),
                           instance, nullptr);
  }
  int height = kDefaultItemHeight;
  // An owner-drawn box asks its parent once, for item 0, for the height used by every row; an
  // unanswered request keeps 15.
  if (isOwnerDrawn(combo)) {
    MEASUREITEMSTRUCT measure{};
    measure.CtlType = ODT_COMBOBOX;
    measure.CtlID = static_cast<UINT>(GetDlgCtrlID(combo));
    measure.itemID = 0;
    measure.itemHeight = static_cast<UINT>(height);
    if (const HWND parent = GetParent(combo))
      SendMessageW(parent, WM_MEASUREITEM, measure.CtlID, reinterpret_cast<LPARAM>(&measure));
    height = static_cast<int>(measure.itemHeight);
  }
  change(combo, [&](ComboState& state) {
    state.list = list;
    state.edit = edit;
    state.itemHeight = height;
  });
}

LRESULT addItem(HWND combo, int position, LPARAM lParam) {
  Item item;
  if (hasStrings(combo))
    item.text = lParam ? std::u16string(reinterpret_cast<LPCWSTR>(lParam)) : std::u16string();
  else
    item.data = static_cast<ULONG_PTR>(lParam);
  LRESULT index = CB_ERR;
  change(combo, [&](ComboState& state) {
    const int count = static_cast<int>(state.items.size());
    // A negative position or one past the end appends; for example, position -1 on three rows
    // inserts at 3.
    const int at = position < 0 || position > count ? count : position;
    state.items.insert(state.items.begin() + at, item);
    // Keeps the same row selected: with row 2 selected, inserting at 1 moves the selection to 3.
    if (state.selected >= at) ++state.selected;
    index = at;
  });
  if (const HWND list = stateOf(combo).list) InvalidateRect(list, nullptr, FALSE);
  return index;
}

LRESULT itemString(HWND combo, int index, LPARAM out, bool lengthOnly) {
  const ComboState state = stateOf(combo);
  if (index < 0 || index >= static_cast<int>(state.items.size())) return CB_ERR;
  const Item& item = state.items[static_cast<size_t>(index)];
  // Rows without strings copy their data value and report its size instead of a text length.
  if (!hasStrings(combo)) {
    if (!lengthOnly && out) *reinterpret_cast<ULONG_PTR*>(out) = item.data;
    return static_cast<LRESULT>(sizeof(ULONG_PTR));
  }
  if (!lengthOnly && out)
    std::copy(item.text.c_str(), item.text.c_str() + item.text.size() + 1, reinterpret_cast<LPWSTR>(out));
  return static_cast<LRESULT>(item.text.size());
}

LRESULT keyDown(HWND combo, WPARAM key) {
  const ComboState state = stateOf(combo);
  const bool alt = GetKeyState(VK_MENU) < 0;
  // F4, or Alt with an arrow, toggles the list open or closed, both on GetKeyState's high bit.
  if (key == VK_F4 || (alt && (key == VK_DOWN || key == VK_UP))) {
    if (state.dropped)
      closeList(combo, false);
    else
      openList(combo);
    return 0;
  }
  const int count = static_cast<int>(state.items.size());
  if (state.dropped) {
    if (key == VK_DOWN || key == VK_UP) {
      // Moves the highlight one row, clamped to the ends; with hot at -1, Down goes to 0.
      const int hot = std::max(0, std::min(count - 1, state.hot + (key == VK_DOWN ? 1 : -1)));
      change(combo, [hot](ComboState& each) { each.hot = hot; });
      InvalidateRect(state.list, nullptr, FALSE);
    } else if (key == VK_RETURN) {
      choose(combo, state.hot);
    } else if (key == VK_ESCAPE) {
      closeList(combo, false);
    }
    return 0;
  }
  // A closed drop list moves the selection directly through choose, so each step sends
  // CBN_SELCHANGE; from no selection, Down picks row 0 and Up also picks 0.
  if (isDropList(combo) && (key == VK_DOWN || key == VK_UP) && count > 0)
    choose(combo, std::max(0, std::min(count - 1, state.selected + (key == VK_DOWN ? 1 : -1))));
  return 0;
}

LRESULT CALLBACK comboProc(HWND combo, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // A no-op access that reaches the box's entry at creation, before WM_CREATE builds the
    // children.
    case WM_NCCREATE: change(combo, [](ComboState&) {}); return DefWindowProcW(combo, message, wParam, lParam);
    case WM_CREATE: createParts(combo); return 0;
    case WM_DESTROY: {
      const ComboState state = stateOf(combo);
      // Frees the capture before the list that holds it goes away.
      if (state.dropped && GetCapture() == state.list) ReleaseCapture();
      if (state.list) DestroyWindow(state.list);
      return 0;
    }
    case WM_NCDESTROY: comboStates().take(combo); return 0;
    case WM_PAINT: paintCombo(combo); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETFONT: {
      const ComboState state = stateOf(combo);
      change(combo, [wParam](ComboState& each) { each.font = reinterpret_cast<HFONT>(wParam); });
      // The edit gets the same font and redraw flag.
      if (state.edit) SendMessageW(state.edit, WM_SETFONT, wParam, lParam);
      if (lParam) InvalidateRect(combo, nullptr, FALSE);
      return 0;
    }
    case WM_GETFONT: return reinterpret_cast<LRESULT>(stateOf(combo).font);
    case WM_SETTEXT: {
      const ComboState state = stateOf(combo);
      // A null text counts as empty.
      const std::u16string text = lParam ? reinterpret_cast<LPCWSTR>(lParam) : u"";
      if (state.edit) {
        change(combo, [](ComboState& each) { each.settingEditText = true; });
        SetWindowTextW(state.edit, text.c_str());
        change(combo, [](ComboState& each) { each.settingEditText = false; });
        // With an edit, the text goes there unchecked against the rows and without CBN_EDITCHANGE.
        return TRUE;
      }
      // A drop-down list shows only its rows: the row with the text becomes the selection; an empty
      // text changes nothing.
      if (text.empty()) return TRUE;
      // Exact, case-insensitive match from the top; a missing text returns CB_ERR and keeps the
      // old selection.
      const int found = findItem(state, -1, text, true);
      if (found == CB_ERR) return CB_ERR;
      setSelection(combo, found);
      return TRUE;
    }
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: {
      const ComboState state = stateOf(combo);
      if (state.edit) return SendMessageW(state.edit, message, wParam, lParam);
      if (message == WM_GETTEXTLENGTH) return static_cast<LRESULT>(state.shown.size());
      if (wParam == 0 || !lParam) return 0;
      // Copies at most wParam-1 units and terminates; with `shown` "Hello" and wParam 4 the buffer
      // gets "Hel" and 3 is returned.
      const size_t count = std::min(state.shown.size(), static_cast<size_t>(wParam) - 1);
      auto* out = reinterpret_cast<LPWSTR>(lParam);
      std::copy(state.shown.begin(), state.shown.begin() + static_cast<std::ptrdiff_t>(count), out);
      out[count] = 0;
      return static_cast<LRESULT>(count);
    }
    case WM_COMMAND: {
      // From the edit child.
      const ComboState state = stateOf(combo);
      // Only commands from the box's own edit are handled; for these the box maps EN_ codes to the
      // matching CBN_ codes.
      if (reinterpret_cast<HWND>(lParam) != state.edit || !state.edit) return 0;
      if (HIWORD(wParam) == EN_CHANGE && !state.settingEditText) notifyParent(combo, CBN_EDITCHANGE);
      if (HIWORD(wParam) == EN_SETFOCUS) notifyParent(combo, CBN_SETFOCUS);
      if (HIWORD(wParam) == EN_KILLFOCUS) {
        // Losing focus to another window closes the list without a choice.
        closeList(combo, false);
        notifyParent(combo, CBN_KILLFOCUS);
      }
      return 0;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      // The edit's and the list's colour requests go to the box's parent, which answers as for its
      // own controls.
      if (const HWND parent = GetParent(combo)) return SendMessageW(parent, message, wParam, lParam);
      return 0;
    case WM_SETFOCUS: {
      const ComboState state = stateOf(combo);
      if (state.edit) {
        // Focus passes to the edit, whose EN_SETFOCUS then produces CBN_SETFOCUS.
        SetFocus(state.edit);
        return 0;
      }
      change(combo, [](ComboState& each) { each.focused = true; });
      InvalidateRect(combo, nullptr, FALSE);
      notifyParent(combo, CBN_SETFOCUS);
      return 0;
    }
    case WM_KILLFOCUS:
      // With an edit, focus loss is reported through the edit's EN_KILLFOCUS instead.
      if (stateOf(combo).edit) return 0;
      change(combo, [](ComboState& each) { each.focused = false; });
      closeList(combo, false);
      InvalidateRect(combo, nullptr, FALSE);
      notifyParent(combo, CBN_KILLFOCUS);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      const ComboState state = stateOf(combo);
      // A click focuses the edit if there is one, otherwise the box.
      const HWND focus = state.edit ? state.edit : combo;
      if (GetFocus() != focus) SetFocus(focus);
      const RECT button = buttonRect(combo);
      const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      // A drop list opens or closes on a click anywhere; a drop-down only on its button.
      if (!state.edit || PtInRect(&button, point)) {
        if (stateOf(combo).dropped)
          closeList(combo, false);
        else
          openList(combo);
      }
      return 0;
    }
    // While the list is open the box asks for every key, so Enter and Escape reach keyDown instead
    // of the dialog.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS | (stateOf(combo).dropped ? DLGC_WANTMESSAGE : 0);
    case WM_KEYDOWN: return keyDown(combo, wParam);
    case WM_CHAR: {
      const ComboState state = stateOf(combo);
      // Only a closed drop list searches by character; control characters below 0x20 are ignored.
      if (!isDropList(combo) || state.dropped || wParam < 0x20) return 0;
      // The search goes through the box's own WM_CHARTOITEM. The current selection is packed as a
      // 16-bit word and read back as a short, so -1 survives.
      const LRESULT row = SendMessageW(combo, WM_CHARTOITEM, MAKEWPARAM(static_cast<WORD>(wParam), state.selected),
                                       reinterpret_cast<LPARAM>(state.list));
      // -2 from the search, meaning no match, leaves the selection as it is.
      if (row >= 0) choose(combo, static_cast<int>(row));
      return 0;
    }
    case WM_CHARTOITEM: {
      // The default search: the next row whose text starts with the character.
      const std::u16string typed(1, static_cast<char16_t>(LOWORD(wParam)));
      // Searching from the selection finds the next matching row, so repeating a character cycles
      // through rows with that initial.
      const int found = findItem(stateOf(combo), static_cast<short>(HIWORD(wParam)), typed, false);
      return found == CB_ERR ? -2 : found;
    }
    case CB_ADDSTRING: return addItem(combo, -1, lParam);
    case CB_INSERTSTRING: return addItem(combo, static_cast<int>(wParam), lParam);
    case CB_DELETESTRING: {
      LRESULT left = CB_ERR;
      change(combo, [&](ComboState& state) {
        const int index = static_cast<int>(wParam);
        if (index < 0 || index >= static_cast<int>(state.items.size())) return;
        state.items.erase(state.items.begin() + index);
        // Deleting the selected row clears the selection; deleting a row before it shifts it down
        // by one.
        if (state.selected == index) state.selected = -1;
        if (state.selected > index) --state.selected;
        left = static_cast<LRESULT>(state.items.size());
      });
      // Returns the rows left, or CB_ERR for an index out of range.
      return left;
    }
    case CB_RESETCONTENT:
      change(combo, [](ComboState& state) {
        state.items.clear();
        state.selected = state.hot = -1;
        // Clears the drop list's field text along with the rows.
        state.shown.clear();
      });
      InvalidateRect(combo, nullptr, FALSE);
      return 0;
    case CB_GETCOUNT: return static_cast<LRESULT>(stateOf(combo).items.size());
    case CB_GETCURSEL: return stateOf(combo).selected;
    case CB_SETCURSEL: return setSelection(combo, static_cast<int>(wParam));
    case CB_GETLBTEXT: return itemString(combo, static_cast<int>(wParam), lParam, false);
    case CB_GETLBTEXTLEN: return itemString(combo, static_cast<int>(wParam), 0, true);
    case CB_GETITEMDATA: {
      const ComboState state = stateOf(combo);
      const int index = static_cast<int>(wParam);
      if (index < 0 || index >= static_cast<int>(state.items.size())) return CB_ERR;
      return static_cast<LRESULT>(state.items[static_cast<size_t>(index)].data);
    }
    case CB_SETITEMDATA: {
      LRESULT result = CB_ERR;
      change(combo, [&](ComboState& state) {
        const int index = static_cast<int>(wParam);
        if (index < 0 || index >= static_cast<int>(state.items.size())) return;
        state.items[static_cast<size_t>(index)].data = static_cast<ULONG_PTR>(lParam);
        result = TRUE;
      });
      return result;
    }
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
    case CB_SELECTSTRING: {
      const std::u16string text = lParam ? reinterpret_cast<LPCWSTR>(lParam) : u"";
      // wParam is the row after which the search starts, -1 meaning from the top. Only
      // CB_FINDSTRINGEXACT needs a whole-text match.
      const int found = findItem(stateOf(combo), static_cast<int>(wParam), text, message == CB_FINDSTRINGEXACT);
      if (message != CB_SELECTSTRING || found == CB_ERR) return found;
      // CB_SELECTSTRING selects the first prefix match without sending CBN_SELCHANGE.
      return setSelection(combo, found);
    }
    case CB_GETITEMHEIGHT: return stateOf(combo).itemHeight;
    case CB_SHOWDROPDOWN:
      if (wParam)
        openList(combo);
      else
        closeList(combo, false);
      // Returns TRUE whether or not the list changed state.
      return TRUE;
    case CB_GETDROPPEDSTATE: return stateOf(combo).dropped ? TRUE : FALSE;
    case CB_GETEDITSEL: {
      const HWND edit = stateOf(combo).edit;
      if (!edit) return CB_ERR;
      return SendMessageW(edit, EM_GETSEL, wParam, lParam);
    }
    case CB_SETEDITSEL: {
      const HWND edit = stateOf(combo).edit;
      if (!edit) return CB_ERR;
      // Both words of lParam are sign-extended, so -1 reaches EM_SETSEL as -1.
      SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(static_cast<short>(LOWORD(lParam))),
                   static_cast<LPARAM>(static_cast<short>(HIWORD(lParam))));
      return TRUE;
    }
    default: return DefWindowProcW(combo, message, wParam, lParam);
  }
}

}  // namespace

BOOL GetComboBoxInfo(HWND combo, PCOMBOBOXINFO info) {
  // Needs the caller's cbSize set and a window known to this class.
  if (!info || info->cbSize != sizeof(COMBOBOXINFO) || !comboStates().has(combo)) return FALSE;
  const ComboState state = stateOf(combo);
  info->rcItem = fieldRect(combo);
  info->rcButton = buttonRect(combo);
  info->stateButton = state.dropped ? 0x00000008 : 0;  // STATE_SYSTEM_PRESSED
  info->hwndCombo = combo;
  // A drop list has no edit, so the box itself is reported as the item window.
  info->hwndItem = state.edit ? state.edit : combo;
  info->hwndList = state.list;
  return TRUE;
}

namespace winstub::comctl {

void registerComboBoxClass() {
  static const bool registered = [] {
    // The Edit class must exist before createParts makes a drop-down's edit.
    registerEditClass();
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS | CS_PARENTDC | CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = &comboProc;
    windowClass.lpszClassName = WC_COMBOBOXW;
    WNDCLASSEXW listClass{};
    listClass.cbSize = sizeof listClass;
    // The list class keeps only double clicks; the popup is sized and shown by openList.
    listClass.style = CS_DBLCLKS;
    listClass.lpfnWndProc = &listProc;
    listClass.lpszClassName = WC_COMBOLBOXW;
    return RegisterClassExW(&windowClass) != 0 && RegisterClassExW(&listClass) != 0;
  }();
  (void)registered;
}

}  // namespace winstub::comctl

namespace {
// Registers both classes during static initialization, before any box can be created by name.
const bool kComboBoxClassRegistered = (winstub::comctl::registerComboBoxClass(), true);
}  // namespace
