/*
 * Wraps the combo box window class. Create registers the class and makes a window with an empty
 * caption through CWnd::Create. OnChildNotify hands a reflected WM_DRAWITEM or WM_MEASUREITEM to
 * the virtual DrawItem or MeasureItem and passes everything else to CWnd. Each list, selection and
 * edit method sends one CB_ message to m_hWnd through the local send helper and casts the LRESULT
 * to its own return type. The CStringW form of GetLBText is built on GetLBTextLen and the buffer
 * form, called with the same index.
 */
#include "platform/win/mfc/CComboBox.h"

#include <string>

CComboBox::CComboBox() = default;

CComboBox::~CComboBox() = default;

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  winstub::comctl::registerComboBoxClass();
  return CWnd::Create(WC_COMBOBOXW, u"", style, rect, parent, id);
}

void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_DRAWITEM) {
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
  } else if (message == WM_MEASUREITEM) {
    MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
  } else {
    return CWnd::OnChildNotify(message, wParam, lParam, result);
  }
  // Both handled cases end here; any other message has already returned through CWnd.
  if (result) *result = TRUE;
  return TRUE;
}

namespace {
// The zero defaults let messages that take no arguments be sent with the message alone.
LRESULT send(const CComboBox& box, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return ::SendMessageW(box.m_hWnd, message, wParam, lParam);
}
// Carries a string pointer in the LPARAM slot; the control reads the text during the SendMessageW
// call.
LPARAM textArg(LPCWSTR text) { return reinterpret_cast<LPARAM>(text); }
}  // namespace

int CComboBox::AddString(LPCWSTR text) { return static_cast<int>(send(*this, CB_ADDSTRING, 0, textArg(text))); }
int CComboBox::InsertString(int index, LPCWSTR text) {
  return static_cast<int>(send(*this, CB_INSERTSTRING, static_cast<WPARAM>(index), textArg(text)));
}
int CComboBox::DeleteString(UINT index) { return static_cast<int>(send(*this, CB_DELETESTRING, index)); }
void CComboBox::ResetContent() { send(*this, CB_RESETCONTENT); }
int CComboBox::GetCount() const { return static_cast<int>(send(*this, CB_GETCOUNT)); }
int CComboBox::GetCurSel() const { return static_cast<int>(send(*this, CB_GETCURSEL)); }
int CComboBox::SetCurSel(int index) { return static_cast<int>(send(*this, CB_SETCURSEL, static_cast<WPARAM>(index))); }
int CComboBox::GetLBText(int index, LPWSTR text) const {
  return static_cast<int>(send(*this, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
}
void CComboBox::GetLBText(int index, CStringW& text) const {
  // A negative length, such as the control's error answer for an index out of range, empties the
  // string instead of sizing a buffer from it.
  const int length = GetLBTextLen(index);
  if (length < 0) {
    text.Empty();
    return;
  }
  // One extra unit holds the terminator the control writes. E.g. length 5 gives a 6-unit buffer,
  // and the resize then drops the terminator so the string keeps the 5 characters.
  std::u16string buffer(static_cast<size_t>(length) + 1, u'\0');
  GetLBText(index, &buffer[0]);
  buffer.resize(static_cast<size_t>(length));
  text = buffer.c_str();
}
int CComboBox::GetLBTextLen(int index) const {
  return static_cast<int>(send(*this, CB_GETLBTEXTLEN, static_cast<WPARAM>(index)));
}
int CComboBox::FindString(int start, LPCWSTR text) const {
  return static_cast<int>(send(*this, CB_FINDSTRING, static_cast<WPARAM>(start), textArg(text)));
}
int CComboBox::FindStringExact(int start, LPCWSTR text) const {
  return static_cast<int>(send(*this, CB_FINDSTRINGEXACT, static_cast<WPARAM>(start), textArg(text)));
}
int CComboBox::SelectString(int start, LPCWSTR text) {
  return static_cast<int>(send(*this, CB_SELECTSTRING, static_cast<WPARAM>(start), textArg(text)));
}
DWORD_PTR CComboBox::GetItemData(int index) const {
  return static_cast<DWORD_PTR>(send(*this, CB_GETITEMDATA, static_cast<WPARAM>(index)));
}
int CComboBox::SetItemData(int index, DWORD_PTR data) {
  return static_cast<int>(send(*this, CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
}
void CComboBox::ShowDropDown(BOOL show) { send(*this, CB_SHOWDROPDOWN, static_cast<WPARAM>(show)); }
BOOL CComboBox::GetDroppedState() const { return static_cast<BOOL>(send(*this, CB_GETDROPPEDSTATE)); }
DWORD CComboBox::GetEditSel() const { return static_cast<DWORD>(send(*this, CB_GETEDITSEL)); }
BOOL CComboBox::SetEditSel(int start, int end) {
  // Packs start into the low word and end into the high word of LPARAM; e.g. 2 and 7 give
  // 0x00070002.
  return static_cast<BOOL>(send(*this, CB_SETEDITSEL, 0, MAKELPARAM(start, end)));
}
BOOL CComboBox::GetComboBoxInfo(PCOMBOBOXINFO info) const { return ::GetComboBoxInfo(m_hWnd, info); }
