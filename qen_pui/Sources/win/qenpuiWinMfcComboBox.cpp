/*
 * Implements the native controls of the combo box and the popup menu. Their shared base sets row
 * heights by window kind and UI scale, paints rows through drawRow, and passes mouse messages to
 * mouseEvents before the combo box's default handling runs. WinMfcComboBox subclasses its edit
 * field when it is created, paints rows from its owner's entries, and turns reflected
 * notifications into the owner's valueChanging, valueChanged, focused and blurred calls.
 * WinMfcPopupMenu blocks disabled entries in three ways: it subclasses the drop list to swallow
 * clicks on them, it answers WM_CHARTOITEM with -2, and it runs a check after CBN_SELENDOK that
 * puts back the earlier text and resends CBN_SELCHANGE.
 */
#include "qen_pui/Sources/win/qenpuiWinMfcComboBox.h"

#include "core/geometry/NumericUtils.h"
#include "core/host/HostString.h"
#include "core/plugin/Constants.h"
#include "platform/win/WinDialog.h"
#include "platform/win/WinFocus.h"
#include "platform/win/WinInput.h"
#include "platform/win/WinKeyboard.h"
#include "platform/win/WinSystem.h"
#include "platform/win/gdi/GdiDraw.h"
#include "platform/win/gdi/GdiText.h"
#include "qen_pui/Sources/qenpuiComboBox.h"
#include "qen_pui/Sources/qenpuiModalDialog.h"
#include "qen_pui/Sources/qenpuiPopupMenu.h"
#include "qen_pui/Sources/qenpuiWindow.h"
#include "qen_pui/Sources/win/qenpuiWinMfcFieldKeys.h"
#include "qen_pui/Sources/win/qenpuiWinMfcModalDialog.h"
#include "qen_pui/Sources/win/qenpuiWinMfcOwnerDrawn.h"

namespace qen {
namespace pui {

namespace {

constexpr COLORREF kDisabledText = RGB(128, 128, 128);

// Reads a window's text and converts it from UTF-16 to UTF-8; the popup uses it to remember the
// text shown before a selection ends.
std::string windowTextOf(const CWnd& window) {
  CStringW text;
  window.GetWindowText(text);
  return aip::utf16ToUtf8(std::u16string(text.GetString()));
}

// The id of the posted check, registered once at start-up.
const UINT gComboSelEndOKMessage = RegisterWindowMessageW(u"QenPluginComboSelEndOK");

}  // namespace

// Shared by both controls.

BEGIN_MESSAGE_MAP(WinMfcEntriesControl, CComboBox)
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDBLCLK()
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

void WinMfcEntriesControl::MeasureItem(LPMEASUREITEMSTRUCT item) {
  // Without a widget or a window there is no UI scale to look up, so rows get the plain height of
  // 15.
  Window* window = widget_ ? widget_->window() : nullptr;
  if (!window) {
    item->itemHeight = 15;
    return;
  }
  // Kinds not listed keep 15. For example, a modal dialog at UI scale 1.5 gives 16 × 1.5 = 24.
  double height = 15.0;
  switch (window->kind()) {
    case kModalDialogWindow:
    case kFloatingDialogWindow: height = 16.0; break;
    case kPopupPanelWindow:
    case 1:
    case 3: height = 14.0; break;
    default: break;
  }
  item->itemHeight = static_cast<UINT>(utils::roundToInteger(height * widget_->uiScale(window)));
}

void WinMfcEntriesControl::drawRow(const DRAWITEMSTRUCT& item, const std::u16string& text, bool disabled) {
  // A disabled row never shows as selected, so it keeps the window background and grey text even
  // under the cursor.
  const bool selected = (item.itemState & ODS_SELECTED) != 0 && !disabled;
  const COLORREF textColor = disabled ? kDisabledText : GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
  const COLORREF background = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
  // The DC's colours are saved here and restored below, so the DC goes back to the control as it
  // came.
  const COLORREF oldText = SetTextColor(item.hDC, textColor);
  const COLORREF oldBackground = SetBkColor(item.hDC, background);
  // ETO_OPAQUE fills the whole row rectangle with the background colour, which is why OnEraseBkgnd
  // can skip erasing. The text sits 2 units right of and below the row's corner.
  ExtTextOutW(item.hDC, item.rcItem.left + 2, item.rcItem.top + 2, ETO_OPAQUE, &item.rcItem, text.c_str(),
              static_cast<UINT>(text.size()), nullptr);
  SetTextColor(item.hDC, oldText);
  SetBkColor(item.hDC, oldBackground);
  // DrawFocusRect works by XOR, so drawing it a second time removes it. It goes on after the text
  // so that it lies over the filled background.
  if (item.itemAction & ODA_FOCUS) DrawFocusRect(item.hDC, &item.rcItem);
}

// Returning TRUE reports the background as erased; the rows paint their own background.
BOOL WinMfcEntriesControl::OnEraseBkgnd(CDC*) { return TRUE; }
// Double clicks get only the default handling and raise no widget event.
void WinMfcEntriesControl::OnLButtonDblClk(UINT, CPoint) { Default(); }

// The widget sees the press before the combo box's own handling runs.
void WinMfcEntriesControl::OnLButtonDown(UINT flags, CPoint point) {
  mouseEvents::down(widget_, flags, point);
  Default();
}
void WinMfcEntriesControl::OnRButtonDown(UINT flags, CPoint point) {
  mouseEvents::down(widget_, flags, point);
  Default();
}
void WinMfcEntriesControl::OnLButtonUp(UINT flags, CPoint) {
  mouseEvents::up(widget_, flags);
  Default();
}
void WinMfcEntriesControl::OnRButtonUp(UINT flags, CPoint) {
  mouseEvents::up(widget_, flags);
  Default();
}
// The window handle goes along with the point.
void WinMfcEntriesControl::OnMouseMove(UINT flags, CPoint point) {
  mouseEvents::move(widget_, m_hWnd, flags, point);
  Default();
}
void WinMfcEntriesControl::OnMouseLeave() {
  mouseEvents::leave(widget_);
  Default();
}

// The combo box.

BEGIN_MESSAGE_MAP(WinMfcComboBox, WinMfcEntriesControl)
ON_CONTROL_REFLECT(CBN_EDITCHANGE, OnEditChange)
ON_CONTROL_REFLECT(CBN_SELCHANGE, OnSelChange)
ON_CONTROL_REFLECT(CBN_SETFOCUS, OnSetFocusReflect)
ON_CONTROL_REFLECT(CBN_KILLFOCUS, OnKillFocusReflect)
END_MESSAGE_MAP()

WinMfcComboBox::WinMfcComboBox(ComboBox* owner) : WinMfcEntriesControl(owner), owner_(owner) {}

WinMfcComboBox::~WinMfcComboBox() {
  // The edit window goes with the box's; then its object.
  if (m_hWnd) DestroyWindow();
  delete editField_;  // the box owns its edit field object
}

// The edit field is subclassed only when creation succeeds and the box reports an item window of
// its own, that is, one that is present and is not the box itself.
BOOL WinMfcComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  const BOOL created = CComboBox::Create(style, rect, parent, id);
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  if (created && GetComboBoxInfo(&info) && info.hwndItem && info.hwndItem != m_hWnd) {
    delete editField_;  // a second creation gives the box a new edit field
    editField_ = new __WinMfcComboBoxField(owner_);
    editField_->SubclassWindow(info.hwndItem);
  }
  return created;
}

void WinMfcComboBox::DrawItem(LPDRAWITEMSTRUCT item) {
  // An item id of -1 means the box's selection field is being painted rather than a list row; it
  // shows the window text and is never greyed.
  if (static_cast<int>(item->itemID) < 0) {
    CStringW text;
    GetWindowText(text);
    drawRow(*item, std::u16string(text.GetString()), false);
    return;
  }
  // Only full paints and selection changes repaint a row. Focus-only actions, and any paint
  // without an owner, draw nothing.
  if (!(item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) || !owner_) return;
  const auto* rows = owner_->entries();
  // An index beyond the owner's entries draws nothing.
  if (!rows || item->itemID >= rows->size()) return;
  const BaseEntryData* entry = rows->items()[item->itemID];
  if (!entry) return;
  drawRow(*item, aip::utf8ToUtf16(entry->text()), !IsWindowEnabled() || !entry->enabled());
}

// Typing only reports that the value is changing; it is committed on a selection change, on Enter
// or on loss of focus.
void WinMfcComboBox::OnEditChange() {
  if (owner_) owner_->valueChanging();
}

// The chosen entry's text is copied into the edit field before valueChanged runs. valueChanged
// still fires when no valid entry is selected, for example at index -1.
void WinMfcComboBox::OnSelChange() {
  if (!owner_ || !owner_->entries()) return;
  const int index = GetCurSel();
  const auto* rows = owner_->entries();
  if (index >= 0 && static_cast<size_t>(index) < rows->size() && rows->items()[static_cast<size_t>(index)])
    SetWindowText(aip::utf8ToUtf16(rows->items()[static_cast<size_t>(index)]->text()).c_str());
  owner_->valueChanged();
}

void WinMfcComboBox::OnSetFocusReflect() {
  if (owner_) owner_->focused();
}

// Losing focus commits the typed text with valueChanged before the owner hears blurred.
void WinMfcComboBox::OnKillFocusReflect() {
  if (!owner_) return;
  owner_->valueChanged();
  owner_->blurred();
}

// The combo box's edit field.

__WinMfcComboBoxField::~__WinMfcComboBoxField() = default;

// Asking for all keys, characters and Tab keeps the dialog manager from taking Enter, Escape and
// Tab for default buttons or navigation, so the field can handle them itself.
BOOL __WinMfcComboBoxField::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_GETDLGCODE) {
    if (result) *result = DLGC_WANTCHARS | DLGC_WANTALLKEYS | DLGC_WANTTAB;
    return TRUE;
  }
  // A handled key or character returns 0 and never reaches CEdit. Key-downs need an owner that
  // sits in a window; characters need only an owner.
  const bool handled = (message == WM_KEYDOWN && owner_ && owner_->window() && onKeyDown(wParam)) ||
                       (message == WM_CHAR && owner_ && onChar(wParam));
  if (handled) {
    if (result) *result = 0;
    return TRUE;
  }
  return CEdit::OnWndMsg(message, wParam, lParam, result);
}

bool __WinMfcComboBoxField::onKeyDown(WPARAM key) {
  // Enter and Escape count as handled only if the dialog action consumes them. Tab always moves
  // the focus and is always consumed; other keys go to the edit field.
  if (key == VK_RETURN || key == VK_ESCAPE) return fieldKeys::runDialogAction(owner_->window(), key);
  if (key != VK_TAB) return false;
  fieldKeys::tab(owner_, m_hWnd);
  return true;
}

bool __WinMfcComboBoxField::onChar(WPARAM character) {
  const int32_t modifiers = fieldKeys::heldModifiers();
  owner_->setTriggerModifiers(modifiers);
  const bool inModalDialog = owner_->window() && owner_->window()->kind() == kModalDialogWindow;
  switch (character) {
    // The Tab character is swallowed because the key-down has already moved the focus.
    case '\t': return true;
    // Escape is swallowed in a modal dialog, where its key-down ran the dialog's action. Elsewhere
    // the edit field receives it.
    case 0x1B: return inModalDialog;
    // Outside a modal dialog, Enter commits the text with the trigger "\n": first valueChanging,
    // then valueChanged. The modifiers are read again before the commit. In both cases the
    // character is swallowed.
    case '\r':
      if (!inModalDialog) {
        owner_->setTrigger("\n", modifiers);
        owner_->valueChanging();
        owner_->setTrigger("\n", fieldKeys::heldModifiers());
        owner_->valueChanged();
      }
      return true;
    default:
      // Any other character becomes the trigger as a single UTF-16 unit, so typing 'a' records
      // "a". It then goes to the edit field, whose CBN_EDITCHANGE leads to valueChanging.
      owner_->setTrigger(aip::utf16ToUtf8(std::u16string(1, static_cast<char16_t>(character))), modifiers);
      return false;
  }
}

// The popup menu.

BEGIN_MESSAGE_MAP(WinMfcPopupMenuListBox, CWnd)
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

WinMfcPopupMenuListBox::~WinMfcPopupMenuListBox() {
  // If the drop list is still subclassed, it is released here.
  if (m_hWnd) UnsubclassWindow();
}

void WinMfcPopupMenuListBox::OnLButtonUp(UINT, CPoint point) {
  RECT client{};
  GetClientRect(&client);
  if (menu_ && PtInRect(&client, POINT{point.x, point.y})) {
    // LB_ITEMFROMPOINT puts the row index in the low word; a high word of 0 means the point lies
    // inside a row. Releases outside the client area, or on enabled rows, get the default
    // handling.
    const LRESULT hit = SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y));
    if (HIWORD(hit) == 0 && !menu_->entryEnabled(LOWORD(hit))) return;  // stays open, nothing chosen
  }
  Default();
}

BEGIN_MESSAGE_MAP(WinMfcPopupMenu, WinMfcEntriesControl)
ON_WM_CTLCOLOR()
ON_REGISTERED_MESSAGE(gComboSelEndOKMessage, OnSelEndOkCheck)
ON_CONTROL_REFLECT(CBN_SELCHANGE, OnSelChange)
ON_CONTROL_REFLECT(CBN_SELENDOK, OnSelEndOk)
ON_CONTROL_REFLECT(CBN_SETFOCUS, OnSetFocusReflect)
ON_CONTROL_REFLECT(CBN_KILLFOCUS, OnKillFocusReflect)
ON_MESSAGE(WM_CHARTOITEM, OnCharToItem)
END_MESSAGE_MAP()

WinMfcPopupMenu::WinMfcPopupMenu(PopupMenu* owner) : WinMfcEntriesControl(owner), owner_(owner), listBox_(this) {}

// The control's window is destroyed here if it still exists.
WinMfcPopupMenu::~WinMfcPopupMenu() {
  if (m_hWnd) DestroyWindow();
}

UINT WinMfcPopupMenu::selEndOkMessage() { return gComboSelEndOKMessage; }

// Runs once the box's window is gone, and lets go of the drop list if it is still subclassed.
void WinMfcPopupMenu::PostNcDestroy() {
  if (listBox_.m_hWnd) listBox_.UnsubclassWindow();
}

// A missing owner, missing entries or an out-of-range index counts as enabled, so only rows known
// to be disabled are blocked.
bool WinMfcPopupMenu::entryEnabled(int index) const {
  const auto* rows = owner_ ? owner_->entries() : nullptr;
  if (!rows || index < 0 || static_cast<size_t>(index) >= rows->size()) return true;
  const BaseEntryData* entry = rows->items()[static_cast<size_t>(index)];
  return !entry || entry->enabled();
}

// Row text comes from the box's own list strings; the owner's entries decide only whether a row is
// enabled. A focus-only action draws just the focus rectangle.
void WinMfcPopupMenu::DrawItem(LPDRAWITEMSTRUCT item) {
  const int index = static_cast<int>(item->itemID);
  if (index >= 0 && (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) {
    CStringW text;
    GetLBText(index, text);
    drawRow(*item, std::u16string(text.GetString()), !IsWindowEnabled() || !entryEnabled(index));
  } else if (item->itemAction & ODA_FOCUS) {
    DrawFocusRect(item->hDC, &item->rcItem);
  }
}

// The drop list's handle comes from the first CTLCOLOR_LISTBOX message it sends to the box, and it
// is subclassed only once. Default still supplies the normal brush.
HBRUSH WinMfcPopupMenu::OnCtlColor(CDC*, CWnd* window, UINT kind) {
  if (kind == CTLCOLOR_LISTBOX && !listBox_.m_hWnd && window && window->m_hWnd && window->m_hWnd != m_hWnd)
    listBox_.SubclassWindow(window->m_hWnd);
  return reinterpret_cast<HBRUSH>(Default());
}

// Runs from the posted message, after the box has finished its selection. If the text exactly
// matches a disabled entry, the earlier text is put back and CBN_SELCHANGE is sent to the parent
// as if the box had sent it. The control id is masked to fit the low word of WM_COMMAND.
LRESULT WinMfcPopupMenu::OnSelEndOkCheck(WPARAM, LPARAM) {
  CStringW text;
  GetWindowText(text);
  const int found = FindStringExact(-1, text);
  if (found >= 0 && !entryEnabled(found)) {
    SetWindowText(aip::utf8ToUtf16(lastText_).c_str());
    if (CWnd* parent = GetParent())
      parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID() & 0xFFFF, CBN_SELCHANGE),
                          reinterpret_cast<LPARAM>(m_hWnd));
  }
  return 0;
}

// Default returns the row a typed character picks. When that row is disabled, -2 tells the box
// that the character was handled and nothing is selected.
LRESULT WinMfcPopupMenu::OnCharToItem(WPARAM, LPARAM) {
  const LRESULT row = Default();
  return row >= 0 && !entryEnabled(static_cast<int>(row)) ? -2 : row;
}

// Fires for every selection change, including the one resent after a disabled choice is put back.
void WinMfcPopupMenu::OnSelChange() {
  if (owner_) owner_->valueChanged();
}

// The text shown before the selection is recorded here. The check is posted so that it runs only
// after the box has finished its own handling.
void WinMfcPopupMenu::OnSelEndOk() {
  lastText_ = windowTextOf(*this);
  PostMessage(gComboSelEndOKMessage, 0, 0);
}

void WinMfcPopupMenu::OnSetFocusReflect() {
  if (owner_) owner_->focused();
}

void WinMfcPopupMenu::OnKillFocusReflect() {
  if (owner_) owner_->blurred();
}

}  // namespace pui
}  // namespace qen
