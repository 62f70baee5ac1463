/*
 * Implements a report-style list view. Each window's ListState holds the rows (texts by sub-item,
 * state bits, item data), the first visible row, the font, the label edit and drag detection,
 * reached through withList and often read as a copied snapshot. Columns exist only in a child
 * header control made on WM_CREATE; widths are read back with HDM messages whenever rows are laid
 * out, hit or drawn. Row positions follow from the header height, the row height and the top row.
 * State changes report LVN_ITEMCHANGED, painting offers each row to the parent through
 * NM_CUSTOMDRAW, and a label edit is an Edit child whose messages pass through editProc until
 * endEdit finishes it.
 */
#include "platform/win/comctl/ListView.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/win/WinDialog.h"
#include "platform/win/WinFocus.h"
#include "platform/win/WinInput.h"
#include "platform/win/WinPaint.h"
#include "platform/win/WinSystem.h"
#include "platform/win/WinUser.h"
#include "platform/win/WinWindowTable.h"
#include "platform/win/comctl/Edit.h"
#include "platform/win/gdi/GdiDC.h"
#include "platform/win/gdi/GdiDraw.h"
#include "platform/win/gdi/GdiObjects.h"
#include "platform/win/gdi/GdiText.h"

namespace {

struct ListItem {
  // May hold fewer texts than there are columns; missing ones read as empty.
  std::vector<std::u16string> texts;  // by sub-item
  UINT state = 0;
  LPARAM data = 0;
};

struct ListState {
  std::vector<ListItem> items;
  HWND header = nullptr;
  int headerHeight = 0;
  // Replaced by the parent's WM_MEASUREITEM answer for LVS_OWNERDRAWFIXED lists.
  int rowHeight = winstub::comctl::kListDefaultRowHeight;
  // Cleared by WM_SETFONT so the parent is asked again.
  bool measured = false;
  int top = 0;  // first visible row
  COLORREF background = 0xFFFFFF;
  // Only stored and handed back; nothing here reads its bits.
  DWORD exStyle = 0;
  HFONT font = nullptr;
  // The label edit under way.
  HWND edit = nullptr;
  int editItem = -1;
  // The Edit class's own procedure, which editProc passes messages on to.
  WNDPROC editProc = nullptr;
  // Drag detection: where the held left button was first seen over a row.
  bool held = false;
  int heldItem = -1;
  POINT heldAt{};
  // Set once LVN_BEGINDRAG has been tried for the current press, so it is sent at most once per
  // press.
  bool dragSent = false;
};

winstub::detail::PerWindowState<ListState>& listStates() {
  static auto* states = new winstub::detail::PerWindowState<ListState>;
  return *states;
}

template <class Action>
auto withList(HWND list, Action action) {
  return listStates().with(list, action);
}

// A copy: changes must go through withList.
ListState stateOf(HWND list) {
  return withList(list, [](ListState& state) { return state; });
}

DWORD styleOf(HWND list) { return static_cast<DWORD>(GetWindowLongW(list, GWL_STYLE)); }

int itemCount(HWND list) {
  return withList(list, [](ListState& state) { return static_cast<int>(state.items.size()); });
}

bool validItem(HWND list, int index) { return index >= 0 && index < itemCount(list); }

// Fills hwndFrom and idFrom before sending; with no parent the answer is 0.
LRESULT notifyParent(HWND list, NMHDR& header) {
  const HWND parent = GetParent(list);
  header.hwndFrom = list;
  header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(list));
  return parent ? SendMessageW(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header)) : 0;
}

// Column widths from the header's items.
std::vector<int> columnWidths(HWND list) {
  const HWND header = stateOf(list).header;
  std::vector<int> widths;
  if (!header) return widths;
  const int count = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    HDITEMW item{HDI_WIDTH, 0, nullptr, 0, 0, 0};
    SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    widths.push_back(item.cxy);
  }
  return widths;
}

int totalWidth(HWND list) {
  int total = 0;
  for (int width : columnWidths(list)) total += width;
  return total;
}

// The row height; the parent is asked once per font.
int rowHeight(HWND list) {
  const ListState state = stateOf(list);
  if (state.measured || !(styleOf(list) & LVS_OWNERDRAWFIXED)) return state.rowHeight;
  MEASUREITEMSTRUCT measure{};
  measure.CtlType = ODT_LISTVIEW;
  measure.CtlID = static_cast<UINT>(GetDlgCtrlID(list));
  measure.itemHeight = static_cast<UINT>(winstub::comctl::kListDefaultRowHeight);
  withList(list, [](ListState& current) { current.measured = true; });
  if (const HWND parent = GetParent(list))
    SendMessageW(parent, WM_MEASUREITEM, measure.CtlID, reinterpret_cast<LPARAM>(&measure));
  const int height = std::max(1, static_cast<int>(measure.itemHeight));
  withList(list, [height](ListState& current) { current.rowHeight = height; });
  return height;
}

RECT rowBounds(HWND list, int index) {
  const ListState state = stateOf(list);
  const int height = rowHeight(list);
  // Example: header 24, rows 16 high, top row 3: row 5 spans 56 to 72. Rows above the top get
  // negative positions, and the width is the columns' total, not the client's.
  const LONG top = state.headerHeight + (index - state.top) * height;
  return RECT{0, top, totalWidth(list), top + height};
}

int visibleRows(HWND list) {
  RECT client{};
  GetClientRect(list, &client);
  // Counts whole rows only and never less than 1. Example: client bottom 100, header 24, rows 16:
  // 76 / 16 gives 4.
  return std::max(1, static_cast<int>((client.bottom - stateOf(list).headerHeight) / rowHeight(list)));
}

LVHITTESTINFO hitTest(HWND list, POINT point) {
  LVHITTESTINFO info{point, LVHT_NOWHERE, -1, 0};
  const ListState state = stateOf(list);
  RECT client{};
  GetClientRect(list, &client);
  // Points over the header report LVHT_ABOVE and no item.
  if (point.y < state.headerHeight) {
    info.flags = LVHT_ABOVE;
    return info;
  }
  const int row = state.top + (point.y - state.headerHeight) / rowHeight(list);
  // Below the client area or past the last row: no item.
  if (point.y >= client.bottom || row >= static_cast<int>(state.items.size())) {
    info.flags = LVHT_BELOW | LVHT_NOWHERE;
    return info;
  }
  const std::vector<int> widths = columnWidths(list);
  int left = 0;
  for (size_t column = 0; column < widths.size(); ++column) {
    if (point.x >= left && point.x < left + widths[column]) {
      // Any column counts as the label; the column is reported as the sub-item.
      info.flags = LVHT_ONITEMLABEL;
      info.iItem = row;
      info.iSubItem = static_cast<int>(column);
      return info;
    }
    left += widths[column];
  }
  // Left of column 0 hits nothing; right of the last column is LVHT_TORIGHT, still with no item.
  info.flags = point.x < 0 ? LVHT_NOWHERE : LVHT_TORIGHT;
  return info;
}

// Sets the masked bits of one item's state and reports the change.
void changeState(HWND list, int index, UINT state, UINT mask) {
  UINT before = 0, after = 0;
  LPARAM data = 0;
  const bool found = withList(list, [&](ListState& current) {
    if (index < 0 || index >= static_cast<int>(current.items.size())) return false;
    ListItem& item = current.items[static_cast<size_t>(index)];
    before = item.state;
    // Only masked bits change. Example: mask LVIS_SELECTED with state 0 clears the selection and
    // keeps the focus bit.
    item.state = (item.state & ~mask) | (state & mask);
    after = item.state;
    data = item.data;
    return true;
  });
  // An unknown index or an unchanged state neither redraws nor notifies.
  if (!found || before == after) return;
  InvalidateRect(list, nullptr, FALSE);
  NMLISTVIEW change{};
  change.hdr.code = LVN_ITEMCHANGED;
  change.iItem = index;
  change.uNewState = after;
  change.uOldState = before;
  change.uChanged = LVIF_STATE;
  change.lParam = data;
  notifyParent(list, change.hdr);
}

// One item's state, or every item's for -1; selecting or focusing one item in a single-selection
// list takes the bit from the others first.
void setItemState(HWND list, int index, UINT state, UINT mask) {
  const int count = itemCount(list);
  if (index < 0) {
    // -1 applies to every item, each change notified on its own, with no exclusivity.
    for (int i = 0; i < count; ++i) changeState(list, i, state, mask);
    return;
  }
  // Focus is always held by one item, selection only in LVS_SINGLESEL lists. Only setting a bit
  // takes it from the others, and their losses are reported before the target's gain.
  UINT exclusive = mask & state & LVIS_FOCUSED;
  if (styleOf(list) & LVS_SINGLESEL) exclusive |= mask & state & LVIS_SELECTED;
  if (exclusive)
    for (int i = 0; i < count; ++i)
      if (i != index) changeState(list, i, 0, exclusive);
  changeState(list, index, state, mask);
}

int nextItem(HWND list, int start, UINT flags) {
  const ListState state = stateOf(list);
  // Searches strictly after `start`, so -1 starts at row 0; flags 0 take the next row.
  for (int i = std::max(0, start + 1); i < static_cast<int>(state.items.size()); ++i) {
    const UINT itemState = state.items[static_cast<size_t>(i)].state;
    if ((flags & LVNI_SELECTED) && !(itemState & LVIS_SELECTED)) continue;
    if ((flags & LVNI_FOCUSED) && !(itemState & LVIS_FOCUSED)) continue;
    return i;
  }
  return -1;
}

void copyText(const std::u16string& text, LPWSTR out, int size) {
  if (!out || size <= 0) return;
  // Copies at most size - 1 units and terminates.
  const size_t count = std::min(text.size(), static_cast<size_t>(size - 1));
  std::copy_n(text.begin(), count, out);
  out[count] = 0;
}

std::u16string textOf(const ListItem& item, int subItem) {
  return subItem >= 0 && static_cast<size_t>(subItem) < item.texts.size() ? item.texts[static_cast<size_t>(subItem)]
                                                                          : std::u16string();
}

LRESULT setItem(HWND list, const LVITEMW& given, bool inserting) {
  LRESULT result = -1;
  withList(list, [&](ListState& state) {
    int index = given.iItem;
    if (inserting) {
      // The insert index is held to [0, count]; the answer is where the row went.
      index = std::max(0, std::min(index, static_cast<int>(state.items.size())));
      state.items.insert(state.items.begin() + index, ListItem());
    } else if (index < 0 || index >= static_cast<int>(state.items.size())) {
      return;
    }
    ListItem& item = state.items[static_cast<size_t>(index)];
    // A negative sub-item means 0; the text list grows with empty strings up to it.
    const size_t sub = static_cast<size_t>(std::max(0, given.iSubItem));
    if ((given.mask & LVIF_TEXT) && given.pszText) {
      if (item.texts.size() <= sub) item.texts.resize(sub + 1);
      item.texts[sub] = given.pszText;
    }
    if (given.mask & LVIF_PARAM) item.data = given.lParam;
    result = inserting ? index : TRUE;
  });
  // State goes through setItemState once the row is in place, so exclusivity and LVN_ITEMCHANGED
  // apply; an insert does this only with a non-zero state mask.
  if (result >= 0 && !inserting && (given.mask & LVIF_STATE))
    setItemState(list, given.iItem, given.state, given.stateMask);
  if (result >= 0 && inserting && (given.mask & LVIF_STATE) && given.stateMask)
    setItemState(list, static_cast<int>(result), given.state, given.stateMask);
  InvalidateRect(list, nullptr, FALSE);
  return result;
}

LRESULT getItem(HWND list, LVITEMW* out) {
  if (!out) return FALSE;
  const ListState state = stateOf(list);
  if (out->iItem < 0 || out->iItem >= static_cast<int>(state.items.size())) return FALSE;
  const ListItem& item = state.items[static_cast<size_t>(out->iItem)];
  if (out->mask & LVIF_TEXT) copyText(textOf(item, out->iSubItem), out->pszText, out->cchTextMax);
  // Only the bits in stateMask are returned.
  if (out->mask & LVIF_STATE) out->state = item.state & out->stateMask;
  if (out->mask & LVIF_PARAM) out->lParam = item.data;
  return TRUE;
}

// Columns.

LRESULT insertColumn(HWND list, int index, const LVCOLUMNW* column) {
  const HWND header = stateOf(list).header;
  if (!column || !header) return -1;
  // The format is always sent, as 0 unless LVCF_FMT.
  HDITEMW item{HDI_FORMAT, 0, nullptr, 0, 0, 0};
  if (column->mask & LVCF_WIDTH) item.mask |= HDI_WIDTH, item.cxy = column->cx;
  if ((column->mask & LVCF_TEXT) && column->pszText) item.mask |= HDI_TEXT, item.pszText = column->pszText;
  if (column->mask & LVCF_FMT) item.fmt = column->fmt;
  const LRESULT at = SendMessageW(header, HDM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  InvalidateRect(list, nullptr, FALSE);
  return at;
}

LRESULT columnInfo(HWND list, int index, LVCOLUMNW* column, bool setting) {
  const HWND header = stateOf(list).header;
  if (!column || !header) return FALSE;
  HDITEMW item{0, 0, nullptr, 0, 0, 0};
  if (column->mask & LVCF_WIDTH) item.mask |= HDI_WIDTH, item.cxy = column->cx;
  if (column->mask & LVCF_FMT) item.mask |= HDI_FORMAT, item.fmt = column->fmt;
  if (column->mask & LVCF_TEXT)
    item.mask |= HDI_TEXT, item.pszText = column->pszText, item.cchTextMax = column->cchTextMax;
  // For a get the column's own text buffer is handed on, so the header writes the title straight
  // into it.
  const LRESULT done = SendMessageW(header, setting ? HDM_SETITEMW : HDM_GETITEMW, static_cast<WPARAM>(index),
                                    reinterpret_cast<LPARAM>(&item));
  if (done && !setting) {
    if (column->mask & LVCF_WIDTH) column->cx = item.cxy;
    if (column->mask & LVCF_FMT) column->fmt = item.fmt;
    // The sub-item of a column is its index.
    if (column->mask & LVCF_SUBITEM) column->iSubItem = index;
  }
  if (done && setting) InvalidateRect(list, nullptr, FALSE);
  return done;
}

LRESULT deleteColumn(HWND list, int index) {
  const HWND header = stateOf(list).header;
  if (!header || SendMessageW(header, HDM_DELETEITEM, static_cast<WPARAM>(index), 0) == FALSE) return FALSE;
  // The header removed the column first; each row then loses that sub-item's text, so later texts
  // move one column left.
  withList(list, [index](ListState& state) {
    for (ListItem& item : state.items)
      if (static_cast<size_t>(index) < item.texts.size()) item.texts.erase(item.texts.begin() + index);
  });
  InvalidateRect(list, nullptr, FALSE);
  return TRUE;
}

LRESULT setColumnWidth(HWND list, int index, int width) {
  // Negative widths become 0.
  LVCOLUMNW column{LVCF_WIDTH, 0, std::max(0, width), nullptr, 0, 0};
  return columnInfo(list, index, &column, true);
}

// The widest text of the column in the list's font, with 12 pixels to spare.
int fittingWidth(HWND list, int column) {
  const ListState state = stateOf(list);
  const HDC dc = GetDC(list);
  if (!dc) return 0;
  const HGDIOBJ previous = state.font ? SelectObject(dc, state.font) : nullptr;
  int widest = 0;
  for (const ListItem& item : state.items) {
    // Only row texts are measured with DT_CALCRECT; the column title is not.
    const std::u16string text = textOf(item, column);
    RECT rect{0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    widest = std::max(widest, static_cast<int>(rect.right - rect.left));
  }
  if (previous) SelectObject(dc, previous);
  ReleaseDC(list, dc);
  return widest + 12;
}

// Scrolling.

void scrollTo(HWND list, int top) {
  const int count = itemCount(list);
  // The top row stays in [0, count - visible rows]. Example: 20 rows, 4 visible: the top is at
  // most 16.
  const int last = std::max(0, count - visibleRows(list));
  const int clamped = std::max(0, std::min(top, last));
  const bool moved = withList(list, [clamped](ListState& state) {
    const bool changed = state.top != clamped;
    state.top = clamped;
    return changed;
  });
  if (moved) InvalidateRect(list, nullptr, TRUE);
}

void ensureVisible(HWND list, int index) {
  const ListState state = stateOf(list);
  const int rows = visibleRows(list);
  // A row above the view becomes the top; one below becomes the bottom row. Example: top 0, 4
  // rows, row 9: top becomes 6.
  if (index < state.top)
    scrollTo(list, index);
  else if (index >= state.top + rows)
    scrollTo(list, index - rows + 1);
}

// Label editing.

void endEdit(HWND list, bool keep);

// Subclass of the label edit: its owner is the parent list, whose state holds the Edit procedure
// to pass messages on to.
LRESULT CALLBACK editProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND list = GetParent(edit);
  const WNDPROC previous = withList(list, [](ListState& state) { return state.editProc; });
  switch (message) {
    // Claims every key so a dialog leaves Enter and Escape to the edit.
    case WM_GETDLGCODE: return DLGC_WANTALLKEYS | DLGC_WANTCHARS;
    case WM_KEYDOWN:
      if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
        // Enter keeps the text, Escape cancels.
        endEdit(list, wParam == VK_RETURN);
        return 0;
      }
      break;
    case WM_CHAR:
      // Swallows the Enter and Escape characters that follow those keys, so the Edit never types
      // them.
      if (wParam == '\r' || wParam == 0x1B) return 0;
      break;
    case WM_KILLFOCUS: {
      // The Edit sees losing the focus first; then the edit ends keeping its text.
      const LRESULT result = previous ? CallWindowProcW(previous, edit, message, wParam, lParam) : 0;
      endEdit(list, true);
      return result;
    }
    default: break;
  }
  return previous ? CallWindowProcW(previous, edit, message, wParam, lParam)
                  : DefWindowProcW(edit, message, wParam, lParam);
}

std::u16string windowText(HWND window) {
  // One extra unit for the terminator; then cut to the count actually copied.
  std::u16string text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, u'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window, &text[0], static_cast<int>(text.size()))));
  return text;
}

// Ends the edit once: the parent hears the text (none when cancelled), then the child goes.
void endEdit(HWND list, bool keep) {
  HWND edit = nullptr;
  int index = -1;
  // Clears the edit first, so a re-entry (the WM_KILLFOCUS from DestroyWindow, or a call from the
  // parent's handler) finds none and returns.
  withList(list, [&](ListState& state) {
    edit = state.edit;
    index = state.editItem;
    state.edit = nullptr;
    state.editItem = -1;
  });
  if (!edit) return;
  // A window already destroyed gives an empty text.
  std::u16string text = IsWindow(edit) ? windowText(edit) : std::u16string();
  NMLVDISPINFOW info{};
  info.hdr.code = LVN_ENDLABELEDITW;
  info.item.mask = LVIF_TEXT;
  info.item.iItem = index;
  // A cancel reports a null text; cchTextMax is the text's length.
  info.item.pszText = keep ? &text[0] : nullptr;
  info.item.cchTextMax = static_cast<int>(text.size());
  const bool focused = IsWindow(edit) && GetFocus() == edit;
  // The text is stored only if kept, the parent answered non-zero and the row still exists.
  if (notifyParent(list, info.hdr) != 0 && keep && validItem(list, index)) {
    LVITEMW item{LVIF_TEXT, index, 0, 0, 0, &text[0], 0, 0, 0};
    setItem(list, item, false);
  }
  if (IsWindow(edit)) DestroyWindow(edit);
  // Focus returns to the list only if the edit had it.
  if (focused && IsWindow(list)) SetFocus(list);
  if (IsWindow(list)) InvalidateRect(list, nullptr, FALSE);
}

LRESULT editLabel(HWND list, int index) {
  // A new edit first ends the one under way, keeping its text.
  if (stateOf(list).edit) endEdit(list, true);
  if (!(styleOf(list) & LVS_EDITLABELS) || !validItem(list, index)) return 0;
  ensureVisible(list, index);
  const RECT bounds = rowBounds(list, index);
  const std::vector<int> widths = columnWidths(list);
  // Column 0's width, or the whole row with no columns.
  const int width = widths.empty() ? bounds.right - bounds.left : widths[0];
  const HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(list, GWLP_HINSTANCE));
  const ListItem item = stateOf(list).items[static_cast<size_t>(index)];
  const std::u16string text = textOf(item, 0);
  // Made without WS_VISIBLE; it appears only after the parent allows the edit.
  const HWND edit = CreateWindowExW(0, WC_EDITW, text.c_str(), WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, bounds.left,
                                    bounds.top, width, bounds.bottom - bounds.top, list, nullptr, instance, nullptr);
  if (!edit) return 0;
  const HFONT font = stateOf(list).font;
  if (font) SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  // The Edit's procedure is recorded before editProc replaces it, so editProc can pass on from its
  // first message.
  const auto previous = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(edit, GWLP_WNDPROC));
  withList(list, [&](ListState& state) {
    state.edit = edit;
    state.editItem = index;
    state.editProc = previous;
  });
  SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&editProc));
  NMLVDISPINFOW info{};
  info.hdr.code = LVN_BEGINLABELEDITW;
  info.item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
  info.item.iItem = index;
  std::u16string shown = text;
  info.item.pszText = &shown[0];
  info.item.lParam = item.data;
  info.item.state = item.state;
  // The edit is abandoned if the parent answers non-zero, destroyed the edit or started another;
  // no LVN_ENDLABELEDITW follows, and the answer is 0.
  if (notifyParent(list, info.hdr) != 0 || !IsWindow(edit) || stateOf(list).edit != edit) {
    withList(list, [edit](ListState& state) {
      if (state.edit == edit) state.edit = nullptr, state.editItem = -1;
    });
    if (IsWindow(edit)) DestroyWindow(edit);
    return 0;
  }
  // Placed over column 0 (a subclass may move it), shown with its text selected and the focus.
  SetWindowPos(edit, nullptr, bounds.left, bounds.top, width, bounds.bottom - bounds.top,
               SWP_NOZORDER | SWP_SHOWWINDOW);
  // Selects the whole text.
  SendMessageW(edit, EM_SETSEL, 0, -1);
  SetFocus(edit);
  return reinterpret_cast<LRESULT>(edit);
}

// Mouse and keys.

void press(HWND list, POINT point) {
  // A click ends any edit keeping its text. A hit row becomes selected and focused; a click below
  // the rows or on nothing clears every selection; a hit above or right of the columns changes
  // nothing.
  if (stateOf(list).edit) endEdit(list, true);
  const LVHITTESTINFO hit = hitTest(list, point);
  if (hit.iItem >= 0)
    setItemState(list, hit.iItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  else if (hit.flags & (LVHT_BELOW | LVHT_NOWHERE))
    setItemState(list, -1, 0, LVIS_SELECTED);
  if (IsWindow(list) && GetFocus() != list) SetFocus(list);
  // Remembers where the press was and over which row, for drag detection.
  withList(list, [&](ListState& state) {
    state.held = hit.iItem >= 0;
    state.heldItem = hit.iItem;
    state.heldAt = point;
    state.dragSent = false;
  });
}

void heldMove(HWND list, WPARAM keys, POINT point) {
  // With the button up, drag detection starts over.
  if (!(keys & MK_LBUTTON)) {
    withList(list, [](ListState& state) { state.held = false, state.dragSent = false; });
    return;
  }
  const ListState state = stateOf(list);
  if (state.dragSent) return;
  // Button held but not pressed over a row: the first move over a row becomes the starting point.
  if (!state.held) {
    const int item = hitTest(list, point).iItem;
    withList(list, [&](ListState& current) {
      current.held = item >= 0;
      current.heldItem = item;
      current.heldAt = point;
    });
    return;
  }
  const int reach = GetSystemMetrics(SM_CXDRAG);
  // The drag starts only once the pointer moves SM_CXDRAG or more on either axis. Example: reach
  // 4: moving by (3, 3) waits, by (4, 0) starts.
  if (std::abs(point.x - state.heldAt.x) < reach && std::abs(point.y - state.heldAt.y) < reach) return;
  // Marked before the row check, so a press whose row has vanished also sends nothing later.
  withList(list, [](ListState& current) { current.dragSent = true; });
  if (!validItem(list, state.heldItem)) return;
  NMLISTVIEW drag{};
  drag.hdr.code = LVN_BEGINDRAG;
  drag.iItem = state.heldItem;
  drag.ptAction = state.heldAt;
  drag.lParam = stateOf(list).items[static_cast<size_t>(state.heldItem)].data;
  notifyParent(list, drag.hdr);
}

void keyDown(HWND list, WPARAM key) {
  const int count = itemCount(list);
  if (count == 0) return;
  // With no focused row this is -1: Up gives max(0, -2) = 0 and Down gives 0.
  const int focused = nextItem(list, -1, LVNI_FOCUSED);
  int target = focused;
  switch (key) {
    case VK_UP: target = std::max(0, focused - 1); break;
    case VK_DOWN: target = std::min(count - 1, focused + 1); break;
    case VK_HOME: target = 0; break;
    case VK_END: target = count - 1; break;
    case VK_PRIOR: target = std::max(0, focused - visibleRows(list)); break;
    case VK_NEXT: target = std::min(count - 1, focused + visibleRows(list)); break;
    default: return;
  }
  // Selects and focuses the target; a multi-selection list keeps its other selected rows.
  setItemState(list, target, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  ensureVisible(list, target);
}

void vscroll(HWND list, WORD code, WORD position) {
  const int top = stateOf(list).top, page = visibleRows(list);
  switch (code) {
    case SB_LINEUP: scrollTo(list, top - 1); break;
    case SB_LINEDOWN: scrollTo(list, top + 1); break;
    case SB_PAGEUP: scrollTo(list, top - page); break;
    case SB_PAGEDOWN: scrollTo(list, top + page); break;
    case SB_THUMBTRACK:
    // The position is the 16-bit HIWORD.
    case SB_THUMBPOSITION: scrollTo(list, position); break;
    case SB_TOP: scrollTo(list, 0); break;
    // The row count is past the end; scrollTo holds it to the last top row.
    case SB_BOTTOM: scrollTo(list, itemCount(list)); break;
    default: break;
  }
}

// Painting.

LRESULT customDraw(HWND list, NMLVCUSTOMDRAW& draw, DWORD stage) {
  draw.nmcd.hdr.code = NM_CUSTOMDRAW;
  draw.nmcd.dwDrawStage = stage;
  return notifyParent(list, draw.nmcd.hdr);
}

void drawRowDefault(HWND list, HDC dc, const RECT& bounds, const ListItem& item, COLORREF text, COLORREF back) {
  const HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &bounds, brush);
  DeleteObject(brush);
  SetTextColor(dc, text);
  SetBkMode(dc, TRANSPARENT);
  const std::vector<int> widths = columnWidths(list);
  LONG left = bounds.left;
  for (size_t column = 0; column < widths.size(); ++column) {
    // Each cell is inset 2 pixels on both sides.
    RECT cell{left + 2, bounds.top, left + widths[column] - 2, bounds.bottom};
    const std::u16string shown = textOf(item, static_cast<int>(column));
    DrawTextW(dc, shown.c_str(), static_cast<int>(shown.size()), &cell,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    left += widths[column];
  }
}

void paint(HWND list) {
  PAINTSTRUCT paintInfo;
  const HDC dc = BeginPaint(list, &paintInfo);
  if (!dc) return;
  const ListState state = stateOf(list);
  RECT client{};
  GetClientRect(list, &client);
  const HBRUSH background = CreateSolidBrush(state.background);
  // Only the area under the header is filled; the header child paints itself.
  RECT body{client.left, state.headerHeight, client.right, client.bottom};
  FillRect(dc, &body, background);
  DeleteObject(background);
  const HGDIOBJ previousFont = state.font ? SelectObject(dc, state.font) : nullptr;
  const bool focused = GetFocus() == list;
  // An unfocused list shows selection only with LVS_SHOWSELALWAYS, in the button face with normal
  // text colour.
  const bool showSelection = focused || (styleOf(list) & LVS_SHOWSELALWAYS);
  NMLVCUSTOMDRAW draw{};
  draw.nmcd.hdc = dc;
  draw.nmcd.rc = client;
  const LRESULT whole = customDraw(list, draw, CDDS_PREPAINT);
  // One more row covers a partly shown row at the bottom.
  const int rows = visibleRows(list) + 1;
  for (int index = state.top; index < static_cast<int>(state.items.size()) && index < state.top + rows; ++index) {
    const ListItem& item = state.items[static_cast<size_t>(index)];
    const RECT bounds = rowBounds(list, index);
    const bool selected = showSelection && (item.state & LVIS_SELECTED);
    const COLORREF text = GetSysColor(selected && focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    const COLORREF back = selected ? GetSysColor(focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE) : state.background;
    NMLVCUSTOMDRAW row{};
    row.nmcd.hdc = dc;
    row.nmcd.rc = bounds;
    row.nmcd.dwItemSpec = static_cast<DWORD_PTR>(index);
    row.nmcd.uItemState =
        (item.state & LVIS_SELECTED ? CDIS_SELECTED : 0) | (item.state & LVIS_FOCUSED ? CDIS_FOCUS : 0);
    row.nmcd.lItemlParam = item.data;
    row.clrText = text;
    row.clrTextBk = back;
    // Rows are offered only if the pre-paint answer asked with CDRF_NOTIFYITEMDRAW; colours the
    // parent writes into clrText and clrTextBk are used by the default drawing.
    const LRESULT answer = (whole & CDRF_NOTIFYITEMDRAW) ? customDraw(list, row, CDDS_ITEMPREPAINT) : CDRF_DODEFAULT;
    // CDRF_SKIPDEFAULT means the parent drew the row itself.
    if (!(answer & CDRF_SKIPDEFAULT)) drawRowDefault(list, dc, bounds, item, row.clrText, row.clrTextBk);
    if (answer & CDRF_NOTIFYPOSTPAINT) {
      // The post-paint stage gets the row's colours already set in the DC.
      SetTextColor(dc, row.clrText);
      SetBkColor(dc, row.clrTextBk);
      customDraw(list, row, CDDS_ITEMPOSTPAINT);
    }
  }
  if (whole & CDRF_NOTIFYPOSTPAINT) customDraw(list, draw, CDDS_POSTPAINT);
  if (previousFont) SelectObject(dc, previousFont);
  EndPaint(list, &paintInfo);
}

void layoutHeader(HWND list) {
  const ListState state = stateOf(list);
  if (!state.header) return;
  RECT client{};
  GetClientRect(list, &client);
  // The header spans the client width at the top, at its stored height.
  SetWindowPos(state.header, nullptr, 0, 0, client.right, state.headerHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

void createHeader(HWND list) {
  winstub::comctl::registerHeaderClass();
  const HDC dc = GetDC(list);
  const int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
  if (dc) ReleaseDC(list, dc);
  const bool shown = !(styleOf(list) & LVS_NOCOLUMNHEADER);
  // Scales the height by the vertical DPI, rounding to nearest: a height of 24 at 144 DPI gives
  // (3456 + 48) / 96 = 36. With LVS_NOCOLUMNHEADER it is 0 and hidden, but still holds the
  // columns.
  const int height = shown ? (winstub::comctl::kListHeaderHeight * dpi + 48) / 96 : 0;
  const HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(list, GWLP_HINSTANCE));
  // HDS_FULLDRAG makes widths change while dragging, so the rows follow live.
  const HWND header = CreateWindowExW(0, WC_HEADERW, u"", WS_CHILD | (shown ? WS_VISIBLE : 0) | HDS_FULLDRAG, 0, 0, 0,
                                      height, list, nullptr, instance, nullptr);
  withList(list, [&](ListState& state) {
    state.header = header;
    state.headerHeight = height;
    // The background starts as the window colour.
    state.background = GetSysColor(COLOR_WINDOW);
  });
  layoutHeader(list);
}

LRESULT CALLBACK listProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: createHeader(list); return 0;
    // Drops the state, then lets default handling finish.
    case WM_NCDESTROY: listStates().take(list); return DefWindowProcW(list, message, wParam, lParam);
    case WM_SIZE: layoutHeader(list); return 0;
    case WM_PAINT: paint(list); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETFONT:
      withList(list, [wParam](ListState& state) {
        state.font = reinterpret_cast<HFONT>(wParam);
        // Cleared so rowHeight asks the parent again for the new font.
        state.measured = false;
      });
      // The header gets the same font and redraw flag.
      if (const HWND header = stateOf(list).header) SendMessageW(header, WM_SETFONT, wParam, lParam);
      if (LOWORD(lParam)) InvalidateRect(list, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(stateOf(list).font);
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      NMHDR header{};
      header.code = message == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS;
      // Redraws because selection colours depend on the focus.
      InvalidateRect(list, nullptr, FALSE);
      notifyParent(list, header);
      return 0;
    }
    case WM_LBUTTONDOWN: press(list, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); return 0;
    case WM_MOUSEMOVE: heldMove(list, wParam, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); return 0;
    // Releasing the button ends drag detection.
    case WM_LBUTTONUP: withList(list, [](ListState& state) { state.held = false, state.dragSent = false; }); return 0;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    // Swallowed, so default handling never sees them.
    case WM_RBUTTONUP: return 0;
    case WM_KEYDOWN: keyDown(list, wParam); return 0;
    case WM_VSCROLL: vscroll(list, LOWORD(wParam), HIWORD(wParam)); return 0;
    case WM_NOTIFY: {
      // The header's changes redraw the rows under it; a divider double-click fits the column.
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      // Only this list's own header is heard.
      if (!header || header->hwndFrom != stateOf(list).header) return 0;
      // setColumnWidth goes through HDM_SETITEMW, whose HDN_ITEMCHANGEDW comes back here and
      // redraws the rows.
      if (header->code == HDN_DIVIDERDBLCLICKW)
        setColumnWidth(list, reinterpret_cast<const NMHEADERW*>(lParam)->iItem,
                       fittingWidth(list, reinterpret_cast<const NMHEADERW*>(lParam)->iItem));
      else if (header->code == HDN_TRACKW || header->code == HDN_ENDTRACKW || header->code == HDN_ITEMCHANGEDW)
        InvalidateRect(list, nullptr, FALSE);
      return 0;
    }
    case LVM_GETBKCOLOR: return static_cast<LRESULT>(stateOf(list).background);
    case LVM_SETBKCOLOR:
      withList(list, [lParam](ListState& state) { state.background = static_cast<COLORREF>(lParam); });
      InvalidateRect(list, nullptr, TRUE);
      return TRUE;
    case LVM_GETITEMCOUNT: return itemCount(list);
    case LVM_DELETEITEM: {
      const int index = static_cast<int>(wParam);
      const bool removed = withList(list, [index](ListState& state) {
        if (index < 0 || index >= static_cast<int>(state.items.size())) return false;
        state.items.erase(state.items.begin() + index);
        return true;
      });
      // The top row is held again to the shorter list.
      if (removed) scrollTo(list, stateOf(list).top), InvalidateRect(list, nullptr, TRUE);
      return removed;
    }
    case LVM_DELETEALLITEMS:
      // An edit under way is cancelled before its row vanishes.
      if (stateOf(list).edit) endEdit(list, false);
      withList(list, [](ListState& state) {
        state.items.clear();
        state.top = 0;
        state.held = false;
      });
      InvalidateRect(list, nullptr, TRUE);
      return TRUE;
    case LVM_GETNEXTITEM: return nextItem(list, static_cast<int>(wParam), LOWORD(lParam));
    case LVM_GETITEMRECT: {
      auto* rect = reinterpret_cast<RECT*>(lParam);
      const int index = static_cast<int>(wParam);
      if (!rect || !validItem(list, index)) return FALSE;
      // On entry rect->left carries the LVIR code: LVIR_ICON gives a zero-width span at the left,
      // LVIR_LABEL column 0, any other the whole row.
      const int code = rect->left;
      RECT bounds = rowBounds(list, index);
      if (code == LVIR_ICON) {
        bounds.right = bounds.left;
      } else if (code == LVIR_LABEL) {
        const std::vector<int> widths = columnWidths(list);
        bounds.right = bounds.left + (widths.empty() ? 0 : widths[0]);
      }
      *rect = bounds;
      return TRUE;
    }
    case LVM_HITTEST:
    case LVM_SUBITEMHITTEST: {
      auto* info = reinterpret_cast<LVHITTESTINFO*>(lParam);
      if (!info) return -1;
      *info = hitTest(list, info->pt);
      return info->iItem;
    }
    case LVM_ENSUREVISIBLE: ensureVisible(list, static_cast<int>(wParam)); return TRUE;
    // Pixels to rows, truncated toward zero: 40 pixels with 16-pixel rows moves 2 rows.
    case LVM_SCROLL: scrollTo(list, stateOf(list).top + static_cast<int>(lParam) / rowHeight(list)); return TRUE;
    case LVM_GETTOPINDEX: return stateOf(list).top;
    case LVM_GETCOUNTPERPAGE: return visibleRows(list);
    case LVM_GETEDITCONTROL: return reinterpret_cast<LRESULT>(stateOf(list).edit);
    case LVM_EDITLABELW: return editLabel(list, static_cast<int>(wParam));
    case LVM_GETHEADER: return reinterpret_cast<LRESULT>(stateOf(list).header);
    case LVM_INSERTCOLUMNW:
      return insertColumn(list, static_cast<int>(wParam), reinterpret_cast<const LVCOLUMNW*>(lParam));
    case LVM_GETCOLUMNW:
    case LVM_SETCOLUMNW:
      return columnInfo(list, static_cast<int>(wParam), reinterpret_cast<LVCOLUMNW*>(lParam),
                        message == LVM_SETCOLUMNW);
    case LVM_DELETECOLUMN: return deleteColumn(list, static_cast<int>(wParam));
    case LVM_GETCOLUMNWIDTH: {
      const std::vector<int> widths = columnWidths(list);
      // Unknown columns are 0 wide.
      return wParam < widths.size() ? widths[wParam] : 0;
    }
    // LOWORD is read as a signed 16-bit width; negatives end up as 0 in setColumnWidth.
    case LVM_SETCOLUMNWIDTH: return setColumnWidth(list, static_cast<int>(wParam), static_cast<short>(LOWORD(lParam)));
    case LVM_SETITEMSTATE: {
      const auto* item = reinterpret_cast<const LVITEMW*>(lParam);
      if (!item) return FALSE;
      // An index of -1 sets every item.
      setItemState(list, static_cast<int>(wParam), item->state, item->stateMask);
      return TRUE;
    }
    case LVM_GETITEMSTATE: {
      const int index = static_cast<int>(wParam);
      if (!validItem(list, index)) return 0;
      // Only the bits asked for in lParam.
      return stateOf(list).items[static_cast<size_t>(index)].state & static_cast<UINT>(lParam);
    }
    case LVM_GETSELECTEDCOUNT: {
      const ListState state = stateOf(list);
      return std::count_if(state.items.begin(), state.items.end(),
                           [](const ListItem& item) { return (item.state & LVIS_SELECTED) != 0; });
    }
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
      // A zero wParam means every bit; the answer is the previous style.
      const DWORD mask = wParam ? static_cast<DWORD>(wParam) : 0xFFFFFFFFu;
      return withList(list, [mask, lParam](ListState& state) {
        const DWORD before = state.exStyle;
        state.exStyle = (state.exStyle & ~mask) | (static_cast<DWORD>(lParam) & mask);
        return static_cast<LRESULT>(before);
      });
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE: return static_cast<LRESULT>(stateOf(list).exStyle);
    case LVM_INSERTITEMW:
    case LVM_SETITEMW: {
      const auto* item = reinterpret_cast<const LVITEMW*>(lParam);
      if (!item) return message == LVM_INSERTITEMW ? -1 : FALSE;
      return setItem(list, *item, message == LVM_INSERTITEMW);
    }
    case LVM_GETITEMW: return getItem(list, reinterpret_cast<LVITEMW*>(lParam));
    case LVM_GETITEMTEXTW: {
      auto* item = reinterpret_cast<LVITEMW*>(lParam);
      if (!item || !validItem(list, static_cast<int>(wParam))) return 0;
      const std::u16string text = textOf(stateOf(list).items[wParam], item->iSubItem);
      copyText(text, item->pszText, item->cchTextMax);
      // Answers the count of units copied. Example: text "hello" into a 3-unit buffer copies "he"
      // and answers 2.
      return static_cast<LRESULT>(std::min(text.size(), static_cast<size_t>(std::max(0, item->cchTextMax - 1))));
    }
    case LVM_SETITEMTEXTW: {
      const auto* given = reinterpret_cast<const LVITEMW*>(lParam);
      if (!given) return FALSE;
      LVITEMW item = *given;
      item.mask = LVIF_TEXT;
      item.iItem = static_cast<int>(wParam);
      // The row comes from wParam and only the text is applied; the answer is 1 or 0.
      return setItem(list, item, false) >= 0;
    }
    default: return DefWindowProcW(list, message, wParam, lParam);
  }
}

}  // namespace

namespace winstub::comctl {

void registerListViewClass() {
  static const bool registered = [] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    // CS_DBLCLKS makes double-clicks arrive as WM_LBUTTONDBLCLK.
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = &listProc;
    windowClass.lpszClassName = WC_LISTVIEWW;
    return RegisterClassExW(&windowClass) != 0;
  }();
  (void)registered;
}

}  // namespace winstub::comctl

namespace {
// Registers the class during static initialization, so list windows can be made by name without an
// explicit call.
const bool kListViewClassRegistered = (winstub::comctl::registerListViewClass(), true);
}  // namespace
