// The combo box's and the popup menu's dealings with their native controls.
#include "core/host/HostString.h"
#include "platform/win/WinThread.h"
#include "qen_pui/Sources/qenpuiComboBox.h"
#include "qen_pui/Sources/qenpuiPopupMenu.h"
#include "qen_pui/Sources/qenpuiWindow.h"
#include "qen_pui/Sources/win/qenpuiWinMfcComboBox.h"

namespace qen {
namespace pui {

namespace {

constexpr DWORD kComboBoxStyle = 0x50A10052;   // child, visible, border, scroll bar, tab stop, drop-down,
                                               // owner-drawn rows, automatic scrolling
constexpr DWORD kPopupMenuStyle = 0x50200213;  // child, visible, scroll bar, drop-down list, owner-drawn
                                               // rows with strings

HWND handleOf(const CWnd* control) { return control ? control->GetSafeHwnd() : nullptr; }

RECT pixelRect(const Widget& widget, Window* window) {
  const aip::Rect frame = widget.frameInWindow(window);
  return RECT{static_cast<LONG>(frame.origin.x), static_cast<LONG>(frame.origin.y),
              static_cast<LONG>(frame.origin.x + frame.size.width),
              static_cast<LONG>(frame.origin.y + frame.size.height)};
}

// Runs `fill` with redrawing off, then repaints the control without erasing.
template <class Fill>
void withoutRedraw(CWnd& control, Fill fill) {
  // Rows added while redrawing is off do not repaint one at a time. Turning redrawing back on does
  // not repaint by itself, so the whole control is invalidated without erasing.
  control.SendMessage(WM_SETREDRAW, FALSE);
  fill();
  control.SendMessage(WM_SETREDRAW, TRUE);
  control.Invalidate(FALSE);
}

// A rebuild keeps what the list showed selected, without notifications.
template <class Fill>
void rebuild(CComboBox& control, Fill fill) {
  // The selection is read before ResetContent clears it, and restored only if that row still
  // exists: row 5 of a list refilled with 3 rows leaves nothing selected.
  const int selected = control.GetCurSel();
  withoutRedraw(control, [&] {
    control.ResetContent();
    fill();
    if (selected >= 0 && selected < control.GetCount()) control.SetCurSel(selected);
  });
}

// The native selection, asked only on the UI thread the control was made on; else the stored one.
int32_t currentIndex(CComboBox* control, uint32_t uiThread, int32_t stored) {
  // Without a window, or off the thread that made the control, the stored index is returned;
  // otherwise GetCurSel, which is -1 when no row is selected.
  if (!handleOf(control) || GetCurrentThreadId() != uiThread) return stored;
  return control->GetCurSel();
}

}  // namespace

// The combo box.

WinMfcComboBox* ComboBox::native() const { return dynamic_cast<WinMfcComboBox*>(nativeControl_); }

int32_t ComboBox::selectedIndex() { return currentIndex(native(), uiThreadId_, storedIndex()); }

bool ComboBox::selectIndex(int32_t index) {
  // An index the base rejects leaves the native control untouched. After that, the row's text is
  // shown in the field; a null entry leaves the field as it was.
  if (!EntriesWidget::selectIndex(index)) return false;
  if (WinMfcComboBox* control = native(); handleOf(control)) {
    control->SetCurSel(index);
    if (const BaseEntryData* entry = entries()->items()[static_cast<size_t>(index)]) showInField(entry->text());
  }
  return true;
}

void ComboBox::syncNative() {
  WinMfcComboBox* control = native();
  if (!handleOf(control)) return;
  // Null entries add no row.
  rebuild(*control, [&] {
    for (const BaseEntryData* entry : entries()->items())
      if (entry) control->AddString(aip::utf8ToUtf16(entry->text()).c_str());
  });
}

std::string ComboBox::text() {
  WinMfcComboBox* control = native();
  // Falls back to the widget's text until the edit field exists. Otherwise each call reads the
  // field and caches the result in text_.
  if (!handleOf(control) || !control->editField() || !control->editField()->m_hWnd) return Widget::text();
  CStringW units;
  control->editField()->GetWindowText(units);
  text_ = aip::utf16ToUtf8(std::u16string(units.GetString()));
  return text_;
}

void ComboBox::showInField(const std::string& text) {
  // The box passes its window text to the field without reporting an edit.
  if (WinMfcComboBox* control = native(); handleOf(control)) control->SetWindowText(aip::utf8ToUtf16(text).c_str());
}

void ComboBox::setText(const std::string& text) {
  WinMfcComboBox* control = native();
  // Without a native control, the text is kept and the base selects an entry by text.
  if (!handleOf(control)) {
    // Kept, and shown when the box is attached.
    text_ = text;
    EntriesWidget::selectText(text);
    return;
  }
  // With a control, the first row whose text matches exactly is selected. With no match,
  // SetCurSel(-1) clears the list's selection, yet the text still goes to the field, so the box
  // can show text that no row holds.
  int32_t position = -1;
  const auto& rows = entries()->items();
  for (size_t index = 0; index < rows.size(); ++index)
    if (rows[index] && rows[index]->text() == text) {
      position = static_cast<int32_t>(index);
      break;
    }
  control->SetCurSel(position);
  Widget::setText(text);
  showInField(text);
}

bool ComboBox::hasFocus() const {
  WinMfcComboBox* control = native();
  if (!handleOf(control)) return false;
  const HWND focus = GetFocus();
  // Focus counts whether it is on the box itself or on its edit field.
  return focus == control->m_hWnd || (control->editField() && focus == control->editField()->m_hWnd);
}

bool ComboBox::isDropped() const {
  WinMfcComboBox* control = native();
  return handleOf(control) && control->GetDroppedState();
}

void ComboBox::showDropDown(bool show) {
  if (WinMfcComboBox* control = native(); handleOf(control)) control->ShowDropDown(show ? TRUE : FALSE);
}

bool ComboBox::selection(int32_t& start, int32_t& length) const {
  WinMfcComboBox* control = native();
  if (!handleOf(control) || !hasFocus()) return false;
  // GetEditSel packs the start in the low word and the end in the high word. A selection from 3 to
  // 7 gives start 3 and length 4.
  const DWORD selected = control->GetEditSel();
  start = LOWORD(selected);
  length = static_cast<int32_t>(HIWORD(selected)) - static_cast<int32_t>(LOWORD(selected));
  return true;
}

void ComboBox::select(int32_t start, int32_t length) {
  WinMfcComboBox* control = native();
  if (!handleOf(control)) return;
  if (!hasFocus()) focus();
  control->SetEditSel(start, start + length);
}

void ComboBox::applyFont() { TextWidget::applyFont(); }

void ComboBox::attach(Window* window) {
  // Pending values are read before Widget::attach. They are then applied in a fixed priority: id,
  // then stored index, then text. With none of them, the field is emptied.
  const std::string pendingIdCopy = pendingId();
  const std::string pendingTextCopy = pendingText();
  const int32_t index = storedIndex();
  Widget::attach(window);
  if (!handleOf(native())) return;
  std::string shown;
  if (!pendingIdCopy.empty()) {
    selectId(pendingIdCopy);
    if (const BaseEntryData* entry = entryById(pendingIdCopy)) shown = entry->text();
  } else if (index >= 0) {
    selectIndex(index);
    if (static_cast<size_t>(index) < entries()->size() && entries()->items()[static_cast<size_t>(index)])
      shown = entries()->items()[static_cast<size_t>(index)]->text();
  } else if (!pendingTextCopy.empty()) {
    selectText(pendingTextCopy);
    shown = pendingTextCopy;
  }
  showInField(shown);
  native()->Invalidate(FALSE);
}

void ComboBox::createNative(Window* window) {
  if (!window) return;
  // Any earlier native control is destroyed before the new one is made. Rows, font and the event
  // set-ups are all added while redrawing is off.
  destroyNativeControl();
  auto* control = new WinMfcComboBox(this);
  setNativeControl(control);
  control->Create(kComboBoxStyle, pixelRect(*this, window), window->nativeWindow(), controlId());
  withoutRedraw(*control, [&] {
    for (const BaseEntryData* entry : entries()->items())
      if (entry) control->AddString(aip::utf8ToUtf16(entry->text()).c_str());
    applyFont();
    Widget::createNative(window);
    ValueChangedWidget::setUpValueChanged();
    ValueChangingWidget::setUpValueChanging();
    FocusableWidget::setUpFocus();
    BlurrableWidget::setUpBlur();
  });
}

// The popup menu.

const char* const kSeparatorLine =
    "\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013"
    "\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013"
    "\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013";

WinMfcPopupMenu* PopupMenu::native() const { return dynamic_cast<WinMfcPopupMenu*>(nativeControl_); }

int32_t PopupMenu::selectedIndex() { return currentIndex(native(), uiThreadId_, storedIndex()); }

bool PopupMenu::selectIndex(int32_t index) {
  if (!EntriesWidget::selectIndex(index)) return false;
  if (WinMfcPopupMenu* control = native(); handleOf(control)) control->SetCurSel(index);
  return true;
}

// Separator entries are disabled and shown as a line of dashes. Because fillNative changes the
// entry itself, each fill disables them again.
void PopupMenu::fillNative() {
  WinMfcPopupMenu* control = native();
  for (BaseEntryData* entry : entries()->items()) {
    if (!entry) continue;
    std::string text = entry->text();
    if (text == kSeparatorText) {
      entry->setEnabled(false);
      text = kSeparatorLine;
    }
    control->AddString(aip::utf8ToUtf16(text).c_str());
  }
}

void PopupMenu::syncNative() {
  WinMfcPopupMenu* control = native();
  if (!handleOf(control)) return;
  rebuild(*control, [&] { fillNative(); });
}

void PopupMenu::setText(const std::string& text) {
  Widget::setText(text);
  WinMfcPopupMenu* control = native();
  if (!handleOf(control)) return;
  // Empty text clears the core's selection without touching the native list.
  if (text.empty()) {
    core_.clearSelection();
    return;
  }
  // SelectString with -1 searches the whole list for the first row whose text begins with `text`,
  // ignoring case, so "ap" selects "Apple". The core's selection then follows that result as a
  // one-level index path, or is cleared.
  control->SelectString(-1, aip::utf8ToUtf16(text).c_str());
  const int selected = control->GetCurSel();
  if (selected >= 0)
    core_.selectIndexPath({selected});
  else
    core_.clearSelection();
}

void PopupMenu::attach(Window* window) {
  const std::string pendingIdCopy = pendingId();
  const std::string pendingTextCopy = pendingText();
  const int32_t index = storedIndex();
  Widget::attach(window);
  // There is no field text to show, so only the selection is applied, in the same priority as the
  // combo box: id, then index, then text.
  if (!pendingIdCopy.empty())
    selectId(pendingIdCopy);
  else if (index >= 0)
    selectIndex(index);
  else if (!pendingTextCopy.empty())
    selectText(pendingTextCopy);
}

void PopupMenu::createNative(Window* window) {
  if (!window) return;
  destroyNativeControl();
  auto* control = new WinMfcPopupMenu(this);
  setNativeControl(control);
  control->Create(kPopupMenuStyle, pixelRect(*this, window), window->nativeWindow(), controlId());
  withoutRedraw(*control, [&] {
    fillNative();
    applyFont();
    Widget::createNative(window);
  });
}

}  // namespace pui
}  // namespace qen
