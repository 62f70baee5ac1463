/*
 * A colour well handle passes document colours to the platform well, reducing each to one plain
 * colour: a gradient gives its colour at 0, a pattern is refused, and a colour without an
 * implementation is shown as none on creation and ignored afterwards.
 */
#include "core/ui/ColorWell.h"

#include "core/art/Gradient.h"
#include "core/geometry/ValueAccess.h"
#include "core/plugin/EnumConverters.h"
#include "core/ui/WidgetHandleDefinitions.h"
#include "qen_pui/Sources/qenpuiColorWell.h"

namespace qen {
namespace core {

template class WidgetHandle<ColorWell, pui::ColorWell>;

ColorWell::ColorWell() = default;

ColorWell::ColorWell(const Rect& frame, const ArtColor& color) {
  const aip::ArtColor* impl = __IntValueAccess::impl(color);
  if (!WidgetHandles::running()) return;
  // The none colour is owned here and freed when the constructor returns.
  const std::unique_ptr<aip::ArtColor> none(aip::ArtColor::makeNone());
  adopt(new pui::ColorWell(__IntValueAccess::push(frame), impl ? *impl : *none));
}

ArtColor ColorWell::color() const {
  pui::ColorWell* well = typed();
  return well ? makeArtColor(well->color()) : ArtColor(1.0);
}

void ColorWell::setColor(const ArtColor& color) {
  pui::ColorWell* well = typed();
  const aip::ArtColor* impl = __IntValueAccess::impl(color);
  if (!well || !impl) return;
  const int32_t type = color.colorType();
  if (type == ArtColor::TypePattern) return;
  if (type == ArtColor::TypeGradient) {
    const ArtColor::GradientStyle style = color.gradientStyle();
    ArtColor first;
    // Nothing changes when the style carries no gradient, the gradient has no colour at 0, or that
    // colour is empty.
    if (!style.gradient || !style.gradient->colorAt(0.0, first) || !__IntValueAccess::impl(first)) return;
    well->setColor(*__IntValueAccess::impl(first));
    return;
  }
  well->setColor(*impl);
}

}  // namespace core
}  // namespace qen
