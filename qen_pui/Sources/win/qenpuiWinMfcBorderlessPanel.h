// The top-level window of a borderless pop-up panel: a frameless dialog that paints a one-pixel frame
// around the content view, closes its pop-up shortly after losing the activation (stamping the close
// time that keeps an anchor's click from reopening it), and runs the modal loop of pop-ups opened
// from modal dialogs. Enter and Escape end it as they end a modal dialog.
#pragma once

#include <memory>

#include "qen_pui/Sources/win/qenpuiWinMfcModalDialog.h"

namespace qen {
namespace pui {

class BorderlessPanel;

// Seconds after the deactivation of a non-modal pop-up until it closes.
constexpr double kPopupDeactivationDelay = 0.05;

class WinMfcBorderlessPanel : public WinMfcModalDialog {
 public:
  // `owner` may be null; every handler checks it.
  WinMfcBorderlessPanel(BorderlessPanel* owner, CWnd* parent);
  ~WinMfcBorderlessPanel() override;

  // The modal dialog's, on the already existing window.
  HWND preModal() override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  // The close after a deactivation: stamps and hides the pop-up and its parent, unless a child
  // pop-up opened meanwhile.
  void closeAfterDeactivation();
  void setOwner(BorderlessPanel* owner) { owner_ = owner; }
  BorderlessPanel* owner() const { return owner_; }

 private:
  void paintFrame();

  BorderlessPanel* owner_;
  // Expires with the dialog; a scheduled close holds it weakly.
  std::shared_ptr<WinMfcBorderlessPanel*> token_;
};

}  // namespace pui
}  // namespace qen
