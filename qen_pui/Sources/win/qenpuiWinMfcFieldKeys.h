// The keys the framework's one-line fields (the text field, the combo box's edit field) handle
// themselves: Enter and Escape run a modal dialog's default and cancel actions, and Tab reports
// itself as value changing with the trigger "\t" before it moves the focus.
#pragma once

#include <cstdint>

#include "platform/win/WinDialog.h"
#include "platform/win/WinFocus.h"
#include "platform/win/WinUser.h"
#include "platform/win/mfc/Afx.h"
#include "qen_pui/Sources/qenpuiCustomEvents.h"
#include "qen_pui/Sources/qenpuiWindow.h"

namespace qen {
namespace pui {
namespace fieldKeys {

// The modifier keys held now: 1 Shift, 2 Alt, 4 Ctrl.
int32_t heldModifiers();
// Enter or Escape in a modal dialog: its default or cancel action; false elsewhere.
bool runDialogAction(Window* window, WPARAM key);

// Tab in `field`'s edit window `edit`: the trigger and value changing, then the focus to the next
// (Shift: previous) widget of the tab order, else of the dialog's tab sequence, else the window
// comes to the foreground.
template <class Field>
void tab(Field* field, HWND edit) {
  const int32_t modifiers = heldModifiers();
  field->setTrigger("\t", modifiers);
  field->valueChanging();
  const bool backwards = (modifiers & kShiftModifier) != 0;
  if (TabOrder* order = field->tabOrder()) {
    if (backwards)
      order->focusPrevious(field);
    else
      order->focusNext(field);
    return;
  }
  CWnd* native = field->window() ? field->window()->nativeWindow() : nullptr;
  const HWND parent = native ? native->m_hWnd : nullptr;
  const HWND next = parent ? GetNextDlgTabItem(parent, edit, backwards ? TRUE : FALSE) : nullptr;
  if (next && next != edit)
    ::SetFocus(next);
  else if (parent)
    ::SetForegroundWindow(parent);
}

}  // namespace fieldKeys
}  // namespace pui
}  // namespace qen
