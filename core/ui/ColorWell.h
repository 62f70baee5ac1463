// The public colour well: a swatch of one document colour that the user changes through the host's
// colour picker or by dropping a colour on it.
#pragma once

#include "core/art/ArtColor.h"
#include "core/ui/HandleOperations.h"
#include "core/ui/Widget.h"

namespace qen {
namespace pui {
class ColorWell;
}
namespace core {

class ColorWell : public WidgetHandle<ColorWell, pui::ColorWell>, public ValueChangedOperations {
 public:
  // An empty handle.
  ColorWell();
  // A well at `frame` (units) showing `color`.
  ColorWell(const Rect& frame, const ArtColor& color);
  ColorWell(const ColorWell& other) = default;
  ColorWell& operator=(const ColorWell& other) = default;

  // Gray 1.0 without a well.
  virtual ArtColor color() const;
  // A gradient gives its colour at 0; patterns, empty colours and gradients without a colour are
  // ignored.
  virtual void setColor(const ArtColor& color);
};

}  // namespace core
}  // namespace qen
