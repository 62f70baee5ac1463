#include "core/ui/Button.h"

#include "core/geometry/ValueAccess.h"
#include "core/ui/WidgetHandleDefinitions.h"
#include "qen_pui/Sources/qenpuiButton.h"

namespace qen {
namespace core {

template class WidgetHandle<Button, pui::Button>;

Button::Button() = default;

Button::Button(const Point& location, const std::string& title, double width) {
  if (WidgetHandles::running()) adopt(new pui::Button(__IntValueAccess::push(location), width, title, nullptr));
}

std::string Button::text() const {
  pui::Button* button = typed();
  return button ? button->text() : std::string();
}

void Button::setText(const std::string& text) {
  if (pui::Button* button = typed()) button->setText(text);
}

int32_t Button::style() const {
  pui::Button* button = typed();
  if (!button) return 0;
  switch (button->style()) {
    case pui::kCancelButtonStyle: return kCancelButton;
    case pui::kDefaultButtonStyle: return kDefaultButton;
    case pui::kNormalButtonStyle: return kNormalButton;
    default: return 0;
  }
}

void Button::setStyle(int32_t style) {
  pui::Button* button = typed();
  if (!button) return;
  button->setStyle(style == kCancelButton    ? pui::kCancelButtonStyle
                   : style == kDefaultButton ? pui::kDefaultButtonStyle
                                             : pui::kNormalButtonStyle);
}

}  // namespace core
}  // namespace qen
