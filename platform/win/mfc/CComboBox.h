// MFC's combo box over the "ComboBox" window class. Owner-drawn boxes measure and draw their rows
// here: the parent reflects WM_MEASUREITEM and WM_DRAWITEM to MeasureItem and DrawItem.
#pragma once

#include "platform/win/comctl/ComboBox.h"
#include "platform/win/mfc/CWnd.h"

class CComboBox : public CWnd {
 public:
  CComboBox();
  ~CComboBox() override;

  using CWnd::Create;
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // Owner-drawn boxes draw and measure here; the defaults do nothing.
  virtual void DrawItem(LPDRAWITEMSTRUCT item);
  virtual void MeasureItem(LPMEASUREITEMSTRUCT item);
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  int AddString(LPCWSTR text);
  int InsertString(int index, LPCWSTR text);
  int DeleteString(UINT index);
  void ResetContent();
  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int index);
  int GetLBText(int index, LPWSTR text) const;
  void GetLBText(int index, CStringW& text) const;
  int GetLBTextLen(int index) const;
  int FindString(int start, LPCWSTR text) const;
  int FindStringExact(int start, LPCWSTR text) const;
  int SelectString(int start, LPCWSTR text);
  DWORD_PTR GetItemData(int index) const;
  int SetItemData(int index, DWORD_PTR data);
  void ShowDropDown(BOOL show = TRUE);
  BOOL GetDroppedState() const;
  DWORD GetEditSel() const;
  BOOL SetEditSel(int start, int end);
  BOOL GetComboBoxInfo(PCOMBOBOXINFO info) const;
};
