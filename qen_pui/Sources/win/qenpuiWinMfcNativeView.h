// What the native list and tree views share: the background colour, the row height, the custom-draw
// answers and the colours and cells of a painted row, row images, the mouse, focus and label-edit
// notifications, and the reordering drag with its drag image, drop proposals and insertion mark.
// Each view class derives from its control class and from NativeViewBehaviour, routes its message
// map's entries to the handlers here and supplies the hooks: its rows' painting, how a double-click
// asks for an edit, and how a pointer position becomes a drop target.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/win/comctl/CustomDraw.h"
#include "platform/win/mfc/CImageList.h"
#include "platform/win/mfc/CWnd.h"
#include "qen_pui/Sources/qenpuiEntryData.h"
#include "qen_pui/Sources/qenpuiEventWidgets.h"

namespace qen {
namespace pui {

class Widget;
class Window;

// The views' background, packed 0x00BBGGRR: white in the light theme; in the dark one a grey blended
// from the red of the theme's background colour (context 20 in modal and floating dialogs, else 10).
COLORREF viewBackgroundColor(const Widget& view);

// The id a cell shows from an image-id set: of the theme's five, the first non-zero one of scale 4
// (s > 3.51), 3 (s > 2.51), 2 (s > 1.51), 1.5 (s > 1.01) and 1; 0 when there is none.
uint16_t rowImageId(const PngIdSet& ids, bool dark, double scale);

// The custom-draw answer for every stage but a row's post-paint.
LRESULT customDrawAnswer(DWORD stage);

// What a row's painting works with.
struct RowPaint {
  HDC dc = nullptr;
  double scale = 1.0;
  bool dark = false;
  // The control's own text colour, kept for rows that are not selected.
  COLORREF textColor = 0;
  Widget* view = nullptr;
  // Whether the painted control has the focus: chooses a selected row's background and text together.
  bool focused = false;
};

class NativeViewBehaviour {
 public:
  explicit NativeViewBehaviour(Widget* view) : view_(view) {}
  virtual ~NativeViewBehaviour();
  NativeViewBehaviour(const NativeViewBehaviour&) = delete;
  NativeViewBehaviour& operator=(const NativeViewBehaviour&) = delete;

  Widget* view() const { return view_; }
  bool dragging() const { return dragging_; }
  // Set only while a double-click asks the control for an edit.
  bool editAllowed() const { return editAllowed_; }

  // Painting helpers for the classes' rows.
  // Fills the row with the row colour (highlight when selected and the control has the focus, light
  // grey when selected without it, else the background), makes it the text background and sets the
  // text colour that goes with it (highlight text on the highlight, window text on the grey).
  static void fillRow(const RowPaint& paint, const RECT& rect, bool selected);
  // One line, no prefix, ending in an ellipsis when it does not fit.
  static void drawCellText(const RowPaint& paint, const std::string& text, RECT rect);
  // The text's width in pixels on the paint's device context.
  static LONG cellTextWidth(const RowPaint& paint, const std::string& text);
  // Draws the chosen image of the set at its own pixel size with its top left at (x, y); false when
  // the set has no id for this theme and scale or its resource cannot be read or decoded.
  static bool drawRowImage(const RowPaint& paint, const PngIdSet& ids, int x, int y);
  // While dragging: the insertion line along y, R(s) wide, across the view's frame width.
  void drawInsertionMark(const RowPaint& paint, LONG y) const;

 protected:
  // The control the handlers act on (the derived view itself).
  virtual CWnd& viewControl() = 0;
  // Paints the row of a post-paint notification after the shared checks; false when the class
  // found nothing to paint (no entry), so that the control's drawing stays.
  virtual bool paintRow(const NMCUSTOMDRAW& draw, const RowPaint& paint) = 0;
  // Asks the control to edit the label under the client point (the edit gate is open meanwhile).
  virtual void editLabelAt(CPoint point) = 0;
  // While dragging: computes the drop target under the client point and proposes it.
  virtual void dragStep(CPoint point) = 0;
  // A drag released over the control: commits the drop at the client point when it is accepted.
  virtual void dropStep(CPoint point) = 0;

  // Message-map handlers.
  void measureItem(MEASUREITEMSTRUCT* item);
  LRESULT customDraw(const NMCUSTOMDRAW& draw);
  void notifyFocused();
  void notifyBlurred();
  void rightButtonDown(UINT flags, CPoint point);
  void rightButtonUp(UINT flags, CPoint point);
  void mouseLeave();
  void mouseMove(UINT flags, CPoint point);
  // The edit gate: without the view only the default handling.
  void leftButtonDoubleClick(UINT flags, CPoint point);

  // Starts a reordering drag of the row whose pixels are `row` (client) from the notification's
  // point: the drag image (the row at the view's scaled frame width), the capture. False, and no
  // drag, when the view is not reorderable or the image cannot be made.
  bool beginDrag(const RECT& row, POINT dragPoint);
  // The left button's release while dragging: ends the drag and, when the release is over the
  // control, runs the drop step; then repaints the control.
  void endDrag(CPoint point);
  // Proposes the reorder to the view and repaints the control when the proposal was new.
  void proposeReorder(const EntryIds& moving, const EntryIds& target);
  void invalidateControl();

 private:
  Widget* view_;
  bool editAllowed_ = false;
  std::unique_ptr<CImageList> dragImage_;
  bool dragging_ = false;
};

}  // namespace pui
}  // namespace qen
