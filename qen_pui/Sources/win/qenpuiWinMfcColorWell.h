// The colour well's owner-drawn button: a ring (black, the theme's accent with the focus, grey when
// disabled) around the colour or, for no colour, a red slash on white. A left click opens the host's
// colour picker; a press dragged far enough along both axes drags the colour's text.
#pragma once

#include <memory>

#include "qen_pui/Sources/win/qenpuiWinMfcDragDrop.h"
#include "qen_pui/Sources/win/qenpuiWinMfcOwnerDrawn.h"

namespace qen {
namespace pui {

class ColorWell;

class WinMfcColorWell : public WinMfcOwnerDrawnControl {
 public:
  explicit WinMfcColorWell(ColorWell* well);
  ~WinMfcColorWell() override;
  // Creates the button and registers its drop target for the well.
  BOOL Create(LPCWSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  void DrawItem(LPDRAWITEMSTRUCT item) override;

 protected:
  void OnLButtonUp(UINT flags, CPoint point);
  // Inside a pop-up, the open pop-ups stay open while the host's picker takes the activation.
  void afterLeftButtonDown() override;
  void afterMouseMove() override;

  DECLARE_MESSAGE_MAP()

 private:
  ColorWell* well_;
  std::unique_ptr<WinMfcDragDropTarget> dropTarget_;
};

}  // namespace pui
}  // namespace qen
