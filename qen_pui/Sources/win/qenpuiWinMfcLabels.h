// The owner-drawn controls of the framework's labels: text with its alignment and wrapping, an
// optional badge, a hover highlight and the underline of a label opening a pop-up; or a scaled
// image, veiled when disabled. Every label is a drop target and can start a drag of its text.
#pragma once

#include <memory>

#include "qen_pui/Sources/win/qenpuiWinMfcDragDrop.h"
#include "qen_pui/Sources/win/qenpuiWinMfcOwnerDrawn.h"

namespace qen {
namespace pui {

class Label;

// What both label controls keep: the label and the drop target made when the control is created.
class WinMfcLabelControl : public WinMfcOwnerDrawnControl {
 public:
  WinMfcLabelControl(Label* label, OwnerDrawnRepaints repaints);
  ~WinMfcLabelControl() override;
  // Creates the button and registers the new drop target for the label.
  BOOL Create(LPCWSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  WinMfcDragDropTarget* dropTarget() const { return dropTarget_.get(); }

 protected:
  // Drags the label's text; a press the drag took is over when it ends.
  void startDrag();

  Label* label_;

 private:
  std::unique_ptr<WinMfcDragDropTarget> dropTarget_;
};

class WinMfcTextLabel : public WinMfcLabelControl {
 public:
  explicit WinMfcTextLabel(Label* label);
  void DrawItem(LPDRAWITEMSTRUCT item) override;

 protected:
  // A move while a press is tracked drags.
  void afterMouseMove() override;
};

class WinMfcImageLabel : public WinMfcLabelControl {
 public:
  explicit WinMfcImageLabel(Label* label);
  void DrawItem(LPDRAWITEMSTRUCT item) override;

 protected:
  // A press drags.
  void afterLeftButtonDown() override;
};

// The corner radius of a badge of that style on a badge rectangle `height` high; 0 for none.
double badgeRadius(int32_t style, double height);

}  // namespace pui
}  // namespace qen
