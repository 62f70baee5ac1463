// MFC's tree control over the "SysTreeView32" window class.
#pragma once

#include "platform/win/WinScroll.h"
#include "platform/win/comctl/TreeView.h"
#include "platform/win/mfc/CWnd.h"

// Tree control wrapper: every call messages m_hWnd, and the item handles it returns go invalid
// once their item is deleted.
class CTreeCtrl : public CWnd {
 public:
  CTreeCtrl();
  ~CTreeCtrl() override;

  using CWnd::Create;
  using CWnd::CreateEx;
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  virtual BOOL CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id);

  HTREEITEM InsertItem(LPTVINSERTSTRUCTW insert);
  // By default the item is appended at the end of the top level.
  HTREEITEM InsertItem(LPCWSTR text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST);
  BOOL DeleteItem(HTREEITEM item);
  BOOL DeleteAllItems();
  BOOL Expand(HTREEITEM item, UINT code);
  // code is a TVGN_ value; the result is null when there is no such item.
  HTREEITEM GetNextItem(HTREEITEM item, UINT code) const;
  HTREEITEM GetRootItem() const;
  HTREEITEM GetChildItem(HTREEITEM item) const;
  HTREEITEM GetNextSiblingItem(HTREEITEM item) const;
  HTREEITEM GetParentItem(HTREEITEM item) const;
  HTREEITEM GetSelectedItem() const;
  BOOL SelectItem(HTREEITEM item);
  BOOL GetItem(TVITEMW* item) const;
  BOOL SetItem(TVITEMW* item);
  CStringW GetItemText(HTREEITEM item) const;
  BOOL SetItemText(HTREEITEM item, LPCWSTR text);
  DWORD_PTR GetItemData(HTREEITEM item) const;
  UINT GetItemState(HTREEITEM item, UINT mask) const;
  // textOnly TRUE bounds just the label, FALSE the whole row; returns FALSE when the item is not
  // visible or rect is null.
  BOOL GetItemRect(HTREEITEM item, LPRECT rect, BOOL textOnly) const;
  // point is in client coordinates; flags, if given, receives the TVHT_ hit-test flags.
  HTREEITEM HitTest(CPoint point, UINT* flags = nullptr) const;
  HTREEITEM HitTest(TVHITTESTINFO* info) const;
  // The label editor's window object (a temporary one unless a class subclassed it), or null.
  CWnd* EditLabel(HTREEITEM item);
  CWnd* GetEditControl() const;
  UINT GetCount() const;
  COLORREF SetBkColor(COLORREF color);
  COLORREF GetBkColor() const;
  int GetScrollPos(int bar) const;
  // Redraws the scroll bar by default.
  int SetScrollPos(int bar, int position, BOOL redraw = TRUE);
};
