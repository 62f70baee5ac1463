// The titled group frame behind the public box handle, which also stands behind the divider: a
// box flagged as divider paints a line along its top or left edge instead.
#pragma once

#include <string>

#include "core/geometry/aipRect.h"
#include "qen_pui/Sources/qenpuiCustomEvents.h"
#include "qen_pui/Sources/qenpuiWidget.h"

namespace qen {
namespace pui {

class Box : public Widget, public CustomEventsWidget {
 public:
  // The native window is one unit wider and higher than the frame.
  Box(const aip::Rect& frame, const std::string& title);
  // Title, frame and both flags.
  Box(const Box& other);

  Widget* clone() const override;
  // The stored title.
  std::string text() override;
  void setText(const std::string& text) override;
  void createNative(Window* window) override;

  virtual bool isDivider() const { return isDivider_; }
  virtual bool isHorizontal() const { return isHorizontal_; }
  virtual bool isVertical() const { return !isHorizontal_; }

  // A divider line, horizontal or vertical.
  void makeDivider(bool horizontal) {
    isDivider_ = true;
    isHorizontal_ = horizontal;
  }

 private:
  std::string title_;
  bool isDivider_ = false;
  bool isHorizontal_ = false;
};

}  // namespace pui
}  // namespace qen
