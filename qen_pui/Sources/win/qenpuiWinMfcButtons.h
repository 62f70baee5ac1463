// The owner-drawn push buttons of the framework's buttons: stacked one-pixel rings around a flat
// face in the host theme's colours, with a title or with scale-dependent images. Their mouse and
// focus handling is the owner-drawn controls' shared message map.
#pragma once

#include "qen_pui/Sources/win/qenpuiWinMfcOwnerDrawn.h"

namespace qen {
namespace pui {

class Button;

class WinMfcImageButton : public WinMfcOwnerDrawnControl {
 public:
  explicit WinMfcImageButton(Button* button);
  ~WinMfcImageButton() override;
  void DrawItem(LPDRAWITEMSTRUCT item) override;

 private:
  Button* button_;
};

class WinMfcTextButton : public WinMfcOwnerDrawnControl {
 public:
  explicit WinMfcTextButton(Button* button);
  ~WinMfcTextButton() override;
  void DrawItem(LPDRAWITEMSTRUCT item) override;

 private:
  Button* button_;
};

}  // namespace pui
}  // namespace qen
