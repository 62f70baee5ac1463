// The colour swatch behind the public colour well handle: one art colour, changed through the host's
// colour picker or by a dropped colour text, and dragged to other widgets as text.
#pragma once

#include <cstdint>
#include <string>

#include "core/art/aipArtColor.h"
#include "core/geometry/aipRect.h"
#include "qen_pui/Sources/qenpuiCustomEvents.h"
#include "qen_pui/Sources/qenpuiEventWidgets.h"
#include "qen_pui/Sources/qenpuiWidget.h"

namespace qen {
namespace pui {

// A well takes dropped colours from the start.
class ColorWell : public Widget,
                  public DraggableWidget,
                  public DroppableWidget,
                  public FocusableWidget,
                  public BlurrableWidget,
                  public ValueChangedWidget,
                  public CustomEventsWidget {
 public:
  ColorWell(const aip::Rect& frame, const aip::ArtColor& color);
  // Frame, text, colour, the value-changed callback and the drop callbacks.
  ColorWell(const ColorWell& other);

  Widget* clone() const override;
  void createNative(Window* window) override;

  virtual aip::ArtColor color() const;
  // Repaints; fires nothing.
  virtual void setColor(const aip::ArtColor& color);
  // Lets the user choose the colour in the host's picker; an accepted choice fires value-changed.
  virtual void openColorPicker();
  // Takes a colour drag text: the colour is set and value-changed fires; other texts are ignored.
  int32_t drop(const std::string& text, const aip::Point& point) override;

 private:
  aip::ArtColor color_;
  bool dropping_ = false;
};

}  // namespace pui
}  // namespace qen
