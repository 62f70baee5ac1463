// The native column view: an owner-drawn report list whose rows it paints from the view's entry
// data, with a press in a cell reported as a cell click, selection on the button's release, cell
// texts edited in place by the list's own editor held over the clicked column, and rows reordered
// by dragging. The header refuses resizing while the view's widths are fixed.
#pragma once

#include "platform/win/mfc/CEdit.h"
#include "platform/win/mfc/CListCtrl.h"
#include "qen_pui/Sources/win/qenpuiWinMfcNativeView.h"

namespace qen {
namespace pui {

class ColumnView;
class BaseColumnEntryData;

// The list's header: no divider drag, divider double-click or resize cursor while fixed.
class __WinMfcCVHeader : public CHeaderCtrl {
 public:
  explicit __WinMfcCVHeader(ColumnView* view) : view_(view) {}
  ~__WinMfcCVHeader() override;

 protected:
  BOOL OnBeginTrack(NMHDR* header, LRESULT* result);
  void OnLButtonDblClk(UINT flags, CPoint point);
  BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
  DECLARE_MESSAGE_MAP()

 private:
  bool fixed() const;
  ColumnView* view_;
};

// The list's label editor, held at the edited column's x.
class __WinMfcCVEdit : public CEdit {
 public:
  explicit __WinMfcCVEdit(LONG left) : left_(left) {}
  ~__WinMfcCVEdit() override;

 protected:
  void OnWindowPosChanging(WINDOWPOS* position);
  DECLARE_MESSAGE_MAP()

 private:
  LONG left_;
};

class WinMfcColumnView : public CListCtrl, public NativeViewBehaviour {
 public:
  explicit WinMfcColumnView(ColumnView* view);
  ~WinMfcColumnView() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  BOOL CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  CHeaderCtrl* GetHeaderCtrl() const override;

  // The row the drag would drop after: -1 the front, -2 none.
  int dropTarget() const { return dropTarget_; }
  // The editor's wrapper while an edit runs, else null.
  __WinMfcCVEdit* editor() const { return edit_.get(); }

 protected:
  CWnd& viewControl() override { return *this; }
  bool paintRow(const NMCUSTOMDRAW& draw, const RowPaint& paint) override;
  void editLabelAt(CPoint point) override;
  void dragStep(CPoint point) override;
  void dropStep(CPoint point) override;

  void OnCustomDraw(NMHDR* header, LRESULT* result);
  void OnItemChanged(NMHDR* header, LRESULT* result);
  void OnBeginLabelEdit(NMHDR* header, LRESULT* result);
  void OnEndLabelEdit(NMHDR* header, LRESULT* result);
  void OnBeginDrag(NMHDR* header, LRESULT* result);
  void OnSetFocusReflect(NMHDR* header, LRESULT* result);
  void OnKillFocusReflect(NMHDR* header, LRESULT* result);
  void MeasureItem(LPMEASUREITEMSTRUCT item) override;
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnMouseLeave();
  void OnRButtonDown(UINT flags, CPoint point);
  void OnRButtonUp(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  void attachHeader();
  // The row's entry data, or null.
  BaseColumnEntryData* entryAt(int row) const;
  bool editingCell(int row, int column) const { return edit_ && row == lastClickRow_ && column == lastClickColumn_; }
  // The drop position at the client point as a row: -2 none, -1 the front, else the row above.
  int dropRowAt(CPoint point) const;
  // {""} for the front, {id} for a row with entry data, else nothing.
  EntryIds targetIds(int dropRow) const;

  ColumnView* view_;
  std::unique_ptr<__WinMfcCVHeader> header_;
  std::unique_ptr<__WinMfcCVEdit> edit_;
  int lastClickRow_ = -1;
  int lastClickColumn_ = -1;
  int dragSource_ = -1;
  int dropTarget_ = -2;
};

}  // namespace pui
}  // namespace qen
