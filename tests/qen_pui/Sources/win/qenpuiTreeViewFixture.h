// A native tree view (`View`: the hierarchical view or hierarchical column view) shown in a modal
// dialog while a simulated user takes the steps, with clicks at points of its client area.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "qen_pui/Sources/qenpuiModalDialog.h"
#include "qen_pui/Sources/win/qenpuiWinMfcModalDialog.h"
#include "tests/qen_pui/Sources/win/qenpuiModalDialogFixture.h"

namespace testsupport {

template <class View>
class TreeViewDialogFixture : public ModalDialogFixture {
 protected:
  void TearDown() override {
    view.reset();
    ModalDialogFixture::TearDown();
  }

  // Shows `view` in a modal dialog titled `title`; Escape ends it after the steps.
  void showIn(const std::string& title, const qen::aip::Size& size, std::deque<std::function<void()>> steps) {
    qen::pui::ModalDialog dialog(title, size);
    dialog.addWidget(view.get());
    ASSERT_NE(view->native(), nullptr);
    steps.push_back([] { winstub::testing::press(VK_ESCAPE); });
    winstub::testing::ScriptedUser user(std::move(steps));
    dialog.show();
    EXPECT_TRUE(user.done());
    dialog.removeWidget(view.get());
  }
  // A point of the tree's client area on the screen.
  POINT at(LONG x, LONG y) const {
    POINT point{x, y};
    ClientToScreen(view->native()->m_hWnd, &point);
    return point;
  }
  void click(LONG x, LONG y, int times = 1) const {
    for (int each = 0; each < times; ++each) {
      winstub::input::pointerMove(at(x, y));
      winstub::input::pointerDown(at(x, y));
      winstub::input::pointerUp(at(x, y));
    }
  }

  std::unique_ptr<View> view;
};

}  // namespace testsupport
