// The native window of a box: transparent, it paints an etched group frame with its title (or,
// for a divider, an etched line) when its background is erased, and a click on it closes the
// open pop-up panels.
#pragma once

#include "core/geometry/aipColor.h"
#include "platform/win/mfc/Afx.h"

namespace qen {
namespace pui {

class Box;

class WinMfcBox : public CWnd {
 public:
  explicit WinMfcBox(Box* box);
  ~WinMfcBox() override;

 protected:
  BOOL OnEraseBkgnd(CDC* dc);
  void OnLButtonDown(UINT flags, CPoint point);

  DECLARE_MESSAGE_MAP()

 private:
  void paintDivider(HDC dc, const RECT& area, const aip::Color* colors);
  void paintGroupFrame(HDC dc, const RECT& area, const aip::Color* colors);

  Box* box_;
};

}  // namespace pui
}  // namespace qen
