// MFC's edit control over the "Edit" window class.
#pragma once

#include "platform/win/comctl/Edit.h"
#include "platform/win/mfc/CWnd.h"

class CEdit : public CWnd {
 public:
  CEdit();
  ~CEdit() override;

  using CWnd::Create;
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // The selection in UTF-16 units.
  void GetSel(int& start, int& end) const;
  // Selects start to end (-1 as end: to the end of the text) and scrolls the caret into view
  // unless told not to.
  void SetSel(int start, int end, BOOL noScroll = FALSE);
  BOOL SetReadOnly(BOOL readOnly = TRUE);
};
