// MFC's list control over the "SysListView32" window class, and its header control over
// "SysHeader32". The reflected WM_MEASUREITEM of an owner-drawn list reaches MeasureItem.
#pragma once

#include "platform/win/CStringW.h"
#include "platform/win/comctl/ListView.h"
#include "platform/win/mfc/CWnd.h"

class CHeaderCtrl : public CWnd {
 public:
  CHeaderCtrl();
  ~CHeaderCtrl() override;

  using CWnd::Create;
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  int GetItemCount() const;
  BOOL GetItem(int index, HDITEMW* item) const;
  BOOL SetItem(int index, HDITEMW* item);
  int InsertItem(int index, HDITEMW* item);
  BOOL DeleteItem(int index);
  BOOL GetItemRect(int index, LPRECT rect) const;
};

class CListCtrl : public CWnd {
 public:
  CListCtrl();
  ~CListCtrl() override;

  using CWnd::Create;
  using CWnd::CreateEx;
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  virtual BOOL CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // The header's object when one is attached to the header window, else null.
  virtual CHeaderCtrl* GetHeaderCtrl() const;
  // Owner-drawn lists measure their rows here; the default keeps the proposed height.
  virtual void MeasureItem(LPMEASUREITEMSTRUCT item);
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  HWND GetHeaderWindow() const;
  int InsertColumn(int index, const LVCOLUMNW* column);
  BOOL DeleteColumn(int index);
  BOOL GetColumn(int index, LVCOLUMNW* column) const;
  BOOL SetColumn(int index, const LVCOLUMNW* column);
  int GetColumnWidth(int index) const;
  BOOL SetColumnWidth(int index, int width);
  int InsertItem(const LVITEMW* item);
  BOOL SetItem(const LVITEMW* item);
  BOOL GetItem(LVITEMW* item) const;
  CStringW GetItemText(int index, int subItem) const;
  BOOL SetItemText(int index, int subItem, LPCWSTR text);
  int GetItemCount() const;
  BOOL DeleteItem(int index);
  BOOL DeleteAllItems();
  int GetNextItem(int start, int flags) const;
  BOOL SetItemState(int index, UINT state, UINT mask);
  UINT GetItemState(int index, UINT mask) const;
  int HitTest(CPoint point, UINT* flags = nullptr) const;
  int HitTest(LVHITTESTINFO* info) const;
  BOOL GetItemRect(int index, LPRECT rect, UINT code) const;
  // The label editor's window (the control's own Edit child), null when the edit was refused.
  HWND EditLabel(int index);
  HWND GetEditControl() const;
  BOOL SetBkColor(COLORREF color);
  COLORREF GetBkColor() const;
  DWORD SetExtendedStyle(DWORD style);
  int GetTopIndex() const;
  BOOL EnsureVisible(int index, BOOL partialOk);
  BOOL Scroll(CSize size);
};
