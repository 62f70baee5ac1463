// Plain text dragged between widgets, and to and from other programs, as OLE drag and drop of
// Unicode text: the data source and drop source of a drag, the drop target of a widget's control,
// and the start of a drag from a draggable widget.
#pragma once

#include <memory>
#include <string>

#include "platform/win/mfc/COleDragDrop.h"

namespace qen {
namespace pui {

class Widget;

class WinMfcDragDataSource : public COleDataSource {};

class WinMfcDragDropSource : public COleDropSource {};

// Offers copy only to a droppable widget taking drops, over its own control, for Unicode text.
class WinMfcDragDropTarget : public COleDropTarget {
 public:
  // False for no widget or a widget without a control; else the registration's result.
  bool attachToWidget(Widget* widget);
  BOOL Register(CWnd* window) override;
  DROPEFFECT OnDragEnter(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point) override;
  // Hands the widget the point as a potential drop.
  DROPEFFECT OnDragOver(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point) override;
  // Hands the widget the text (UTF-8) and the point.
  BOOL OnDrop(CWnd* window, COleDataObject* data, DROPEFFECT effect, CPoint point) override;

 private:
  bool accepts(CWnd* window, COleDataObject* data) const;

  Widget* widget_ = nullptr;
};

// A new drop target attached to the widget's control (see attachToWidget).
std::unique_ptr<WinMfcDragDropTarget> dropTargetFor(Widget* widget);

// Drags the widget's drag text (else its text) as Unicode text with copy; returns when the drag
// ends. Nothing for a widget that is not draggable or has dragging off.
void startTextDrag(Widget& widget);
// Drags the text (UTF-8) as Unicode text with copy; returns when the drag ends.
void startTextDrag(const std::string& text);

}  // namespace pui
}  // namespace qen
