/*
 * Makes the group frame: the base widget gets a frame one unit larger each way, matched by the
 * frame adjustment, while title_ holds the title that text() returns.
 */
#include "qen_pui/Sources/qenpuiBox.h"

namespace qen {
namespace pui {

namespace {

const aip::Rect kBoxAdjustment(0.0, 0.0, 1.0, 1.0);

}  // namespace

Box::Box(const aip::Rect& frame, const std::string& title)
    : Widget(kBoxKind, aip::Rect(frame.origin.x, frame.origin.y, frame.size.width + 1.0, frame.size.height + 1.0),
             title),
      CustomEventsWidget(kBoxKind),
      title_(title) {
  setFrameAdjustment(kBoxAdjustment);
}

Box::Box(const Box& other)
    : Widget(other),
      CustomEventsWidget(kBoxKind),
      title_(other.title_),
      isDivider_(other.isDivider_),
      isHorizontal_(other.isHorizontal_) {}

Widget* Box::clone() const { return new Box(*this); }

std::string Box::text() { return title_; }

void Box::setText(const std::string& text) {
  // Both are set so that text() and the base widget's text agree.
  title_ = text;
  Widget::setText(text);
}

}  // namespace pui
}  // namespace qen
