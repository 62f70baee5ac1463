/*
 * Button methods go through typed(), the platform button or null, and do nothing or return a
 * default when it is null. Styles are translated both ways between the public 10, 20 and 30 and
 * the platform's style values, secondary clicks map onto the platform's double-click, and image
 * IDs are stored through imageRecords.
 */
#include "core/ui/Button.h"

#include "core/geometry/ValueAccess.h"
#include "core/plugin/EnumConverters.h"
#include "core/ui/ImageRecords.h"
#include "core/ui/WidgetHandleDefinitions.h"
#include "qen_pui/Sources/qenpuiButton.h"

namespace qen {
namespace core {

template class WidgetHandle<Button, pui::Button>;

Button::Button() = default;

Button::Button(const Point& location, const std::string& title, double width) {
  // Without a running widget system the handle stays empty and no platform button is made.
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
    // A platform style outside the three known ones reads as 0, the same as an empty handle.
    default: return 0;
  }
}

void Button::setStyle(int32_t style) {
  pui::Button* button = typed();
  if (!button) return;
  // Any value other than 10 or 20 becomes the normal style, so on a live button setStyle(0)
  // followed by style() gives 30.
  button->setStyle(style == kCancelButton    ? pui::kCancelButtonStyle
                   : style == kDefaultButton ? pui::kDefaultButtonStyle
                                             : pui::kNormalButtonStyle);
}

void Button::click() {
  if (pui::Button* button = typed()) button->click();
}

Callback* Button::clickCallback() const {
  pui::Button* button = typed();
  return button ? button->clickCallback() : nullptr;
}

void Button::setClickCallback(const Callback& callback) {
  // The platform button receives what cloneCallback returns, not a reference to the caller's
  // callback.
  if (pui::Button* button = typed()) button->setClickCallback(cloneCallback(callback));
}

void Button::secondaryClick() {
  if (pui::Button* button = typed()) button->doubleClick();
}

Callback* Button::secondaryClickCallback() const {
  pui::Button* button = typed();
  return button ? button->doubleClickCallback() : nullptr;
}

void Button::setSecondaryClickCallback(const Callback& callback) {
  if (pui::Button* button = typed()) button->setDoubleClickCallback(cloneCallback(callback));
}

ImageWithRolloverIDs Button::imageIDs() const { return imageRecords::pngIds(typed()); }

void Button::setImageIDs(const ImageWithRolloverIDs& ids) {
  if (pui::Button* button = typed()) {
    imageRecords::setPngIds(button, ids);
    // update runs only after the IDs are stored and only when a button exists; the SVG setter
    // below keeps the same order.
    button->update();
  }
}

SVGWithRolloverIDs Button::svgIDs() const { return imageRecords::svgIds(typed()); }

void Button::setSVGIDs(const SVGWithRolloverIDs& ids) {
  if (pui::Button* button = typed()) {
    imageRecords::setSvgIds(button, ids);
    button->update();
  }
}

bool Button::imagesFlag() const { return imageRecords::flag(typed()); }
void Button::setImagesFlag(bool flag) { imageRecords::setFlag(typed(), flag); }

}  // namespace core
}  // namespace qen
