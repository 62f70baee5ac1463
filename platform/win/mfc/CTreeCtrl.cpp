/*
 * Wraps a tree-view window: each method builds the message's wParam and lParam, sends it with
 * SendMessageW and turns the reply into an item handle, a BOOL or a colour. Item properties go
 * through GetItem and SetItem with a TVITEMW whose mask names the wanted fields, plus TVIF_HANDLE
 * so hItem picks the item. Navigation calls GetNextItem with a fixed TVGN_ code. CreateEx
 * registers the tree-view class before creating the window.
 */
#include "platform/win/mfc/CTreeCtrl.h"

namespace {

LRESULT send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return ::SendMessageW(window, message, wParam, lParam);
}
// Item handles travel as LRESULT and LPARAM; these casts convert between them without changing the
// bits.
HTREEITEM itemOf(LRESULT result) { return reinterpret_cast<HTREEITEM>(result); }
LPARAM itemArg(HTREEITEM item) { return reinterpret_cast<LPARAM>(item); }

}  // namespace

CTreeCtrl::CTreeCtrl() = default;

CTreeCtrl::~CTreeCtrl() = default;

BOOL CTreeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  // The qualified call runs CTreeCtrl's own CreateEx even in a class that overrides it.
  return CTreeCtrl::CreateEx(0, style, rect, parent, id);
}

BOOL CTreeCtrl::CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  // The class is registered first, so CreateWindowExW can find WC_TREEVIEWW.
  winstub::comctl::registerTreeViewClass();
  return CWnd::CreateEx(exStyle, WC_TREEVIEWW, u"", style, rect, parent, id);
}

HTREEITEM CTreeCtrl::InsertItem(LPTVINSERTSTRUCTW insert) {
  // Returns the new item's handle, or null when the control refuses the insert.
  return itemOf(send(m_hWnd, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(insert)));
}

HTREEITEM CTreeCtrl::InsertItem(LPCWSTR text, HTREEITEM parent, HTREEITEM after) {
  TVINSERTSTRUCTW insert{};
  insert.hParent = parent;
  insert.hInsertAfter = after;
  // Only the text is set; the other fields stay zero from value-initialization, so the item starts
  // with no image, state or data.
  insert.item.mask = TVIF_TEXT;
  // pszText is non-const in the struct, hence the cast.
  insert.item.pszText = const_cast<LPWSTR>(text);
  return InsertItem(&insert);
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM item) { return static_cast<BOOL>(send(m_hWnd, TVM_DELETEITEM, 0, itemArg(item))); }
// Deleting TVI_ROOT removes every item in the tree.
BOOL CTreeCtrl::DeleteAllItems() { return DeleteItem(TVI_ROOT); }
BOOL CTreeCtrl::Expand(HTREEITEM item, UINT code) {
  return static_cast<BOOL>(send(m_hWnd, TVM_EXPAND, code, itemArg(item)));
}
HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM item, UINT code) const {
  return itemOf(send(m_hWnd, TVM_GETNEXTITEM, code, itemArg(item)));
}
// TVGN_ROOT and TVGN_CARET ignore the item argument, so null is passed.
HTREEITEM CTreeCtrl::GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }
HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM item) const { return GetNextItem(item, TVGN_CHILD); }
HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXT); }
HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PARENT); }
HTREEITEM CTreeCtrl::GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
BOOL CTreeCtrl::SelectItem(HTREEITEM item) {
  return static_cast<BOOL>(send(m_hWnd, TVM_SELECTITEM, TVGN_CARET, itemArg(item)));
}
BOOL CTreeCtrl::GetItem(TVITEMW* item) const {
  return static_cast<BOOL>(send(m_hWnd, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(item)));
}
BOOL CTreeCtrl::SetItem(TVITEMW* item) {
  return static_cast<BOOL>(send(m_hWnd, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(item)));
}

CStringW CTreeCtrl::GetItemText(HTREEITEM item) const {
  // At most 1023 characters plus the terminator fit; the control copies no more than cchTextMax.
  WCHAR text[1024] = {};
  TVITEMW described{};
  described.mask = TVIF_TEXT | TVIF_HANDLE;
  described.hItem = item;
  described.pszText = text;
  described.cchTextMax = 1024;
  // A failed lookup gives an empty string, the same as an item whose text is empty.
  return GetItem(&described) ? CStringW(text) : CStringW();
}

BOOL CTreeCtrl::SetItemText(HTREEITEM item, LPCWSTR text) {
  TVITEMW described{};
  described.mask = TVIF_TEXT | TVIF_HANDLE;
  described.hItem = item;
  described.pszText = const_cast<LPWSTR>(text);
  return SetItem(&described);
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM item) const {
  TVITEMW described{};
  described.mask = TVIF_PARAM | TVIF_HANDLE;
  described.hItem = item;
  // Returns 0 on failure, which cannot be told apart from an item whose data is 0.
  return GetItem(&described) ? static_cast<DWORD_PTR>(described.lParam) : 0;
}

UINT CTreeCtrl::GetItemState(HTREEITEM item, UINT mask) const {
  TVITEMW described{};
  described.mask = TVIF_STATE | TVIF_HANDLE;
  described.hItem = item;
  described.stateMask = mask;
  // The result is masked again, so asking for TVIS_SELECTED on a selected, expanded item returns
  // only TVIS_SELECTED.
  return GetItem(&described) ? described.state & mask : 0;
}

BOOL CTreeCtrl::GetItemRect(HTREEITEM item, LPRECT rect, BOOL textOnly) const {
  // Without a rectangle there is nowhere to pass the item, so FALSE is returned without sending a
  // message.
  if (!rect) return FALSE;
  *reinterpret_cast<HTREEITEM*>(rect) = item;
  // TVM_GETITEMRECT reads the item handle from the start of the rectangle and overwrites it with
  // the bounds, so the handle is stored there first; textOnly picks the label's bounds instead of
  // the whole row.
  return static_cast<BOOL>(
      send(m_hWnd, TVM_GETITEMRECT, static_cast<WPARAM>(textOnly), reinterpret_cast<LPARAM>(rect)));
}

HTREEITEM CTreeCtrl::HitTest(CPoint point, UINT* flags) const {
  // point is in the control's client coordinates; flags and the item start at zero for the control
  // to fill.
  TVHITTESTINFO info{point, 0, nullptr};
  const HTREEITEM item = HitTest(&info);
  if (flags) *flags = info.flags;
  return item;
}

HTREEITEM CTreeCtrl::HitTest(TVHITTESTINFO* info) const {
  return itemOf(send(m_hWnd, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(info)));
}

CWnd* CTreeCtrl::EditLabel(HTREEITEM item) {
  return CWnd::FromHandle(reinterpret_cast<HWND>(send(m_hWnd, TVM_EDITLABELW, 0, itemArg(item))));
}

CWnd* CTreeCtrl::GetEditControl() const {
  return CWnd::FromHandle(reinterpret_cast<HWND>(send(m_hWnd, TVM_GETEDITCONTROL)));
}

UINT CTreeCtrl::GetCount() const { return static_cast<UINT>(send(m_hWnd, TVM_GETCOUNT)); }
COLORREF CTreeCtrl::SetBkColor(COLORREF color) {
  return static_cast<COLORREF>(send(m_hWnd, TVM_SETBKCOLOR, 0, static_cast<LPARAM>(color)));
}
COLORREF CTreeCtrl::GetBkColor() const { return static_cast<COLORREF>(send(m_hWnd, TVM_GETBKCOLOR)); }
// These use the window's own scroll bars through the plain API, not tree-view messages.
int CTreeCtrl::GetScrollPos(int bar) const { return ::GetScrollPos(m_hWnd, bar); }
int CTreeCtrl::SetScrollPos(int bar, int position, BOOL redraw) {
  return ::SetScrollPos(m_hWnd, bar, position, redraw);
}
