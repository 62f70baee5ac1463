/*
 * Implements the header and list control wrappers as thin message senders. Each method packs an
 * index into WPARAM and a struct pointer or a value into LPARAM, sends the matching HDM_ or LVM_
 * message to the control's window, and casts the LRESULT back. The Create methods register the
 * comctl window class before creating the window. The text accessors copy between CStringW and
 * local UTF-16 buffers that the control reads or fills during the synchronous send. A reflected
 * WM_MEASUREITEM reaches the MeasureItem virtual when no reflected entry handles it.
 */
#include "platform/win/mfc/CListCtrl.h"

#include <string>

namespace {
// SendMessageW is synchronous, so pointers to locals stay valid for as long as the control uses
// them.
LRESULT send(const CWnd& control, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return ::SendMessageW(control.m_hWnd, message, wParam, lParam);
}
template <class T>
LPARAM pointerArg(T* pointer) {
  return reinterpret_cast<LPARAM>(pointer);
}
// An index of -1 wraps to all bits set, which the control reads back as -1; for example,
// GetNextItem(-1, flags) searches from the first item.
WPARAM indexArg(int index) { return static_cast<WPARAM>(index); }
}  // namespace

CHeaderCtrl::CHeaderCtrl() = default;
CHeaderCtrl::~CHeaderCtrl() = default;

BOOL CHeaderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  // The class must be registered before CWnd::Create can find WC_HEADERW.
  winstub::comctl::registerHeaderClass();
  return CWnd::Create(WC_HEADERW, u"", style, rect, parent, id);
}

int CHeaderCtrl::GetItemCount() const { return static_cast<int>(send(*this, HDM_GETITEMCOUNT)); }
BOOL CHeaderCtrl::GetItem(int index, HDITEMW* item) const {
  return static_cast<BOOL>(send(*this, HDM_GETITEMW, indexArg(index), pointerArg(item)));
}
BOOL CHeaderCtrl::SetItem(int index, HDITEMW* item) {
  return static_cast<BOOL>(send(*this, HDM_SETITEMW, indexArg(index), pointerArg(item)));
}
int CHeaderCtrl::InsertItem(int index, HDITEMW* item) {
  return static_cast<int>(send(*this, HDM_INSERTITEMW, indexArg(index), pointerArg(item)));
}
BOOL CHeaderCtrl::DeleteItem(int index) { return static_cast<BOOL>(send(*this, HDM_DELETEITEM, indexArg(index))); }
BOOL CHeaderCtrl::GetItemRect(int index, LPRECT rect) const {
  return static_cast<BOOL>(send(*this, HDM_GETITEMRECT, indexArg(index), pointerArg(rect)));
}

CListCtrl::CListCtrl() = default;
CListCtrl::~CListCtrl() = default;

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateEx(0, style, rect, parent, id);
}

BOOL CListCtrl::CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  winstub::comctl::registerListViewClass();
  return CWnd::CreateEx(exStyle, WC_LISTVIEWW, u"", style, rect, parent, id);
}

HWND CListCtrl::GetHeaderWindow() const { return reinterpret_cast<HWND>(send(*this, LVM_GETHEADER)); }

CHeaderCtrl* CListCtrl::GetHeaderCtrl() const {
  const HWND header = GetHeaderWindow();
  // dynamic_cast turns a CWnd of another type into null, so callers get only a genuine
  // CHeaderCtrl.
  return header ? dynamic_cast<CHeaderCtrl*>(CWnd::FromHandlePermanent(header)) : nullptr;
}

void CListCtrl::MeasureItem(LPMEASUREITEMSTRUCT) {}

BOOL CListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // Every other message takes the base path unchanged.
  if (message != WM_MEASUREITEM) return CWnd::OnChildNotify(message, wParam, lParam, result);
  // A class's own reflected entry wins over the virtual.
  if (CWnd::OnChildNotify(message, wParam, lParam, result)) return TRUE;
  // The lParam of WM_MEASUREITEM carries the MEASUREITEMSTRUCT, which the override edits in place.
  MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
  // TRUE tells the parent that the message was handled.
  if (result) *result = TRUE;
  return TRUE;
}

int CListCtrl::InsertColumn(int index, const LVCOLUMNW* column) {
  return static_cast<int>(send(*this, LVM_INSERTCOLUMNW, indexArg(index), pointerArg(column)));
}
BOOL CListCtrl::DeleteColumn(int index) { return static_cast<BOOL>(send(*this, LVM_DELETECOLUMN, indexArg(index))); }
BOOL CListCtrl::GetColumn(int index, LVCOLUMNW* column) const {
  return static_cast<BOOL>(send(*this, LVM_GETCOLUMNW, indexArg(index), pointerArg(column)));
}
BOOL CListCtrl::SetColumn(int index, const LVCOLUMNW* column) {
  return static_cast<BOOL>(send(*this, LVM_SETCOLUMNW, indexArg(index), pointerArg(column)));
}
int CListCtrl::GetColumnWidth(int index) const {
  return static_cast<int>(send(*this, LVM_GETCOLUMNWIDTH, indexArg(index)));
}
BOOL CListCtrl::SetColumnWidth(int index, int width) {
  // The width travels in the low word of LPARAM; for example, -1 is packed as 0xFFFF.
  return static_cast<BOOL>(send(*this, LVM_SETCOLUMNWIDTH, indexArg(index), MAKELPARAM(width, 0)));
}
int CListCtrl::InsertItem(const LVITEMW* item) {
  return static_cast<int>(send(*this, LVM_INSERTITEMW, 0, pointerArg(item)));
}
BOOL CListCtrl::SetItem(const LVITEMW* item) {
  return static_cast<BOOL>(send(*this, LVM_SETITEMW, 0, pointerArg(item)));
}
BOOL CListCtrl::GetItem(LVITEMW* item) const {
  return static_cast<BOOL>(send(*this, LVM_GETITEMW, 0, pointerArg(item)));
}

CStringW CListCtrl::GetItemText(int index, int subItem) const {
  // A fixed buffer of 1024 UTF-16 units is used, so longer text is cut to what fits, terminator
  // included.
  std::u16string buffer(1024, u'\0');
  LVITEMW item{};
  item.iSubItem = subItem;
  item.pszText = &buffer[0];
  item.cchTextMax = static_cast<int>(buffer.size());
  const auto length = static_cast<size_t>(send(*this, LVM_GETITEMTEXTW, indexArg(index), pointerArg(&item)));
  // The control returns the number of characters copied, so resizing drops the unused zeros; for
  // example, "abc" returns 3 and the buffer shrinks to 3.
  buffer.resize(length);
  return CStringW(buffer.c_str());
}

BOOL CListCtrl::SetItemText(int index, int subItem, LPCWSTR text) {
  // The text is copied because pszText is non-const, and null becomes an empty string whose
  // terminator &copy[0] still points at.
  std::u16string copy = text ? text : u"";
  LVITEMW item{};
  item.iSubItem = subItem;
  item.pszText = &copy[0];
  return static_cast<BOOL>(send(*this, LVM_SETITEMTEXTW, indexArg(index), pointerArg(&item)));
}

int CListCtrl::GetItemCount() const { return static_cast<int>(send(*this, LVM_GETITEMCOUNT)); }
BOOL CListCtrl::DeleteItem(int index) { return static_cast<BOOL>(send(*this, LVM_DELETEITEM, indexArg(index))); }
BOOL CListCtrl::DeleteAllItems() { return static_cast<BOOL>(send(*this, LVM_DELETEALLITEMS)); }
int CListCtrl::GetNextItem(int start, int flags) const {
  // The flags travel in the low word of LPARAM, so only 16 bits of them pass.
  return static_cast<int>(send(*this, LVM_GETNEXTITEM, indexArg(start), MAKELPARAM(flags, 0)));
}

BOOL CListCtrl::SetItemState(int index, UINT state, UINT mask) {
  LVITEMW item{};
  // Only state and stateMask are filled; the rest of the struct stays zeroed.
  item.state = state;
  item.stateMask = mask;
  return static_cast<BOOL>(send(*this, LVM_SETITEMSTATE, indexArg(index), pointerArg(&item)));
}

UINT CListCtrl::GetItemState(int index, UINT mask) const {
  return static_cast<UINT>(send(*this, LVM_GETITEMSTATE, indexArg(index), static_cast<LPARAM>(mask)));
}

int CListCtrl::HitTest(CPoint point, UINT* flags) const {
  LVHITTESTINFO info{};
  info.pt = point;
  // This delegates to the struct overload and then reports the hit flags only when the caller
  // asked for them.
  const int item = HitTest(&info);
  if (flags) *flags = info.flags;
  return item;
}

int CListCtrl::HitTest(LVHITTESTINFO* info) const {
  return static_cast<int>(send(*this, LVM_HITTEST, 0, pointerArg(info)));
}

BOOL CListCtrl::GetItemRect(int index, LPRECT rect, UINT code) const {
  if (!rect) return FALSE;
  // LVM_GETITEMRECT reads the portion code from rect->left before writing the rectangle, which is
  // why a null rect is refused.
  rect->left = static_cast<LONG>(code);
  return static_cast<BOOL>(send(*this, LVM_GETITEMRECT, indexArg(index), pointerArg(rect)));
}

HWND CListCtrl::EditLabel(int index) { return reinterpret_cast<HWND>(send(*this, LVM_EDITLABELW, indexArg(index))); }
HWND CListCtrl::GetEditControl() const { return reinterpret_cast<HWND>(send(*this, LVM_GETEDITCONTROL)); }
BOOL CListCtrl::SetBkColor(COLORREF color) {
  return static_cast<BOOL>(send(*this, LVM_SETBKCOLOR, 0, static_cast<LPARAM>(color)));
}
COLORREF CListCtrl::GetBkColor() const { return static_cast<COLORREF>(send(*this, LVM_GETBKCOLOR)); }
DWORD CListCtrl::SetExtendedStyle(DWORD style) {
  return static_cast<DWORD>(send(*this, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(style)));
}
int CListCtrl::GetTopIndex() const { return static_cast<int>(send(*this, LVM_GETTOPINDEX)); }
BOOL CListCtrl::EnsureVisible(int index, BOOL partialOk) {
  return static_cast<BOOL>(send(*this, LVM_ENSUREVISIBLE, indexArg(index), partialOk));
}
BOOL CListCtrl::Scroll(CSize size) {
  // cx goes in WPARAM and cy in LPARAM, each cast from the CSize fields.
  return static_cast<BOOL>(send(*this, LVM_SCROLL, static_cast<WPARAM>(size.cx), static_cast<LPARAM>(size.cy)));
}
