// The native controls of the combo box and the popup menu: MFC combo boxes whose list rows they draw
// themselves from their widget's entries, and which turn the box's notifications, keys and mouse
// messages into the widget's events. All state lives in the widgets.
#pragma once

#include <string>

#include "platform/win/mfc/Afx.h"
#include "platform/win/mfc/CComboBox.h"
#include "platform/win/mfc/CEdit.h"

namespace qen {
namespace pui {

class ComboBox;
class PopupMenu;
class Widget;

// What both controls share: the mouse messages as custom events, no background erase, and rows of a
// height by the window kind, drawn as text at (2, 2) in the system colours (grey when disabled).
class WinMfcEntriesControl : public CComboBox {
 public:
  explicit WinMfcEntriesControl(Widget* widget) : widget_(widget) {}
  // 15 units; 16 in modal and floating dialogs, 14 in pop-up panels and kinds 1 and 3; scaled.
  void MeasureItem(LPMEASUREITEMSTRUCT item) override;

 protected:
  // Draws a row's text over its rectangle, then the focus rectangle when the action asks for it.
  static void drawRow(const DRAWITEMSTRUCT& item, const std::u16string& text, bool disabled);

  BOOL OnEraseBkgnd(CDC* dc);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnRButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnRButtonUp(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnMouseLeave();
  DECLARE_MESSAGE_MAP()

  Widget* widget_;
};

class __WinMfcComboBoxField;

class WinMfcComboBox : public WinMfcEntriesControl {
 public:
  // `owner` may be null; every handler checks it.
  explicit WinMfcComboBox(ComboBox* owner);
  ~WinMfcComboBox() override;

  // Creates the box and subclasses its edit field.
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  void DrawItem(LPDRAWITEMSTRUCT item) override;
  virtual __WinMfcComboBoxField* editField() const { return editField_; }

 protected:
  void OnEditChange();
  void OnSelChange();
  void OnSetFocusReflect();
  void OnKillFocusReflect();
  DECLARE_MESSAGE_MAP()

 private:
  ComboBox* owner_;
  __WinMfcComboBoxField* editField_ = nullptr;
};

// The combo box's edit field: Enter and Escape run the modal dialog's actions, Tab moves the focus,
// and each typed key is recorded as the trigger of the value change it causes.
class __WinMfcComboBoxField : public CEdit {
 public:
  explicit __WinMfcComboBoxField(ComboBox* owner) : owner_(owner) {}
  ~__WinMfcComboBoxField() override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  bool onKeyDown(WPARAM key);
  bool onChar(WPARAM character);

  ComboBox* owner_;
};

class WinMfcPopupMenu;

// The popup's drop list: a click on a disabled row neither selects it nor closes the list.
class WinMfcPopupMenuListBox : public CWnd {
 public:
  explicit WinMfcPopupMenuListBox(WinMfcPopupMenu* menu) : menu_(menu) {}
  ~WinMfcPopupMenuListBox() override;

 protected:
  void OnLButtonUp(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  WinMfcPopupMenu* menu_;
};

// The popup menu's drop-down list. Disabled entries (separators among them) cannot be chosen: not
// by a click, not by a typed character, and a selection that ends on one is put back to the text
// shown before, after the box has finished its own handling (a posted registered message).
class WinMfcPopupMenu : public WinMfcEntriesControl {
 public:
  explicit WinMfcPopupMenu(PopupMenu* owner);
  ~WinMfcPopupMenu() override;

  void PostNcDestroy() override;
  void DrawItem(LPDRAWITEMSTRUCT item) override;
  // True without owner or entry for the row.
  bool entryEnabled(int index) const;
  // The message the control posts itself when a selection ends.
  static UINT selEndOkMessage();

 protected:
  HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT kind);
  LRESULT OnSelEndOkCheck(WPARAM wParam, LPARAM lParam);
  LRESULT OnCharToItem(WPARAM wParam, LPARAM lParam);
  void OnSelChange();
  void OnSelEndOk();
  void OnSetFocusReflect();
  void OnKillFocusReflect();
  DECLARE_MESSAGE_MAP()

 private:
  PopupMenu* owner_;
  std::string lastText_;
  WinMfcPopupMenuListBox listBox_;
};

}  // namespace pui
}  // namespace qen
