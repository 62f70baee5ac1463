// Pop-up panels opened by labels of an ordinary test window: the content panel whose widgets the
// pop-ups copy, the user's clicks and waits on the virtual clock (the wall clock is pinned to it, so
// the pop-ups' close stamps follow it too).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/host/TimerWindow.h"
#include "hostsim/ui/HostPanel.h"
#include "platform/win/WinTime.h"
#include "platform/win/WinTimer.h"
#include "qen_pui/Sources/qenpuiBorderlessPanel.h"
#include "qen_pui/Sources/qenpuiLabel.h"
#include "qen_pui/Sources/qenpuiPanel.h"
#include "qen_pui/Sources/qenpuiWindow.h"
#include "qen_pui/Sources/win/qenpuiWinMfcBorderlessPanel.h"
#include "tests/qen_pui/Sources/win/qenpuiOwnerDrawnFixture.h"

namespace testsupport {

// A content panel docked in a hidden host panel of its own; it owns the widgets added to it.
class TestContentPanel : public qen::pui::Panel {
 public:
  TestContentPanel(hostsim::Host& host, const qen::aip::Size& size)
      : Panel(hostsim::createHostPanel(host, "Content", 900, 100, static_cast<int>(size.width),
                                       static_cast<int>(size.height))) {}
  ~TestContentPanel() override {
    for (auto& widget : widgets_) removeWidget(widget.get());
  }
  template <class T>
  T* add(T* widget) {
    widgets_.emplace_back(widget);
    addWidget(widget);
    return widget;
  }

 private:
  std::vector<std::unique_ptr<qen::pui::Widget>> widgets_;
};

class BorderlessPanelFixture : public OwnerDrawnFixture {
 public:
  void SetUp() override {
    OwnerDrawnFixture::SetUp();
    winstub::pinWallClock(2026, 12, 10, 9, 0);
  }
  void TearDown() override {
    labels.clear();
    winstub::unpinWallClock();
    OwnerDrawnFixture::TearDown();
  }

  // A label of the test window at (x, y) that opens a pop-up of `content`.
  qen::pui::Label* anchor(qen::pui::Panel* content, double x = 10, double y = 20) {
    labels.push_back(std::make_unique<qen::pui::Label>(qen::aip::Point(x, y), 80, "Options"));
    qen::pui::Label* label = labels.back().get();
    label->setPopupContent(content);
    window->addWidget(label);
    return label;
  }
  // The user clicks the widget's control near its top-left corner.
  void clickOn(qen::pui::Widget& widget) { click(screenPoint(widget, 4, 4)); }
  // The user waits; due timers run on the way.
  static void wait(double seconds) { winstub::advanceClock(static_cast<uint64_t>(seconds * 1000 + 0.5)); }
  static HWND handleOf(const qen::pui::BorderlessPanel& popup) { return popup.native()->GetSafeHwnd(); }

  std::vector<std::unique_ptr<qen::pui::Label>> labels;
};

}  // namespace testsupport
